/*
 * Drives a bar and a line of text while the screen is up: onEnable notes the game time and picks a
 * tip, then update turns the time passed since into the bar's fill.
 */
#include "frontend/loading_screen.h"

#include "engine/runtime.h"

namespace game {

const engine::ClassInfo& LoadingScreen::staticClass() {
  using S = LoadingScreen;
  static const engine::ClassInfo info = engine::ClassBuilder<S, engine::Behaviour>("LoadingScreen")
                                            .field("bar", &S::bar, engine::kRequired)
                                            .field("tip", &S::tip, engine::kRequired)
                                            .field("tips", &S::tips)
                                            .field("seconds", &S::seconds)
                                            .build();
  return info;
}

void LoadingScreen::onEnable() {
  shownAt_ = engine::gameClock().gameTime();
  bar->setFill(0);
  // The remainder wraps the shared count: with three tips, a count of 4 shows index 1. An empty
  // list leaves the text alone.
  if (tips.size() > 0) tip->text = tips[tipsShown++ % tips.size()];
}

void LoadingScreen::update() {
  double gone = engine::gameClock().gameTime() - shownAt_;
  // With a wait of 5, 2 gone fills 0.4; a zero wait shows a full bar and avoids the division.
  bar->setFill(seconds > 0 ? float(gone / seconds) : 1.0f);
}

}  // namespace game
