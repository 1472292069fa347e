// Buys and sells a bus on a real progress file as fast as it can, each time
// as one batch, until it is killed; or checks that a file it left holds no
// half of a purchase: the coins and the bus always add up to the start; or
// rewrites a file so that a run limited in file size cannot save to it, as
// on a disk that stays full.
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/log.h"
#include "engine/store/sqlite_store.h"

namespace {
constexpr int kStart = 5000, kPrice = 1000;
}

// Rewrites the file with 64 KiB pages: a run whose files may grow only to
// 32 KiB can then open it, yet not save a single change.
int bigPages(const char* file) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(file, &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_exec(db,
                         "PRAGMA journal_mode = DELETE; PRAGMA page_size = 65536; VACUUM;"
                         " PRAGMA journal_mode = WAL;",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) std::fprintf(stderr, "store_churn: cannot rewrite %s: %s\n", file, sqlite3_errmsg(db));
  sqlite3_close(db);
  return ok ? 0 : 2;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--big-pages") == 0) return bigPages(argv[2]);
  if (argc != 3 || (std::strcmp(argv[1], "--churn") != 0 && std::strcmp(argv[1], "--check") != 0)) {
    std::fprintf(stderr, "usage: store_churn --churn|--check FILE, or --big-pages FILE\n");
    return 2;
  }
  engine::Log::get().toNowhere();
  std::string error;
  auto store = engine::SqliteStore::open(argv[2], &error);
  if (!store) {
    std::fprintf(stderr, "store_churn: %s\n", error.c_str());
    return 2;
  }
  if (std::strcmp(argv[1], "--check") == 0) {
    int coins = store->hasInt("Coin") ? store->getInt("Coin") : kStart;
    int owned = store->getInt("Truck1");
    if (coins + kPrice * owned != kStart) {
      std::printf("half a purchase: %d coins with the bus %s\n", coins,
                  owned ? "owned" : "not owned");
      return 1;
    }
    return 0;
  }
  store->setInt("Coin", kStart);
  store->setInt("Truck1", 0);
  for (;;) {
    bool owned = store->getInt("Truck1") == 1;
    engine::StoreBatch purchase(*store);
    store->setInt("Coin", store->getInt("Coin") + (owned ? kPrice : -kPrice));
    store->setInt("Truck1", owned ? 0 : 1);
  }
}
