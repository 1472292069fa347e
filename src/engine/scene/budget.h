#pragma once

#include <cstddef>
#include <string>

#include "engine/scene/error_log.h"

namespace engine::scene {

// A cap on the work one file may cause: aliases let a short text stand for an
// enormous tree, and templates can multiply objects the same way.
class Budget {
 public:
  // `what` says what there was too much of: "more than 100000 objects".
  Budget(std::size_t limit, std::string what, ErrorLog& log)
      : left_(limit), what_(std::move(what)), log_(log) {}

  // False once the cap is passed; the first time, with an error at `at`.
  bool spend(SourcePos at, std::size_t n = 1);
  bool exhausted() const { return exhausted_; }

 private:
  std::size_t left_;
  std::string what_;
  ErrorLog& log_;
  bool exhausted_ = false;
};

}  // namespace engine::scene
