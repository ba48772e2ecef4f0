// The hit-point counter calls its die callback on every hit that leaves it at 0 or below.
#include "game/characters/HpManager.h"

#include <gtest/gtest.h>

namespace {

TEST(HpManagerTest, EveryHitAtOrBelowZeroCallsDie) {
  int deaths = 0;
  HpManager hp(10, [&] { ++deaths; });
  const int after[] = {0, 0, 1, 2};  // deaths after each hit of 4
  for (int hit = 0; hit < 4; ++hit) {
    hp.TakeDmg(4);
    EXPECT_EQ(deaths, after[hit]) << "hit " << hit + 1;
  }
  EXPECT_FLOAT_EQ(hp.currentValue, -6);

  HpManager exact(4, nullptr);  // no callback: nothing to call
  exact.TakeDmg(4);
  EXPECT_FLOAT_EQ(exact.currentValue, 0);
}

}  // namespace
