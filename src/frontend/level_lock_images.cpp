#include "frontend/level_lock_images.h"

#include <algorithm>

#include "engine/components/button.h"
#include "engine/runtime.h"
#include "state/keys.h"

namespace game {

const engine::ClassInfo& LevelLockImages::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<LevelLockImages, engine::Behaviour>("LevelLockImages")
          .field("LockImage", &LevelLockImages::LockImage)
          .field("LevelBtns", &LevelLockImages::LevelBtns)
          .field("Records", &LevelLockImages::Records)
          .method("unlock", &LevelLockImages::unlock)
          .build();
  return info;
}

void LevelLockImages::start() {
  // What the stored count can mean: level 1 at least, and past the last
  // level (11, once level 10 is done) at most, whatever the file holds.
  unlock(std::clamp(engine::store().getInt(state::keys::levels), 1, 11));
}

void LevelLockImages::unlock(std::int32_t a) {
  // In 64 bits, so that any stored value, however far out, is a plain count.
  const long reached = long{a} - 1;
  const long entries = std::min(LockImage.size(), LevelBtns.size());
  for (long i = 0; i < reached && i < entries; ++i) {
    LevelBtns[i]->component<engine::Button>().interactable = true;
    LockImage[i]->setActive(false);
  }
  for (long i = 0; i <= reached && i < Records.size(); ++i) Records[i]->setActive(true);
}

}  // namespace game
