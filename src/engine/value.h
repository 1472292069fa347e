#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/math.h"

namespace engine {

// A handle as reflection moves it around: which table, which slot, which life.
struct Handle {
  enum class Kind : std::uint8_t { Object, Component };
  Kind kind = Kind::Object;
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool empty() const { return index == 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

// A UI handler as data: which behaviour, which operation, which command string.
struct BindingValue {
  Handle target;
  std::string method;
  std::string argument;
  friend bool operator==(const BindingValue&, const BindingValue&) = default;
};

// One field value as the scene loader writes it and the scenario runner reads
// it, independent of the C++ type that holds it.
struct Value {
  using List = std::vector<Value>;
  std::variant<std::monostate, bool, std::int32_t, float, std::string, Vec2, Vec3, Color, Handle,
               BindingValue, List>
      v;

  Value() = default;
  Value(bool b) : v(b) {}
  Value(std::int32_t i) : v(i) {}
  Value(float f) : v(f) {}
  Value(std::string s) : v(std::move(s)) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(Vec2 x) : v(x) {}
  Value(Vec3 x) : v(x) {}
  Value(Color x) : v(x) {}
  Value(Handle h) : v(h) {}
  Value(BindingValue b) : v(std::move(b)) {}
  Value(List l) : v(std::move(l)) {}

  template <class T>
  bool is() const {
    return std::holds_alternative<T>(v);
  }
  template <class T>
  const T& as() const {
    return std::get<T>(v);
  }
  bool isNone() const { return is<std::monostate>(); }
};

// Text form used in logs and scenario output: 1.5, true, "x" as x, "x y z".
std::string toText(const Value& value);

}  // namespace engine
