#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform {

// Where a ray first meets a solid body, found exactly with the broadphase only
// choosing the candidates: a compound of boxes face by face, a generated
// road's triangles and the land's grid triangle by triangle. The physics
// library's own ray test is off by centimetres on a long, narrow box such as
// a road, and a vehicle's springs feel every centimetre of it as a bump.
struct BoxRayHit {
  const btCollisionObject* object = nullptr;
  btScalar fraction = 1;  // of the way from the start to the end
  btVector3 normal{0, 1, 0};
};

// Considers only bodies whose collision group is in mask and that take
// contacts, never skip (the body the ray starts in).
BoxRayHit castBoxRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, int mask,
                     const btCollisionObject* skip);

}  // namespace platform
