// Opens malformed progress files over and over. The store must never crash,
// must either open or say why it did not, and must keep every file it moves
// aside byte for byte. With a file argument, checks just that file (on a copy).

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteStore;

// With five kinds of damage taken in turn, 400 iterations give each kind 80 files.
constexpr int kIterations = 400;
constexpr std::uint32_t kSeed = 20240611;

// A file that cannot be opened reads as an empty string, not as an error.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is flushed and closed at the end of this statement, before the
// store opens the same file.
void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Raw engine output only: the standard distributions differ between library
// versions, and a failing iteration must be reproducible everywhere.
class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}
  // Gives 0 to n - 1, or 0 without a draw when n is 0. The remainder favours small values very
  // slightly, which does not matter here.
  std::size_t below(std::size_t n) { return n == 0 ? 0 : engine_() % n; }
  char byte() { return static_cast<char>(engine_() & 0xff); }
  std::string bytes(std::size_t count) {
    std::string out(count, '\0');
    for (char& c : out) c = byte();
    return out;
  }

 private:
  std::mt19937 engine_;
};

// Looks through the directory that holds the file, so each case needs a directory of its own.
// SQLite's side files are left out, or one move could count as several: "progress.db.unreadable-1"
// counts, "progress.db.unreadable-1-wal" does not.
std::vector<fs::path> asideFiles(const fs::path& file) {
  std::vector<fs::path> found;
  const std::string prefix = file.filename().string() + ".unreadable-";
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm") &&
        !name.ends_with("-journal"))
      found.push_back(entry.path());
  }
  return found;
}

// The order matters: run() uses these values as indexes into its counts and prints them in this
// order.
enum class Outcome { OpenedInPlace, MovedAside, Refused };

const char* describe(Outcome outcome) {
  switch (outcome) {
    case Outcome::OpenedInPlace:
      return "opened in place";
    case Outcome::MovedAside:
      return "moved aside";
    case Outcome::Refused:
      return "refused";
  }
  return "";
}

// Opens `file`, which holds `written`, uses the store and checks every promise
// made about the outcome. Returns what went wrong, if anything.
std::optional<std::string> openAndCheck(const fs::path& file, const std::string& written,
                                        Outcome* outcome) {
  // Emptied first, so that a log line found below must come from this open and not from an earlier
  // case.
  engine::Log::get().clear();
  std::string error;
  auto store = SqliteStore::open(file, &error);
  const bool opened = store != nullptr;
  if (opened) {
    (void)store->getInt("coins");
    (void)store->getFloat("volume");
    // Whatever the damaged file held for these keys, the new values must win. 0.5 has an exact
    // binary form, so comparing floats with != is sound.
    store->setInt("coins", 41);
    store->setFloat("volume", 0.5f);
    if (store->getInt("coins") != 41 || store->getFloat("volume") != 0.5f)
      return "a value just written did not read back";
  } else if (error.empty()) {
    return "open failed without saying why";
  }
  // Closed before the files are looked at, so the comparisons and the second open do not meet a
  // live connection. After a refusal the pointer is already null and this does nothing.
  store.reset();

  auto aside = asideFiles(file);
  *outcome = !opened         ? Outcome::Refused
             : aside.empty() ? Outcome::OpenedInPlace
                             : Outcome::MovedAside;
  if (aside.size() > 1) return "moved aside more than once";
  if (!aside.empty()) {
    // Holds for a refused file too: if the store moved it aside and still failed to open, the
    // moved copy must have the original bytes.
    if (readBytes(aside[0]) != written) return "moved-aside file " + aside[0].string() + " differs";
    if (!engine::Log::get().contains(file.string()))
      return "moved aside without a log line naming the file";
  }
  if (!opened) {
    // With nothing moved aside, the original must still be in place and unchanged.
    if (aside.empty() && readBytes(file) != written)
      return "a file that could not be opened was changed: " + error;
    return std::nullopt;
  }
  // An accepted file must keep what was just saved into it.
  store = SqliteStore::open(file, &error);
  if (!store) return "reopening after a save failed: " + error;
  if (store->getInt("coins") != 41) return "a saved value was lost on reopening";
  // Compared with the earlier count, not with zero, because the first open may rightly have moved
  // one file aside: 1 before must still be 1 now.
  if (asideFiles(file).size() != aside.size()) return "a file this build wrote was unreadable";
  return std::nullopt;
}

// One malformed file; `kind` picks the way it is spoiled.
std::string makeInput(Random& random, const std::string& store, int kind) {
  // Expects a valid store of at least 100 bytes, since the last case writes anywhere in the first
  // 100 without checking the length.
  switch (kind) {
    case 0:
      return random.bytes(random.below(9000));
    case 1: {
      std::string bytes = store;
      // 1 to 20 hits. The mask is never 0, so each hit changes its byte, though a second hit on
      // the same byte can undo the first.
      for (std::size_t flips = 1 + random.below(20); flips > 0; --flips)
        bytes[random.below(bytes.size())] ^= static_cast<char>(1 + random.below(255));
      return bytes;
    }
    case 2:
      // Keeps 0 to size - 1 bytes, so at least the last one is lost.
      return store.substr(0, random.below(store.size()));
    case 3: {
      // The header and part of the schema page are real; the rest is noise.
      std::string bytes = store.substr(0, 16 + random.below(300));
      return bytes + random.bytes(random.below(8192));
    }
    default: {
      std::string bytes = store;
      // One to four single-bit flips, all inside SQLite's 100-byte database header.
      for (std::size_t flips = 1 + random.below(4); flips > 0; --flips)
        bytes[random.below(100)] ^= static_cast<char>(1 << random.below(8));
      return bytes;
    }
  }
}

// In the order of the cases in makeInput. kKinds is counted from this list, so a new name needs
// its own case there or it falls into the default one.
const char* kKindNames[] = {"random bytes", "byte flips", "truncation", "header and garbage",
                            "header flips"};
constexpr int kKinds = static_cast<int>(std::size(kKindNames));

std::string buildValidStore(const fs::path& dir) {
  const fs::path file = dir / "template.db";
  std::string error;
  auto store = SqliteStore::open(file, &error);
  if (!store) return {};
  for (int i = 0; i < 120; ++i) {
    store->setInt("stop " + std::to_string(i), i * 131 - 5000);
    store->setFloat("time " + std::to_string(i), i * 0.37f);
  }
  // The store must be closed before its file is read, or changes not yet written to the main file
  // would be absent from the copy.
  store.reset();
  return readBytes(file);
}

int checkOne(const fs::path& dir, const fs::path& input) {
  const std::string bytes = readBytes(input);
  const fs::path file = dir / "progress.db";
  // Only this copy is opened, so the file named on the command line stays as it is even if the
  // store moves or rewrites its own.
  writeBytes(file, bytes);
  Outcome outcome = Outcome::Refused;
  if (auto failure = openAndCheck(file, bytes, &outcome)) {
    std::fprintf(stderr, "FAIL %s: %s\n", input.c_str(), failure->c_str());
    return 1;
  }
  std::printf("ok: %s (%s)\n", input.c_str(), describe(outcome));
  return 0;
}

int run(const fs::path& dir) {
  const std::string store = buildValidStore(dir);
  if (store.empty()) {
    std::fprintf(stderr, "FAIL: could not build a valid store to spoil\n");
    return 1;
  }
  Random random(kSeed);
  int counts[3] = {};
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kIterations; ++i) {
    // Taken in turn, so an iteration number tells its kind: 7 % 5 is 2, a truncation.
    const int kind = i % kKinds;
    const std::string bytes = makeInput(random, store, kind);
    const fs::path caseDir = dir / std::to_string(i);
    fs::create_directory(caseDir);
    const fs::path file = caseDir / "progress.db";
    writeBytes(file, bytes);
    Outcome outcome = Outcome::Refused;
    if (auto failure = openAndCheck(file, bytes, &outcome)) {
      // Kept outside the working directory, which main() deletes once run() returns.
      const fs::path kept =
          fs::temp_directory_path() / ("fuzz_store_open-" + std::to_string(i) + ".db");
      writeBytes(kept, bytes);
      std::fprintf(stderr, "FAIL iteration %d (%s): %s\ninput kept at %s\n", i, kKindNames[kind],
                   failure->c_str(), kept.c_str());
      return 1;
    }
    ++counts[static_cast<int>(outcome)];
    std::error_code ec;
    // The error code form does not throw, so a failed clean-up cannot end the run.
    fs::remove_all(caseDir, ec);
  }
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d files: %d opened in place, %d moved aside, %d refused (%.1f s)\n", kIterations,
              counts[0], counts[1], counts[2], seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [progress-file]\n", argv[0]);
    return 2;
  }
  engine::Log::get().toNowhere();
  std::string pattern = (fs::temp_directory_path() / "switchback-fuzz-store-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so it needs a writable string, and afterwards `pattern`
  // holds the name of the new directory.
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path dir = pattern;
  // The result is held until the directory is gone, so passing and failing runs are cleaned up
  // alike.
  const int result = argc == 2 ? checkOne(dir, argv[1]) : run(dir);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return result;
}
