#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/reflection.h"

namespace engine {

class World;

// A node of the loaded scene: name, tag, activation, place in the tree, pose,
// and the components that hang on it.
class GameObject {
 public:
  GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t);
  bool compareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Ref<GameObject> self() const { return Ref<GameObject>(index_, generation_); }
  Ref<GameObject> parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws MissingReference when there is no child with that index.
  GameObject& child(int index) const;
  // Re-parents, keeping the world pose.
  void setParent(Ref<GameObject> parent);

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    poseChanged();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) {
    localRotation_ = q;
    poseChanged();
  }
  // World pose, cached and refreshed when this object or one above it moves.
  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  // Rises whenever the world pose changes (a move of this object or of one
  // above it), so a backend sees a teleport without comparing poses.
  std::uint32_t poseVersion() const { return poseVersion_; }
  Vec3 eulerAngles() const { return rotation().toEulerDegrees(); }
  // Takes the world position, then the rotation, of a marker object.
  void placeAt(const GameObject& marker) {
    setPosition(marker.position());
    setRotation(marker.rotation());
  }

  // Empty when the object has no such component.
  template <class T>
  Ref<T> getComponent() const {
    for (const auto& c : components_)
      if (c->classInfo().isA(T::staticClass())) return refTo(static_cast<const T&>(*c));
    return Ref<T>();
  }
  // Checked: throws MissingReference naming the object and the component.
  template <class T>
  T& component() const {
    for (const auto& c : components_)
      if (c->classInfo().isA(T::staticClass())) return static_cast<T&>(*c);
    throwNoComponent(T::staticClass());
  }
  Component* findComponent(const ClassInfo& type) const;
  template <class T>
  T& addComponent() {
    return static_cast<T&>(addComponent(std::make_unique<T>()));
  }
  Component& addComponent(std::unique_ptr<Component> c);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Removed at the end of the frame, with its children.
  void destroy();

  World& world() const { return *world_; }

 private:
  friend class World;
  [[noreturn]] void throwNoComponent(const ClassInfo& type) const;
  // Resolved in this object's own world, whichever world references go to.
  GameObject* parentPtr() const;
  // Marks this subtree's cached world poses stale.
  void poseChanged();
  void refreshWorldPose() const;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set once the world places it
  bool destroyPending_ = false;
  bool placed_ = false;  // false while the loader builds it, before awaken()
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
  Ref<GameObject> parent_;
  std::vector<std::uint32_t> children_;  // slot indices, in child order
  Vec3 localPosition_;
  Quat localRotation_;
  std::uint32_t poseVersion_ = 0;
  mutable bool worldStale_ = true;
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
