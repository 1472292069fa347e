#include "engine/store/sqlite_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/store/move_aside.h"
#include "engine/store/value_checksum.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// What a row of the prefs table holds; ints and floats never share a row.
constexpr int kIntKind = SqliteStore::kIntKind;
constexpr int kFloatKind = SqliteStore::kFloatKind;

// Long enough to ride out another copy of the game finishing a write, short
// enough that a stuck lock does not look like a hang.
constexpr int kBusyTimeoutMs = 3000;

// Why a file could not be used. A damaged file's content is not a store this
// build can read, so it is moved aside; any other problem is the machine's
// (permissions, disk, locks) and the file is left exactly as it is.
struct Problem {
  bool damaged;
  std::string reason;
  // Refused for what the file itself is (write-protected, from a newer
  // build): its folder is left as it was found.
  bool asFound = false;
};

// Everything the store needs from a file that passed every check.
struct Loaded {
  SqliteStore::Db db;
  SqliteStore::Statement upsert;
  SqliteStore::Ints ints;
  SqliteStore::Floats floats;
};

// Result codes that blame the machine rather than the file's content.
bool isEnvironmentFailure(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_PROTOCOL:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
    case SQLITE_NOLFS:
      return true;
    default:
      return false;
  }
}

Problem sqliteProblem(sqlite3* db, int rc, std::string_view doing) {
  std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  // SQLite's "disk I/O error" says nothing of why; the system's own words do.
  if (const int sys = db ? sqlite3_system_errno(db) : 0; sys != 0 && isEnvironmentFailure(rc)) {
    if (sys == ENOSPC || sys == EDQUOT) return {false, "the disk it is on is full (" + message + ")"};
    message += " (" + std::string(std::strerror(sys)) + ")";
  }
  // For a bad file what it is matters to the player, not what was being done.
  if ((rc & 0xff) == SQLITE_NOTADB) return {true, "it is not an SQLite database"};
  if ((rc & 0xff) == SQLITE_CORRUPT) return {true, "it is damaged: " + message};
  return {!isEnvironmentFailure(rc), std::string(doing) + ": " + message};
}

// The log takes one line per event; SQLite's reports can span several.
std::string oneLine(std::string_view text) {
  std::string line;
  for (char c : text) {
    if (c == '\n')
      line += "; ";
    else
      line += std::iscntrl(static_cast<unsigned char>(c)) ? ' ' : c;
  }
  return line;
}

Problem damage(std::string reason) {
  return {true, std::move(reason)};
}

SqliteStore::Statement prepare(sqlite3* db, const char* sql, int* rc) {
  sqlite3_stmt* statement = nullptr;
  *rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  return SqliteStore::Statement(statement);
}

int exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a query whose first row's first column is an integer, such as a pragma.
std::optional<Problem> queryInt(sqlite3* db, const char* sql, std::string_view doing,
                                std::int64_t* out) {
  int rc;
  auto statement = prepare(db, sql, &rc);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) return sqliteProblem(db, rc, doing);
  *out = sqlite3_column_int64(statement.get(), 0);
  return std::nullopt;
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  int bytes = sqlite3_column_bytes(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text), bytes) : std::string();
}

// Catches damage before any value is trusted. The full check rather than the
// quick one: files whose primary-key index disagrees with the table pass the
// quick check and then fail the first save. The table is small, so it is cheap.
// A few findings are enough to explain the verdict in the log.
std::optional<Problem> integrityCheck(sqlite3* db) {
  int rc;
  auto statement = prepare(db, "PRAGMA integrity_check(3)", &rc);
  if (rc != SQLITE_OK) return sqliteProblem(db, rc, "checking the file");
  std::string findings;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    std::string finding = columnText(statement.get(), 0);
    if (finding == "ok") return std::nullopt;
    // A leading "*** in database main ***" line names the database, nothing more.
    if (finding.starts_with("***")) {
      auto end = finding.find('\n');
      finding.erase(0, end == std::string::npos ? finding.size() : end + 1);
    }
    if (finding.empty()) continue;
    findings += (findings.empty() ? "" : "; ") + finding;
  }
  if (rc != SQLITE_DONE) return sqliteProblem(db, rc, "checking the file");
  return damage("it failed its integrity check: " + findings);
}

// One step per schema version: step N brings a file from version N to N + 1
// inside the open transaction and stamps the new version. Step 0 lays out a new
// file. A later layout appends its step and raises kSchemaVersion.
using MigrationStep = int (*)(sqlite3*);

int createPrefsTable(sqlite3* db) {
  return exec(db,
              "CREATE TABLE prefs(kind INTEGER NOT NULL, key TEXT NOT NULL, value NOT NULL,"
              " PRIMARY KEY(kind, key));"
              "PRAGMA user_version = 1;");
}

// Version 2 keeps a checksum with each value.
int addChecksums(sqlite3* db) {
  int rc = exec(db, "ALTER TABLE prefs ADD COLUMN checksum INTEGER");
  if (rc != SQLITE_OK) return rc;
  auto rows = prepare(db, "SELECT kind, key, value FROM prefs", &rc);
  if (rc != SQLITE_OK) return rc;
  auto update = prepare(db, "UPDATE prefs SET checksum = ?3 WHERE kind = ?1 AND key = ?2", &rc);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    std::int64_t kind = sqlite3_column_int64(rows.get(), 0);
    std::string key = columnText(rows.get(), 1);
    std::int64_t sum = valueChecksum(kind, key, sqlite3_column_int64(rows.get(), 2),
                                     sqlite3_column_double(rows.get(), 2));
    sqlite3_bind_int64(update.get(), 1, kind);
    sqlite3_bind_text64(update.get(), 2, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int64(update.get(), 3, sum);
    int step = sqlite3_step(update.get());
    sqlite3_reset(update.get());
    if (step != SQLITE_DONE) return step;
  }
  if (rc != SQLITE_DONE) return rc;
  return exec(db, "PRAGMA user_version = 2");
}

constexpr MigrationStep kMigrations[] = {createPrefsTable, addChecksums};
static_assert(std::size(kMigrations) == SqliteStore::kSchemaVersion,
              "every schema version needs the step that leads to it");

std::optional<Problem> migrate(sqlite3* db, std::int64_t from) {
  if (from == 0) {
    // Version 0 is also what any SQLite file without a user_version says, so
    // only an empty one may be taken for a new store.
    std::int64_t objects = 0;
    if (auto problem =
            queryInt(db, "SELECT count(*) FROM sqlite_master", "reading the schema", &objects))
      return problem;
    if (objects != 0) return damage("it is an SQLite file with other tables, not a progress store");
  }
  for (std::int64_t version = from; version < SqliteStore::kSchemaVersion; ++version) {
    int rc = kMigrations[version](db);
    if (rc != SQLITE_OK)
      return sqliteProblem(db, rc, "upgrading from schema version " + std::to_string(version));
    std::int64_t reached = 0;
    if (auto problem = queryInt(db, "PRAGMA user_version", "reading the schema version", &reached))
      return problem;
    if (reached != version + 1)
      return Problem{false, "upgrading from schema version " + std::to_string(version) +
                                " left the file at version " + std::to_string(reached)};
  }
  return std::nullopt;
}

// Reads every value; any row this build would have to guess about makes the
// whole file unreadable rather than silently changing a player's progress.
std::optional<Problem> readValues(sqlite3* db, Loaded& out) {
  int rc;
  auto statement = prepare(db, "SELECT kind, key, value, checksum FROM prefs", &rc);
  if (rc != SQLITE_OK) return sqliteProblem(db, rc, "reading values");
  sqlite3_stmt* row = statement.get();
  while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
    if (sqlite3_column_type(row, 0) != SQLITE_INTEGER)
      return damage("a value's kind is not an integer");
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return damage("a key is not text");
    std::int64_t kind = sqlite3_column_int64(row, 0);
    int type = sqlite3_column_type(row, 2);
    std::string key = columnText(row, 1);
    bool fresh = false;
    if (kind == kIntKind) {
      if (type != SQLITE_INTEGER) return damage("an int value is not stored as an integer");
      std::int64_t value = sqlite3_column_int64(row, 2);
      if (value < std::numeric_limits<std::int32_t>::min() ||
          value > std::numeric_limits<std::int32_t>::max())
        return damage("an int value is outside the 32-bit range");
      fresh = out.ints.emplace(std::move(key), static_cast<std::int32_t>(value)).second;
    } else if (kind == kFloatKind) {
      if (type != SQLITE_FLOAT) return damage("a float value is not stored as a real number");
      double value = sqlite3_column_double(row, 2);
      if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        return damage("a float value is outside the float range");
      fresh = out.floats.emplace(std::move(key), static_cast<float>(value)).second;
    } else {
      return damage("a value has unknown kind " + std::to_string(kind));
    }
    if (!fresh) return damage("a key is stored twice");
    if (sqlite3_column_type(row, 3) != SQLITE_INTEGER ||
        sqlite3_column_int64(row, 3) != valueChecksum(kind, columnText(row, 1),
                                                      sqlite3_column_int64(row, 2),
                                                      sqlite3_column_double(row, 2)))
      return damage("the value of '" + columnText(row, 1) + "' does not match its checksum");
  }
  if (rc != SQLITE_DONE) return sqliteProblem(db, rc, "reading values");
  return std::nullopt;
}

// A file a newer build of the game wrote is not damaged: it is the player's
// progress, kept for that build. It is left where it is, and the game does
// not start on it.
Problem newer(const std::string& what) {
  return Problem{false,
                 "it was written by a newer version of Switchback (" + what +
                     "); run that version, or move the file away to start again",
                 true};
}

// Everything that must hold before the file is trusted, run inside one write
// transaction so no other copy of the game can change it halfway through.
std::optional<Problem> checkAndUpgrade(sqlite3* db, const fs::path& file, Loaded& out) {
  std::int64_t version = 0;
  if (auto problem = queryInt(db, "PRAGMA user_version", "reading the schema version", &version))
    return problem;
  // SQLite quietly opens a file read-only, rather than failing, both when the
  // file is write-protected and when its header asks for a newer way of
  // writing; only the second is the file's fault.
  if (sqlite3_db_readonly(db, "main") == 1) {
    if (::access(file.c_str(), W_OK) != 0)
      return Problem{false, "cannot write to it: " + std::string(std::strerror(errno)), true};
    return newer("its header asks for a newer SQLite file format than this build can write");
  }
  if (version > SqliteStore::kSchemaVersion)
    return newer("schema version " + std::to_string(version) + ", this build reads up to " +
                 std::to_string(SqliteStore::kSchemaVersion));
  if (version < 0) return damage("unknown schema version " + std::to_string(version));
  if (auto problem = integrityCheck(db)) return problem;
  if (auto problem = migrate(db, version)) return problem;
  return readValues(db, out);
}

// A header whose read version is past the two SQLite has (rollback journal,
// write-ahead log) is a file a newer SQLite wrote, not damage; SQLite itself
// only says it is not a database.
std::optional<Problem> newerFormat(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char header[20] = {};
  if (!in.read(header, sizeof header)) return std::nullopt;
  if (std::memcmp(header, "SQLite format 3", 16) != 0) return std::nullopt;
  if (static_cast<unsigned char>(header[19]) <= 2) return std::nullopt;
  return newer("its header asks for a newer SQLite file format than this build can read");
}

// The files SQLite keeps beside a store while it is open.
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

std::variant<Loaded, Problem> load(const fs::path& file) {
  if (auto problem = newerFormat(file)) return *problem;
  Loaded loaded;
  sqlite3* handle = nullptr;
  int rc =
      sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  loaded.db.reset(handle);
  sqlite3* db = loaded.db.get();
  if (rc != SQLITE_OK) return Problem{false, "cannot open it: " + std::string(sqlite3_errstr(rc))};
  // Until the file has passed every check nothing may be written to it, not
  // even the checkpoint SQLite makes when the last connection closes.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if ((rc = exec(db, "PRAGMA synchronous = FULL")) != SQLITE_OK)
    return sqliteProblem(db, rc, "setting up the connection");

  if ((rc = exec(db, "BEGIN IMMEDIATE")) != SQLITE_OK)
    return sqliteProblem(db, rc, "starting to read");
  if (auto problem = checkAndUpgrade(db, file, loaded)) {
    exec(db, "ROLLBACK");
    return *problem;
  }
  if ((rc = exec(db, "COMMIT")) != SQLITE_OK) {
    Problem problem = sqliteProblem(db, rc, "finishing the read");
    exec(db, "ROLLBACK");
    return problem;
  }

  // The write-ahead log is switched on only now: turning it on rewrites the
  // header, which an unreadable file must never see.
  int modeRc;
  auto mode = prepare(db, "PRAGMA journal_mode = WAL", &modeRc);
  if (modeRc == SQLITE_OK) modeRc = sqlite3_step(mode.get());
  if (modeRc != SQLITE_ROW || columnText(mode.get(), 0) != "wal")
    Log::get().warning("progress store " + file.string() +
                       ": write-ahead log unavailable, saving with a rollback journal");
  mode.reset();
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  loaded.upsert = prepare(db,
                          "INSERT INTO prefs(kind, key, value, checksum) VALUES(?1, ?2, ?3, ?4)"
                          " ON CONFLICT(kind, key) DO UPDATE SET value = excluded.value,"
                          " checksum = excluded.checksum",
                          &rc);
  if (rc != SQLITE_OK) return sqliteProblem(db, rc, "preparing to save");
  return loaded;
}

}  // namespace

void SqliteStore::DbCloser::operator()(sqlite3* db) const {
  if (sqlite3_close(db) != SQLITE_OK)
    Log::get().warning(std::string("progress store: closing failed: ") + sqlite3_errmsg(db));
}

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file, std::string* error) {
  auto fail = [error](std::string reason) -> std::unique_ptr<SqliteStore> {
    if (error) *error = std::move(reason);
    return nullptr;
  };
  if (file.empty()) return fail("progress store: no file to keep it in");
  std::error_code ec;
  const fs::path path = fs::absolute(file, ec);
  if (ec) return fail("progress store " + file.string() + ": " + ec.message());
  const std::string name = "progress store " + path.string();
  fs::create_directories(path.parent_path(), ec);
  if (ec) return fail(name + ": cannot create its directory: " + ec.message());
  auto status = fs::status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) return fail(name + " is not a file");

  // One copy of the game at a time on a file: two would each save over what
  // the other saved, and one of them would lose a level's coins.
  std::string lockError;
  std::optional<FileLock> lock = FileLock::take(path, lockError);
  if (!lock) return fail(name + ": " + lockError);
  auto make = [&path, &lock](Loaded& loaded) {
    return std::make_unique<SqliteStore>(Passkey{}, std::move(*lock), path, std::move(loaded.db),
                                         std::move(loaded.upsert), std::move(loaded.ints),
                                         std::move(loaded.floats));
  };
  // SQLite needs to make its journal files beside the store.
  const fs::path folder = path.parent_path();
  if (::access(folder.c_str(), W_OK) != 0)
    return fail(name + ": cannot write in its folder " + folder.string() + " (" +
                std::strerror(errno) + "), where the game keeps its journal files beside it");
  bool hadCompanion[std::size(kCompanions)];
  for (std::size_t i = 0; i < std::size(kCompanions); ++i)
    hadCompanion[i] = fs::exists(path.string() + kCompanions[i], ec);
  auto first = load(path);
  if (auto* loaded = std::get_if<Loaded>(&first)) return make(*loaded);
  const Problem& problem = std::get<Problem>(first);
  const std::string reason = oneLine(problem.reason);
  if (!problem.damaged) {
    // Without the journal files the attempt to open it made. Only for these:
    // when another program is using the file, they may be its own.
    if (problem.asFound)
      for (std::size_t i = 0; i < std::size(kCompanions); ++i)
        if (!hadCompanion[i]) fs::remove(path.string() + kCompanions[i], ec);
    return fail(name + ": " + reason);
  }

  std::string moveError;
  auto aside = moveAside(path, &moveError);
  if (!aside) {
    std::string line = name + " is unreadable (" + reason + ") and could not be moved aside (" +
                       moveError + "); it was left untouched";
    return fail(line);  // told once, by whoever asked for the store
  }
  Log::get().error(name + " is unreadable (" + reason + "); moved it to " + aside->string() +
                   " and started a new empty store");
  auto second = load(path);
  if (auto* loaded = std::get_if<Loaded>(&second)) return make(*loaded);
  return fail(name + ": cannot start a new store: " + oneLine(std::get<Problem>(second).reason));
}

SqliteStore::SqliteStore(Passkey, FileLock lock, fs::path file, Db db, Statement upsert, Ints ints,
                         Floats floats)
    : lock_(std::move(lock)),
      file_(std::move(file)),
      db_(std::move(db)),
      upsert_(std::move(upsert)),
      ints_(std::move(ints)),
      floats_(std::move(floats)) {}

std::int32_t SqliteStore::getInt(const std::string& key) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? 0 : it->second;
}

float SqliteStore::getFloat(const std::string& key) const {
  auto it = floats_.find(key);
  return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace engine
