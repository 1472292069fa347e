/*
 * Turns the text of a YAML scalar into a 32-bit integer or a float, or says why it cannot. Both
 * parsers must consume the text to its last character, and both write `out` only when they return
 * Ok, so whatever the caller had there survives a failure.
 */
#include "engine/scene/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine::scene {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// YAML spells the non-finite numbers .inf, -.inf and .nan.
bool isYamlNonFinite(std::string_view t) {
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
  for (std::string_view w : {".inf", ".Inf", ".INF", ".nan", ".NaN", ".NAN"})
    if (t == w) return true;
  return false;
}

}  // namespace

NumberParse parseInt32(std::string_view text, std::int32_t& out) {
  std::string_view t = text;
  // from_chars refuses a leading '+', so it is dropped here, but only before a digit: otherwise
  // "+-5" would be read as -5.
  if (t.size() > 1 && t[0] == '+' && isDigit(t[1])) t.remove_prefix(1);
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // Tested before the range so that trailing text wins: a 30-digit number followed by "x" is
  // NotANumber, not OutOfRange.
  if (t.empty() || end != t.data() + t.size()) return NumberParse::NotANumber;
  if (ec == std::errc::result_out_of_range) return NumberParse::OutOfRange;
  if (ec != std::errc()) return NumberParse::NotANumber;
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return NumberParse::OutOfRange;
  out = static_cast<std::int32_t>(v);
  return NumberParse::Ok;
}

NumberParse parseFloat(std::string_view text, float& out) {
  if (isYamlNonFinite(text)) return NumberParse::NotFinite;
  std::string_view t = text;
  if (t.size() > 1 && t[0] == '+' && (isDigit(t[1]) || t[1] == '.')) t.remove_prefix(1);
  // strtod reads what from_chars would, and more: leading blanks, a second
  // sign and hexadecimal are not numbers here. (It is locale-bound, and the
  // game never leaves the "C" locale.)
  std::string_view digits = t.substr(!t.empty() && t[0] == '-');
  if (digits.empty() || !(isDigit(digits[0]) || digits[0] == '.' || digits[0] == 'i' ||
                          digits[0] == 'I' || digits[0] == 'n' || digits[0] == 'N'))
    return NumberParse::NotANumber;
  if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
    return NumberParse::NotANumber;
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string copy(t);
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return NumberParse::NotANumber;
  if (!std::isfinite(v)) return NumberParse::NotFinite;
  if (errno == ERANGE) return NumberParse::OutOfRange;
  // 1e39 is a finite double but above the largest float, about 3.4e38; converting it would be
  // undefined.
  if (std::fabs(v) > std::numeric_limits<float>::max()) return NumberParse::OutOfRange;
  out = static_cast<float>(v);
  return NumberParse::Ok;
}

}  // namespace engine::scene
