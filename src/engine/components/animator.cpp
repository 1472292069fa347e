#include "engine/components/animator.h"

#include <algorithm>

namespace engine {

namespace {
template <class V>
auto findParam(std::vector<std::pair<std::string, V>>& params, std::string_view name) {
  return std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
}
template <class V>
auto findParam(const std::vector<std::pair<std::string, V>>& params, std::string_view name) {
  return std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
}
template <class V>
void setParam(std::vector<std::pair<std::string, V>>& params, std::string_view name, V value) {
  auto it = findParam(params, name);
  if (it != params.end())
    it->second = value;
  else
    params.emplace_back(std::string(name), value);
}
}  // namespace

const ClassInfo& Animator::staticClass() {
  static const ClassInfo info = ClassBuilder<Animator, Component>("Animator")
                                    .field("enabled", &Animator::enabled)
                                    .field("state", &Animator::state)
                                    .field("lastState", &Animator::lastState)
                                    .field("plays", &Animator::plays)
                                    .build();
  return info;
}

void Animator::play(std::string_view name) {
  lastState = state;
  state = name;
  ++plays;
}

void Animator::setBool(std::string_view name, bool value) {
  setParam(bools_, name, value);
}
void Animator::setInt(std::string_view name, int value) {
  setParam(ints_, name, value);
}

bool Animator::getBool(std::string_view name) const {
  auto it = findParam(bools_, name);
  return it != bools_.end() && it->second;
}

int Animator::getInt(std::string_view name) const {
  auto it = findParam(ints_, name);
  return it != ints_.end() ? it->second : 0;
}

Value Animator::param(std::string_view name) const {
  if (auto it = findParam(bools_, name); it != bools_.end()) return Value(it->second);
  if (auto it = findParam(ints_, name); it != ints_.end()) return Value(it->second);
  return Value();
}

}  // namespace engine
