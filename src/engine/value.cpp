/*
 * Turns a Value into text by visiting its variant with one overload per alternative, where
 * vectors, colours and lists are built from the text of their parts. An unset value, an empty
 * handle and a binding without a target all read "none".
 */
#include "engine/value.h"

#include <charconv>

namespace engine {

namespace {
std::string number(float f) {
  // The shortest text that reads back as the same float, without exponents for
  // the sizes a game deals in: 0.3 rather than 0.300000012, 330 rather than 3.3e+02.
  char buf[64];
  float magnitude = f < 0 ? -f : f;
  // Zero is below 1e-4 and so needs its own test to stay fixed. 0.00005 goes to general and gives
  // 5e-05; a NaN fails every comparison and lands there too.
  auto format = (magnitude == 0 || (magnitude >= 1e-4f && magnitude < 1e9f))
                    ? std::chars_format::fixed
                    : std::chars_format::general;
  // to_chars writes no terminating zero, so the string is cut at result.ptr.
  auto result = std::to_chars(buf, buf + sizeof buf, f, format);
  return std::string(buf, result.ptr);
}
}  // namespace

std::string toText(const Value& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::int32_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return number(f); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(Vec2 v) const { return number(v.x) + " " + number(v.y); }
    std::string operator()(Vec3 v) const {
      return number(v.x) + " " + number(v.y) + " " + number(v.z);
    }
    std::string operator()(Color c) const {
      return number(c.r) + " " + number(c.g) + " " + number(c.b) + " " + number(c.a);
    }
    std::string operator()(const Handle& h) const {
      if (h.empty()) return "none";
      return std::string(h.kind == Handle::Kind::Object ? "object#" : "component#") +
             std::to_string(h.index);
    }
    // Method open with argument shop gives open "shop"; without an argument it gives just open.
    std::string operator()(const BindingValue& b) const {
      return b.target.empty() ? "none"
                              : b.method + (b.argument.empty() ? "" : " \"" + b.argument + "\"");
    }
    std::string operator()(const Value::List& l) const {
      std::string out = "[";
      for (std::size_t i = 0; i < l.size(); ++i) {
        if (i) out += ", ";
        out += toText(l[i]);
      }
      return out + "]";
    }
  };
  return std::visit(Visitor{}, value.v);
}

}  // namespace engine
