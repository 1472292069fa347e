#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation_library.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {

class Behaviour;
class Material;
struct Collision;

// Told when a component joins or leaves the world, so that a backend keeps its
// own tables without walking the scene every frame.
class ComponentListener {
 public:
  virtual ~ComponentListener() = default;
  virtual void componentAdded(Component& c) = 0;
  // Called while the component is still whole, before it goes.
  virtual void componentRemoved(Component& c) = 0;
};

// The objects, components and scene assets of the loaded scene, with the slot
// tables behind checked references and the hooks that activation, destruction
// and physics events call.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Builds an object without running any hook; awaken() brings a new subtree
  // into the scene (awake and enable hooks, start queued).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  void awaken(GameObject& root);
  // A copy of an object and its subtree, components and field values included;
  // references into the copied subtree lead to the copies. Brought live at once.
  GameObject& instantiate(const GameObject& prototype, GameObject* parent = nullptr);
  Material& createMaterial(std::string name);

  GameObject* object(std::uint32_t index, std::uint32_t generation) const;
  Component* component(std::uint32_t index, std::uint32_t generation) const;
  GameObject& objectAt(std::uint32_t index) const { return *objects_[index].object; }

  // Scene order: roots in order, each followed by its subtree.
  void forEachObject(const std::function<void(GameObject&)>& fn) const;
  const std::vector<std::uint32_t>& roots() const { return roots_; }
  // First object with that name, active or not.
  Ref<GameObject> find(std::string_view name) const;
  // First active object with that tag (empty when none).
  Ref<GameObject> findWithTag(std::string_view tag) const;
  // An object was made, moved in the tree, retagged or destroyed: the list of
  // tagged objects that lookups by tag walk is made again when next needed.
  void hierarchyChanged() { taggedDirty_ = true; }
  // First component of that type on an active object (empty when none).
  Component* findComponentOfType(const ClassInfo& type) const;
  template <class T>
  Ref<T> findOfType() const {
    Component* c = findComponentOfType(T::staticClass());
    return c ? refTo(static_cast<T&>(*c)) : Ref<T>();
  }
  // Every live component of exactly that class, in no particular order.
  const std::vector<Component*>& componentsOf(const ClassInfo& type) const;
  template <class T>
  void forEach(const std::function<void(T&)>& fn) const {
    for (Component* c : componentsOf(T::staticClass())) fn(static_cast<T&>(*c));
  }
  // The listener must be removed before it goes.
  void addListener(ComponentListener& l);
  void removeListener(ComponentListener& l);

  const std::vector<std::unique_ptr<Material>>& materials() const { return materials_; }
  Material* findMaterial(std::string_view name) const;

  Ref<Material> sky;
  AnimationLibrary animations;  // the loaded scenes' clips and controllers
  Color ambient{0.2f, 0.2f, 0.2f, 1};

  // Removes a component (a behaviour with its hooks) at the end of the frame.
  void destroy(Component& c) { queueDestroy(c); }

  // Frame phases, each hook guarded.
  void runStarts();
  void runFixedUpdates();
  void runUpdates();
  void runLateUpdates();
  void sendTrigger(GameObject& a, GameObject& b, bool enter);
  // how is the meeting as a sees it (its other is b); b is told it turned round.
  void sendContact(GameObject& a, GameObject& b, bool enter, const Collision& how);
  void sendContact(GameObject& a, GameObject& b, bool enter);
  // Removes what was destroyed this frame.
  void flushDestroyed();
  // Removes everything, with the disable and destroy hooks (scene unload).
  void clear();
  bool tearingDown() const { return tearingDown_; }

  // Every UI button press in this world so far, a player's or a script's:
  // what a note that any press closes watches for.
  std::uint64_t buttonPresses() const { return buttonPresses_; }
  void countButtonPress() { ++buttonPresses_; }

  std::size_t objectCount() const { return liveObjects_; }
  std::size_t behaviourCount() const;

 private:
  friend class GameObject;
  friend class Behaviour;

  struct ObjectSlot {
    std::unique_ptr<GameObject> object;
    std::uint32_t generation = 0;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    std::uint32_t generation = 0;
  };

  void registerComponent(Component& c, GameObject* owner);
  void releaseComponent(Component& c);
  void setActive(GameObject& o, bool active);
  void refreshActive(GameObject& o, bool parentActive);
  void behaviourActivated(Behaviour& b);
  void behaviourDeactivated(Behaviour& b);
  void setBehaviourEnabled(Behaviour& b, bool enabled);
  void queueDestroy(GameObject& o);
  void queueDestroy(Component& c);
  void destroyNow(GameObject& o, bool detach);
  void destroyComponentNow(Component& c);
  void collectBehaviours(GameObject& o, std::vector<Behaviour*>& out) const;
  template <class Hook>
  void eachLiveBehaviour(Hook&& hook);
  void deliver(GameObject& to, const Collision& collision,
               void (Behaviour::*hook)(const Collision&), const char* op);
  static std::uint32_t nextGeneration();

  std::vector<ObjectSlot> objects_;
  std::vector<std::uint32_t> freeObjects_;
  std::vector<ComponentSlot> components_;
  std::vector<std::uint32_t> freeComponents_;
  std::vector<std::uint32_t> roots_;
  std::vector<std::uint32_t> behaviours_;  // component slots, in creation order
  std::vector<std::uint32_t> startQueue_;
  std::vector<std::uint32_t> startBatch_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> destroyComponentQueue_;
  std::vector<std::unique_ptr<Material>> materials_;
  std::size_t liveObjects_ = 0;
  std::uint64_t buttonPresses_ = 0;
  // The objects with a tag, in tree order: a level has thousands of objects
  // and a few dozen tagged ones, and the game looks tags up every frame.
  mutable std::vector<Ref<GameObject>> tagged_;
  mutable bool taggedDirty_ = true;
  bool behavioursDirty_ = false;
  bool tearingDown_ = false;
  std::unordered_map<const ClassInfo*, std::vector<Component*>> byType_;
  std::vector<ComponentListener*> listeners_;
};

}  // namespace engine
