#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::scene {

// The known name closest to a misspelt one, by edit distance (letters added,
// dropped, changed or swapped; case counts half), or "" when none is close
// enough to be a likely typo.
std::string nearestName(std::string_view name, const std::vector<std::string_view>& known);

// " (did you mean 'box'?)", or "" when no known name is close.
std::string didYouMean(std::string_view name, const std::vector<std::string_view>& known);

}  // namespace engine::scene
