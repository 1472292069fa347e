/*
 * Turns an operand from a script into a plain value when a command needs it: a literal passes
 * through, while a path is walked in the running game and the value found there takes its place.
 */
#include "app/game.h"
#include "app/scenario/runner.h"
#include "app/scenario/walker.h"

namespace scenario {

bool Runner::literal(const Command& c, const Operand& written, Operand& out) {
  out = written;
  if (written.kind != Operand::Kind::Path) return true;
  Walk w = Walker(game_.runtime(), &kept_).walk(written.path);
  if (!w.ok()) return fail(c, "a value at " + written.written, "nothing: " + w.failure());
  const Node& n = *w.node;
  const engine::Value& v = n.value;
  // Messages now quote the value found instead of the path, which is how number() can report what
  // was there.
  out.written = n.text();
  if (n.kind == Node::Kind::None) {
    out.kind = Operand::Kind::None;
  } else if (n.kind != Node::Kind::Value) {
    return fail(c, "a value at " + written.written, n.text());
  } else if (v.is<float>() || v.is<std::int32_t>()) {
    out.kind = Operand::Kind::Number;
    out.number = v.is<float>() ? v.as<float>() : v.as<std::int32_t>();
  } else if (v.is<bool>()) {
    out.kind = Operand::Kind::Bool;
    out.boolean = v.as<bool>();
  } else if (v.is<std::string>()) {
    out.kind = Operand::Kind::String;
    out.text = v.as<std::string>();
  } else {
    return fail(c, "a number, boolean or string at " + written.written, n.text());
  }
  return true;
}

bool Runner::number(const Command& c, const Operand& written, double& out) {
  Operand v;
  if (!literal(c, written, v)) return false;
  // The path comes from `written`, since literal() has replaced the text in `v`.
  if (v.kind != Operand::Kind::Number) return fail(c, "a number at " + written.written, v.written);
  out = v.number;
  return true;
}

}  // namespace scenario
