/*
 * Cuts a line into words in one pass from left to right, dropping whitespace and comments and
 * unescaping quoted strings.
 */
#include "app/scenario/tokens.h"

#include <cctype>

namespace scenario {

// After a failure `out` still holds the words read before it.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
  out.clear();
  std::size_t i = 0;
  const std::size_t n = line.size();
  auto space = [&](std::size_t k) { return std::isspace(static_cast<unsigned char>(line[k])); };
  while (i < n) {
    while (i < n && space(i)) ++i;
    if (i >= n) break;
    if (line[i] == '#' && (out.empty() || i + 1 >= n || space(i + 1))) break;  // comment
    Token t;
    if (line[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // Handled after the closing quote test, so an escaped quote is taken as text: `"a\"b"`
        // gives a"b.
        if (c == '\\') {
          if (i >= n || (line[i] != '"' && line[i] != '\\')) {
            error = "bad escape in a string (only \\\" and \\\\)";
            return false;
          }
          c = line[i++];
        }
        t.text += c;
      }
      if (!closed) {
        error = "unterminated string";
        return false;
      }
      // Without this, `"a"b` would silently become two words.
      if (i < n && !space(i)) {
        error = "a string must be followed by a space";
        return false;
      }
    } else {
      while (i < n && !space(i)) t.text += line[i++];
    }
    out.push_back(std::move(t));
  }
  return true;
}

}  // namespace scenario
