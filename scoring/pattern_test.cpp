/*
 * Checks the cascade on levels set by hand, apart from tallies and ladders. One test pins chosen
 * combinations where rules overlap or a limit is just met or missed; the other classifies every
 * combination and compares the totals per pattern. Both go through Name, so failures show pattern
 * names instead of enum numbers.
 */
#include "scoring/pattern.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vorlix {
namespace {

// The arguments go into `values` in the order D, I, S, C, and ComputeLevels is not run, so a
// failure here points at the rules.
PatternId Classify(float d, float i, float s, float c) {
  ProfileState state;
  state.levels.values = {d, i, s, c};
  return ClassifyPattern(state);
}

// Names for the failure messages and the counts below.
struct Named {
  PatternId id;
  const char* name;
};
// A new PatternId needs an entry here, or its results are counted under an "unnamed" key.
constexpr Named kNames[] = {
    {PatternId::Tight, "Tight"},
    {PatternId::OverShift, "OverShift"},
    {PatternId::Inspirational, "Inspirational"},
    {PatternId::Perfectionist, "Perfectionist"},
    {PatternId::Creative, "Creative"},
    {PatternId::Achiever, "Achiever"},
    {PatternId::ResultOrientated, "ResultOrientated"},
    {PatternId::Developer, "Developer"},
    {PatternId::Appraiser, "Appraiser"},
    {PatternId::Persuader, "Persuader"},
    {PatternId::Agent, "Agent"},
    {PatternId::Counselor, "Counselor"},
    {PatternId::Specialist, "Specialist"},
    {PatternId::ObjectiveThinker, "ObjectiveThinker"},
    {PatternId::Investigator, "Investigator"},
    {PatternId::UnderShift, "UnderShift"},
    {PatternId::None, "None"},
};

std::string Name(PatternId id) {
  for (const Named& n : kNames) {
    if (n.id == id) return n.name;
  }
  // The number keeps two unlisted patterns from sharing one key in the counts.
  return "unnamed " + std::to_string(static_cast<int>(id));
}

// Each row guards a limit or the order of rules. At 1, 1, 3, 4, S + 1 is 4 and not below C, S is
// not above 3 for Specialist, and C is not below 4 for UnderShift, so nothing holds. At 3, 4, 4,
// 3, C at 3 rules out Perfectionist and Counselor, which leaves Investigator.
TEST(ClassifyPatternTest, OverlapsAndBoundaries) {
  struct Case {
    float d, i, s, c;
    PatternId expected;
    const char* why;
  } cases[] = {
      {5, 5, 5, 5, PatternId::Tight, "before OverShift"},
      {4, 4, 4, 4, PatternId::Perfectionist, "before Counselor"},
      {6, 6, 6, 6, PatternId::OverShift, ""},
      {5, 5, 5, 6, PatternId::OverShift, ""},
      {1, 1, 1, 1, PatternId::UnderShift, ""},
      {3, 3, 3, 3, PatternId::UnderShift, ""},
      {6, 1, 1, 1, PatternId::Developer, "D alone high"},
      {1, 6, 1, 1, PatternId::None, "I alone high"},
      {1, 1, 6, 1, PatternId::Specialist, "S alone high"},
      {1, 1, 1, 6, PatternId::ObjectiveThinker, "C alone high"},
      {5, 4, 6, 5, PatternId::Achiever, "S above C fails Creative"},
      {6, 4, 6, 5, PatternId::Achiever, "S above C fails Creative"},
      {6, 4, 1, 5, PatternId::Creative, "first Creative rule"},
      {6, 1, 1, 5, PatternId::Creative, "second Creative rule"},
      {1, 1, 2, 4, PatternId::ObjectiveThinker, "S + 1 below C"},
      {1, 1, 3, 4, PatternId::None, "S + 1 equals C"},
      {1, 4, 1, 5, PatternId::Appraiser, "first Appraiser rule"},
      {1, 4, 1, 4, PatternId::Appraiser, "second Appraiser rule"},
      {2, 5, 5, 2, PatternId::Agent, ""},
      {2, 6, 5, 2, PatternId::None, "Agent needs I 4 or 5"},
      {4, 6, 1, 1, PatternId::Persuader, ""},
      {6, 5, 1, 1, PatternId::ResultOrientated, ""},
      {6, 6, 1, 1, PatternId::Inspirational, ""},
      {3, 4, 4, 3, PatternId::Investigator, "its only combination"},
  };
  for (const Case& c : cases) {
    // Adds the four levels and the reason to a failure, since all rows share one expectation.
    SCOPED_TRACE(testing::Message()
                 << "D " << c.d << " I " << c.i << " S " << c.s << " C " << c.c << " " << c.why);
    EXPECT_EQ(Name(Classify(c.d, c.i, c.s, c.c)), Name(c.expected));
  }
}

// Six levels for four factors make 6 * 6 * 6 * 6 = 1296 combinations, each counted once, so the
// expected numbers add up to 1296.
TEST(ClassifyPatternTest, CountsOverEveryCombinationOfLevels) {
  // A key appears only once its pattern is reached, so a pattern that no combination gives is
  // missing from the map instead of standing at zero, and the comparison fails.
  std::map<std::string, int> counts;
  for (int d = 1; d <= 6; ++d) {
    for (int i = 1; i <= 6; ++i) {
      for (int s = 1; s <= 6; ++s) {
        for (int c = 1; c <= 6; ++c) {
          ++counts[Name(Classify(float(d), float(i), float(s), float(c)))];
        }
      }
    }
  }
  // Some counts can be checked by hand: UnderShift needs all four levels in 1 to 3, 3 * 3 * 3 * 3
  // = 81; OverShift needs all in 5 or 6, 16 less the one that Tight takes first. A change to a
  // rule or to the order usually shifts these totals, but they don't say which combinations moved;
  // the rows above name single ones.
  const std::map<std::string, int> expected = {
      {"Appraiser", 164},     {"Achiever", 145},   {"None", 134},      {"Creative", 124},
      {"Perfectionist", 120}, {"Specialist", 108}, {"UnderShift", 81}, {"ObjectiveThinker", 72},
      {"Inspirational", 70},  {"Persuader", 69},   {"Developer", 66},  {"ResultOrientated", 51},
      {"Counselor", 39},      {"Agent", 36},       {"OverShift", 15},  {"Investigator", 1},
      {"Tight", 1},
  };
  EXPECT_EQ(counts, expected);
}

}  // namespace
}  // namespace vorlix
