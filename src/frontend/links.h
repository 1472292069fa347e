#pragma once

#include <string_view>

namespace game {

// The nine places outside the game that the menu's buttons lead to.
enum class Link {
  StorePage,      // the game's own page in the app store ("rateus")
  DeveloperPage,  // the maker's page in the app store ("more")
  PrivacyPolicy,  // "policy"
  CrossPromo1,    // the mode panel's "Add"
  CrossPromo2,    // LevelsAdd1
  CrossPromo3,    // LevelsAdd2
  CrossPromo4,    // LevelsAdd3
  CrossPromo5,    // InhouseAdd1
  CrossPromo6,    // InhouseAdd2
};

// The address a link leads to: a setting of the build, not of the player.
std::string_view linkUrl(Link link);

// Hands the link to the platform, which lets only http and https through.
void openLink(Link link);

}  // namespace game
