/*
 * Writes the log line for work that guarded() cut short: a warning for a missing reference, an
 * error for other failures.
 */
#include "engine/guard.h"

#include <string>

#include "engine/log.h"

namespace engine {

namespace {
// Joins the two with a dot: "Door" and "open" give "Door.open".
std::string where(std::string_view owner, std::string_view operation) {
  std::string s(owner);
  s += '.';
  s += operation;
  return s;
}
}  // namespace

void reportMissingReference(std::string_view owner, std::string_view operation, const char* what) {
  Log::get().warning(where(owner, operation) + ": missing reference: " + what);
}

void reportFailure(std::string_view owner, std::string_view operation, const char* what) {
  Log::get().error(where(owner, operation) + ": " + what);
}

}  // namespace engine
