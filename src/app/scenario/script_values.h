#pragma once

#include <string>
#include <vector>

#include "app/scenario/script.h"
#include "app/scenario/tokens.h"

namespace scenario {

// The script parser's readers of the words that stand for values: numbers,
// paths, values and checks.
// What is wrong with a line, thrown while it is read.
struct LineError {
  std::string what;
};

Path pathOf(const Token& t);
// A value from tokens [from, to): several numbers make a vector.
Operand operandOf(const std::vector<Token>& tokens, std::size_t from, std::size_t to);
double numberOf(const Token& t, const char* what);
Check checkOf(const std::vector<Token>& tokens, std::size_t from, std::size_t to);
// A number written in the script, or a kept value that must be one when used.
Operand numberOrKept(const Token& t, const char* what);

}  // namespace scenario
