#include "engine/value.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
std::string number(float f) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
  // Short form when it reads back the same: 0.3 rather than 0.300000012.
  for (int precision = 1; precision < 9; ++precision) {
    char shorter[48];
    std::snprintf(shorter, sizeof shorter, "%.*g", precision, static_cast<double>(f));
    if (std::strtof(shorter, nullptr) == f) return shorter;
  }
  return buf;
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
    std::string operator()(const BindingValue& b) const {
      return b.target.empty() ? "none" : b.method + (b.argument.empty() ? "" : " \"" + b.argument + "\"");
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
