/*
 * Keeps a scene's objects, components and materials in slot tables and turns changes to them into
 * behaviour hooks. A handle is a slot index with a generation, and a lookup succeeds only while
 * both match. createObject builds silently; awaken then places the subtree, runs its awake and
 * enable hooks and queues starts, which runStarts must work through before the update phases reach
 * those behaviours. Destruction is queued until flushDestroyed. Hooks may change the scene while
 * it is being walked, so the loops that call them go by index, checked reference or a queue set
 * aside beforehand.
 */
#include "engine/world.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/components/material.h"
#include "engine/guard.h"
#include "engine/reflection.h"
#include "engine/scheduler.h"

namespace engine {

namespace {
// Every world alive in the process. Generations are unique across all of them,
// so a handle matches a slot in the world that issued it and in no other: no
// world is "current", and a second one can never take over the first's handles.
std::vector<World*>& liveWorlds() {
  // Built on first use, so a World constructed during static initialisation still finds the list
  // ready.
  static std::vector<World*> worlds;
  return worlds;
}
}  // namespace

// Tries the handle on each world in turn. World::object checks the range, so an index from a large
// world can be tried on a smaller one.
GameObject* Handles::object(std::uint32_t index, std::uint32_t generation) {
  for (World* w : liveWorlds())
    if (GameObject* o = w->object(index, generation)) return o;
  return nullptr;
}

Component* Handles::component(std::uint32_t index, std::uint32_t generation) {
  for (World* w : liveWorlds())
    if (Component* c = w->component(index, generation)) return c;
  return nullptr;
}

World::World() {
  // Slot 0 stands for "none" in every table.
  objects_.emplace_back();
  components_.emplace_back();
  liveWorlds().push_back(this);
}

// Clears before leaving the list of live worlds, so that handles still resolve while the disable
// and destroy hooks run.
World::~World() {
  clear();
  std::erase(liveWorlds(), this);
}

// Looks up by the address of the ClassInfo, so components of derived classes are not included. The
// result is the live list itself: adding or removing a component of that class while iterating
// over it upsets the iteration.
const std::vector<Component*>& World::componentsOf(const ClassInfo& type) const {
  static const std::vector<Component*> none;
  auto it = byType_.find(&type);
  return it == byType_.end() ? none : it->second;
}

// Listeners are not owned, and hear nothing of components registered earlier. One added twice is
// told twice, and a single removeListener drops both entries.
void World::addListener(ComponentListener& l) {
  listeners_.push_back(&l);
}

void World::removeListener(ComponentListener& l) {
  std::erase(listeners_, &l);
}

// The static counter is shared by all worlds. Zero is skipped when the 32 bits wrap, because a
// released slot is marked with generation 0.
std::uint32_t World::nextGeneration() {
  static std::uint32_t counter = 0;
  if (++counter == 0) ++counter;
  return counter;
}

// Reuses the slot freed last, under a new generation. If slot 5 was freed from generation 12 and
// comes back as 31, an old handle (5, 12) finds nothing. The object sits behind a unique_ptr, so
// the returned reference survives growth of the table.
GameObject& World::createObject(std::string name, GameObject* parent) {
  hierarchyChanged();
  std::uint32_t index;
  if (!freeObjects_.empty()) {
    index = freeObjects_.back();
    freeObjects_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(objects_.size());
    objects_.emplace_back();
  }
  ObjectSlot& slot = objects_[index];
  slot.object = std::make_unique<GameObject>(*this, std::move(name));
  slot.generation = nextGeneration();
  GameObject& o = *slot.object;
  o.index_ = index;
  o.generation_ = slot.generation;
  if (parent) {
    o.parent_ = parent->self();
    parent->children_.push_back(index);
  } else {
    roots_.push_back(index);
  }
  ++liveObjects_;
  return o;
}

// Marks the whole subtree as placed before the first hook runs. An awake hook that adds a
// component to a descendant, or switches one on or off, then takes effect at once instead of being
// only recorded.
void World::awaken(GameObject& root) {
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->placed_ = true;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      stack.push_back(objects_[*it].object.get());
  }
  GameObject* parent = root.parentPtr();
  refreshActive(root, !parent || parent->activeInHierarchy());
}

Material& World::createMaterial(std::string name) {
  // The name is set before registration, so listeners see it. A material has no owner object:
  // materials_ holds it, and clear() releases it.
  auto m = std::make_unique<Material>();
  m->name = std::move(name);
  Material& ref = *m;
  materials_.push_back(std::move(m));
  registerComponent(ref, nullptr);
  return ref;
}

Material* World::findMaterial(std::string_view name) const {
  for (const auto& m : materials_)
    if (m->name == name) return m.get();
  return nullptr;
}

GameObject* World::object(std::uint32_t index, std::uint32_t generation) const {
  if (index == 0 || index >= objects_.size()) return nullptr;
  const ObjectSlot& s = objects_[index];
  return s.generation == generation ? s.object.get() : nullptr;
}

Component* World::component(std::uint32_t index, std::uint32_t generation) const {
  if (index == 0 || index >= components_.size()) return nullptr;
  const ComponentSlot& s = components_[index];
  return s.generation == generation ? s.component : nullptr;
}

// Depth first with an explicit stack, pushed in reverse so the first child comes off first: roots
// 1 and 4, with 2 and 3 under 1, are visited as 1, 2, 3, 4. The children are read after fn
// returns, so fn may add some to the object it is given but must not destroy that object.
void World::forEachObject(const std::function<void(GameObject&)>& fn) const {
  std::vector<std::uint32_t> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    GameObject& o = *objects_[stack.back()].object;
    stack.pop_back();
    fn(o);
    for (auto it = o.children_.rbegin(); it != o.children_.rend(); ++it) stack.push_back(*it);
  }
}

Ref<GameObject> World::find(std::string_view name) const {
  Ref<GameObject> found;
  // The walk cannot stop early, so the check for an empty result is what keeps the first match
  // rather than the last.
  forEachObject([&](GameObject& o) {
    if (found.empty() && o.name() == name) found = o.self();
  });
  return found;
}

Ref<GameObject> World::findWithTag(std::string_view tag) const {
  if (taggedDirty_) {
    tagged_.clear();
    forEachObject([&](GameObject& o) {
      if (o.tag() != "Untagged") tagged_.push_back(o.self());
    });
    taggedDirty_ = false;
  }
  // The list holds inactive objects too, since switching an object on or off does not mark it
  // dirty; activity is therefore checked at each lookup.
  for (const Ref<GameObject>& r : tagged_) {
    const GameObject* o = r.tryGet();
    if (o && o->activeInHierarchy() && o->tag() == tag) return r;
  }
  return {};
}

Component* World::findComponentOfType(const ClassInfo& type) const {
  // From the per-type lists first: a level has thousands of objects and the
  // game asks for its one dashboard or controller every frame. Only when
  // several active objects have one does the first in tree order need a walk.
  Component* only = nullptr;
  int candidates = 0;
  for (const auto& [cls, list] : byType_) {
    if (!cls->isA(type)) continue;
    for (Component* c : list) {
      const GameObject* o = c->gameObject().tryGet();
      if (o && o->activeInHierarchy()) only = c, ++candidates;
    }
  }
  if (candidates <= 1) return only;
  Component* found = nullptr;
  forEachObject([&](GameObject& o) {
    if (!found && o.activeInHierarchy()) found = o.findComponent(type);
  });
  return found;
}

std::size_t World::behaviourCount() const {
  std::size_t n = 0;
  for (std::uint32_t i : behaviours_)
    if (components_[i].component) ++n;
  return n;
}

// Gives the component a slot and a place in its type list, then tells the listeners, labels its
// fields and activates it if its owner is already live. On an owner not yet placed, activation
// waits for awaken().
void World::registerComponent(Component& c, GameObject* owner) {
  std::uint32_t index;
  if (!freeComponents_.empty()) {
    index = freeComponents_.back();
    freeComponents_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(components_.size());
    components_.emplace_back();
  }
  components_[index] = {&c, nextGeneration()};
  c.index_ = index;
  c.generation_ = components_[index].generation;
  c.owner_ = owner;
  std::vector<Component*>& list = byType_[&c.classInfo()];
  // Remembering its position lets releaseComponent take the component out without searching the
  // list.
  c.typeSlot_ = static_cast<std::uint32_t>(list.size());
  list.push_back(&c);
  for (ComponentListener* l : listeners_) l->componentAdded(c);
  // Reference and list fields are named after themselves, so that a missing
  // one is reported by its field name.
  for (const ClassInfo* info = &c.classInfo(); info; info = info->base)
    for (const FieldInfo& f : info->fields)
      if (f.label) f.label(&c, f.name.c_str());
  if (c.classInfo().behaviour) {
    behaviours_.push_back(index);
    if (owner && owner->placed_ && owner->activeInHierarchy())
      behaviourActivated(static_cast<Behaviour&>(c));
  } else if (owner && owner->placed_ && owner->activeInHierarchy()) {
    c.activated();
  }
}

void World::releaseComponent(Component& c) {
  for (ComponentListener* l : listeners_) l->componentRemoved(c);
  std::vector<Component*>& list = byType_[&c.classInfo()];
  // The last entry fills the gap, so order is not kept: removing A from A, B, C leaves C, B, with
  // C's typeSlot_ now 0. When the component is itself last, the move changes nothing.
  list[c.typeSlot_] = list.back();
  list[c.typeSlot_]->typeSlot_ = c.typeSlot_;
  list.pop_back();
  ComponentSlot& s = components_[c.index_];
  s.component = nullptr;
  s.generation = 0;
  freeComponents_.push_back(c.index_);
  if (c.classInfo().behaviour) behavioursDirty_ = true;
}

void World::setActive(GameObject& o, bool active) {
  if (o.activeSelf_ == active) return;
  o.activeSelf_ = active;
  // Before awaken() only the flag is recorded; the hooks follow when the subtree is placed.
  if (!o.placed_) return;
  GameObject* parent = o.parentPtr();
  refreshActive(o, !parent || parent->activeInHierarchy());
}

// Passes the parent's state down the tree and runs hooks only where an object's effective state
// changes. Children are visited even when it does not, since newly placed ones may still differ.
void World::refreshActive(GameObject& o, bool parentActive) {
  bool now = parentActive && o.activeSelf_;
  if (now != o.activeInHierarchy_) {
    o.activeInHierarchy_ = now;
    Ref<GameObject> self = o.self();
    // Hooks may change the component list; walk it by index and re-check.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (c.classInfo().behaviour) {
        auto& b = static_cast<Behaviour&>(c);
        now ? behaviourActivated(b) : behaviourDeactivated(b);
      } else {
        now ? c.activated() : c.deactivated();
      }
      // A hook may have destroyed the object or flipped it again. The nested call has then already
      // dealt with the components and children, so carrying on would run hooks for a state that no
      // longer holds.
      if (!object(self.index(), self.generation()) || o.activeInHierarchy_ != now) return;
    }
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) {
    GameObject* child = objects_[o.children_[i]].object.get();
    if (child) refreshActive(*child, o.activeInHierarchy_);
  }
}

// Awake runs once in a behaviour's life, even when it is disabled, while onEnable runs at every
// activation.
void World::behaviourActivated(Behaviour& b) {
  const std::string& cls = b.classInfo().name;
  if (!b.awoken_) {
    b.awoken_ = true;
    guarded(cls, "awake", [&] { b.awake(); });
  }
  // Tested after awake, which may have disabled the behaviour or switched its object off.
  if (b.enabled_ && b.object().activeInHierarchy()) {
    guarded(cls, "onEnable", [&] { b.onEnable(); });
    // startQueued_ keeps a behaviour that is switched off and on again before its start from being
    // queued twice.
    if (!b.started_ && !b.startQueued_) {
      b.startQueued_ = true;
      startQueue_.push_back(b.index_);
    }
  }
}

void World::behaviourDeactivated(Behaviour& b) {
  // A run belongs to its object: it ends when the object leaves the scene.
  b.stopRoutines();
  if (b.enabled_ && b.awoken_) guarded(b.classInfo().name, "onDisable", [&] { b.onDisable(); });
}

// While the object is not live only the flag changes, and later activation reads it. Disabling
// calls onDisable but, unlike deactivation of the object, does not stop running routines here.
void World::setBehaviourEnabled(Behaviour& b, bool enabled) {
  if (b.enabled_ == enabled) return;
  b.enabled_ = enabled;
  GameObject* o = b.owner_;
  if (!o || !o->placed_ || !o->activeInHierarchy()) return;
  if (enabled) {
    behaviourActivated(b);
  } else {
    guarded(b.classInfo().name, "onDisable", [&] { b.onDisable(); });
  }
}

void World::runStarts() {
  // Starts can enable further behaviours; those start in the same phase.
  while (!startQueue_.empty()) {
    // The swap leaves an empty queue for starts to add to, so the batch being iterated never grows
    // under the loop.
    startBatch_.swap(startQueue_);
    for (std::uint32_t index : startBatch_) {
      Component* c = components_[index].component;
      if (!c) continue;
      auto& b = static_cast<Behaviour&>(*c);
      // Cleared before the activity check, so a behaviour that is disabled now can be queued again
      // by its next activation.
      b.startQueued_ = false;
      if (b.started_ || !b.isActiveAndEnabled()) continue;
      b.started_ = true;
      guarded(b.classInfo().name, "start", [&] { b.start(); });
    }
    startBatch_.clear();
  }
}

template <class Hook>
void World::eachLiveBehaviour(Hook&& hook) {
  // Behaviours added during the phase wait for the next frame (and their start).
  for (std::size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    // Looked up afresh at each step, so a behaviour that an earlier hook disabled in this phase is
    // passed over.
    Component* c = components_[behaviours_[i]].component;
    if (!c) continue;
    auto& b = static_cast<Behaviour&>(*c);
    if (b.started_ && b.enabled_ && b.owner_->activeInHierarchy_) hook(b);
  }
}

void World::runFixedUpdates() {
  eachLiveBehaviour(
      [](Behaviour& b) { guarded(b.classInfo().name, "fixedUpdate", [&] { b.fixedUpdate(); }); });
}

void World::runUpdates() {
  eachLiveBehaviour(
      [](Behaviour& b) { guarded(b.classInfo().name, "update", [&] { b.update(); }); });
}

void World::runLateUpdates() {
  eachLiveBehaviour(
      [](Behaviour& b) { guarded(b.classInfo().name, "lateUpdate", [&] { b.lateUpdate(); }); });
}

void World::collectBehaviours(GameObject& o, std::vector<Behaviour*>& out) const {
  for (const auto& c : o.components_)
    if (c->classInfo().behaviour) out.push_back(static_cast<Behaviour*>(c.get()));
}

// Collects checked references first, because a hook may add or remove components on the receiver.
// Each target must still exist and be enabled at its turn, but need not have had its start.
void World::deliver(GameObject& to, const Collision& collision,
                    void (Behaviour::*hook)(const Collision&), const char* op) {
  if (!to.activeInHierarchy()) return;
  std::vector<Ref<Behaviour>> targets;
  for (const auto& c : to.components_)
    if (c->classInfo().behaviour) targets.push_back(refTo(static_cast<Behaviour&>(*c)));
  for (const auto& r : targets) {
    Behaviour* b = r.tryGet();
    if (!b || !b->enabled_ || !to.activeInHierarchy()) continue;
    guarded(b->classInfo().name, op, [&] { (b->*hook)(collision); });
  }
}

void World::sendTrigger(GameObject& a, GameObject& b, bool enter) {
  auto hook = enter ? &Behaviour::onTriggerEnter : &Behaviour::onTriggerExit;
  const char* op = enter ? "onTriggerEnter" : "onTriggerExit";
  Ref<GameObject> rb = b.self();
  Collision toA, toB;
  toA.other = b.self();
  toB.other = a.self();
  deliver(a, toA, hook, op);
  // The first delivery runs hooks that may do away with b, so it is reached through its reference
  // again.
  if (GameObject* pb = rb.tryGet()) deliver(*pb, toB, hook, op);
}

void World::sendContact(GameObject& a, GameObject& b, bool enter, const Collision& how) {
  auto hook = enter ? &Behaviour::onContactEnter : &Behaviour::onContactExit;
  const char* op = enter ? "onContactEnter" : "onContactExit";
  Ref<GameObject> rb = b.self();
  Collision toA = how;
  toA.other = b.self();
  Collision toB = how;
  toB.other = a.self();
  // Each side sees the normal from its own point of view: (0, 1, 0) for a becomes (0, -1, 0) for
  // b.
  toB.normal = how.normal * -1.0f;
  deliver(a, toA, hook, op);
  if (GameObject* pb = rb.tryGet()) deliver(*pb, toB, hook, op);
}

void World::sendContact(GameObject& a, GameObject& b, bool enter) {
  sendContact(a, b, enter, Collision{});
}

void World::queueDestroy(GameObject& o) {
  if (o.destroyPending_) return;
  o.destroyPending_ = true;
  destroyQueue_.push_back(o.self());
}

// There is no pending flag as for objects. A component queued twice is destroyed once, since its
// reference no longer resolves the second time.
void World::queueDestroy(Component& c) {
  destroyComponentQueue_.push_back(refTo(c));
}

void World::flushDestroyed() {
  // Destroy hooks may destroy more; keep going until nothing is left.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    // The queue is moved out before the loop, so that hooks can queue more without disturbing it;
    // the outer loop picks those up.
    auto components = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    for (const auto& r : components)
      if (Component* c = r.tryGet()) destroyComponentNow(*c);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const auto& r : objects)
      if (GameObject* o = r.tryGet()) destroyNow(*o, true);
  }
  if (behavioursDirty_) {
    std::erase_if(behaviours_,
                  [&](std::uint32_t i) { return components_[i].component == nullptr; });
    behavioursDirty_ = false;
  }
}

void World::destroyComponentNow(Component& c) {
  GameObject* o = c.owner_;
  if (c.classInfo().behaviour) {
    auto& b = static_cast<Behaviour&>(c);
    b.stopRoutines();
    if (o && o->activeInHierarchy() && b.enabled_ && b.awoken_)
      guarded(b.classInfo().name, "onDisable", [&] { b.onDisable(); });
    if (b.awoken_) guarded(b.classInfo().name, "onDestroy", [&] { b.onDestroy(); });
  }
  // Released while still whole, as listeners are promised; erasing the owner's pointer below is
  // what frees it.
  releaseComponent(c);
  if (o) {
    std::erase_if(o->components_,
                  [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  }
}

// Runs the hooks of the whole subtree from the last child upwards, then releases the components,
// unlinks the object and frees its slot. A child detaches itself from children_, which is what
// moves the loop on.
void World::destroyNow(GameObject& o, bool detach) {
  hierarchyChanged();
  Ref<GameObject> self = o.self();
  // Children first, so that nothing outlives its parent.
  while (!o.children_.empty()) {
    GameObject* child = objects_[o.children_.back()].object.get();
    if (child)
      destroyNow(*child, true);
    else
      o.children_.pop_back();
  }
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (!c.classInfo().behaviour) continue;
    auto& b = static_cast<Behaviour&>(c);
    b.stopRoutines();
    if (o.activeInHierarchy_ && b.enabled_ && b.awoken_)
      guarded(b.classInfo().name, "onDisable", [&] { b.onDisable(); });
    if (b.awoken_) guarded(b.classInfo().name, "onDestroy", [&] { b.onDestroy(); });
  }
  if (!object(self.index(), self.generation())) return;
  for (auto& c : o.components_) releaseComponent(*c);
  if (detach) {
    GameObject* parent = o.parentPtr();
    std::erase(parent ? parent->children_ : roots_, o.index_);
  }
  std::uint32_t index = o.index_;
  // The generation goes first, so handles to the object stop resolving before its destructor runs.
  objects_[index].generation = 0;
  objects_[index].object.reset();
  freeObjects_.push_back(index);
  --liveObjects_;
}

// Destroys roots from the last to the first until none is left, so roots that hooks create
// meanwhile go too. Hooks can tell an unload from an ordinary destroy through tearingDown().
void World::clear() {
  tearingDown_ = true;
  while (!roots_.empty()) {
    GameObject* o = objects_[roots_.back()].object.get();
    if (o)
      destroyNow(*o, true);
    else
      roots_.pop_back();
  }
  // Materials go after the objects, so destroy hooks can still use them.
  for (auto& m : materials_) releaseComponent(*m);
  materials_.clear();
  destroyQueue_.clear();
  destroyComponentQueue_.clear();
  startQueue_.clear();
  behaviours_.clear();
  behavioursDirty_ = false;
  sky.reset();
  ambient = Color{0.2f, 0.2f, 0.2f, 1};
  animations.clear();
  tearingDown_ = false;
}

}  // namespace engine
