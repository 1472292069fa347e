#include "packages/vehicle/follow_camera.h"

#include <cmath>

#include "engine/runtime.h"
#include "packages/vehicle/vehicle.h"

namespace vehicle {

const engine::ClassInfo& FollowCamera::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<FollowCamera, engine::Behaviour>("FollowCamera")
          .field("distance", &FollowCamera::distance)
          .field("height", &FollowCamera::height)
          .field("lookAhead", &FollowCamera::lookAhead)
          .field("lookHeight", &FollowCamera::lookHeight)
          .field("ease", &FollowCamera::ease)
          .field("snapDistance", &FollowCamera::snapDistance)
          .field("shake", &FollowCamera::shake)
          .build();
  return info;
}

void FollowCamera::goal(engine::Vec3& eye, engine::Vec3& target) const {
  // Dereferenced unchecked: the caller must have made sure that there is a player vehicle.
  const engine::GameObject& v = *findPlayerVehicle();
  engine::Vec3 forward = v.rotation().rotate({0, 0, 1});
  // Heading only: the camera does not pitch and roll with the body.
  float flat = std::sqrt(forward.x * forward.x + forward.z * forward.z);
  // A vehicle pointing straight up or down has no heading to normalise, so its forward is left
  // alone.
  if (flat > 1e-4f) forward = {forward.x / flat, 0, forward.z / flat};
  engine::Vec3 p = v.position();
  eye = p - forward * distance + engine::Vec3{0, height, 0};
  target = p + forward * lookAhead + engine::Vec3{0, lookHeight, 0};
}

void FollowCamera::start() {
  placed_ = false;
  shaken_ = {};
  lateUpdate();
}

void FollowCamera::lateUpdate() {
  engine::GameObject* v = findPlayerVehicle();
  if (!v) return;
  engine::Vec3 eye, target;
  goal(eye, target);
  engine::GameObject& cam = object();
  // The easing follows the steady path; the shake rides on top of it.
  cam.setPosition(cam.position() - shaken_);
  shaken_ = {};
  bool jumped = engine::distance(v->position(), lastVehicle_) > snapDistance;
  lastVehicle_ = v->position();
  if (!placed_ || jumped) {
    cam.setPosition(eye);
    placed_ = true;
  } else {
    // Frame-rate independent easing: the same path at 30 and at 120 frames a second.
    float dt = engine::gameClock().deltaTime();
    float k = 1 - std::exp(-ease * dt);
    cam.setPosition(engine::lerp(cam.position(), eye, k));
  }
  // Never below the vehicle's roof line, whatever the easing did.
  engine::Vec3 p = cam.position();
  float floor = v->position().y + height * 0.5f;
  if (p.y < floor) cam.setPosition({p.x, floor, p.z});
  cam.setRotation(engine::Quat::lookAlong(target - cam.position()));
  if (const Vehicle* drive = v->getComponent<Vehicle>().tryGet(); drive && drive->shaking() > 0) {
    // Uneven waves of a few hertz read as a bumpy ride, not as a buzz.
    float t = float(engine::gameClock().gameTime());
    float a = shake * drive->shaking();
    shaken_ = {a * 0.5f * std::sin(t * 23.0f) * std::sin(t * 3.1f),
               a * (0.6f * std::sin(t * 31.0f) + 0.4f * std::sin(t * 17.3f + 1.0f)),
               a * 0.3f * std::sin(t * 13.7f + 2.0f)};
    cam.setPosition(cam.position() + shaken_);
  }
}

}  // namespace vehicle
