/*
 * Reads the tokens of a line as numbers, paths, operands and checks. Each reader returns a
 * finished value or throws LineError with the message for that line. checkOf builds on the others:
 * a path, an operator, a value and, for `~` and `!~`, a tolerance.
 */
#include "app/scenario/script_values.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace scenario {

namespace {

// The whole text must be a number: `1e3` passes, `12a` does not. `out` is overwritten even on
// failure, so use it only when the result is true.
bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtod sets errno when a number is out of range but does not clear it, so an old error would
  // make a good number fail.
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && errno == 0 && std::isfinite(out) &&
         s.find_first_of("xXpPnN") == std::string::npos;  // no hex, inf or nan spellings
}

}  // namespace

Path pathOf(const Token& t) {
  if (t.quoted) throw LineError{"expected a path, got a string"};
  Path p;
  std::string error;
  if (!parsePath(t.text, p, error)) throw LineError{"bad path '" + t.text + "': " + error};
  return p;
}

Operand operandOf(const std::vector<Token>& tokens, std::size_t from, std::size_t to) {
  if (from >= to) throw LineError{"a value is missing"};
  Operand v;
  for (std::size_t i = from; i < to; ++i) v.written += (i > from ? " " : "") + tokens[i].text;
  // More than one token can only be a vector: `1 2 3` has three parts, and a word or a quoted
  // number among them is an error.
  if (to - from > 1) {
    v.kind = Operand::Kind::Vector;
    for (std::size_t i = from; i < to; ++i) {
      double d;
      if (tokens[i].quoted || !parseNumber(tokens[i].text, d))
        throw LineError{"bad value '" + v.written + "': a vector is 2 to 4 numbers"};
      v.vector.push_back(d);
    }
    if (v.vector.size() > 4) throw LineError{"bad value '" + v.written + "': too many numbers"};
    return v;
  }
  const Token& t = tokens[from];
  // Quotes are tested first, so "true" or "5" in quotes stays a string. A path is the last resort,
  // which means a misspelt word is reported as a bad path or fails later as one.
  if (t.quoted) {
    v.kind = Operand::Kind::String;
    v.text = t.text;
    v.written = "\"" + t.text + "\"";
  } else if (t.text == "true" || t.text == "false") {
    v.kind = Operand::Kind::Bool;
    v.boolean = t.text == "true";
  } else if (t.text == "absent") {
    v.kind = Operand::Kind::Absent;
  } else if (t.text == "none") {
    v.kind = Operand::Kind::None;
  } else if (parseNumber(t.text, v.number)) {
    v.kind = Operand::Kind::Number;
  } else {
    v.kind = Operand::Kind::Path;
    v.path = pathOf(t);
  }
  return v;
}

double numberOf(const Token& t, const char* what) {
  double d;
  if (t.quoted || !parseNumber(t.text, d))
    throw LineError{std::string("bad ") + what + " '" + t.text + "'"};
  return d;
}

Check checkOf(const std::vector<Token>& tokens, std::size_t from, std::size_t to) {
  // The subtraction is unsigned, so callers must keep `from` at or below `to`.
  if (to - from < 3) throw LineError{"a check is PATH OP VALUE"};
  Check c;
  c.path = pathOf(tokens[from]);
  const Token& op = tokens[from + 1];
  static const std::pair<const char*, Check::Op> ops[] = {
      {"==", Check::Op::Eq},  {"!=", Check::Op::Ne},  {"<", Check::Op::Lt},
      {"<=", Check::Op::Le},  {">", Check::Op::Gt},   {">=", Check::Op::Ge},
      {"~", Check::Op::Near}, {"!~", Check::Op::Far}, {"contains", Check::Op::Contains}};
  bool found = false;
  for (const auto& [word, o] : ops)
    if (!op.quoted && op.text == word) {
      c.op = o;
      found = true;
    }
  if (!found) throw LineError{"unknown operator '" + op.text + "'"};
  std::size_t valueEnd = to;
  bool near = c.op == Check::Op::Near || c.op == Check::Op::Far;
  if (near) {
    if (to - from < 4) throw LineError{"'" + op.text + "' needs a value and a tolerance"};
    // The last token is the tolerance and the rest is the value: `~ 1 2 3 0.1` compares with the
    // vector 1 2 3 within 0.1.
    c.tolerance = numberOf(tokens[to - 1], "tolerance");
    if (c.tolerance < 0) throw LineError{"a tolerance cannot be negative"};
    valueEnd = to - 1;
  }
  c.expected = operandOf(tokens, from + 2, valueEnd);
  if (c.op == Check::Op::Contains && c.expected.kind != Operand::Kind::String)
    throw LineError{"'contains' takes a string in quotes"};
  bool ordered = c.op == Check::Op::Lt || c.op == Check::Op::Le || c.op == Check::Op::Gt ||
                 c.op == Check::Op::Ge;
  // A path passes here because the type of its value is known only once it is walked.
  if (ordered && c.expected.kind != Operand::Kind::Number && c.expected.kind != Operand::Kind::Path)
    throw LineError{"'" + op.text + "' compares numbers"};
  if (near && c.expected.kind != Operand::Kind::Number &&
      c.expected.kind != Operand::Kind::Vector && c.expected.kind != Operand::Kind::Path)
    throw LineError{"'" + op.text + "' compares numbers or vectors"};
  return c;
}

Operand numberOrKept(const Token& t, const char* what) {
  Operand v;
  v.written = t.text;
  if (!t.quoted && t.text.rfind("$", 0) == 0) {
    v.kind = Operand::Kind::Path;
    v.path = pathOf(t);
    // Only the kept value itself is allowed: `$a` passes, `$a.x` does not.
    if (!v.path.steps.empty()) throw LineError{std::string("bad ") + what + " '" + t.text + "'"};
    return v;
  }
  v.number = numberOf(t, what);
  return v;
}

}  // namespace scenario
