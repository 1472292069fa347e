#pragma once

#include <exception>
#include <string_view>

#include "engine/missing_reference.h"

namespace engine {

void reportMissingReference(std::string_view owner, std::string_view operation, const char* what);
void reportFailure(std::string_view owner, std::string_view operation, const char* what);

// Runs one hook, handler or routine step so that a missing reference (or any
// other error) ends only that piece of work, with one line in the log.
template <class F>
bool guarded(std::string_view owner, std::string_view operation, F&& work) noexcept {
  try {
    work();
    return true;
  } catch (const MissingReference& e) {
    reportMissingReference(owner, operation, e.what());
  } catch (const std::exception& e) {
    reportFailure(owner, operation, e.what());
  } catch (...) {
    reportFailure(owner, operation, "unknown error");
  }
  return false;
}

}  // namespace engine
