#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// The UI's drawn icons, painted as signed distances into one atlas so that
// each stays crisp at any size the layout gives it.
struct IconAtlas {
  static constexpr int kCell = 96;  // pixels of one icon's square
  static constexpr int kColumns = 8;
  static constexpr float kRange = 12;  // pixels of distance one byte spans either side
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // one byte a pixel; 128 and above is inside
};

// The icon names an Image's sprite may give, in atlas order.
const std::vector<std::string_view>& iconNames();
// The atlas cell of an icon; -1 for a name it does not draw.
int iconIndex(std::string_view name);
// Signed distance to the icon's outline at p in -1..1 (y up): negative inside.
float iconDistance(int icon, float x, float y);
IconAtlas paintIcons();

}  // namespace platform
