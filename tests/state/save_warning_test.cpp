/*
 * Runs a warning object and its child note through single frames while the store's saving state is
 * switched. The note must follow that state in both directions.
 */
#include "frontend/save_warning.h"

#include <gtest/gtest.h>

#include "../engine/test_engine.h"

namespace {

// A store whose saves the test can make fail.
class FlakyStore : public enginetest::ScratchStore {
 public:
  bool ok = true;
  bool saving() const override { return ok; }
};

TEST(SaveWarning, ShowsItsNoteWhileSavesFailAndHidesItAfter) {
  engine::Log::get().toNowhere();
  auto store = std::make_unique<FlakyStore>();
  // Taken before the move empties the pointer; the store itself stays where it is, so the test can
  // still switch ok.
  FlakyStore& flaky = *store;
  engine::Runtime rt(std::move(store));
  engine::GameObject& warning = rt.world().createObject("SaveWarning");
  engine::GameObject& note = rt.world().createObject("Note", &warning);
  note.setActive(false);
  warning.addComponent<game::SaveWarning>();
  rt.world().awaken(warning);
  rt.frame();
  EXPECT_FALSE(note.activeSelf());
  flaky.ok = false;
  rt.frame();
  EXPECT_TRUE(note.activeSelf()) << "the player sees that progress is not being kept";
  flaky.ok = true;
  rt.frame();
  EXPECT_FALSE(note.activeSelf());
}

}  // namespace
