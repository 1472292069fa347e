#include "engine/scene/nearest_name.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/yaml_node.h"

namespace engine::scene {

namespace {

// Names longer than this are not compared: no typo is that long, and the
// table below stays small whatever a file holds.
constexpr std::size_t kLongest = 64;

int lower(char c) {
  return std::tolower(static_cast<unsigned char>(c));
}

// Optimal string alignment distance, in half steps: a change of case alone
// costs 1, any other edit 2.
int distance(std::string_view a, std::string_view b) {
  const std::size_t n = a.size(), m = b.size();
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(2 * i);
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(2 * j);
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      int change = a[i - 1] == b[j - 1] ? 0 : lower(a[i - 1]) == lower(b[j - 1]) ? 1 : 2;
      d[i][j] = std::min({d[i - 1][j] + 2, d[i][j - 1] + 2, d[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 2);
    }
  }
  return d[n][m];
}

}  // namespace

std::string nearestName(std::string_view name, const std::vector<std::string_view>& known) {
  if (name.empty() || name.size() > kLongest) return "";
  // About one edit in three letters, at least one.
  const int most = 2 * std::max<int>(1, static_cast<int>(name.size()) / 3);
  std::string_view best;
  int bestDistance = most + 1;
  for (std::string_view k : known) {
    if (k.empty() || k == name || k.size() > kLongest) continue;
    int size = static_cast<int>(k.size()) - static_cast<int>(name.size());
    if (2 * std::abs(size) >= bestDistance) continue;
    int d = distance(name, k);
    if (d < bestDistance) {
      best = k;
      bestDistance = d;
    }
  }
  return std::string(best);
}

std::string didYouMean(std::string_view name, const std::vector<std::string_view>& known) {
  std::string near = nearestName(name, known);
  return near.empty() ? "" : " (did you mean " + scene::quoted(near) + "?)";
}

}  // namespace engine::scene
