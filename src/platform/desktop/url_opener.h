#pragma once

#include <string>

#include "engine/services/url_opener.h"

namespace platform {

// The desktop's opener (xdg-open), started with an argument vector, never
// through a shell. Each opener it starts is waited for on a thread of its
// own, so no signal handling of the whole process changes.
class DesktopUrlOpener : public engine::UrlOpener {
 public:
  bool open(const std::string& url) override;
};

}  // namespace platform
