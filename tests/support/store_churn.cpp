// Buys and sells a bus on a real progress file as fast as it can, each time
// as one batch, until it is killed; or checks that a file it left holds no
// half of a purchase: the coins and the bus always add up to the start.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/log.h"
#include "engine/store/sqlite_store.h"

namespace {
constexpr int kStart = 5000, kPrice = 1000;
}

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "--churn") != 0 && std::strcmp(argv[1], "--check") != 0)) {
    std::fprintf(stderr, "usage: store_churn --churn|--check FILE\n");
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
