#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown when game code reads through an empty or stale reference, a list index
// past its end, or a search that found nothing. The engine catches it around
// every hook, handler and routine step and ends only that piece of work.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
