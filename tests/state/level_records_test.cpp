#include "state/level_records.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "engine/store/memory_store.h"
#include "state/keys.h"

namespace {

using state::keys::levelBest;
using state::keys::levelStars;

TEST(LevelRecords, OddStoredValuesReadAsNoRecord) {
  // What the file may hold under level 4's keys, and what the game reads.
  struct Case {
    std::optional<std::int32_t> starsInt;
    std::optional<float> starsFloat;
    std::optional<float> bestFloat;
    std::optional<std::int32_t> bestInt;
    std::int32_t stars;
    std::optional<float> best;
  } cases[] = {
      {{}, {}, {}, {}, 0, {}},
      {3, {}, 75.5f, {}, 3, 75.5f},
      {1, {}, 0, {}, 1, 0.0f},
      {0, {}, {}, {}, 0, {}},
      {4, {}, {}, {}, 0, {}},
      {-1, {}, {}, {}, 0, {}},
      {std::numeric_limits<std::int32_t>::max(), {}, {}, {}, 0, {}},
      {{}, 3.0f, {}, {}, 0, {}},  // a float under the stars' key is not a count
      {{}, {}, -1, {}, 0, {}},
      {{}, {}, 300.5f, {}, 0, {}},
      {{}, {}, std::numeric_limits<float>::infinity(), {}, 0, {}},
      {{}, {}, {}, 60, 0, {}},  // an int under the time's key is not a time
  };
  for (const Case& c : cases) {
    engine::MemoryStore store;
    if (c.starsInt) store.setInt(levelStars(4), *c.starsInt);
    if (c.starsFloat) store.setFloat(levelStars(4), *c.starsFloat);
    if (c.bestFloat) store.setFloat(levelBest(4), *c.bestFloat);
    if (c.bestInt) store.setInt(levelBest(4), *c.bestInt);
    state::LevelRecord r = state::levelRecordOf(store, 4);
    EXPECT_EQ(r.stars, c.stars) << c.starsInt.value_or(-99) << " " << c.bestFloat.value_or(-99);
    EXPECT_EQ(r.bestSeconds, c.best)
        << c.starsInt.value_or(-99) << " " << c.bestFloat.value_or(-99);
    // Level 5 keeps its own record.
    EXPECT_FALSE(state::levelRecordOf(store, 5).any());
  }
}

TEST(LevelRecords, ARunKeepsOnlyWhatItBeats) {
  engine::MemoryStore store;
  state::RecordNews first = state::keepRun(store, 2, 2, 120);
  EXPECT_TRUE(first.firstFinish);
  EXPECT_FALSE(first.beaten);
  EXPECT_EQ(store.getInt(levelStars(2)), 2);
  EXPECT_EQ(store.getFloat(levelBest(2)), 120);

  struct Step {
    std::int32_t stars;
    float seconds;
    bool beaten;
    std::int32_t keptStars;
    float keptBest;
  } steps[] = {
      {1, 150, false, 2, 120},  // worse in both: nothing changes
      {2, 120, false, 2, 120},  // the same is no record
      {3, 130, true, 3, 120},   // more stars, slower: the stars alone
      {1, 100, true, 3, 100},   // faster, fewer stars: the time alone
      {9, -5, true, 3, 0},      // a script's odd run is held to what can be
  };
  for (const Step& s : steps) {
    state::RecordNews news = state::keepRun(store, 2, s.stars, s.seconds);
    EXPECT_FALSE(news.firstFinish) << s.seconds;
    EXPECT_EQ(news.beaten, s.beaten) << s.seconds;
    EXPECT_EQ(store.getInt(levelStars(2)), s.keptStars) << s.seconds;
    EXPECT_EQ(store.getFloat(levelBest(2)), s.keptBest) << s.seconds;
  }
}

TEST(LevelRecords, AnOddRecordIsReplacedByTheNextFinish) {
  engine::MemoryStore store;
  store.setInt(levelStars(7), 12);
  store.setFloat(levelBest(7), -40);
  state::RecordNews news = state::keepRun(store, 7, 1, 200);
  EXPECT_TRUE(news.firstFinish);
  EXPECT_EQ(store.getInt(levelStars(7)), 1);
  EXPECT_EQ(store.getFloat(levelBest(7)), 200);
}

TEST(LevelRecords, TheEndingIsSeenOnceItsFlagIsSet) {
  engine::MemoryStore store;
  EXPECT_FALSE(state::finaleSeenOf(store));
  store.setFloat(state::keys::finaleSeen, 1);  // a float is not the flag
  EXPECT_FALSE(state::finaleSeenOf(store));
  store.setInt(state::keys::finaleSeen, 0);
  EXPECT_FALSE(state::finaleSeenOf(store));
  store.setInt(state::keys::finaleSeen, 1);
  EXPECT_TRUE(state::finaleSeenOf(store));
}

}  // namespace
