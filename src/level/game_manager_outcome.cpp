#include "engine/components/camera.h"
#include "engine/runtime.h"
#include "frontend/main_menu.h"
#include "level/game_manager.h"
#include "level/star_rating.h"
#include "level/success_card.h"
#include "packages/tween/number_tween.h"
#include "state/keys.h"
#include "state/level_records.h"
#include "state/purse.h"
#include "world/collision_controls.h"
#include "world/driving_record.h"
#include "world/level_timer.h"

namespace game {

using engine::AdRequest;

namespace {
constexpr int kMenuScene = 1;
constexpr std::int32_t kLevelReward = 1000;
constexpr int kLastLevel = 10;

// How the run went, from the level's clock and the bus's record; a scene
// without them is a run with no time left and nothing touched.
RunSummary runSoFar() {
  RunSummary run;
  if (const TimerTest* clock = TimerTest::Instance.tryGet()) run.timeLeft = clock->timer;
  if (const DrivingRecord* record = DrivingRecord::Instance.tryGet()) {
    run.touchedCar = record->touchedCar;
    run.touchedScenery = record->touchedScenery;
    run.hardBraked = record->hardBraked;
  }
  return run;
}
}  // namespace

void GameManager::LevelFailed() {
  // Later failures stop here, so the sound and FailState run once; Guidance reads the same flag to
  // hide its arrow.
  if (fail) return;
  fail = true;
  BgMusic->stop();
  Bus1->setActive(false);
  drivingCamera().enabled = true;
  FailureSound->play();
  adsLoadingPanel->setActive(true);
  startRoutine("FailState", FailState());
}

engine::Routine GameManager::FailState() {
  engine::ads().request(AdRequest::HideAll);
  engine::gameClock().setTimeScale(1);
  co_await engine::wait(2);
  adsLoadingPanel->setActive(false);
  levelFailPanel->setActive(true);
  engine::gameClock().setTimeScale(0);
  engine::ads().request(AdRequest::ShowBottomLeft);
  engine::ads().request(AdRequest::FullScreen);
}

void GameManager::LevelComplete() {
  completed_ = true;
  const int level = MainMenu::levelNo;
  const RunSummary run = runSoFar();
  const StarRating rating = rateRun(starTimesOf(level), run);
  const float taken = state::kLevelSeconds - run.timeLeft;
  const bool known = level >= 1 && level <= state::kLevelCount;
  // Paid, the next level unlocked and the run's record kept the moment the
  // level is complete, in one write: however the player leaves (next, menu,
  // restart, closing the game under the cover), all are kept or none.
  state::LevelRecord before;
  state::RecordNews news;
  {
    engine::Store& store = engine::store();
    engine::StoreBatch batch(store);
    state::addToPurse(store, state::keys::Coin, kLevelReward);
    if (store.getInt(state::keys::levels) < level + 1) store.setInt(state::keys::levels, level + 1);
    if (known) {
      before = state::levelRecordOf(store, level);
      news = state::keepRun(store, level, rating.stars, taken);
    }
    // The ending comes once, the first time the last level is done.
    finale_ = level == kLastLevel && finalePanel.valid() && !state::finaleSeenOf(store);
    if (finale_) store.setInt(state::keys::finaleSeen, 1);
  }
  if (SuccessCard* card = levelCompletePanel->getComponent<SuccessCard>().tryGet())
    card->show(rating, news, before, taken);
  CompleteionSound->play();
  Bus1->setActive(false);
  drivingCamera().enabled = true;
  BgMusic->stop();
  adsLoadingPanel->setActive(true);
  startRoutine("CompleteState", CompleteState());
}

engine::Routine GameManager::CompleteState() {
  engine::ads().request(AdRequest::HideAll);
  co_await engine::wait(2);
  adsLoadingPanel->setActive(false);
  (finale_ ? finalePanel : levelCompletePanel)->setActive(true);
  tween::countText(*this, LevelCash, 857, 1000, 2, [this] { coinCountDone(); });
  engine::ads().request(AdRequest::ShowBottomLeft);
  engine::ads().request(AdRequest::FullScreen);
}

// Freezes the game behind the complete panel once the count ends. Restart, Menu or next may come
// during the count; each sets leaving_, so this cannot undo their time scale of 1.
void GameManager::coinCountDone() {
  CoinsSound->play();
  if (!leaving_) engine::gameClock().setTimeScale(0);
}

void GameManager::Restart() {
  leaving_ = true;
  Bus1->setActive(true);
  engine::gameClock().setTimeScale(1);
  engine::scenes().load(engine::scenes().activeIndex());
  engine::ads().request(AdRequest::HideBottomLeft);
}

void GameManager::Menu() {
  leaving_ = true;
  engine::gameClock().setTimeScale(1);
  adsLoadingPanel->setActive(true);
  engine::ads().request(AdRequest::HideAll);
  startRoutine("MenuState", MenuState());
}

engine::Routine GameManager::MenuState() {
  co_await engine::wait(2);
  adsLoadingPanel->setActive(false);
  loadingPanel->setActive(true);
  engine::ads().request(AdRequest::FullScreen);
  engine::ads().request(AdRequest::ShowTopLeft);
  co_await engine::wait(5);
  engine::scenes().load(kMenuScene);
  engine::ads().request(AdRequest::HideAll);
}

void GameManager::Pause() {
  // A level that is over has nothing to pause: its resume would bring the
  // bus back and start the clock under the success card or the ending.
  if (completed_ || fail) return;
  // The back key on the pause screen resumes; during the cover it waits.
  if (paused_) {
    if (pausePanel->activeSelf()) Resume();
    return;
  }
  // The level's clock holds from here until Resume: a pause costs no time.
  paused_ = true;
  drivingCamera().enabled = true;
  BgMusic->stop();
  adsLoadingPanel->setActive(true);
  startRoutine("PauseState", PauseState());
}

engine::Routine GameManager::PauseState() {
  engine::ads().request(AdRequest::HideAll);
  co_await engine::wait(2);
  adsLoadingPanel->setActive(false);
  pausePanel->setActive(true);
  Bus1->setActive(false);
  engine::ads().request(AdRequest::ShowBottomLeft);
  engine::ads().request(AdRequest::FullScreen);
}

void GameManager::Resume() {
  paused_ = false;
  engine::gameClock().setTimeScale(1);
  Bus1->setActive(true);
  pausePanel->setActive(false);
  CollisionControls::Instance->Cam2->setActive(false);
  if (GameObject* cab = CollisionControls::Instance->CabCam.tryGet()) cab->setActive(false);
  BgMusic->play();
  engine::ads().request(AdRequest::HideBottomLeft);
  engine::ads().request(AdRequest::ShowTopLeft);
}

// The next level was unlocked when this one was completed: this only loads it.
void GameManager::next() {
  leaving_ = true;
  engine::gameClock().setTimeScale(1);
  if (MainMenu::levelNo <= 9) {
    ++MainMenu::levelNo;
    engine::scenes().load(engine::scenes().activeIndex());
  }
  engine::ads().request(AdRequest::HideTopLeft);
  engine::ads().request(AdRequest::HideBottomLeft);
}

}  // namespace game
