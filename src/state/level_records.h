#pragma once

#include <cstdint>
#include <optional>

namespace engine {
class Store;
}

namespace state {

inline constexpr int kLevelCount = 10;
// The level clock's whole span: no run takes longer.
inline constexpr float kLevelSeconds = 300;

// A level's best run so far: the most stars earned and the shortest time
// taken, each kept on its own (the two may come from different runs).
struct LevelRecord {
  std::int32_t stars = 0;  // 0 for none yet, else 1 to 3
  std::optional<float> bestSeconds;
  bool any() const { return stars > 0 || bestSeconds.has_value(); }
};

// What a finished run changed in the level's record.
struct RecordNews {
  bool firstFinish = false;  // no record was kept before
  bool beaten = false;       // there was one, and this run did better
  bool moreStars = false;    // the stars are kept (more than before, or the first)
  bool faster = false;       // the time is kept (shorter than before, or the first)
};

// The record as the game shows it, whatever the file holds: stars outside
// 1..3, a time that is no time (negative, over the clock's span, NaN) or a
// value of the wrong kind read as none.
LevelRecord levelRecordOf(const engine::Store& store, int level);

// Keeps a finished run's stars and time where they beat the record; a worse
// run leaves it as it was. Call it inside the level's StoreBatch.
RecordNews keepRun(engine::Store& store, int level, std::int32_t stars, float secondsTaken);

// Whether the player has seen the ending after the last level.
bool finaleSeenOf(const engine::Store& store);

}  // namespace state
