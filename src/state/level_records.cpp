/*
 * Reads a level's best stars and time from the store and replaces each one only when a finished
 * run improves on it. Both go through the same checked reading, so a damaged value counts as no
 * record and the next run can replace it.
 */
#include "state/level_records.h"

#include <algorithm>
#include <cmath>

#include "engine/store/store.h"
#include "state/keys.h"

namespace state {

namespace {

// Both ends count: 0 and 300 are times, while infinities and NaN are not.
bool isTime(float seconds) {
  return std::isfinite(seconds) && seconds >= 0 && seconds <= kLevelSeconds;
}

}  // namespace

LevelRecord levelRecordOf(const engine::Store& store, int level) {
  LevelRecord record;
  const std::string starsKey = keys::levelStars(level);
  if (store.hasInt(starsKey)) {
    const std::int32_t stars = store.getInt(starsKey);
    if (stars >= 1 && stars <= 3) record.stars = stars;
  }
  const std::string bestKey = keys::levelBest(level);
  if (store.hasFloat(bestKey) && isTime(store.getFloat(bestKey)))
    record.bestSeconds = store.getFloat(bestKey);
  return record;
}

RecordNews keepRun(engine::Store& store, int level, std::int32_t stars, float secondsTaken) {
  const LevelRecord before = levelRecordOf(store, level);
  stars = std::clamp(stars, 1, 3);
  // A clock a script set past its span still reads as a time.
  secondsTaken =
      std::isnan(secondsTaken) ? kLevelSeconds : std::clamp(secondsTaken, 0.0f, kLevelSeconds);
  RecordNews news;
  news.firstFinish = !before.any();
  news.moreStars = stars > before.stars;
  // An equal time is not faster. Against 2 stars and 120 seconds, a run of 3 stars in 130 stores
  // the stars, leaves the time and counts as beaten.
  news.faster = !before.bestSeconds || secondsTaken < *before.bestSeconds;
  news.beaten = !news.firstFinish && (news.moreStars || news.faster);
  if (news.moreStars) store.setInt(keys::levelStars(level), stars);
  if (news.faster) store.setFloat(keys::levelBest(level), secondsTaken);
  return news;
}

bool finaleSeenOf(const engine::Store& store) {
  // Held within 0..1 as the other flags are: any count above is seen.
  return store.hasInt(keys::finaleSeen) && store.getInt(keys::finaleSeen) >= 1;
}

}  // namespace state
