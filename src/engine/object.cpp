/*
 * Keeps a scene node's tree links, pose and components in step, with the world resolving slots to
 * objects. The local pose is what is stored; the world pose is worked out through the parents when
 * asked for. Pose setters end in poseChanged(), which marks the subtree stale, and activation and
 * destruction are handed to the world.
 */
#include "engine/object.h"

#include "engine/world.h"

namespace engine {

void GameObject::setActive(bool active) {
  world_->setActive(*this, active);
}

GameObject& GameObject::child(int index) const {
  if (index < 0 || index >= childCount()) {
    throw MissingReference("child " + std::to_string(index) + " of '" + name_ + "' (it has " +
                           std::to_string(childCount()) + ")");
  }
  return world_->objectAt(children_[static_cast<std::size_t>(index)]);
}

void GameObject::setTag(std::string t) {
  tag_ = std::move(t);
  world_->hierarchyChanged();
}

void GameObject::setParent(Ref<GameObject> parent) {
  world_->hierarchyChanged();
  // The world pose must be read before the links change; the setters below turn it into a local
  // pose under the new parent.
  Vec3 p = position();
  Quat r = rotation();
  GameObject* old = parentPtr();
  std::erase(old ? old->children_ : world_->roots_, index_);
  parent_ = parent;
  GameObject* now = parentPtr();
  // A reference that resolves to nothing makes this object a root, so the stale id is dropped.
  if (!now) parent_.reset();
  (now ? now->children_ : world_->roots_).push_back(index_);
  setPosition(p);
  setRotation(r);
  if (placed_) world_->refreshActive(*this, !now || now->activeInHierarchy());
}

// Goes down even when the cache is already stale, because poseVersion_ has to rise in the whole
// subtree on each move.
void GameObject::poseChanged() {
  ++poseVersion_;
  worldStale_ = true;
  for (std::uint32_t i : children_)
    if (GameObject* c = world_->objects_[i].object.get()) c->poseChanged();
}

void GameObject::refreshWorldPose() const {
  if (!worldStale_) return;
  if (GameObject* p = parentPtr()) {
    // Asking the parent refreshes it first, so a stale chain is brought up to date from the top.
    // With a parent at (10, 0, 0) yawed 90 degrees, a local (0, 0, 2) lands at (12, 0, 0).
    worldPosition_ = p->position() + p->rotation().rotate(localPosition_);
    worldRotation_ = p->rotation() * localRotation_;
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
  }
  worldStale_ = false;
}

Vec3 GameObject::position() const {
  refreshWorldPose();
  return worldPosition_;
}

void GameObject::setPosition(Vec3 pos) {
  if (GameObject* p = parentPtr()) {
    localPosition_ = p->rotation().inverse().rotate(pos - p->position());
  } else {
    localPosition_ = pos;
  }
  poseChanged();
}

Quat GameObject::rotation() const {
  refreshWorldPose();
  return worldRotation_;
}

void GameObject::setRotation(Quat q) {
  if (GameObject* p = parentPtr()) {
    localRotation_ = p->rotation().inverse() * q;
  } else {
    localRotation_ = q;
  }
  poseChanged();
}

Component* GameObject::findComponent(const ClassInfo& type) const {
  for (const auto& c : components_)
    if (c->classInfo().isA(type)) return c.get();
  return nullptr;
}

Component& GameObject::addComponent(std::unique_ptr<Component> c) {
  // Taken before the move empties c; the component itself stays put when the vector grows.
  Component& ref = *c;
  components_.push_back(std::move(c));
  world_->registerComponent(ref, this);
  return ref;
}

GameObject* GameObject::parentPtr() const {
  return world_->object(parent_.index(), parent_.generation());
}

void GameObject::destroy() {
  world_->queueDestroy(*this);
}

void GameObject::throwNoComponent(const ClassInfo& type) const {
  throw MissingReference("'" + name_ + "' has no " + type.name);
}

}  // namespace engine
