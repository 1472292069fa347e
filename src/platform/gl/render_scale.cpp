/*
 * Turns the text of a setting into a resolution share, falling back to a usable one with a warning
 * when the text is bad.
 */
#include "platform/gl/render_scale.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {
constexpr float kLeast = 0.5f, kMost = 1.0f;
}

float renderScale(const char* value, std::string& warning) {
  warning.clear();
  if (!value || !*value) return kMost;
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(value, &end);
  const std::string said = "SWITCHBACK_RENDER_SCALE=" + std::string(value);
  // Trailing text such as 0.7x is refused too, and nan must stop here: it compares false with both
  // limits below and would be returned as is.
  if (end == value || *end != '\0' || errno == ERANGE || !std::isfinite(v)) {
    warning = said + " is not a number; drawing the 3D view at full resolution";
    return kMost;
  }
  if (v < kLeast || v > kMost) {
    const float used = v < kLeast ? kLeast : kMost;
    warning = said + " is outside 0.5 to 1; drawing the 3D view at " +
              (used == kMost ? std::string("full resolution") : std::string("half resolution"));
    return used;
  }
  return v;
}

}  // namespace platform
