/*
 * Turns YAML nodes into typed engine values and logs a message at a source position when a node
 * does not fit. readPlainValue picks a reader by field kind; vectors and colours go through
 * readNumbers, which calls readNumber for each item. Failure travels up as an empty optional, or
 * false from readNumbers, after the reader has logged the reason, so callers need not log again.
 * Numbers and booleans must pass isUntypedOrNonString, while text accepts any scalar.
 */
#include "engine/scene/value_reader.h"

#include <array>

#include "engine/scene/number_text.h"
#include "engine/scene/yaml_node.h"

namespace engine::scene {

namespace {

// "BoxCollider.size: ", the start of every message about a value.
std::string lead(std::string_view what) {
  return std::string(what) + ": ";
}

void wrongType(const YAML::Node& node, FieldKind kind, std::string_view what, SourcePos at,
               ErrorLog& log) {
  log.add(at, lead(what) + "expected " + expectedForm(kind) + ", got " + describe(node));
}

std::optional<float> readNumber(const YAML::Node& node, std::string_view what, SourcePos at,
                                ErrorLog& log) {
  float f = 0;
  // The check comes before parsing, so a quoted '5', a list or a map becomes NotANumber and is
  // reported as the wrong type, even where the text would parse.
  NumberParse r =
      isUntypedOrNonString(node) ? parseFloat(node.Scalar(), f) : NumberParse::NotANumber;
  switch (r) {
    case NumberParse::Ok:
      return f;
    case NumberParse::NotANumber:
      wrongType(node, FieldKind::Float, what, at, log);
      break;
    case NumberParse::NotFinite:
      log.add(at, lead(what) + "expected a finite number, got " + describe(node));
      break;
    case NumberParse::OutOfRange:
      log.add(at, lead(what) + "number " + quoted(node.Scalar()) + " is out of range");
      break;
  }
  return std::nullopt;
}

std::optional<std::int32_t> readInt(const YAML::Node& node, std::string_view what, SourcePos at,
                                    ErrorLog& log) {
  std::int32_t i = 0;
  NumberParse r =
      isUntypedOrNonString(node) ? parseInt32(node.Scalar(), i) : NumberParse::NotANumber;
  if (r == NumberParse::Ok) return i;
  // Too large an integer gets its own message with the limits; every other failure is reported as
  // a wrong type.
  if (r == NumberParse::OutOfRange) {
    log.add(at, lead(what) + "integer " + quoted(node.Scalar()) +
                    " is out of range (-2147483648 to 2147483647)");
  } else {
    wrongType(node, FieldKind::Int, what, at, log);
  }
  return std::nullopt;
}

std::optional<bool> readBool(const YAML::Node& node, std::string_view what, SourcePos at,
                             ErrorLog& log) {
  if (isUntypedOrNonString(node)) {
    // Only these exact lowercase spellings count: True, yes and 1 all end in the wrong-type
    // message.
    if (node.Scalar() == "true") return true;
    if (node.Scalar() == "false") return false;
  }
  wrongType(node, FieldKind::Bool, what, at, log);
  return std::nullopt;
}

// Reads [a, b, ...] of `min` to `max` numbers into out; false (logged) otherwise.
bool readNumbers(const YAML::Node& node, FieldKind kind, std::size_t min, std::size_t max,
                 std::string_view what, SourcePos at, ErrorLog& log, std::array<float, 4>& out) {
  // The size is checked before any item is stored; max must not exceed 4, the length of out.
  if (!node.IsSequence() || node.size() < min || node.size() > max) {
    std::string got =
        node.IsSequence() ? "a list of " + std::to_string(node.size()) : describe(node);
    log.add(at, lead(what) + "expected " + expectedForm(kind) + ", got " + got);
    return false;
  }
  bool ok = true;
  std::size_t i = 0;
  // The loop goes on after a bad item so that each one gets its own message: for [1, x, y] both
  // [1] and [2] are reported. Slots of bad items keep their earlier contents, so out is usable
  // only when the result is true.
  for (YAML::Node item : node) {
    std::string itemWhat = std::string(what) + "[" + std::to_string(i) + "]";
    std::optional<float> f = readNumber(item, itemWhat, positionOf(item, at), log);
    if (f) out[i] = *f;
    ok &= f.has_value();
    ++i;
  }
  return ok;
}

}  // namespace

bool isPlainKind(FieldKind kind) {
  switch (kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::Binding:
    case FieldKind::List:
      return false;
    // A new kind counts as plain by default, so it also needs a case in readPlainValue or it is
    // logged as unreadable there.
    default:
      return true;
  }
}

std::string expectedForm(FieldKind kind) {
  std::string name = kindName(kind);
  switch (kind) {
    case FieldKind::Vec2:
      return name + " [x, y]";
    case FieldKind::Vec3:
      return name + " [x, y, z]";
    case FieldKind::Color:
      return name + " [r, g, b] or [r, g, b, a]";
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      return name + " (a path)";
    case FieldKind::Binding:
      return name + " {target: PATH, method: NAME}";
    case FieldKind::List:
      return name + " [...]";
    default:
      return name;
  }
}

std::optional<std::string> readText(const YAML::Node& node, std::string_view what, SourcePos at,
                                    ErrorLog& log) {
  // A null node, such as an empty value or ~, is not a scalar and fails here, while a quoted empty
  // string passes.
  if (node.IsScalar()) return node.Scalar();
  wrongType(node, FieldKind::String, what, at, log);
  return std::nullopt;
}

std::optional<Value> readPlainValue(const YAML::Node& node, FieldKind kind, std::string_view what,
                                    SourcePos at, ErrorLog& log) {
  // The last slot starts at 1 to give a three-number colour its alpha: [0.5, 0, 0] becomes
  // Color{0.5, 0, 0, 1}.
  std::array<float, 4> n{0, 0, 0, 1};
  switch (kind) {
    case FieldKind::Bool:
      if (auto b = readBool(node, what, at, log)) return Value(*b);
      return std::nullopt;
    case FieldKind::Int:
      if (auto i = readInt(node, what, at, log)) return Value(*i);
      return std::nullopt;
    case FieldKind::Float:
      if (auto f = readNumber(node, what, at, log)) return Value(*f);
      return std::nullopt;
    case FieldKind::String:
      if (auto s = readText(node, what, at, log)) return Value(std::move(*s));
      return std::nullopt;
    case FieldKind::Vec2:
      if (readNumbers(node, kind, 2, 2, what, at, log, n)) return Value(Vec2{n[0], n[1]});
      return std::nullopt;
    case FieldKind::Vec3:
      if (readNumbers(node, kind, 3, 3, what, at, log, n)) return Value(Vec3{n[0], n[1], n[2]});
      return std::nullopt;
    case FieldKind::Color:
      if (readNumbers(node, kind, 3, 4, what, at, log, n))
        return Value(Color{n[0], n[1], n[2], n[3]});
      return std::nullopt;
    // The kinds that isPlainKind rejects end here.
    default:
      log.add(at, lead(what) + expectedForm(kind) + " cannot be read here");
      return std::nullopt;
  }
}

}  // namespace engine::scene
