/*
 * Finds the nearest solid surface on a segment. castBoxRay hands a Candidates callback to the
 * broadphase, which calls process for the bodies near the ray; compounds are tested box by box
 * through hitBox, other shapes through hitTriangles. Both work in the shape's own frame and share
 * best, whose fraction starts at 1 and only shrinks. Rigid transforms leave fractions along the
 * segment unchanged, so hits from different frames compare directly.
 */
#include "platform/physics/box_ray.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

namespace platform {

namespace {

// The ray against one box of half extents h, in the box's own frame (slabs).
bool hitBox(const btVector3& from, const btVector3& to, const btVector3& h, btScalar& enter,
            int& axis, btScalar& side) {
  btVector3 d = to - from;
  // lo and hi bound the part of the segment inside all slabs seen so far; once they cross, the box
  // is missed.
  btScalar lo = 0, hi = 1;
  axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces would divide by nearly zero; it either lies between
    // them throughout or misses.
    if (std::abs(d[i]) < btScalar(1e-9)) {
      if (from[i] < -h[i] || from[i] > h[i]) return false;
      continue;
    }
    btScalar a = (-h[i] - from[i]) / d[i], b = (h[i] - from[i]) / d[i];
    // Remembers which face is entered: from -5 to 5 against a half extent of 1, a is 0.4 and the
    // side is -1; the reverse ray swaps to +1.
    btScalar s = -1;
    if (a > b) {
      std::swap(a, b);
      s = 1;
    }
    // The slab entered last holds the face that is really hit, so it sets the axis.
    if (a > lo) {
      lo = a;
      axis = i;
      side = s;
    }
    hi = std::min(hi, b);
    if (lo > hi) return false;
  }
  if (axis < 0) return false;  // starts inside: not a surface it meets
  enter = lo;
  return true;
}

// The nearest triangle a ray crosses, in the shape's own frame; it starts
// with the nearest hit found so far, so that only nearer triangles count.
struct NearestTriangle : btTriangleRaycastCallback {
  NearestTriangle(const btVector3& from, const btVector3& to, btScalar nearest)
      : btTriangleRaycastCallback(from, to) {
    m_hitFraction = nearest;
  }
  // Bullet keeps the returned fraction as its new limit, so later triangles have to be nearer to
  // be reported.
  btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
    hit = true;
    this->normal = normal;
    return fraction;
  }
  bool hit = false;
  btVector3 normal{0, 1, 0};
};

// Collects the nearest hit over the bodies the broadphase offers. The constructor fills the base
// class fields the tree walk reads, and needs from and to to differ, as it normalises the
// direction.
struct Candidates : btBroadphaseRayCallback {
  Candidates(const btVector3& from, const btVector3& to, int mask, const btCollisionObject* skip)
      : from(from), to(to), mask(mask), skip(skip) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // A zero component gets a huge inverse in place of a division by zero.
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (!(proxy->m_collisionFilterGroup & mask)) return true;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Bodies without contact response, such as trigger volumes, do not stop the ray.
    if (object == skip || !object->hasContactResponse()) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& pose = object->getWorldTransform();
    const auto* compound = dynamic_cast<const btCompoundShape*>(shape);
    if (!compound) {
      hitTriangles(object, shape, pose);
      return true;
    }
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      const auto* box = dynamic_cast<const btBoxShape*>(compound->getChildShape(i));
      // Children of a compound that are not boxes are passed over.
      if (!box) continue;
      btTransform toBox = (pose * compound->getChildTransform(i)).inverse();
      btScalar enter, side;
      int axis;
      if (!hitBox(toBox * from, toBox * to, box->getHalfExtentsWithMargin(), enter, axis, side) ||
          enter >= best.fraction)
        continue;
      btVector3 local(0, 0, 0);
      // The normal is a unit vector along the entered axis, turned into world space by the
      // rotations alone.
      local[axis] = side;
      best.object = object;
      best.fraction = enter;
      best.normal =
          (pose.getBasis() * compound->getChildTransform(i).getBasis() * local).normalized();
    }
    return true;
  }

  void hitTriangles(const btCollisionObject* object, const btCollisionShape* shape,
                    const btTransform& pose) {
    btTransform toShape = pose.inverse();
    // Starts from the best fraction so far, so triangles behind a known hit are ignored. A shape
    // that is neither a grid nor a triangle mesh reports nothing and leaves best as it was.
    NearestTriangle nearest(toShape * from, toShape * to, best.fraction);
    if (const auto* grid = dynamic_cast<const btHeightfieldTerrainShape*>(shape)) {
      grid->performRaycast(&nearest, nearest.m_from, nearest.m_to);
    } else if (const auto* mesh = dynamic_cast<const btBvhTriangleMeshShape*>(shape)) {
      // The tree walk changes nothing in the shape; the library only lacks the const.
      const_cast<btBvhTriangleMeshShape*>(mesh)->performRaycast(&nearest, nearest.m_from,
                                                                nearest.m_to);
    }
    if (!nearest.hit || nearest.m_hitFraction >= best.fraction) return;
    best.object = object;
    best.fraction = nearest.m_hitFraction;
    best.normal = (pose.getBasis() * nearest.normal).normalized();
  }

  btVector3 from, to;
  int mask;
  const btCollisionObject* skip;
  BoxRayHit best;
};

}  // namespace

BoxRayHit castBoxRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, int mask,
                     const btCollisionObject* skip) {
  Candidates c(from, to, mask, skip);
  world.getBroadphase()->rayTest(from, to, c);
  // With nothing met, object is still null and fraction still 1.
  return c.best;
}

}  // namespace platform
