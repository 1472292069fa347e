#include "platform/gl/ui_pass.h"

namespace platform {

bool UiPass::create(bool, std::string&) {
  return true;
}

}  // namespace platform
