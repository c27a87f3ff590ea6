/*
 * Checks scoring in two ways: single screens against a hand-written list of the counters that
 * should rise, and whole runs of 24 screens against the highest totals each factor can reach. Both
 * start from counters that are not zero, which shows that ScoreScreen adds to what is there and
 * that ResetTallies clears it.
 */
#include "scoring/tallies.h"

#include <gtest/gtest.h>

#include <optional>

#include "scoring/scoring_key.h"

namespace vorlix {
namespace {

constexpr float SlotRow(int slot) {
  return static_cast<float>(4 * slot + 2);
}

// The expected factors are written out here and not read from the key, so the test does not repeat
// ScoreScreen's own lookup. Choosing Humble MOST and Gentle LEAST raises MOST C and LEAST S; the
// reverse raises both S counters.
TEST(ScoreScreenTest, AddsOnlyThroughTheChosenWordsOwnEntries) {
  struct Case {
    const char* what;
    float screen, mostRow, leastRow;
    std::optional<Factor> most, least;  // the counters expected to rise by 1
  } cases[] = {
      {"MOST Unconquerable, LEAST Fussy", 7, 14, 6, Factor::D, Factor::C},
      {"MOST Restless, LEAST Devout", 24, 6, 18, Factor::D, Factor::C},
      {"MOST Humble, LEAST Gentle", 1, 14, 6, Factor::C, Factor::S},
      {"MOST Gentle, LEAST Humble", 1, 6, 14, Factor::S, Factor::S},
      {"MOST Persistent, LEAST Animated", 17, 18, 14, Factor::D, Factor::I},
      {"MOST Generous, LEAST Persistent", 17, 10, 18, Factor::S, Factor::I},
      {"MOST Original, LEAST Persuasive: no entries", 1, 18, 10, std::nullopt, std::nullopt},
      {"MOST Eager, LEAST Willing: no entries", 15, 10, 6, std::nullopt, std::nullopt},
      {"MOST Willing, LEAST Eager", 15, 6, 10, Factor::S, std::nullopt},
      {"rows that are no slot's row", 2, 7, 0, std::nullopt, std::nullopt},
      {"a row a hair off a slot's row", 2, 6.0001f, 9.9999f, std::nullopt, std::nullopt},
      {"screen number outside 1..24", 25, 6, 10, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileState state;
    // Counters that already hold something, so that adding is told apart
    // from setting.
    for (float& count : state.tallies.counts) count = 3;
    // The copy is taken before scoring and compared whole, so a stray change to another counter
    // fails too.
    FactorTallies expected = state.tallies;
    if (c.most) expected.most(*c.most) += 1;
    if (c.least) expected.least(*c.least) += 1;

    ScoreScreen(state, c.screen, c.mostRow, c.leastRow);
    EXPECT_EQ(state.tallies.counts, expected.counts);
  }
}

// Plays all 24 screens for one factor, first choosing for it (MOST its word
// wherever a screen has one, LEAST a word that does not count against it),
// then against it the other way round. The counters reach the extremes that
// the factor's level ladder is built for.
TEST(ScoreScreenTest, TwentyFourScreensReachEachFactorsExtremes) {
  struct Case {
    Factor factor;
    float mostMax, leastMax;
  } cases[] = {
      {Factor::D, 20, 21},
      {Factor::I, 17, 19},
      {Factor::S, 19, 20},
      {Factor::C, 15, 16},
  };
  auto entry = [](int screen, int slot) -> const ScoringKeyEntry& {
    return kScoringKey[static_cast<std::size_t>(4 * (screen - 1) + slot - 1)];
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.factor));
    ProfileState forIt, againstIt;
    for (float& count : forIt.tallies.counts) count = 9;
    for (float& count : againstIt.tallies.counts) count = 9;
    ResetTallies(forIt);
    ResetTallies(againstIt);

    for (int screen = 1; screen <= 24; ++screen) {
      int most = 1, least = 1;
      // Counting down keeps the lowest matching slot, or slot 1 if none matches.
      for (int s = 4; s >= 1; --s) {
        if (entry(screen, s).most == c.factor) most = s;
      }
      // On screen 21 for S, slot 1 is MOST and slot 2 (Contented) would count LEAST for S, so the
      // search ends at slot 3. The bound is tested first, since slot 5 would read beyond this
      // screen's entries.
      least = most == 1 ? 2 : 1;
      while (least <= 4 && (least == most || entry(screen, least).least == c.factor)) ++least;
      ASSERT_LE(least, 4) << "screen " << screen;
      ScoreScreen(forIt, float(screen), SlotRow(most), SlotRow(least));

      least = 1;
      for (int s = 4; s >= 1; --s) {
        if (entry(screen, s).least == c.factor) least = s;
      }
      most = least == 1 ? 2 : 1;
      while (most <= 4 && (most == least || entry(screen, most).most == c.factor)) ++most;
      ASSERT_LE(most, 4) << "screen " << screen;
      ScoreScreen(againstIt, float(screen), SlotRow(most), SlotRow(least));
    }

    EXPECT_EQ(forIt.tallies.most(c.factor), c.mostMax);
    EXPECT_EQ(forIt.tallies.least(c.factor), 0);
    EXPECT_EQ(againstIt.tallies.most(c.factor), 0);
    EXPECT_EQ(againstIt.tallies.least(c.factor), c.leastMax);
  }
}

}  // namespace
}  // namespace vorlix
