/*
 * Checks purse sums at two levels: the bare addition, which stops at the 32-bit limits, and the
 * purse kept in a store, which is read, added to and written back. A test that needs a store makes
 * its own, so no balance carries over to the next one.
 */
#include "state/purse.h"

#include <gtest/gtest.h>

#include <limits>

#include "../engine/test_engine.h"
#include "state/keys.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(Purse, AddsAndTakesAndHoldsAtTheLimits) {
  struct Case {
    std::int32_t purse;
    // Wider than the purse, so an amount can exceed the whole 32-bit range: 5 plus 2^40 must give
    // kMax.
    std::int64_t amount;
    std::int32_t expected;
  } cases[] = {
      {0, 1000, 1000},
      {250, 1000, 1250},
      {1000, -1000, 0},
      {kMax - 500, 1000, kMax},
      {kMax, 1000, kMax},
      {kMin + 10, -1000, kMin},
      {5, std::int64_t(1) << 40, kMax},
      {-5, -(std::int64_t(1) << 40), kMin},
  };
  for (const Case& c : cases)
    EXPECT_EQ(state::adjustedPurse(c.purse, c.amount), c.expected) << c.purse << " + " << c.amount;
}

TEST(Purse, CreditIsAReadThenAStore) {
  enginetest::ScratchStore store;
  EXPECT_EQ(state::addToPurse(store, state::keys::Coin, 1000), 1000);  // absent reads 0
  EXPECT_EQ(state::addToPurse(store, state::keys::Coin, 1000), 2000);
  store.setInt(state::keys::Coin, kMax - 1);
  EXPECT_EQ(state::addToPurse(store, state::keys::Coin, 1000), kMax);
  EXPECT_EQ(store.getInt(state::keys::Coin), kMax);
  EXPECT_EQ(store.getInt(state::keys::Coins), 0) << "the showroom purse is another key";
}

}  // namespace

namespace {

TEST(Purse, AStoredDebtReadsAsAnEmptyPurse) {
  enginetest::ScratchStore store;
  // The debt counts as 0 before the reward is added, so the result is 1000 and not 500.
  store.setInt(state::keys::Coin, -500);
  EXPECT_EQ(state::purseOf(store, state::keys::Coin), 0);
  EXPECT_EQ(state::addToPurse(store, state::keys::Coin, 1000), 1000) << "a reward on a debt";
}

}  // namespace
