#pragma once

#include "app/run_main.h"

namespace platform {

// The desktop platform as the core sees it: an SDL window with its backends,
// and the desktop's link opener.
app::Platform desktopPlatform();

}  // namespace platform
