/*
 * Records advertising requests in the order they arrive and logs each one in readable form.
 */
#include "engine/services/ads.h"

#include "engine/log.h"

namespace engine {

const char* adRequestText(AdRequest r) {
  switch (r) {
    case AdRequest::ShowTopLeft:
      return "show top-left";
    case AdRequest::ShowTopRight:
      return "show top-right";
    case AdRequest::ShowBottomLeft:
      return "show bottom-left";
    case AdRequest::HideAll:
      return "hide all";
    case AdRequest::HideTopLeft:
      return "hide top-left";
    case AdRequest::HideBottomLeft:
      return "hide bottom-left";
    case AdRequest::FullScreen:
      return "full-screen";
  }
  // Reached only by a value outside the enumerators; the switch has no default, so compilers can
  // warn when a new enumerator lacks a text.
  return "?";
}

void Ads::request(AdRequest r) {
  requests_.push_back(r);
  Log::get().info(std::string("ads: ") + adRequestText(r));
}

}  // namespace engine
