/*
 * Presses, releases and presses the H key through the input backend, one frame for each event, and
 * counts how often the horn's AudioSource was started.
 */
#include <gtest/gtest.h>

#include "../engine/test_engine.h"
#include "engine/components/audio_source.h"
#include "packages/vehicle/horn.h"

namespace enginetest {
namespace {

TEST(Horn, SoundsEachTimeItsKeyGoesDown) {
  TestEngine e;
  engine::GameObject& horn = e.spawn("Horn");
  auto& source = horn.addComponent<engine::AudioSource>();
  horn.addComponent<vehicle::Horn>();
  for (auto type : {engine::InputEvent::Type::KeyDown, engine::InputEvent::Type::KeyUp,
                    engine::InputEvent::Type::KeyDown}) {
    engine::InputEvent key;
    key.type = type;
    key.key = "H";
    e.rt.inputBackend().inject(key);
    e.frames(1);
  }
  // Two presses give two plays; the release adds none.
  EXPECT_EQ(source.plays(), 2);
}

}  // namespace
}  // namespace enginetest
