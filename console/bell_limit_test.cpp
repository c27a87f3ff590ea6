/*
 * Asks one BellLimit for bells at rising times and checks each answer in turn.
 */
#include "console/bell_limit.h"

#include <gtest/gtest.h>

namespace vorlix {
namespace {

TEST(BellLimitTest, ABurstSoundsOnceAnIntervalCountedFromTheLastBellThatSounded) {
  using std::chrono::milliseconds;
  BellLimit limit;
  // 5199 is refused because 5100 sounded last; the refused 5150 does not restart the interval.
  const struct {
    long long at;
    bool sounds;
  } kBells[] = {
      {5000, true},  {5001, false}, {5099, false}, {5100, true},
      {5150, false}, {5199, false}, {5200, true},  {9000, true},
  };
  for (const auto& bell : kBells) {
    EXPECT_EQ(limit.Allow(milliseconds(bell.at)), bell.sounds) << "at " << bell.at;
  }
}

}  // namespace
}  // namespace vorlix
