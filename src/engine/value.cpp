#include "engine/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
// The fewest significant digits that read back as the same float, as
// "d.ddde±x"; snprintf rounds correctly, so the first that reads back is it.
void shortestDigits(float f, std::string& digits, int& exponent) {
  char buf[32];
  for (int precision = 0; precision < 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, double(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  const char* e = std::strchr(buf, 'e');
  exponent = std::atoi(e + 1);
  digits.clear();
  for (const char* c = buf; c != e; ++c)
    if (*c >= '0' && *c <= '9') digits += *c;
}

std::string number(float f) {
  // The shortest text that reads back as the same float, without exponents for
  // the sizes a game deals in: 0.3 rather than 0.300000012, 330 rather than 3.3e+02.
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f < 0 ? "-inf" : "inf";
  if (f == 0) return std::signbit(f) ? "-0" : "0";
  std::string digits;
  int exponent = 0;
  shortestDigits(f, digits, exponent);
  const float magnitude = std::fabs(f);
  std::string out;
  if (f < 0) out.push_back('-');
  if (magnitude >= 1e-4f && magnitude < 1e9f) {
    if (exponent < 0) {
      out.append("0.");
      out.append(std::size_t(-exponent - 1), '0');
      out.append(digits);
    } else {
      const std::size_t whole = std::size_t(exponent) + 1;
      if (digits.size() <= whole) {
        // A whole number is written out exactly, every digit of it.
        char exact[48];
        std::snprintf(exact, sizeof exact, "%.0f", double(magnitude));
        out.append(exact);
      } else {
        out.append(digits, 0, whole);
        out.push_back('.');
        out.append(digits, whole);
      }
    }
    return out;
  }
  // Far from the game's sizes: one digit, the rest after the point, and the
  // exponent with its sign and at least two digits.
  out.push_back(digits[0]);
  if (digits.size() > 1) {
    out.push_back('.');
    out.append(digits, 1);
  }
  char e[16];
  std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  out.append(e);
  return out;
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
