/*
 * Looks up a link's address in a fixed table and hands it to the app to open.
 */
#include "frontend/links.h"

#include <array>
#include <string>

#include "engine/runtime.h"

namespace game {

namespace {
// In the order of Link. Placeholders until the store listings exist.
constexpr std::array<std::string_view, 9> kUrls{
    "https://example.com/switchback/store",   "https://example.com/switchback/developer",
    "https://example.com/switchback/privacy", "https://example.com/switchback/promo/1",
    "https://example.com/switchback/promo/2", "https://example.com/switchback/promo/3",
    "https://example.com/switchback/promo/4", "https://example.com/switchback/promo/5",
    "https://example.com/switchback/promo/6",
};
}  // namespace

std::string_view linkUrl(Link link) {
  // The enum value is the index: CrossPromo1 is 3 and so takes the fourth entry. Reordering either
  // side alone would send buttons to the wrong page; at() throws for a value beyond the table.
  return kUrls.at(static_cast<std::size_t>(link));
}

void openLink(Link link) {
  engine::app().openUrl(std::string(linkUrl(link)));
}

}  // namespace game
