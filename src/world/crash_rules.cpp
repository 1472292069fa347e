#include "world/crash_rules.h"

namespace game {

bool CrashRules::strikes(const engine::Collision& contact, engine::Quat busRotation) const {
  if (contact.wheels) return false;
  // A script saying the bus met the land means that its body struck it.
  if (!contact.measured) return true;
  engine::Vec3 n = busRotation.inverse().rotate(contact.normal);
  if (n.y > underside) return contact.speed > landingSpeed;
  return contact.speed > strikeSpeed;
}

bool CrashRules::rolledOver(engine::Quat busRotation) const {
  return busRotation.rotate({0, 1, 0}).y < rolledUp;
}

bool CrashRules::falling(bool anyWheelDown, engine::Vec3 velocity) const {
  return !anyWheelDown && velocity.y < -fallSpeed;
}

}  // namespace game
