#include "scoring/factor_levels.h"

#include <gtest/gtest.h>

namespace vorlix {
namespace {

// Tallies that give `difference` for `factor` and something far off for the
// others, so a ladder read for the wrong factor shows.
ProfileState WithDifference(Factor factor, float difference) {
  ProfileState state;
  for (Factor f : kFactors) state.tallies.least(f) = 30;
  state.tallies.most(factor) = difference > 0 ? difference : 0;
  state.tallies.least(factor) = difference < 0 ? -difference : 0;
  return state;
}

TEST(ComputeLevelsTest, DifferencesAreMostMinusLeastInFactorOrder) {
  ProfileState state;
  state.tallies.counts = {20, 1, 3, 7, 0, 5, 15, 15};
  ComputeLevels(state);
  EXPECT_EQ(state.differences.values, (std::array<float, 4>{19, -4, -5, 0}));
  EXPECT_EQ(state.levels.values, (std::array<float, 4>{6, 2, 2, 4}));
}

// Each ladder's thresholds, with the differences on either side: a difference
// equal to a threshold takes the level below it.
TEST(ComputeLevelsTest, Ladders) {
  struct Case {
    Factor factor;
    float difference;
    float level;
  } cases[] = {
      {Factor::D, 20, 6}, {Factor::D, 12, 6}, {Factor::D, 11, 5}, {Factor::D, 8, 5},
      {Factor::D, 7, 4},  {Factor::D, 1, 4},  {Factor::D, 0, 3},  {Factor::D, -3, 3},
      {Factor::D, -4, 2}, {Factor::D, -8, 2}, {Factor::D, -9, 1}, {Factor::D, -21, 1},

      {Factor::I, 17, 6}, {Factor::I, 6, 6},  {Factor::I, 5, 5},  {Factor::I, 3, 5},
      {Factor::I, 2, 4},  {Factor::I, 0, 4},  {Factor::I, -1, 3}, {Factor::I, -3, 3},
      {Factor::I, -4, 2}, {Factor::I, -7, 2}, {Factor::I, -8, 1}, {Factor::I, -19, 1},

      {Factor::S, 19, 6}, {Factor::S, 7, 6},  {Factor::S, 6, 5},  {Factor::S, 3, 5},
      {Factor::S, 2, 4},  {Factor::S, -1, 4}, {Factor::S, -2, 3}, {Factor::S, -4, 3},
      {Factor::S, -5, 2}, {Factor::S, -7, 2}, {Factor::S, -8, 1}, {Factor::S, -20, 1},

      {Factor::C, 15, 6}, {Factor::C, 4, 6},  {Factor::C, 3, 5},  {Factor::C, 1, 5},
      {Factor::C, 0, 4},  {Factor::C, -2, 4}, {Factor::C, -3, 3}, {Factor::C, -5, 3},
      {Factor::C, -6, 2}, {Factor::C, -8, 2}, {Factor::C, -9, 1}, {Factor::C, -16, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "factor " << static_cast<int>(c.factor) << " difference " << c.difference);
    ProfileState state = WithDifference(c.factor, c.difference);
    ComputeLevels(state);
    EXPECT_EQ(state.differences[c.factor], c.difference);
    EXPECT_EQ(state.levels[c.factor], c.level);
  }
}

// The comparisons are strict on the float itself, not on a rounded value.
TEST(ComputeLevelsTest, ThresholdsAreStrictOnTheFloat) {
  ProfileState state;
  state.tallies.most(Factor::D) = 11.0001f;  // just above D's top threshold
  state.tallies.most(Factor::C) = 3.0f;      // exactly on C's top threshold
  ComputeLevels(state);
  EXPECT_EQ(state.levels[Factor::D], 6);
  EXPECT_EQ(state.levels[Factor::C], 5);
}

// Each band holds exactly the differences that give its level: the six
// bands of a factor tile the line, open only at the two ends.
TEST(ComputeLevelsTest, BandsHoldExactlyTheDifferencesOfTheirLevel) {
  for (const Factor f : kFactors) {
    EXPECT_FALSE(BandOf(f, 1).lowest.has_value());
    EXPECT_FALSE(BandOf(f, 6).highest.has_value());
    for (int difference = -30; difference <= 30; ++difference) {
      ProfileState state = WithDifference(f, static_cast<float>(difference));
      ComputeLevels(state);
      const int level = ToIndex(state.levels[f]);
      for (int other = 1; other <= 6; ++other) {
        const LevelBand band = BandOf(f, other);
        const bool inside = (!band.lowest || difference >= *band.lowest) &&
                            (!band.highest || difference <= *band.highest);
        EXPECT_EQ(inside, other == level)
            << "factor " << int(f) << " difference " << difference << " band of level " << other;
      }
    }
  }
  EXPECT_EQ(BandOf(Factor::D, 4).lowest, 1);  // "level 4 (1 to 7)"
  EXPECT_EQ(BandOf(Factor::D, 4).highest, 7);
}

}  // namespace
}  // namespace vorlix
