#pragma once

#include <string>
#include <vector>

namespace engine {

enum class AdRequest {
  ShowTopLeft,
  ShowTopRight,
  ShowBottomLeft,
  HideAll,
  HideTopLeft,
  HideBottomLeft,
  FullScreen
};

const char* adRequestText(AdRequest r);

// Advertising requests. The desktop build shows no ads: each request is kept
// and logged so that the game's requests can be checked.
class Ads {
 public:
  void request(AdRequest r);
  const std::vector<AdRequest>& all() const { return requests_; }
  void clear() { requests_.clear(); }

 private:
  std::vector<AdRequest> requests_;
};

}  // namespace engine
