/*
 * Decides whether one check of a script holds and words what was found. evaluate walks the check's
 * path to an actual node, gets the expected node from a second walk or from the written literal,
 * and hands both to the comparison for the operator. A verdict starts as failed, so a path that
 * leads nowhere or operands that do not fit the operator fail the check, even for the negative
 * operators when a walk fails. Numbers are compared with the literal as written where rounding to
 * float would matter.
 */
#include "app/scenario/compare.h"

#include <cmath>

#include "app/scenario/walker.h"
#include "engine/components/material.h"
#include "engine/log.h"
#include "engine/object.h"

namespace scenario {

using engine::Value;

namespace {

const char* opText(Check::Op op) {
  switch (op) {
    case Check::Op::Eq:
      return "==";
    case Check::Op::Ne:
      return "!=";
    case Check::Op::Lt:
      return "<";
    case Check::Op::Le:
      return "<=";
    case Check::Op::Gt:
      return ">";
    case Check::Op::Ge:
      return ">=";
    case Check::Op::Near:
      return "~";
    case Check::Op::Far:
      return "!~";
    case Check::Op::Contains:
      return "contains";
  }
  return "?";
}

// Booleans, strings and vectors are refused, and out is then left unset, so callers must test the
// result first.
bool numberOf(const Node& n, double& out) {
  if (n.kind != Node::Kind::Value) return false;
  if (n.value.is<float>())
    out = n.value.as<float>();
  else if (n.value.is<std::int32_t>())
    out = n.value.as<std::int32_t>();
  else
    return false;
  return true;
}

// An empty list means the node has no numeric parts. A lone number becomes a list of one, which
// lets the near and far checks treat numbers and vectors alike.
std::vector<double> componentsOf(const Node& n) {
  if (n.kind != Node::Kind::Value) return {};
  if (n.value.is<engine::Vec3>()) {
    auto v = n.value.as<engine::Vec3>();
    return {v.x, v.y, v.z};
  }
  if (n.value.is<engine::Vec2>()) {
    auto v = n.value.as<engine::Vec2>();
    return {v.x, v.y};
  }
  if (n.value.is<engine::Color>()) {
    auto c = n.value.as<engine::Color>();
    return {c.r, c.g, c.b, c.a};
  }
  double d;
  if (numberOf(n, d)) return {d};
  return {};
}

// A reference compared with a string is compared by its name.
bool nameOf(const Node& n, std::string& out) {
  // Materials are tested before the general reference case, so they answer with their own name and
  // not with an object's.
  if (n.kind == Node::Kind::Component && n.cls == &engine::Material::staticClass()) {
    out = static_cast<engine::Material*>(n.component)->name;
    return true;
  }
  if (n.isReference() && n.object) {
    out = n.object->name();
    return true;
  }
  return false;
}

bool textOf(const Node& n, std::string& out) {
  if (n.kind == Node::Kind::Value && n.value.is<std::string>()) {
    out = n.value.as<std::string>();
    return true;
  }
  return nameOf(n, out);
}

// The shorter way round the circle, from 0 to 180: for 350 and 10 the difference of 340 becomes
// 20, and 370 against 10 gives 0.
double angleGap(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

// The script's literal as a node of the same shape as what it is compared to.
Node literal(const Operand& w) {
  switch (w.kind) {
    case Operand::Kind::Number:
      return Node::ofValue(float(w.number));
    case Operand::Kind::Bool:
      return Node::ofValue(w.boolean);
    case Operand::Kind::String:
      return Node::ofValue(w.text);
    case Operand::Kind::Vector: {
      auto f = [&](std::size_t i) { return float(w.vector[i]); };
      if (w.vector.size() == 2) return Node::ofValue(engine::Vec2{f(0), f(1)});
      if (w.vector.size() == 3) return Node::ofValue(engine::Vec3{f(0), f(1), f(2)});
      // Four parts are read here, so a vector of any length but two or three must have at least
      // four.
      return Node::ofValue(engine::Color{f(0), f(1), f(2), f(3)});
    }
    case Operand::Kind::Absent:
      return Node::absent();
    default:
      return Node::none();
  }
}

// The order of the tests matters: none and absent equal only themselves, two references are
// compared by identity, and only a reference against a text falls back to names. What remains are
// plain values, compared by number, by parts, as booleans or as text.
bool equal(const Node& a, const Node& b, const Operand& written) {
  if (a.kind == Node::Kind::None || b.kind == Node::Kind::None) return a.kind == b.kind;
  if (a.kind == Node::Kind::Absent || b.kind == Node::Kind::Absent) return a.kind == b.kind;
  if (a.isReference() && b.isReference()) {
    // An object and a component are never equal, even when the component sits on that object.
    if (a.kind != b.kind) return false;
    return a.kind == Node::Kind::Object ? a.object == b.object : a.component == b.component;
  }
  std::string ta, tb;
  if ((a.isReference() || b.isReference()) && textOf(a, ta) && textOf(b, tb)) return ta == tb;
  if (a.kind != Node::Kind::Value || b.kind != Node::Kind::Value) return false;
  if (written.kind == Operand::Kind::Number) {
    // Integers compare exactly; float fields against the literal rounded to a float.
    double x;
    if (!numberOf(a, x)) return false;
    // The literal's node holds a float, which cannot represent 16777217 and would make it
    // 16777216, so the number as written is used.
    if (a.value.is<std::int32_t>()) return double(a.value.as<std::int32_t>()) == written.number;
    // A float field set to 0.1 does not hold the double 0.1; rounding both sides to float makes
    // them match.
    return float(x) == float(written.number);
  }
  auto ca = componentsOf(a), cb = componentsOf(b);
  if (!ca.empty() && ca.size() == cb.size()) {
    for (std::size_t i = 0; i < ca.size(); ++i)
      if (float(ca[i]) != float(cb[i])) return false;
    return true;
  }
  if (a.value.is<bool>() && b.value.is<bool>()) return a.value.as<bool>() == b.value.as<bool>();
  if (textOf(a, ta) && textOf(b, tb)) return ta == tb;
  return false;
}

}  // namespace

std::string describe(const Check& c) {
  std::string s = c.path.text + " " + opText(c.op) + " " + c.expected.written;
  if (c.op == Check::Op::Near || c.op == Check::Op::Far) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", c.tolerance);
    s += std::string(" ") + buf;
  }
  return s;
}

Verdict evaluate(const Check& c, const Walker& walker) {
  Verdict v;
  // The log has no node to walk to, so it is answered before the walk, and only when the path
  // names nothing below it.
  if (c.path.root == Path::Root::Log && c.path.steps.empty()) {
    if (c.op != Check::Op::Contains) {
      v.got = "the log, which only takes 'contains'";
      return v;
    }
    v.pass = engine::Log::get().contains(c.expected.text);
    v.got = v.pass ? "a line with it" : "no line with it";
    return v;
  }
  Walk actual = walker.walk(c.path);
  if (!actual.ok()) {
    v.got = "nothing: " + actual.failure();
    return v;
  }
  Node expected;
  if (c.expected.kind == Operand::Kind::Path) {
    Walk e = walker.walk(c.expected.path);
    if (!e.ok()) {
      v.got = actual.node->text() + ", and " + c.expected.written + " is nothing: " + e.failure();
      return v;
    }
    expected = *e.node;
  } else {
    expected = literal(c.expected);
  }
  const Node& a = *actual.node;
  v.got = a.text();
  switch (c.op) {
    case Check::Op::Eq:
      v.pass = equal(a, expected, c.expected);
      break;
    case Check::Op::Ne:
      v.pass = !equal(a, expected, c.expected);
      break;
    case Check::Op::Lt:
    case Check::Op::Le:
    case Check::Op::Gt:
    case Check::Op::Ge: {
      double x, y;
      // Leaving here keeps the verdict failed, so ordering something that is not a number never
      // passes.
      if (!numberOf(a, x) || !numberOf(expected, y)) break;
      if (c.expected.kind == Operand::Kind::Number) y = c.expected.number;
      v.pass = c.op == Check::Op::Lt   ? x < y
               : c.op == Check::Op::Le ? x <= y
               : c.op == Check::Op::Gt ? x > y
                                       : x >= y;
      break;
    }
    case Check::Op::Near:
    case Check::Op::Far: {
      auto ca = componentsOf(a), cb = componentsOf(expected);
      // The literal's node has been rounded to float; the written doubles replace it so that the
      // gap is measured from the script's own numbers.
      if (c.expected.kind == Operand::Kind::Number) cb = {c.expected.number};
      if (c.expected.kind == Operand::Kind::Vector) cb = c.expected.vector;
      // Parts that do not pair up fail both operators: a number is neither near nor far from a
      // vector.
      if (ca.empty() || ca.size() != cb.size()) break;
      // Vectors are near when every part is; far when any part is not.
      bool near = true;
      for (std::size_t i = 0; i < ca.size(); ++i) {
        // The actual node alone decides whether the parts are angles, so 359 is 2 away from 1
        // there and 358 away elsewhere.
        double gap = a.angles ? angleGap(ca[i], cb[i]) : std::fabs(ca[i] - cb[i]);
        // The small allowance keeps a gap at the limit inside: 1 against 1.1 gives slightly over
        // 0.1 in doubles, yet passes with tolerance 0.1. The negated test also makes a NaN gap
        // count as not near.
        if (!(gap <= c.tolerance + 1e-9)) near = false;
      }
      v.pass = c.op == Check::Op::Near ? near : !near;
      break;
    }
    case Check::Op::Contains: {
      std::string text;
      // For a reference the search runs in its name; a node with no text fails.
      v.pass = textOf(a, text) && text.find(c.expected.text) != std::string::npos;
      break;
    }
  }
  return v;
}

}  // namespace scenario
