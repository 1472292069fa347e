/*
 * Tests the key-value stores that keep the player's progress, and the rule that picks where the
 * file lives. Behaviour common to the memory and the SQLite store runs through one parameterised
 * fixture; the rest drives SqliteStore against files that are damaged, old, newer, locked or
 * write-protected, and looks at the result through separate SQLite connections or as raw bytes.
 * Each fixture that needs a file owns a temporary directory, while the log is shared by the whole
 * process and is cleared before it is inspected. A store has to be closed before its file can be
 * opened as a store again.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store_location.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed with everything in it afterwards.
class TempDir {
 public:
  // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer. On
  // failure path_ stays empty, which the fixtures check in SetUp.
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "switchback-store-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    // The error_code overloads keep the destructor from throwing. Each directory gets its
    // permissions back before the iterator steps into it.
    std::error_code ec;
    // Tests make directories read-only; removal needs them writable again.
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_directory(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // The iterator visits what lies below path_, not path_ itself, so the top directory is handled
    // separately.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Gives an empty string for a file that cannot be opened; openInReadOnlyPlace relies on that to
// compare a path where nothing exists before and after.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file when
// the function returns.
void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A plain connection to a file, as a foreign tool would make it.
SqliteStore::Db connect(const fs::path& file) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open(file.c_str(), &db);
  // Owned before rc is looked at, because sqlite3_open usually hands back a connection even when
  // it fails, and that one needs closing too. A file that does not exist yet is created, which is
  // how runSql can build a database from nothing.
  SqliteStore::Db owned(db);
  EXPECT_EQ(rc, SQLITE_OK) << file;
  if (rc != SQLITE_OK) owned.reset();
  return owned;
}

// Runs one or more statements separated by semicolons. A failed ASSERT leaves this function alone,
// not the test that called it.
void runSql(const fs::path& file, const char* sql) {
  auto db = connect(file);
  ASSERT_TRUE(db);
  char* message = nullptr;
  int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, &message);
  // Copied first, since SQLite allocated the message and it has to go back through sqlite3_free.
  std::string text = message ? message : "";
  sqlite3_free(message);
  ASSERT_EQ(rc, SQLITE_OK) << text;
}

// First column of the first row as text, so the integer 12 reads "12". A failed open, bad SQL, no
// row and a NULL all give the same empty string.
std::string queryText(const fs::path& file, const char* sql) {
  auto db = connect(file);
  sqlite3_stmt* raw = nullptr;
  if (!db || sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr) != SQLITE_OK) return "";
  // Declared after db and so destroyed before it: the statement has to be gone before its
  // connection closes.
  SqliteStore::Statement statement(raw);
  if (sqlite3_step(raw) != SQLITE_ROW || !sqlite3_column_text(raw, 0)) return "";
  return reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
}

std::unique_ptr<SqliteStore> openStore(const fs::path& file) {
  std::string error;
  auto store = SqliteStore::open(file, &error);
  // EXPECT, because ASSERT cannot be used in a function that returns a value. Callers assert on
  // the pointer themselves before using it.
  EXPECT_NE(store, nullptr) << error;
  return store;
}

// Files named `<name>.unreadable-...` beside `file`, without their companions.
std::vector<fs::path> asideFiles(const fs::path& file) {
  std::vector<fs::path> found;
  const std::string prefix = file.filename().string() + ".unreadable-";
  std::error_code ec;  // a directory that was never made holds nothing
  for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
    std::string name = entry.path().filename().string();
    auto endsWith = [&name](std::string_view end) { return name.ends_with(end); };
    // SQLite's companions carry the same prefix once they are moved, so without this filter a
    // database moved with its log would count twice.
    if (name.starts_with(prefix) && !endsWith("-wal") && !endsWith("-shm") && !endsWith("-journal"))
      found.push_back(entry.path());
  }
  return found;
}

// A real store with enough values to span several pages.
// The first of SQLite's journal files found beside a closed store, if any.
std::string strayCompanion(const fs::path& file) {
  // Ask only once the store is closed: an open one in WAL mode has a -wal and a -shm file of its
  // own. The answer is the bare file name, without its directory.
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    if (fs::exists(file.string() + suffix)) return file.filename().string() + suffix;
  return {};
}

// Writes 600 values, and later cases build on them: route 5 has a stop count of 5 * 7 = 35 and
// route 9 a time of 9 * 1.5 = 13.5. The store closes on return, so the database is complete
// without a log beside it.
void writeRealStore(const fs::path& file) {
  auto store = openStore(file);
  ASSERT_TRUE(store);
  for (int i = 0; i < 300; ++i) {
    store->setInt("route " + std::to_string(i) + " best stop count", i * 7);
    store->setFloat("route " + std::to_string(i) + " best time", i * 1.5f);
  }
}

// Equality on floats cannot tell -0.0 from 0.0; their bit patterns differ in the sign bit.
std::uint32_t bits(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

// ---------------------------------------------------------------------------
// Behaviour both stores share; the disk store is reopened wherever the memory
// store simply carries on, so every check also covers a close and reopen.

struct StoreKind {
  const char* name;
  // Takes over the previous store, null on the first call, and returns the one to carry on with.
  std::function<std::unique_ptr<Store>(const fs::path& file, std::unique_ptr<Store> previous)>
      reopen;
};

// Test names come from the case tables, and failure messages print a case's
// name rather than its bytes.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
  // googletest accepts letters, digits and, with care, underscores here, and the names in one
  // table have to differ.
  return info.param.name;
}
// googletest finds PrintTo through the type's namespace, so it has to stay in the same one as
// StoreKind.
void PrintTo(const StoreKind& c, std::ostream* out) {
  *out << c.name;
}

const StoreKind kStoreKinds[] = {
    {"Memory",
     [](const fs::path&, std::unique_ptr<Store> previous) -> std::unique_ptr<Store> {
       // A memory store would lose its values if it were replaced, so the same object is handed
       // back; one is made on the first call alone.
       return previous ? std::move(previous) : std::make_unique<MemoryStore>();
     }},
    {"Sqlite",
     [](const fs::path& file, std::unique_ptr<Store> previous) -> std::unique_ptr<Store> {
       // The old store has to go first: while it is open the file is taken, and a second open is
       // turned away, as ASecondCopyOfTheGameIsTurnedAway shows.
       previous.reset();
       return openStore(file);
     }},
};

// Runs every TEST_P below once for each entry of kStoreKinds. Tests call reopen() between writing
// and reading, so the disk store has to bring its values back from the file.
class StoreBehaviour : public testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    reopen();
    ASSERT_TRUE(store_);
  }
  void reopen() { store_ = GetParam().reopen(dir_.path() / "progress.db", std::move(store_)); }

  // Declared before store_ so that it is destroyed after it: the store closes its file before the
  // directory is removed.
  TempDir dir_;
  std::unique_ptr<Store> store_;
};

TEST_P(StoreBehaviour, AbsentKeysReadZero) {
  store_->setInt("coins", 5);
  store_->setFloat("volume", 0.5f);
  reopen();
  for (const std::string key : {"missing", "", "coins", "volume"}) {
    SCOPED_TRACE(key);
    // coins was set as an int and volume as a float, so each is skipped for its own kind and still
    // has to be absent as the other.
    if (key != "coins") {
      EXPECT_EQ(store_->getInt(key), 0);
      EXPECT_FALSE(store_->hasInt(key));
    }
    if (key != "volume") {
      // Compared as bits so that a negative zero would not pass for the default.
      EXPECT_EQ(bits(store_->getFloat(key)), bits(0.0f));
      EXPECT_FALSE(store_->hasFloat(key));
    }
  }
}

TEST_P(StoreBehaviour, IntsAndFloatsUnderOneKeyAreIndependent) {
  store_->setInt("speed", 7);
  store_->setFloat("speed", 2.5f);
  // The int is overwritten after the float was written, which would show a store that keeps one
  // value per key instead of one per kind and key.
  store_->setInt("speed", -3);
  reopen();
  EXPECT_EQ(store_->getInt("speed"), -3);
  EXPECT_EQ(store_->getFloat("speed"), 2.5f);
  store_->setFloat("speed", 9.0f);
  reopen();
  EXPECT_EQ(store_->getInt("speed"), -3);
  EXPECT_EQ(store_->getFloat("speed"), 9.0f);
}

TEST_P(StoreBehaviour, OverwriteKeepsTheLastValue) {
  store_->setInt("level", 1);
  store_->setFloat("level", 1.0f);
  reopen();
  // Overwrites a value that came from the file, then one set a moment ago in the same session;
  // both have to end at the last write.
  store_->setInt("level", 2);
  store_->setInt("level", 3);
  store_->setFloat("level", 3.5f);
  reopen();
  EXPECT_EQ(store_->getInt("level"), 3);
  EXPECT_EQ(store_->getFloat("level"), 3.5f);
}

// Keys that would break SQL pasted together from strings, or be taken for bound parameters. The
// one with a zero byte is given its length, 3 + 1 + 6 = 10, because a plain C string would end
// after "nul". The last one is 2000 characters long.
const std::string kAwkwardKeys[] = {
    "",
    "plain",
    "it's \"quoted\"'); DROP TABLE prefs; --",
    "?1 %s :key @key $key",
    "ключ 鍵 🚌 ü",
    std::string("nul\0inside", 10),
    " padded ",
    std::string(2000, 'k'),
};

TEST_P(StoreBehaviour, KeepsEveryIntExactly) {
  const std::int32_t values[] = {0,
                                 1,
                                 -1,
                                 std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::min() + 1,
                                 1 << 30};
  // The value is made part of the key, so 8 keys and 7 values give 56 separate entries that all
  // exist at once; none overwrites another before the reopen.
  for (const auto& key : kAwkwardKeys)
    for (std::int32_t value : values) store_->setInt(key + std::to_string(value), value);
  reopen();
  for (const auto& key : kAwkwardKeys)
    for (std::int32_t value : values) {
      SCOPED_TRACE(key + std::to_string(value));
      EXPECT_TRUE(store_->hasInt(key + std::to_string(value)));
      EXPECT_EQ(store_->getInt(key + std::to_string(value)), value);
    }
}

TEST_P(StoreBehaviour, KeepsEveryFloatBitExactly) {
  const float values[] = {0.0f,
                          -0.0f,
                          0.1f,
                          1.0f / 3.0f,
                          std::nextafter(1.0f, 2.0f),
                          16777215.0f,
                          FLT_MIN,
                          std::numeric_limits<float>::denorm_min(),
                          -std::numeric_limits<float>::denorm_min(),
                          FLT_MAX,
                          -FLT_MAX,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  // The bits name the entry because std::to_string on a float prints six decimals, which would
  // give the smallest values the same name as zero. 0.0 becomes 0 and -0.0 becomes 2147483648.
  for (const auto& key : kAwkwardKeys)
    for (float value : values) store_->setFloat(key + std::to_string(bits(value)), value);
  reopen();
  for (const auto& key : kAwkwardKeys)
    for (float value : values) {
      std::string name = key + std::to_string(bits(value));
      SCOPED_TRACE(name);
      EXPECT_TRUE(store_->hasFloat(name));
      EXPECT_EQ(bits(store_->getFloat(name)), bits(value));
    }
}

// Covers both an existing key, which keeps 0.75, and a new one, which must not come into being.
// SQLite would turn a bound NaN into NULL, so the value could not come back as it was.
TEST_P(StoreBehaviour, RefusesNaNAndKeepsThePreviousValue) {
  Log::get().clear();
  store_->setFloat("volume", 0.75f);
  store_->setFloat("volume", std::numeric_limits<float>::quiet_NaN());
  store_->setFloat("fresh", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(Log::get().contains("NaN"));
  reopen();
  EXPECT_EQ(store_->getFloat("volume"), 0.75f);
  EXPECT_FALSE(store_->hasFloat("fresh"));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreBehaviour, testing::ValuesIn(kStoreKinds),
                         caseName<StoreKind>);

// ---------------------------------------------------------------------------
// The disk store on its own.

class SqliteStoreTest : public testing::Test {
 protected:
  // The log outlives each test, so it is emptied here; otherwise lines from an earlier test could
  // satisfy or upset a check.
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    Log::get().clear();
  }
  // Just the path. Nothing exists there until a test or a store makes it.
  fs::path file() const { return dir_.path() / "progress.db"; }

  TempDir dir_;
};

TEST_F(SqliteStoreTest, CreatesMissingDirectories) {
  fs::path nested = dir_.path() / "a" / "b" / "progress.db";
  auto store = openStore(nested);
  ASSERT_TRUE(store);
  store->setInt("coins", 3);
  EXPECT_TRUE(fs::is_regular_file(nested));
}

TEST_F(SqliteStoreTest, EachWriteIsCommittedAtOnce) {
  auto store = openStore(file());
  ASSERT_TRUE(store);
  store->setInt("coins", 12);
  store->setFloat("volume", 0.25f);
  // Another connection sees the values while the store is still open.
  EXPECT_EQ(queryText(file(), "SELECT value FROM prefs WHERE kind = 0 AND key = 'coins'"), "12");
  // 0.25 has an exact binary form, so its text carries no rounding digits. In the table kind 0
  // marks ints and kind 1 floats.
  EXPECT_EQ(queryText(file(), "SELECT value FROM prefs WHERE kind = 1 AND key = 'volume'"), "0.25");
  // In WAL mode readers can work beside the open store, which the queries in these tests depend
  // on.
  EXPECT_EQ(queryText(file(), "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(queryText(file(), "PRAGMA user_version"), std::to_string(SqliteStore::kSchemaVersion));
}

TEST_F(SqliteStoreTest, ABatchReachesTheFileWholeAtItsEnd) {
  auto store = openStore(file());
  ASSERT_TRUE(store);
  store->setInt("Coin", 5000);
  {
    // Opens the batch that lasts to the end of this block. When inner ends, the file still has
    // Coin at 5000 and no Bus2; when purchase ends, both changes appear together.
    StoreBatch purchase(*store);
    store->setInt("Coin", 0);
    {
      StoreBatch inner(*store);  // batches nest: only the outermost commits
      store->setInt("Bus2", 1);
    }
    EXPECT_EQ(store->getInt("Coin"), 0) << "the game sees its own changes at once";
    EXPECT_EQ(queryText(file(), "SELECT value FROM prefs WHERE key = 'Coin'"), "5000");
    EXPECT_EQ(queryText(file(), "SELECT count(*) FROM prefs WHERE key = 'Bus2'"), "0");
  }
  EXPECT_EQ(queryText(file(), "SELECT value FROM prefs WHERE key = 'Coin'"), "0");
  EXPECT_EQ(queryText(file(), "SELECT value FROM prefs WHERE key = 'Bus2'"), "1");
}

TEST_F(SqliteStoreTest, AChangeTheFileRefusesIsKeptAndSavedLater) {
  auto store = openStore(file());
  ASSERT_TRUE(store);
  store->setInt("Coin", 40);
  // Another program holds the file as a full disk would refuse it: the save
  // fails (after the store's wait for the lock).
  auto other = connect(file());
  ASSERT_TRUE(other);
  ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  // The lock makes this write fail, yet the store answers 1040 from then on while the file still
  // holds 40. saving() reports that the last save did not get through.
  store->setInt("Coin", 1040);
  EXPECT_FALSE(store->saving());
  EXPECT_EQ(store->getInt("Coin"), 1040);
  EXPECT_TRUE(Log::get().contains("could not save"));
  // Gives the lock back without having changed anything, so the next save can succeed.
  sqlite3_exec(other.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  other.reset();
  EXPECT_EQ(queryText(file(), "SELECT value FROM prefs WHERE key = 'Coin'"), "40");

  // The next change takes the earlier one with it.
  store->setInt("levels", 4);
  // One successful save brings saving() back to true and carries Coin along, though only levels
  // was set after the failure.
  EXPECT_TRUE(store->saving());
  EXPECT_EQ(queryText(file(), "SELECT value FROM prefs WHERE key = 'Coin'"), "1040");
  EXPECT_EQ(queryText(file(), "SELECT value FROM prefs WHERE key = 'levels'"), "4");
}

TEST_F(SqliteStoreTest, ClosingSavesWhatWasStillPending) {
  {
    auto store = openStore(file());
    ASSERT_TRUE(store);
    auto other = connect(file());
    ASSERT_TRUE(other);
    ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->setInt("Coin", 1000);
    // Establishes that the value is not in the file yet. No setter is called after this, so only
    // closing the store at the end of the block can write it.
    ASSERT_FALSE(store->saving());
    sqlite3_exec(other.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  EXPECT_EQ(queryText(file(), "SELECT value FROM prefs WHERE key = 'Coin'"), "1000");
}

TEST_F(SqliteStoreTest, AFileFromTheLastBuildIsUpgradedWithEveryValueKept) {
  // Version 1 has three columns and no checksum, so the upgrade has to work out checksums for rows
  // that came without them.
  runSql(file(),
         "CREATE TABLE prefs(kind INTEGER NOT NULL, key TEXT NOT NULL, value NOT NULL,"
         " PRIMARY KEY(kind, key)); PRAGMA user_version = 1;"
         "INSERT INTO prefs VALUES(0, 'Coin', 1040), (0, 'levels', 4), (1, 'volume', 0.25);");
  for (int run = 0; run < 2; ++run) {  // upgraded by the first run, read as it is by the second
    auto store = openStore(file());
    ASSERT_TRUE(store) << "run " << run;
    EXPECT_EQ(store->getInt("Coin"), 1040);
    EXPECT_EQ(store->getInt("levels"), 4);
    EXPECT_EQ(store->getFloat("volume"), 0.25f);
  }
  // An old file must not be mistaken for a damaged one and moved away.
  EXPECT_TRUE(asideFiles(file()).empty());
  EXPECT_EQ(queryText(file(), "PRAGMA user_version"), std::to_string(SqliteStore::kSchemaVersion));
}

TEST_F(SqliteStoreTest, ASecondCopyOfTheGameIsTurnedAway) {
  auto first = openStore(file());
  ASSERT_TRUE(first);
  std::string error;
  // The first store belongs to this same process, so the file has to be guarded between two stores
  // in one process as well.
  EXPECT_EQ(SqliteStore::open(file(), &error), nullptr);
  EXPECT_NE(error.find(file().string()), std::string::npos) << error;
  EXPECT_NE(error.find("already running"), std::string::npos) << error;
  first->setInt("Coin", 1000);  // the first copy saves on as before
  // Frees the file; the next open would fail without it.
  first.reset();
  auto second = openStore(file());
  ASSERT_TRUE(second) << "free again once the first copy is gone";
  EXPECT_EQ(second->getInt("Coin"), 1000);
}

TEST_F(SqliteStoreTest, ClosingLeavesNoCompanionFiles) {
  {
    auto store = openStore(file());
    ASSERT_TRUE(store);
    store->setInt("coins", 1);
  }
  // Checked before queryText, whose own connection to a WAL database can create and delete the
  // same files.
  EXPECT_FALSE(fs::exists(file().string() + "-wal"));
  EXPECT_FALSE(fs::exists(file().string() + "-shm"));
  EXPECT_EQ(queryText(file(), "SELECT value FROM prefs WHERE key = 'coins'"), "1");
}

struct UnreadableCase {
  const char* name;
  // Creates the damaged file at a path where nothing exists yet.
  std::function<void(const fs::path&)> make;
};
void PrintTo(const UnreadableCase& c, std::ostream* out) {
  *out << c.name;
}

// The version 1 table, so the row cases also show that an old file is checked before it is
// upgraded. The value column declares no type, so SQLite stores what it is given: 'lots' stays
// text and 1.5 stays a real number.
constexpr const char* kPrefsTable =
    "CREATE TABLE prefs(kind INTEGER NOT NULL, key TEXT NOT NULL, value NOT NULL,"
    " PRIMARY KEY(kind, key)); PRAGMA user_version = 1;";

// rows is captured by copy because the returned function runs in the test, long after this call
// has ended. The integer limits are probed one step outside: 2147483648 is int32's maximum plus 1,
// -2147483649 its minimum minus 1.
std::function<void(const fs::path&)> prefsWith(std::string rows) {
  return [rows](const fs::path& file) { runSql(file, (kPrefsTable + rows).c_str()); };
}

const UnreadableCase kUnreadableCases[] = {
    {"RandomBytes",
     [](const fs::path& file) {
       // A fixed seed makes the same bytes on every run, so a failure can be repeated.
       std::mt19937 random(7);
       std::string bytes(8192, '\0');
       for (char& byte : bytes) byte = static_cast<char>(random());
       writeBytes(file, bytes);
     }},
    {"ShortText", [](const fs::path& file) { writeBytes(file, "coins=12\n"); }},
    {"TruncatedStore",
     [](const fs::path& file) {
       writeRealStore(file);
       std::string bytes = readBytes(file);
       // Half of a whole number of pages plus 100 bytes ends inside a page, not on a page border.
       writeBytes(file, bytes.substr(0, bytes.size() / 2 + 100));
     }},
    {"DamagedPage",
     [](const fs::path& file) {
       writeRealStore(file);
       std::string bytes = readBytes(file);
       // Page 2 holds the table's root; its header is now nonsense.
       for (int i = 0; i < 12; ++i) bytes[4096 + i] = '\x5a';
       writeBytes(file, bytes);
     }},
    {"ForeignSchema",
     [](const fs::path& file) {
       // A sound database, but someone else's: it has no prefs table and its user_version is still
       // the default 0.
       runSql(file,
              "CREATE TABLE scores(name TEXT, points INTEGER);"
              "INSERT INTO scores VALUES('ada', 12);");
     }},
    {"VersionWithoutTable", [](const fs::path& file) { runSql(file, "PRAGMA user_version = 1;"); }},
    {"WrongColumns",
     [](const fs::path& file) {
       runSql(file, "CREATE TABLE prefs(name TEXT, data BLOB); PRAGMA user_version = 1;");
     }},
    {"IntStoredAsText", prefsWith("INSERT INTO prefs VALUES(0, 'coins', 'lots');")},
    // A byte of a value flipped on the disk: still a number, but not the one saved.
    {"IntChangedBehindItsBack",
     [](const fs::path& file) {
       writeRealStore(file);
       // The value was 35 and -123 is just as valid an int32, so type and range checks pass and
       // only the checksum gives the change away.
       runSql(file, "UPDATE prefs SET value = -123 WHERE key = 'route 5 best stop count';");
     }},
    {"FloatChangedBehindItsBack",
     [](const fs::path& file) {
       writeRealStore(file);
       runSql(file, "UPDATE prefs SET value = 7.25 WHERE key = 'route 9 best time';");
     }},
    {"ChecksumMissing",
     [](const fs::path& file) {
       writeRealStore(file);
       // The value, 1.5, is untouched here; a row whose checksum is gone has to be refused all the
       // same.
       runSql(file, "UPDATE prefs SET checksum = NULL WHERE key = 'route 1 best time';");
     }},
    {"IntStoredAsReal", prefsWith("INSERT INTO prefs VALUES(0, 'coins', 1.5);")},
    {"IntAboveInt32", prefsWith("INSERT INTO prefs VALUES(0, 'coins', 2147483648);")},
    {"IntBelowInt32", prefsWith("INSERT INTO prefs VALUES(0, 'coins', -2147483649);")},
    {"FloatStoredAsText", prefsWith("INSERT INTO prefs VALUES(1, 'volume', 'loud');")},
    {"FloatStoredAsInteger", prefsWith("INSERT INTO prefs VALUES(1, 'volume', 1);")},
    {"FloatBeyondFloatRange", prefsWith("INSERT INTO prefs VALUES(1, 'volume', 1e300);")},
    {"KeyStoredAsBlob", prefsWith("INSERT INTO prefs VALUES(0, x'00ff', 1);")},
    {"UnknownKind", prefsWith("INSERT INTO prefs VALUES(2, 'coins', 1);")},
    {"KeyStoredTwice",
     [](const fs::path& file) {
       // The table is written out without a primary key, which would have refused the second row.
       runSql(file,
              "CREATE TABLE prefs(kind INTEGER NOT NULL, key TEXT NOT NULL, value NOT NULL);"
              "PRAGMA user_version = 1; INSERT INTO prefs VALUES(0, 'coins', 1), (0, 'coins', 2);");
     }},
    {"NegativeSchema",
     [](const fs::path& file) {
       writeRealStore(file);
       // A negative version belongs to no newer build, so this file is moved aside, while version
       // 3 in AFileFromANewerGameIsRefusedAndLeftAlone is turned away.
       runSql(file, "PRAGMA user_version = -1;");
     }},
};

// SqliteStoreTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class UnreadableFile : public SqliteStoreTest,
                       public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFile, IsMovedAsideIntactAndReplacedByAnEmptyStore) {
  GetParam().make(file());
  const std::string original = readBytes(file());
  ASSERT_FALSE(original.empty());
  // Some cases build their file with a real store, so whatever that logged is dropped before the
  // lines are counted.
  Log::get().clear();

  std::string error;
  auto store = SqliteStore::open(file(), &error);
  ASSERT_TRUE(store) << error;

  auto aside = asideFiles(file());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(aside[0]), original);
  int linesNamingFile = 0;
  for (const auto& line : Log::get().lines())
    if (line.find(file().string()) != std::string::npos) {
      ++linesNamingFile;
      EXPECT_NE(line.find("unreadable"), std::string::npos) << line;
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
      EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
    }
  EXPECT_EQ(linesNamingFile, 1);

  EXPECT_FALSE(store->hasInt("coins"));
  EXPECT_FALSE(store->hasFloat("volume"));
  store->setInt("coins", 4);
  // Closed before the reopen below: in a plain assignment the new store would be opened while the
  // old one still held the file.
  store.reset();
  store = openStore(file());
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("coins"), 4);
  // Still the one file from the first open: the replacement store was read back and not moved
  // aside itself.
  EXPECT_EQ(asideFiles(file()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableFile, testing::ValuesIn(kUnreadableCases),
                         caseName<UnreadableCase>);

// Progress from a newer build of the game is that build's: this one refuses
// to start on it, says so in one line, and leaves every byte where it is.
TEST_F(SqliteStoreTest, AFileFromANewerGameIsRefusedAndLeftAlone) {
  const UnreadableCase cases[] = {
      {"NewerFileFormat",
       [](const fs::path& file) {
         writeRealStore(file);
         std::string bytes = readBytes(file);
         // In these two header bytes 1 stands for the rollback journal and 2 for WAL, so 3 is the
         // first value SQLite does not know.
         bytes[18] = 3;  // the header's write version: SQLite would open it read-only
         writeBytes(file, bytes);
       }},
      {"NewerReadFormat",
       [](const fs::path& file) {
         writeRealStore(file);
         std::string bytes = readBytes(file);
         bytes[19] = 3;  // the header's read version: SQLite calls it no database at all
         writeBytes(file, bytes);
       }},
      {"NewerSchema",
       [](const fs::path& file) {
         writeRealStore(file);
         // Has to stay above SqliteStore::kSchemaVersion; raise it along with that constant, or
         // this case stops being a newer file.
         runSql(file, "PRAGMA user_version = 3;");
       }},
  };
  for (const UnreadableCase& c : cases) {
    // Each case builds its file from nothing, so the one from the case before has to go.
    fs::remove(file());
    c.make(file());
    const std::string original = readBytes(file());
    std::string error;
    auto store = SqliteStore::open(file(), &error);
    EXPECT_EQ(store, nullptr) << c.name;
    EXPECT_NE(error.find(file().string()), std::string::npos) << error;
    EXPECT_NE(error.find("newer version"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_TRUE(asideFiles(file()).empty()) << c.name;
    EXPECT_EQ(readBytes(file()), original) << c.name;
    // An attempt to open the database can create journal files, so unchanged bytes alone would not
    // prove that nothing was touched.
    EXPECT_EQ(strayCompanion(file()), "") << c.name;
  }
}

TEST_F(SqliteStoreTest, WriteAheadLogMovesAsideWithItsFile) {
  writeRealStore(file());
  // Leave the damage only in the log, as a build that crashed half-way would.
  {
    auto db = connect(file());
    ASSERT_TRUE(db);
    // The last connection to close normally copies the log into the database and deletes it.
    // Turning that off leaves the -wal file behind with the new row in it.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Four values, as the current table has a checksum column. Kind 2 is neither int nor float, so
    // the row is refused whatever its checksum.
    ASSERT_EQ(sqlite3_exec(db.get(), "INSERT INTO prefs VALUES(2, 'coins', 1, 0)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
  }
  const std::string wal = file().string() + "-wal";
  ASSERT_TRUE(fs::exists(wal));
  // Both files are read before the store opens them, as that is when they are moved.
  const std::string mainBytes = readBytes(file());
  const std::string walBytes = readBytes(wal);

  auto store = openStore(file());
  ASSERT_TRUE(store);
  // Closing removes the new store's own log, which the last check of this test depends on.
  store.reset();
  auto aside = asideFiles(file());
  ASSERT_EQ(aside.size(), 1u);
  // The bytes are compared before queryText below opens the moved database, because closing that
  // connection can fold the log into the main file.
  EXPECT_EQ(readBytes(aside[0]), mainBytes);
  EXPECT_EQ(readBytes(aside[0].string() + "-wal"), walBytes);
  // The row was in the log alone, so finding it shows that the log was given the name SQLite looks
  // for beside the moved database.
  EXPECT_EQ(queryText(aside[0], "SELECT count(*) FROM prefs WHERE kind = 2"), "1");
  EXPECT_EQ(queryText(file(), "SELECT count(*) FROM prefs"), "0");
  EXPECT_FALSE(fs::exists(wal));
}

TEST_F(SqliteStoreTest, NeverReplacesAnEarlierAsideFile) {
  // Whatever second the move happens in, its plain name is already taken.
  const std::time_t now = std::time(nullptr);
  std::vector<fs::path> earlier;
  // Takes the names for this second and the next two, so the clash still happens if the clock
  // ticks on before the store moves the file.
  for (int second = 0; second < 3; ++second) {
    std::time_t when = now + second;
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Has to match the name the store builds, local time included. With another format the names
    // would not clash and the test would prove nothing.
    earlier.push_back(file().string() + ".unreadable-" + stamp);
    writeBytes(earlier.back(), "earlier " + std::to_string(second));
  }
  writeBytes(file(), "garbage that is not a store");

  auto store = openStore(file());
  ASSERT_TRUE(store);
  for (int second = 0; second < 3; ++second)
    EXPECT_EQ(readBytes(earlier[second]), "earlier " + std::to_string(second));
  auto aside = asideFiles(file());
  // The three earlier files and the newly moved one, which had to find a fourth name.
  ASSERT_EQ(aside.size(), 4u);
  int withGarbage = 0;
  for (const auto& path : aside) withGarbage += readBytes(path) == "garbage that is not a store";
  EXPECT_EQ(withGarbage, 1);
}

TEST_F(SqliteStoreTest, AFileInUseElsewhereIsLeftAlone) {
  writeRealStore(file());
  const std::string original = readBytes(file());
  auto other = connect(file());
  ASSERT_TRUE(other);
  ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  std::string error;
  // A locked file cannot be judged, so the open has to fail with an error and not treat the file
  // as unreadable.
  auto store = SqliteStore::open(file(), &error);
  sqlite3_exec(other.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  other.reset();
  EXPECT_EQ(store, nullptr);
  EXPECT_NE(error.find(file().string()), std::string::npos) << error;
  EXPECT_TRUE(asideFiles(file()).empty());
  EXPECT_EQ(readBytes(file()), original);
}

TEST_F(SqliteStoreTest, EmptyPathIsAnError) {
  std::string error;
  EXPECT_EQ(SqliteStore::open({}, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST_F(SqliteStoreTest, ADirectoryAtThePathIsLeftAlone) {
  // A directory has the right name but can be neither opened nor replaced, so it has to survive
  // with an error that names it.
  fs::create_directory(file());
  std::string error;
  EXPECT_EQ(SqliteStore::open(file(), &error), nullptr);
  EXPECT_NE(error.find(file().string()), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(file()));
  EXPECT_TRUE(asideFiles(file()).empty());
}

struct ReadOnlyCase {
  const char* name;
  const char* relativePath;                   // inside the locked directory
  // Null means that nothing is there, and nothing may be there afterwards either.
  std::function<void(const fs::path&)> make;  // what is at that path beforehand, if anything
  bool lockFileOnly;                          // else the whole directory is read-only
  const char* says = "";                      // the error says this too ({dir}: the folder)
};
void PrintTo(const ReadOnlyCase& c, std::ostream* out) {
  *out << c.name;
}

const ReadOnlyCase kReadOnlyCases[] = {
    {"NewFileInLockedDirectory", "progress.db", nullptr, false},
    {"UnreadableFileInLockedDirectory", "progress.db",
     [](const fs::path& file) { writeBytes(file, "not a store, and cannot be moved"); }, false},
    {"MissingSubdirectoryOfLockedDirectory", "saves/progress.db", nullptr, false},
    {"WriteProtectedStore", "progress.db", writeRealStore, true, "cannot write to it"},
    {"StoreInLockedDirectory", "progress.db", writeRealStore, false,
     "cannot write in its folder {dir} (Permission denied)"},
};

// Each case runs through openInReadOnlyPlace, directly or in a child process.
class ReadOnlyPlace : public SqliteStoreTest, public testing::WithParamInterface<ReadOnlyCase> {};

// Opens a store where the case takes the write permission away; what went
// wrong, or nothing.
std::string openInReadOnlyPlace(const ReadOnlyCase& c, const fs::path& base) {
  // Returns its findings as text and not through googletest checks, because it may run in a forked
  // child whose failures the parent would not see.
  const fs::path locked = base / "locked";
  fs::create_directory(locked);
  const fs::path target = locked / c.relativePath;
  // The file has to be made before the write permission goes.
  if (c.make) c.make(target);
  const std::string before = readBytes(target);
  // The execute bit stays on, since without it on a directory the files inside could not be
  // reached or compared.
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec;
  fs::permissions(c.lockFileOnly ? target : locked, readOnly);

  std::string error;
  auto store = SqliteStore::open(target, &error);
  if (store) return "opened a store it cannot write";
  if (error.find(target.string()) == std::string::npos) return "the error names no file: " + error;
  // The file has to exist exactly when the case made one.
  if (fs::exists(target) != static_cast<bool>(c.make)) return "a file was made or removed";
  if (readBytes(target) != before) return "the file was changed";
  if (!asideFiles(target).empty()) return "a file was moved aside";
  if (std::string stray = strayCompanion(target); !stray.empty()) return "it left " + stray;
  std::string says = c.says;
  // The folder is known only at run time, so the five characters of {dir} are replaced by it
  // before the search.
  if (auto at = says.find("{dir}"); at != std::string::npos)
    says.replace(at, 5, target.parent_path().string());
  if (error.find(says) == std::string::npos)
    return "the error does not say '" + says + "': " + error;
  return {};
}

TEST_P(ReadOnlyPlace, GivesAnErrorAndTouchesNothing) {
  const ReadOnlyCase& c = GetParam();
  if (::geteuid() != 0) {
    EXPECT_EQ(openInReadOnlyPlace(c, dir_.path()), "");
    return;
  }
  // Permission bits do not stop root: as root (as CI runs), the case runs in
  // a child that has given root up for the nobody user.
  constexpr uid_t kNobody = 65534;
  // mkdtemp made the directory for root alone; the nobody user has to own it to create the locked
  // folder inside.
  ASSERT_EQ(::chown(dir_.path().c_str(), kNobody, kNobody), 0);
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe[0]);
    // The order matters: groups can be changed only while the process is still root, so setuid
    // comes last. The final geteuid confirms that root is really gone.
    std::string why = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 &&
                              ::setuid(kNobody) == 0 && ::geteuid() != 0
                          ? openInReadOnlyPlace(c, dir_.path())
                          : "cannot give root up here";
    // Exit status 0 needs both an empty finding and a complete write. The child leaves by _exit so
    // that no destructor runs there; TempDir's would delete the directory the parent still uses.
    ssize_t written = ::write(pipe[1], why.data(), why.size());
    ::_exit(written == ssize_t(why.size()) && why.empty() ? 0 : 1);
  }
  ::close(pipe[1]);
  std::string why;
  char buf[256];
  // Reads until the child's end of the pipe closes. This works because the parent closed its own
  // write end first; otherwise read would wait for ever.
  for (ssize_t n; (n = ::read(pipe[0], buf, sizeof buf)) > 0;) why.append(buf, std::size_t(n));
  ::close(pipe[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The text has to match the child's word for word, or a place where root cannot be given up
  // would count as a failure and not as a skip.
  if (why == "cannot give root up here") GTEST_SKIP() << why;
  EXPECT_EQ(why, "");
  // A child that crashed before writing leaves an empty text as well, so its exit status is
  // checked too.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyPlace, testing::ValuesIn(kReadOnlyCases),
                         caseName<ReadOnlyCase>);

// ---------------------------------------------------------------------------
// Where the file lives.

struct LocationCase {
  const char* name;
  const char* store;  // nullptr: unset
  const char* dataHome;
  const char* home;
  // An empty path stands for no usable place, and then why is checked instead.
  const char* expected;
  const char* account = "";  // the account's home folder in the user database
  const char* why = "";      // what the empty answer says
};
void PrintTo(const LocationCase& c, std::ostream* out) {
  *out << c.name;
}

// The order is SWITCHBACK_STORE, XDG_DATA_HOME, HOME, then the account's home folder. A relative
// data home is passed over for the next choice, but a relative SWITCHBACK_STORE ends the search
// with an error, so progress does not land somewhere the player did not ask for.
const LocationCase kLocationCases[] = {
    {"DataHome", nullptr, "/data", "/home/ada", "/data/switchback/progress.db"},
    {"HomeWhenDataHomeUnset", nullptr, nullptr, "/home/ada",
     "/home/ada/.local/share/switchback/progress.db"},
    {"EmptyValuesIgnored", "", "", "/home/ada", "/home/ada/.local/share/switchback/progress.db"},
    {"HomeWhenDataHomeRelative", nullptr, "data", "/home/ada",
     "/home/ada/.local/share/switchback/progress.db"},
    {"OverrideBeatsEverything", "/saves/mine.db", "/data", "/home/ada", "/saves/mine.db"},
    {"OverrideMustBeAbsolute", "mine.db", "/data", "/home/ada", "", "",
     "SWITCHBACK_STORE=mine.db is not a full path"},
    {"TrailingSlashInDataHome", nullptr, "/data/", "/home/ada", "/data/switchback/progress.db"},
    {"NothingKnown", nullptr, nullptr, nullptr, "", "",
     "set SWITCHBACK_STORE to the file's full path"},
    {"AccountHomeWhenHomeUnset", nullptr, nullptr, nullptr,
     "/home/ada/.local/share/switchback/progress.db", "/home/ada"},
    {"HomeBeatsAccountHome", nullptr, nullptr, "/home/ada",
     "/home/ada/.local/share/switchback/progress.db", "/var/empty"},
    {"RelativeHomeIgnored", nullptr, nullptr, "ada", ""},
    {"RelativeEverything", nullptr, "data", "ada", ""},
};

class StoreLocation : public testing::TestWithParam<LocationCase> {};

TEST_P(StoreLocation, Resolves) {
  const LocationCase& c = GetParam();
  // Takes the place of the environment, so the cases neither depend on the machine's variables nor
  // change them.
  auto lookup = [&c](const char* name) -> const char* {
    std::string_view key(name);
    if (key == "SWITCHBACK_STORE") return c.store;
    if (key == "XDG_DATA_HOME") return c.dataHome;
    if (key == "HOME") return c.home;
    return nullptr;
  };
  StorePlace place = defaultStorePlace(lookup, [&c] { return std::string(c.account); });
  // Normalising folds repeated slashes, so a data home of "/data/" compares equal to "/data".
  EXPECT_EQ(place.file.lexically_normal(), fs::path(c.expected).lexically_normal());
  // A path and a reason exclude each other: when a file is found, why has to be empty.
  if (*c.expected) {
    EXPECT_EQ(place.why, "");
  } else {
    EXPECT_NE(place.why.find(c.why), std::string::npos) << place.why;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreLocation, testing::ValuesIn(kLocationCases),
                         caseName<LocationCase>);

}  // namespace
}  // namespace engine
