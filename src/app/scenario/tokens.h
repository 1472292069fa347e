#pragma once

#include <string>
#include <vector>

namespace scenario {

// One word of a script line; quoted strings arrive unescaped.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words. A '#' that starts the line or stands alone as a
// word begins a comment ('#Name' is a path). False, with a reason, on an
// unterminated string or a bad escape.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error);

}  // namespace scenario
