#include "platform/physics/bullet_physics.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/components/box_collider.h"
#include "engine/components/rigidbody.h"
#include "engine/components/surface.h"
#include "engine/geometry/generated_mesh.h"
#include "engine/object.h"
#include "platform/physics/box_ray.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/grid_shape.h"
#include "platform/physics/triangle_shape.h"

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

// The solids of one generated mesh, built once for each of its versions and
// kept across rebuilds of the world, which happen whenever a collider comes
// or goes: a road's tree of triangles is the dearest shape to make.
struct GeneratedShapes {
  engine::Ref<engine::GeneratedMesh> source;
  unsigned version = 0;
  std::shared_ptr<TriangleShape> triangles;  // null when it has none
  std::unique_ptr<GridShape> grid;
};

// One body: a rigid body's object with its solid colliders (its own and its
// children's), or one static collider, or one trigger volume, or one shape
// of a generated mesh.
struct Body {
  engine::Ref<engine::GameObject> object;
  engine::Ref<engine::Rigidbody> rigidbody;  // empty: it moves only when the game moves it
  std::vector<engine::Ref<engine::BoxCollider>> colliders;
  engine::Ref<engine::GeneratedMesh> generated;    // its shape is in the generated shapes
  btTransform place = btTransform::getIdentity();  // of the shape in its object's frame
  bool trigger = false;
  bool inWorld = false;
  std::uint32_t poseVersion = 0;
  int constraints = -1;
  engine::Ref<engine::Surface> surface;               // what its ground is like; empty: a road
  engine::Vec3 velocity;                              // as last written to the component
  btTransform previous = btTransform::getIdentity();  // before the last step, for drawing
  btVector3 linearBefore{0, 0, 0}, angularBefore{0, 0, 0};  // how it moved into the last step
  std::unique_ptr<btCompoundShape> shape;
  std::vector<std::unique_ptr<btBoxShape>> boxes;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> body;

  // Also false once its rigid body is gone, until the next step rebuilds.
  bool dynamic() const {
    const engine::Rigidbody* r = rigidbody.tryGet();
    return r && !r->kinematic;
  }
  // Met only while its object is shown and one of its colliders is on.
  bool wanted() const {
    engine::GameObject* o = object.tryGet();
    if (!o || !o->activeInHierarchy()) return false;
    if (!generated.empty()) return generated.valid();
    for (const auto& c : colliders)
      if (engine::BoxCollider* b = c.tryGet(); b && b->enabled && b->object().activeInHierarchy())
        return true;
    return false;
  }
};

// The rays under a vehicle's wheels: they see solid bodies only, never a
// trigger volume, and never the vehicle's own body.
class SolidRaycaster : public btVehicleRaycaster {
 public:
  SolidRaycaster(btDynamicsWorld& world, const btCollisionObject& self)
      : world_(world), self_(self) {}
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    BoxRayHit hit = castBoxRay(world_, from, to, kSolidGroup, &self_);
    // The vehicle keeps no note of what its wheels stand on (only that they
    // stand), so the rays of each step are noted here, wheel by wheel.
    grounds_.push_back(hit.object);
    if (!hit.object) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, hit.fraction);
    result.m_hitNormalInWorld = hit.normal;
    result.m_distFraction = hit.fraction;
    return const_cast<btCollisionObject*>(hit.object);
  }

  // Forgets the last step's rays.
  void beginStep() { grounds_.clear(); }
  // What each wheel's ray met in this step, in the order of the wheels.
  const std::vector<const btCollisionObject*>& grounds() const { return grounds_; }

 private:
  btDynamicsWorld& world_;
  const btCollisionObject& self_;
  std::vector<const btCollisionObject*> grounds_;
};

// A chassis's wheels: what the driving package asked for, and the raycast
// vehicle made from it on the chassis's current body.
struct Wheels {
  engine::Ref<engine::GameObject> chassis;
  engine::VehicleSetup setup;
  std::vector<engine::WheelCommand> commands;
  Body* body = nullptr;
  bool inWorld = false;
  std::unique_ptr<SolidRaycaster> caster;
  std::unique_ptr<btRaycastVehicle> vehicle;

  // What wheel i stood on in the last step; null in the air.
  const Body* ground(std::size_t i) const {
    const auto& grounds = caster->grounds();
    if (i >= grounds.size() || !grounds[i]) return nullptr;
    return static_cast<const Body*>(grounds[i]->getUserPointer());
  }
};

// Contacts in a level come a few at a time (the bus and the cars on the
// road: eight pairs at most while the levels are played), against the 4096
// of each kind the library keeps ready by default, 4 MB of them. More than
// the pools hold are made one by one as they are needed.
namespace {
btDefaultCollisionConstructionInfo contactPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}
}  // namespace

struct BulletPhysics::Impl {
  btDefaultCollisionConfiguration config{contactPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<GeneratedShapes>> shapes;  // outlive the bodies made of them
  std::vector<std::unique_ptr<Body>> bodies;
  std::vector<std::unique_ptr<Wheels>> vehicles;
  ContactTracker tracker;
  bool dirty = true;
  float lastStep = 0;

  Impl() { dynamics.setGravity({0, -9.81f, 0}); }
  ~Impl() { clear(); }

  void clear() {
    for (auto& v : vehicles) detach(*v);
    for (auto& b : bodies)
      if (b->inWorld) dynamics.removeRigidBody(b->body.get());
    bodies.clear();
  }

  void build(engine::World& world);
  void add(engine::GameObject& owner, const engine::GameObject* only, bool trigger);
  void addGenerated(engine::GameObject& o, const engine::GeneratedMesh& mesh,
                    std::vector<std::unique_ptr<GeneratedShapes>>& built);
  void addSolid(engine::GameObject& o, const engine::GeneratedMesh& mesh, btCollisionShape& shape,
                const btTransform& place);
  bool generatedChanged() const;
  void sync(Body& b);
  void writeBack(Body& b);
  void present(Body& b, double fraction);
  void scan(engine::World& world);
  static engine::Collision meeting(const btPersistentManifold& m, const Body& a, const Body& b);
  void attach(Wheels& w);
  void detach(Wheels& w);
  void syncWheels(Wheels& w, float seconds);
  Wheels* find(const engine::GameObject& chassis) const {
    for (const auto& v : vehicles)
      if (v->chassis.tryGet() == &chassis) return v.get();
    return nullptr;
  }
};

void BulletPhysics::Impl::attach(Wheels& w) {
  detach(w);
  engine::GameObject* chassis = w.chassis.tryGet();
  if (!chassis) return;
  for (auto& b : bodies)
    if (b->object.tryGet() == chassis && b->dynamic()) w.body = b.get();
  if (!w.body) return;
  const engine::VehicleSetup& s = w.setup;
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = s.stiffness;
  tuning.m_suspensionCompression = s.dampingCompression;
  tuning.m_suspensionDamping = s.dampingRelaxation;
  tuning.m_maxSuspensionTravelCm = s.suspensionTravel * 100;
  tuning.m_frictionSlip = s.friction;
  tuning.m_maxSuspensionForce = s.maxSuspensionForce;
  w.caster = std::make_unique<SolidRaycaster>(dynamics, *w.body->body);
  w.vehicle = std::make_unique<btRaycastVehicle>(tuning, w.body->body.get(), w.caster.get());
  // The engine's axes: x right, y up, z forward.
  w.vehicle->setCoordinateSystem(0, 1, 2);
  for (const engine::WheelSetup& wheel : s.wheels) {
    btWheelInfo& info = w.vehicle->addWheel(toBt(wheel.hub), {0, -1, 0}, {-1, 0, 0},
                                            s.suspensionRest, wheel.radius, tuning, wheel.steered);
    info.m_rollInfluence = s.rollInfluence;
  }
  w.commands.resize(s.wheels.size());
}

void BulletPhysics::Impl::detach(Wheels& w) {
  if (w.inWorld) dynamics.removeAction(w.vehicle.get());
  w.inWorld = false;
  w.vehicle.reset();
  w.caster.reset();
  w.body = nullptr;
}

void BulletPhysics::Impl::syncWheels(Wheels& w, float seconds) {
  if (!w.vehicle) return;
  bool want = w.body->inWorld;
  if (want != w.inWorld) {
    want ? dynamics.addAction(w.vehicle.get()) : dynamics.removeAction(w.vehicle.get());
    w.inWorld = want;
  }
  for (int i = 0; i < w.vehicle->getNumWheels(); ++i) {
    const engine::WheelCommand& c = w.commands[std::size_t(i)];
    btWheelInfo& info = w.vehicle->getWheelInfo(i);
    const Body* g = w.ground(std::size_t(i));
    const engine::Surface* surface = g ? g->surface.tryGet() : nullptr;
    info.m_frictionSlip = w.setup.friction * (surface ? std::max(surface->grip, 0.0f) : 1.0f);
    if (surface && surface->rolling > 0 && info.m_raycastInfo.m_isInContact) {
      // Soft ground holds the tyre back in proportion to the weight on it,
      // fading out at walking pace so that it never rocks a bus at rest.
      btRigidBody& body = *w.body->body;
      btVector3 at = info.m_raycastInfo.m_contactPointWS - body.getCenterOfMassPosition();
      btVector3 forward =
          info.m_raycastInfo.m_wheelAxleWS.cross(info.m_raycastInfo.m_wheelDirectionWS);
      btScalar along = body.getVelocityInLocalPoint(at).dot(forward);
      btScalar fade = std::min<btScalar>(std::abs(along) / 1.5f, 1);
      btScalar force = surface->rolling * info.m_wheelsSuspensionForce * fade;
      body.applyForce(forward * (along > 0 ? -force : force), at);
    }
    w.vehicle->applyEngineForce(c.engineForce, i);
    // The wheel takes its brake as the impulse of one step.
    w.vehicle->setBrake(c.brake * seconds, i);
    w.vehicle->setSteeringValue(c.steer, i);
    // From where the wheel stood after the last step: its ray is cast again
    // only within this one.
    const btWheelInfo::RaycastInfo& ray = info.m_raycastInfo;
    if (c.load != 0 && ray.m_isInContact) {
      btRigidBody& body = *w.body->body;
      body.applyForce(ray.m_wheelDirectionWS * c.load,
                      ray.m_contactPointWS - body.getCenterOfMassPosition());
    }
  }
}

void BulletPhysics::Impl::build(engine::World& world) {
  clear();
  // Bodies in scene order, so that the same scene always makes the same world.
  std::vector<engine::GameObject*> owners;
  std::vector<std::unique_ptr<GeneratedShapes>> built;
  world.forEachObject([&](engine::GameObject& o) {
    for (const auto& c : o.components()) {
      if (auto* mesh = dynamic_cast<engine::GeneratedMesh*>(c.get())) {
        addGenerated(o, *mesh, built);
        continue;
      }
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
  shapes.swap(built);  // the shapes of versions gone go now, their bodies already gone
  for (auto& v : vehicles) attach(*v);
  dirty = false;
}

namespace {

// The tree over a road's triangles is the dearest thing a level's physics
// makes; a road made from the same description hands over the same mesh
// when its level loads again, and gets back the tree made for it before.
std::shared_ptr<TriangleShape> triangleShapeFor(
    const std::shared_ptr<const engine::Geometry>& geometry) {
  static std::vector<std::shared_ptr<TriangleShape>> made;
  for (const auto& s : made)
    if (s->geometry() == geometry.get()) return s;
  if (made.size() >= 8) made.erase(made.begin());
  made.push_back(std::make_shared<TriangleShape>(geometry));
  return made.back();
}

}  // namespace

void BulletPhysics::Impl::addGenerated(engine::GameObject& o, const engine::GeneratedMesh& mesh,
                                       std::vector<std::unique_ptr<GeneratedShapes>>& built) {
  engine::Ref<engine::GeneratedMesh> source = engine::refTo(mesh);
  auto kept = std::find_if(shapes.begin(), shapes.end(), [&](const auto& s) {
    return s && s->source == source && s->version == mesh.version;
  });
  if (kept != shapes.end()) {
    built.push_back(std::move(*kept));
  } else {
    auto s = std::make_unique<GeneratedShapes>();
    s->source = source;
    s->version = mesh.version;
    if (mesh.collider && TriangleShape::usable(*mesh.collider))
      s->triangles = triangleShapeFor(mesh.collider);
    if (mesh.heights && mesh.heights->valid()) s->grid = std::make_unique<GridShape>(mesh.heights);
    built.push_back(std::move(s));
  }
  GeneratedShapes& s = *built.back();
  if (s.triangles) addSolid(o, mesh, *s.triangles, btTransform::getIdentity());
  if (s.grid) addSolid(o, mesh, *s.grid, s.grid->place());
}

void BulletPhysics::Impl::addSolid(engine::GameObject& o, const engine::GeneratedMesh& mesh,
                                   btCollisionShape& shape, const btTransform& place) {
  auto b = std::make_unique<Body>();
  b->object = o.self();
  b->generated = engine::refTo(mesh);
  b->surface = o.getComponent<engine::Surface>();
  b->place = place;
  b->motion = std::make_unique<btDefaultMotionState>(poseOf(o) * place);
  btRigidBody::btRigidBodyConstructionInfo info(0, b->motion.get(), &shape, btVector3(0, 0, 0));
  info.m_friction = 0.8f;
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserPointer(b.get());
  // Like every other static solid, it follows its object when the game moves it.
  b->body->setCollisionFlags(b->body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  b->poseVersion = o.poseVersion();
  bodies.push_back(std::move(b));
}

bool BulletPhysics::Impl::generatedChanged() const {
  for (const auto& s : shapes) {
    const engine::GeneratedMesh* m = s->source.tryGet();
    if (!m || m->version != s->version) return true;
  }
  return false;
}

void BulletPhysics::Impl::add(engine::GameObject& owner, const engine::GameObject* only,
                              bool trigger) {
  auto b = std::make_unique<Body>();
  b->object = owner.self();
  b->trigger = trigger;
  if (!trigger) b->rigidbody = owner.getComponent<engine::Rigidbody>();
  b->surface = owner.getComponent<engine::Surface>();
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
    btTransform pose = poseOf(o) * b.place;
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

void BulletPhysics::Impl::present(Body& b, double fraction) {
  if (!b.inWorld || !b.dynamic()) return;
  engine::GameObject* o = b.object.tryGet();
  // Moved by the game since the step: that pose stands until the next step takes it.
  if (!o || o->poseVersion() != b.poseVersion) return;
  const btTransform& now = b.body->getWorldTransform();
  btScalar t = btScalar(std::clamp(fraction, 0.0, 1.0));
  o->setPosition(fromBt(b.previous.getOrigin().lerp(now.getOrigin(), t)));
  o->setRotation(fromBt(b.previous.getRotation().slerp(now.getRotation(), t)));
  b.poseVersion = o->poseVersion();
}

engine::Collision BulletPhysics::Impl::meeting(const btPersistentManifold& m, const Body& a,
                                               const Body& b) {
  // How each body moved as the step began, at the point: the speed they met
  // with, not what the solver left of it.
  auto before = [](const Body& body, const btVector3& at) {
    const btVector3 r = at - body.body->getCenterOfMassPosition();
    return body.linearBefore + body.angularBefore.cross(r);
  };
  engine::Collision how;
  how.measured = true;
  how.speed = -1e30f;
  for (int i = 0; i < m.getNumContacts(); ++i) {
    const btManifoldPoint& p = m.getContactPoint(i);
    const btVector3& n = p.m_normalWorldOnB;  // from b towards a
    float closing =
        (before(b, p.getPositionWorldOnB()) - before(a, p.getPositionWorldOnA())).dot(n);
    if (closing > how.speed) {
      how.speed = closing;
      how.normal = fromBt(n);
    }
  }
  return how;
}

void BulletPhysics::Impl::scan(engine::World& world) {
  tracker.begin();
  // A vehicle touches what its wheels stand on, as a car touches the ground
  // with its tyres: driving off the road onto the land beside it is a contact.
  for (const auto& v : vehicles) {
    if (!v->vehicle || !v->inWorld) continue;
    for (const btCollisionObject* hit : v->caster->grounds()) {
      auto* ground = hit ? static_cast<Body*>(hit->getUserPointer()) : nullptr;
      if (ground && ground->inWorld && !ground->trigger) {
        engine::Collision how;
        how.wheels = true;
        tracker.touching(v->body->object, ground->object, false, how);
      }
    }
  }
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;  // touching means at least one point
    auto* a = static_cast<Body*>(m->getBody0()->getUserPointer());
    auto* b = static_cast<Body*>(m->getBody1()->getUserPointer());
    if (!a || !b || !a->inWorld || !b->inWorld) continue;
    tracker.touching(a->object, b->object, a->trigger || b->trigger, meeting(*m, *a, *b));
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
  if (dynamic_cast<engine::BoxCollider*>(&c) || dynamic_cast<engine::Rigidbody*>(&c) ||
      dynamic_cast<engine::GeneratedMesh*>(&c) || dynamic_cast<engine::Surface*>(&c))
    impl_->dirty = true;
}

void BulletPhysics::componentRemoved(engine::Component& c) {
  componentAdded(c);
}

void BulletPhysics::setVehicle(engine::GameObject& chassis, const engine::VehicleSetup& setup) {
  Wheels* w = impl_->find(chassis);
  if (!w) {
    impl_->vehicles.push_back(std::make_unique<Wheels>());
    w = impl_->vehicles.back().get();
    w->chassis = chassis.self();
  }
  w->setup = setup;
  impl_->dirty = true;  // made on the chassis's body at the next step
}

void BulletPhysics::driveWheels(const engine::GameObject& chassis,
                                const std::vector<engine::WheelCommand>& wheels) {
  if (Wheels* w = impl_->find(chassis)) {
    w->commands = wheels;
    w->commands.resize(w->setup.wheels.size());
  }
}

bool BulletPhysics::wheels(const engine::GameObject& chassis,
                           std::vector<engine::WheelState>& out) const {
  Wheels* w = impl_->find(chassis);
  if (!w) return false;
  out.resize(w->setup.wheels.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    engine::WheelState& s = out[i];
    s = {};
    if (!w->vehicle || !w->inWorld) continue;
    const btWheelInfo& info = w->vehicle->getWheelInfo(int(i));
    s.grounded = info.m_raycastInfo.m_isInContact;
    s.compression =
        s.grounded ? info.getSuspensionRestLength() - info.m_raycastInfo.m_suspensionLength : 0.0f;
    s.spin = impl_->lastStep > 0 ? info.m_deltaRotation / impl_->lastStep : 0.0f;
    if (const Body* g = s.grounded ? w->ground(i) : nullptr) s.ground = g->object;
  }
  return true;
}

void BulletPhysics::step(engine::World& world, double seconds) {
  // Wheels of objects that are gone go with them.
  std::erase_if(impl_->vehicles, [&](const std::unique_ptr<Wheels>& w) {
    if (w->chassis.valid()) return false;
    impl_->detach(*w);
    return true;
  });
  // A generator that replaced its shapes bumped their version.
  if (impl_->dirty || impl_->generatedChanged()) impl_->build(world);
  for (auto& b : impl_->bodies) impl_->sync(*b);
  for (auto& v : impl_->vehicles) {
    impl_->syncWheels(*v, float(seconds));
    if (v->caster) v->caster->beginStep();
  }
  for (auto& b : impl_->bodies) {
    if (!b->inWorld || !b->dynamic()) continue;
    b->previous = b->body->getWorldTransform();  // only moving bodies are drawn between steps
    b->linearBefore = b->body->getLinearVelocity();
    b->angularBefore = b->body->getAngularVelocity();
  }
  // Exactly one step of the engine's fixed length: the engine keeps the count.
  impl_->dynamics.stepSimulation(btScalar(seconds), 0, btScalar(seconds));
  impl_->lastStep = float(seconds);
  for (auto& b : impl_->bodies) impl_->writeBack(*b);
  impl_->scan(world);
}

void BulletPhysics::present(engine::World&, double fraction) {
  for (auto& b : impl_->bodies) impl_->present(*b, fraction);
}

void BulletPhysics::meet(engine::GameObject& a, engine::GameObject& b, bool trigger,
                         bool touching) {
  impl_->tracker.assume(a.self(), b.self(), trigger, touching);
}

}  // namespace platform
