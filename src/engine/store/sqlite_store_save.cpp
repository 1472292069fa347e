// Saving: changes noted at once, written a transaction at a time, kept
// pending while the disk refuses them.
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/log.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/value_checksum.h"

namespace engine {

namespace {
int exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}
}  // namespace

// The members close the statement and then the file; SQLite checkpoints the
// write-ahead log into the file on that last close. What the disk refused so
// far gets a last try first.
SqliteStore::~SqliteStore() {
  batchDepth_ = 0;
  if (!flush() && !closingTold_)
    Log::get().error("progress store " + file_.string() + ": " + std::to_string(pending_.size()) +
                     " change(s) could not be saved before closing");
}

std::string SqliteStore::saveBeforeClosing() {
  batchDepth_ = 0;
  if (flush()) return {};
  closingTold_ = true;
  std::string keys;
  for (const auto& [which, value] : pending_) {
    (void)value;
    keys += (keys.empty() ? "" : ", ") + which.second;
  }
  return "progress store " + file_.string() + ": could not save " + keys + " before closing (" +
         lastFailure_ + "); the game's last changes are lost";
}

void SqliteStore::setInt(const std::string& key, std::int32_t value) {
  ints_[key] = value;
  change(key, value);
}

void SqliteStore::setFloat(const std::string& key, float value) {
  if (std::isnan(value)) {
    Log::get().warning("progress store " + file_.string() +
                       ": refused to keep NaN as a float value");
    return;
  }
  floats_[key] = value;
  change(key, value);
}

void SqliteStore::endBatch() {
  if (batchDepth_ > 0 && --batchDepth_ == 0) flush();
}

void SqliteStore::change(const std::string& key, Value value) {
  pending_[{std::holds_alternative<float>(value), key}] = value;
  if (batchDepth_ == 0) flush();
}

bool SqliteStore::flush() {
  if (pending_.empty()) return true;
  sqlite3* db = db_.get();
  bool ok = exec(db, "BEGIN IMMEDIATE") == SQLITE_OK;
  std::string failure = ok ? std::string() : sqlite3_errmsg(db);
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    ok = write(it->first.second, it->second);
    if (!ok) failure = sqlite3_errmsg(db);
  }
  if (ok && exec(db, "COMMIT") != SQLITE_OK) {
    ok = false;
    failure = sqlite3_errmsg(db);
  }
  if (!ok) {
    // "disk I/O error" says nothing of why; the system's own words do.
    if (const int sys = sqlite3_system_errno(db))
      failure += " (" + std::string(std::strerror(sys)) + ")";
    if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
    lastFailure_ = failure;
    if (!saveFailing_)
      Log::get().error("progress store " + file_.string() + ": could not save (" + failure +
                       "); the changes are kept and tried again, and further failures are "
                       "not reported until a save succeeds");
    saveFailing_ = true;
    return false;
  }
  if (saveFailing_) Log::get().info("progress store " + file_.string() + ": saving again");
  saveFailing_ = false;
  pending_.clear();
  if (committed_) committed_();
  return true;
}

bool SqliteStore::write(const std::string& key, const Value& value) {
  sqlite3_stmt* statement = upsert_.get();
  const bool isInt = std::holds_alternative<std::int32_t>(value);
  int rc = sqlite3_bind_int(statement, 1, isInt ? kIntKind : kFloatKind);
  if (rc == SQLITE_OK)
    rc = sqlite3_bind_text64(statement, 2, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc == SQLITE_OK) {
    rc = isInt ? sqlite3_bind_int(statement, 3, std::get<std::int32_t>(value))
               : sqlite3_bind_double(statement, 3, std::get<float>(value));
  }
  if (rc == SQLITE_OK) {
    // The checksum of the value as the file will hold it: a float as a double.
    std::int64_t whole = isInt ? std::get<std::int32_t>(value) : 0;
    double real = isInt ? 0.0 : double(std::get<float>(value));
    rc = sqlite3_bind_int64(statement, 4,
                            valueChecksum(isInt ? kIntKind : kFloatKind, key, whole, real));
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  // Reset at once so the statement holds no lock and no pointer to the key.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

}  // namespace engine
