#pragma once

#include <cstdint>

#include "engine/ref.h"

namespace engine {

struct ClassInfo;
class GameObject;
class World;

// Data or behaviour attached to a scene object. Each kind is a small value type
// the backends read; behaviours add engine hooks on top.
class Component {
 public:
  virtual ~Component() = default;
  virtual const ClassInfo& classInfo() const = 0;
  static const ClassInfo& staticClass();

  // The object this hangs on; empty for scene assets such as materials.
  Ref<GameObject> gameObject() const;
  // The object, checked: throws MissingReference when there is none.
  GameObject& object() const;

  // Engine-side reactions of data components to their object going live or not
  // (a sound that plays on activation, say); behaviours use their own hooks.
  virtual void activated() {}
  virtual void deactivated() {}

  std::uint32_t handleIndex() const { return index_; }
  std::uint32_t handleGeneration() const { return generation_; }

 private:
  friend class World;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
  std::uint32_t typeSlot_ = 0;   // place in the world's list of its class
  GameObject* owner_ = nullptr;  // not owned: the object owns its components
};

// A checked reference to a live component.
template <class T>
Ref<T> refTo(const T& component) {
  return Ref<T>(component.handleIndex(), component.handleGeneration());
}

}  // namespace engine
