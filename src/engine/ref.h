#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/missing_reference.h"

namespace engine {

class GameObject;
class Component;

// Slot tables behind checked references. Every allocation takes a fresh
// generation from one process-wide counter, so an id is never valid in a world
// other than the one that issued it, and never again once its thing is gone.
class Handles {
 public:
  static GameObject* object(std::uint32_t index, std::uint32_t generation);
  static Component* component(std::uint32_t index, std::uint32_t generation);
};

// A checked handle to a scene object or a component: id plus generation, never a
// pointer. Reading through an empty or destroyed one throws MissingReference
// naming what it was meant to reach (its label).
template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(const char* label) : label_(label) {}
  Ref(std::uint32_t index, std::uint32_t generation, const char* label = nullptr)
      : index_(index), generation_(generation), label_(label) {}
  Ref(const Ref&) = default;

  // A typed handle converts to one of a base type (Ref<Behaviour> from a game
  // class), never the other way.
  template <class U>
  requires std::derived_from<U, T> &&(!std::same_as<U, T>)Ref(const Ref<U>& other)
      : index_(other.index()), generation_(other.generation()), label_(other.label()) {}

  // Assignment keeps the label of the variable assigned to: the label names the
  // field ("GameManager.Instance"), not wherever the value came from.
  Ref& operator=(const Ref& other) {
    index_ = other.index_;
    generation_ = other.generation_;
    if (!label_) label_ = other.label_;
    return *this;
  }

  T* get() const {
    T* p = tryGet();
    if (!p) throw MissingReference(describe());
    return p;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }

  // Null when empty or stale; for the engine and for code that asks on purpose.
  T* tryGet() const {
    if (index_ == 0) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return Handles::object(index_, generation_);
    } else {
      return static_cast<T*>(Handles::component(index_, generation_));
    }
  }
  bool valid() const { return tryGet() != nullptr; }
  bool empty() const { return index_ == 0; }
  void reset() { index_ = generation_ = 0; }

  std::uint32_t index() const { return index_; }
  std::uint32_t generation() const { return generation_; }
  const char* label() const { return label_; }
  void setLabel(const char* label) { label_ = label; }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return index_ == other.index() && generation_ == other.generation();
  }

  std::string describe() const {
    std::string what = label_ ? label_ : "a reference";
    return what + (index_ == 0 ? " is not set" : " was destroyed");
  }

 private:
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
  const char* label_ = nullptr;
};

}  // namespace engine
