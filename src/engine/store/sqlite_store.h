#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/store/file_lock.h"
#include "engine/store/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's progress on disk: one SQLite file, read whole when opened and
// changed one committed transaction at a time (a value, or a batch of them),
// so a crash never loses a value that was already set nor keeps half of a
// batch. A change the disk refuses stays pending and is tried again.
class SqliteStore final : public Store {
  // Only open() may build a store, yet make_unique can still call the constructor.
  struct Passkey {};

 public:
  // The newest file layout this build reads and writes.
  static constexpr int kSchemaVersion = 2;
  // The kinds of value in the file's rows.
  static constexpr int kIntKind = 0, kFloatKind = 1;

  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Db = std::unique_ptr<sqlite3, DbCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
  using Ints = std::unordered_map<std::string, std::int32_t>;
  using Floats = std::unordered_map<std::string, float>;

  // Opens the store at `file`, creating it and its directories when missing.
  // A file that is not a store this build can read is never written to: it is
  // logged, renamed aside to `<name>.unreadable-YYYYMMDD-HHMMSS` together with
  // its -wal/-shm/-journal companions, and a new empty store takes its place.
  // Returns nullptr, with the reason in *error, when no usable store can be had
  // at that path (no permission, disk error, another copy of the game using
  // it, or a file a newer build of the game wrote, which is left as it is).
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file,
                                           std::string* error = nullptr);

  SqliteStore(Passkey, FileLock lock, std::filesystem::path file, Db db, Statement upsert,
              Ints ints, Floats floats);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::int32_t getInt(const std::string& key) const override;
  void setInt(const std::string& key, std::int32_t value) override;
  float getFloat(const std::string& key) const override;
  // A NaN is refused with a warning: SQLite would store it as NULL.
  void setFloat(const std::string& key, float value) override;
  bool hasInt(const std::string& key) const override { return ints_.contains(key); }
  bool hasFloat(const std::string& key) const override { return floats_.contains(key); }
  void beginBatch() override { ++batchDepth_; }
  void endBatch() override;
  bool saving() const override { return pending_.empty(); }
  std::string saveBeforeClosing() override;

  const std::filesystem::path& file() const { return file_; }
  // Called after every transaction the file committed: where the file system
  // itself keeps files only in memory (a browser's), this is when to copy it
  // to lasting storage.
  void onCommit(std::function<void()> committed) { committed_ = std::move(committed); }

 private:
  using Value = std::variant<std::int32_t, float>;
  // Notes a change and, outside a batch, writes everything pending.
  void change(const std::string& key, Value value);
  // Writes every pending change in one transaction. On a failure nothing of
  // it is kept in the file, the changes stay pending (the run goes on with
  // them in memory) and the first failure of a run is logged.
  bool flush();
  bool write(const std::string& key, const Value& value);

  FileLock lock_;  // first, so that it is let go last, after the file is closed
  std::filesystem::path file_;
  Db db_;
  Statement upsert_;  // declared after db_ so it is finalized before the close
  Ints ints_;
  Floats floats_;
  // Changes not yet in the file, by (is a float, key); in key order, so the
  // same changes are always written the same way.
  std::map<std::pair<bool, std::string>, Value> pending_;
  int batchDepth_ = 0;
  bool saveFailing_ = false;  // only the first of a run of failed saves is logged
  std::string lastFailure_;   // SQLite's words for the last failed save
  bool closingTold_ = false;  // the game has said what closing could not save
  std::function<void()> committed_;
};

}  // namespace engine
