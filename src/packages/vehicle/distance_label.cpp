/*
 * Rounds a distance for display and groups its digits.
 */
#include "packages/vehicle/distance_label.h"

#include <cmath>

namespace vehicle {

long shownMetres(float metres) {
  if (!(metres > 0)) return 0;  // also what is not a number
  metres = std::fmin(metres, 1e7f);
  long whole = std::lround(metres);
  if (whole < 100) return whole;
  // 99.6 is already 100 by here and stays 100; 1237 becomes 124 * 10 = 1240.
  return std::lround(metres / 10) * 10;
}

std::string distanceLabel(float metres) {
  std::string digits = std::to_string(shownMetres(metres));
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // In "1240" three digits remain at i = 1, giving "1,240".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out + " m";
}

}  // namespace vehicle
