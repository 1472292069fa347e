#pragma once

#include <string>

namespace platform {

// The 3D view's share of the window's resolution from the value of
// SWITCHBACK_RENDER_SCALE (nullptr: unset): 0.5 to 1, else 1. A value that is
// not such a number sets `warning` to one line saying what is used instead.
float renderScale(const char* value, std::string& warning);

}  // namespace platform
