#include "platform/physics/bullet_physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/components/box_collider.h"
#include "engine/components/rigidbody.h"
#include "engine/object.h"
#include "platform/physics/contact_tracker.h"

namespace platform {

namespace {

// Solid bodies meet solids and triggers; triggers meet only solids, and the
// wheels' rays (which look for solids alone) pass through them.
constexpr int kSolidGroup = 1 << 6;
constexpr int kTriggerGroup = 1 << 7;

btVector3 toBt(engine::Vec3 v) {
  return {v.x, v.y, v.z};
}
engine::Vec3 fromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion toBt(engine::Quat q) {
  return {q.x, q.y, q.z, q.w};
}
engine::Quat fromBt(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}
btTransform poseOf(const engine::GameObject& o) {
  return btTransform(toBt(o.rotation()), toBt(o.position()));
}

// The object a solid collider's shape belongs to: the nearest one at or above
// it with a rigid body, so that a bus's box and its children's boxes move as one.
engine::GameObject* bodyOwner(engine::GameObject& o) {
  for (engine::GameObject* a = &o; a; a = a->parent().tryGet())
    if (a->getComponent<engine::Rigidbody>().tryGet()) return a;
  return &o;
}

}  // namespace

// One body: a rigid body's object with its solid colliders (its own and its
// children's), or one static collider, or one trigger volume.
struct Body {
  engine::Ref<engine::GameObject> object;
  engine::Ref<engine::Rigidbody> rigidbody;  // empty: it moves only when the game moves it
  std::vector<engine::Ref<engine::BoxCollider>> colliders;
  bool trigger = false;
  bool inWorld = false;
  std::uint32_t poseVersion = 0;
  int constraints = -1;
  engine::Vec3 velocity;  // as last written to the component
  std::unique_ptr<btCompoundShape> shape;
  std::vector<std::unique_ptr<btBoxShape>> boxes;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> body;

  bool dynamic() const { return !rigidbody.empty() && !rigidbody->kinematic; }
  // Met only while its object is shown and one of its colliders is on.
  bool wanted() const {
    engine::GameObject* o = object.tryGet();
    if (!o || !o->activeInHierarchy()) return false;
    for (const auto& c : colliders)
      if (engine::BoxCollider* b = c.tryGet(); b && b->enabled && b->object().activeInHierarchy())
        return true;
    return false;
  }
};

struct BulletPhysics::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<Body>> bodies;
  ContactTracker tracker;
  bool dirty = true;

  Impl() { dynamics.setGravity({0, -9.81f, 0}); }
  ~Impl() { clear(); }

  void clear() {
    for (auto& b : bodies)
      if (b->inWorld) dynamics.removeRigidBody(b->body.get());
    bodies.clear();
  }

  void build(engine::World& world);
  void add(engine::GameObject& owner, const engine::GameObject* only, bool trigger);
  void sync(Body& b);
  void writeBack(Body& b);
  void scan(engine::World& world);
};

void BulletPhysics::Impl::build(engine::World& world) {
  clear();
  // Bodies in scene order, so that the same scene always makes the same world.
  std::vector<engine::GameObject*> owners;
  world.forEachObject([&](engine::GameObject& o) {
    for (const auto& c : o.components()) {
      auto* box = dynamic_cast<engine::BoxCollider*>(c.get());
      if (!box) continue;
      if (box->trigger) {
        add(o, &o, true);
      } else if (engine::GameObject* owner = bodyOwner(o);
                 std::find(owners.begin(), owners.end(), owner) == owners.end()) {
        owners.push_back(owner);
        add(*owner, nullptr, false);
      }
    }
  });
  dirty = false;
}

void BulletPhysics::Impl::add(engine::GameObject& owner, const engine::GameObject* only,
                              bool trigger) {
  auto b = std::make_unique<Body>();
  b->object = owner.self();
  b->trigger = trigger;
  if (!trigger) b->rigidbody = owner.getComponent<engine::Rigidbody>();
  b->shape = std::make_unique<btCompoundShape>();
  btTransform ownerPose = poseOf(owner);
  btTransform toOwner = ownerPose.inverse();
  // The owner's own colliders and, for a rigid body, those of its children
  // that have no rigid body of their own.
  std::vector<engine::GameObject*> stack{&owner};
  while (!stack.empty()) {
    engine::GameObject* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->components()) {
      auto* box = dynamic_cast<engine::BoxCollider*>(c.get());
      if (!box || box->trigger != trigger || (only && o != only)) continue;
      if (!trigger && bodyOwner(*o) != &owner) continue;
      auto shape = std::make_unique<btBoxShape>(btVector3(std::max(box->size.x, 0.01f) * 0.5f,
                                                          std::max(box->size.y, 0.01f) * 0.5f,
                                                          std::max(box->size.z, 0.01f) * 0.5f));
      btTransform local =
          toOwner * poseOf(*o) * btTransform(btQuaternion::getIdentity(), toBt(box->center));
      b->shape->addChildShape(local, shape.get());
      b->boxes.push_back(std::move(shape));
      b->colliders.push_back(engine::refTo(*box));
    }
    if (only || trigger) continue;
    for (int i = o->childCount() - 1; i >= 0; --i) stack.push_back(&o->child(i));
  }
  float mass = b->dynamic() ? std::max(b->rigidbody->mass, 0.001f) : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (mass > 0) b->shape->calculateLocalInertia(mass, inertia);
  b->motion = std::make_unique<btDefaultMotionState>(ownerPose);
  btRigidBody::btRigidBodyConstructionInfo info(mass, b->motion.get(), b->shape.get(), inertia);
  info.m_friction = 0.8f;
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserPointer(b.get());
  if (trigger)
    b->body->setCollisionFlags(b->body->getCollisionFlags() |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (!b->dynamic()) {
    // Moved by the game, not by forces: the engine sees it follow its object.
    b->body->setCollisionFlags(b->body->getCollisionFlags() |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    // A body at rest must still report what it rests on.
    b->body->setActivationState(DISABLE_DEACTIVATION);
    b->body->setLinearVelocity(toBt(b->rigidbody->velocity));
    b->body->setAngularVelocity(toBt(b->rigidbody->angularVelocity));
    b->velocity = b->rigidbody->velocity;
  }
  b->poseVersion = owner.poseVersion();
  bodies.push_back(std::move(b));
}

void BulletPhysics::Impl::sync(Body& b) {
  bool want = b.wanted();
  if (want != b.inWorld) {
    if (want) {
      int group = b.trigger ? kTriggerGroup : kSolidGroup;
      int mask = b.trigger ? kSolidGroup : kSolidGroup | kTriggerGroup;
      dynamics.addRigidBody(b.body.get(), group, mask);
    } else {
      dynamics.removeRigidBody(b.body.get());
    }
    b.inWorld = want;
  }
  if (!want) return;
  engine::GameObject& o = *b.object;
  if (o.poseVersion() != b.poseVersion) {
    // The game moved it: the body goes there, at rest.
    btTransform pose = poseOf(o);
    b.body->setWorldTransform(pose);
    b.motion->setWorldTransform(pose);
    if (b.dynamic()) {
      b.body->setLinearVelocity({0, 0, 0});
      b.body->setAngularVelocity({0, 0, 0});
      b.rigidbody->velocity = b.velocity = {};
      b.rigidbody->angularVelocity = {};
    }
    b.poseVersion = o.poseVersion();
  }
  if (!b.dynamic()) return;
  engine::Rigidbody& rb = *b.rigidbody;
  if (rb.velocity != b.velocity) {
    b.body->setLinearVelocity(toBt(rb.velocity));  // the game set a velocity
    b.velocity = rb.velocity;
  }
  if (rb.constraints != b.constraints) {
    int c = rb.constraints;
    auto free = [c](int bit) { return (c & bit) ? 0.0f : 1.0f; };
    btVector3 linear(free(2), free(4), free(8)), angular(free(16), free(32), free(64));
    b.body->setLinearFactor(linear);
    b.body->setAngularFactor(angular);
    // A frozen axis also stops moving along it at once.
    b.body->setLinearVelocity(b.body->getLinearVelocity() * linear);
    b.body->setAngularVelocity(b.body->getAngularVelocity() * angular);
    b.constraints = c;
  }
}

void BulletPhysics::Impl::writeBack(Body& b) {
  if (!b.inWorld || !b.dynamic()) return;
  engine::GameObject* o = b.object.tryGet();
  if (!o) return;
  const btTransform& t = b.body->getWorldTransform();
  o->setPosition(fromBt(t.getOrigin()));
  o->setRotation(fromBt(t.getRotation()));
  b.poseVersion = o->poseVersion();
  b.rigidbody->velocity = b.velocity = fromBt(b.body->getLinearVelocity());
  b.rigidbody->angularVelocity = fromBt(b.body->getAngularVelocity());
}

void BulletPhysics::Impl::scan(engine::World& world) {
  tracker.begin();
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;  // touching means at least one point
    auto* a = static_cast<Body*>(m->getBody0()->getUserPointer());
    auto* b = static_cast<Body*>(m->getBody1()->getUserPointer());
    if (!a || !b || !a->inWorld || !b->inWorld) continue;
    tracker.touching(a->object, b->object, a->trigger || b->trigger);
  }
  tracker.end(world);
}

BulletPhysics::BulletPhysics(engine::World& world)
    : world_(world), impl_(std::make_unique<Impl>()) {
  world_.addListener(*this);
}

BulletPhysics::~BulletPhysics() {
  world_.removeListener(*this);
}

void BulletPhysics::componentAdded(engine::Component& c) {
  if (dynamic_cast<engine::BoxCollider*>(&c) || dynamic_cast<engine::Rigidbody*>(&c))
    impl_->dirty = true;
}

void BulletPhysics::componentRemoved(engine::Component& c) {
  componentAdded(c);
}

void BulletPhysics::step(engine::World& world, double seconds) {
  if (impl_->dirty) impl_->build(world);
  for (auto& b : impl_->bodies) impl_->sync(*b);
  // Exactly one step of the engine's fixed length: the engine keeps the count.
  impl_->dynamics.stepSimulation(btScalar(seconds), 0, btScalar(seconds));
  for (auto& b : impl_->bodies) impl_->writeBack(*b);
  impl_->scan(world);
}

}  // namespace platform
