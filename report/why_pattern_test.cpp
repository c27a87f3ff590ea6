#include "report/why_pattern.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "report/answer_list.h"

namespace vorlix {
namespace {

ProfileState Scored(std::string_view list) {
  const ParsedAnswers parsed = ParseAnswerList(list);
  EXPECT_EQ(parsed.error, "") << list;
  ProfileState state;
  ScoreAnswers(state, parsed.answers);
  return state;
}

TEST(WhyPatternTest, RulesReadInWordsFromTheTable) {
  const struct {
    int rule;
    std::string text;
  } kCases[] = {
      {1, "D, I, S and C each at 5"},
      {3, "D above C; D equal to I; D above 3"},
      {9, "D above 3; I, S and C each below 4"},
      {11, "D at most I; I above S; D below 5; C at least 4; I above 3"},
      {13, "D below 5; I at 4 or 5; S above 4; C below 4"},
      {16, "D and I each below 4; C at least 4; S + 1 below C"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ConditionText(PatternRules()[static_cast<std::size_t>(c.rule - 1)].conditions()),
              c.text)
        << "rule " << c.rule;
  }
}

TEST(WhyPatternTest, ADecidedResultGivesItsBandsRuleAndNearbyResults) {
  // D 7 - 2 = 5, I 3 - 4, S 5 - 8, C 3 - 7: levels 4, 3, 3, 3.
  const PatternWorking why = ExplainPattern(
      Scored("12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43"));
  const char* kBands[] = {
      "D: difference 5, level 4 (1 to 7)", "I: difference -1, level 3 (-3 to -1)",
      "S: difference -3, level 3 (-4 to -2)", "C: difference -4, level 3 (-5 to -3)"};
  for (std::size_t f = 0; f < 4; ++f) EXPECT_EQ(WorkingText(why.factors[f]), kBands[f]);
  EXPECT_EQ(why.rule, 9);
  EXPECT_EQ(why.condition, "D above 3; I, S and C each below 4");
  EXPECT_FALSE(why.nearest.has_value());
  ASSERT_EQ(why.nearby.size(), kMostNearby);
  // Screen 2 ("34"): MOST moved from slot 3 to slot 1 adds an I and takes an S away.
  EXPECT_EQ(why.nearby[0].screen, 2);
  EXPECT_EQ(why.nearby[0].answer, "14");
  EXPECT_EQ(why.nearby[0].was, "34");
  EXPECT_EQ(why.nearby[0].pattern, PatternId::Inspirational);
}

TEST(WhyPatternTest, WhenNoRuleHoldsTheNearestRuleAndItsFailuresAreNamed) {
  const struct {
    PerFactor levels;
    int nearest;
    std::string failing;
  } kCases[] = {
      // Rules 8 and 10 each fail on one condition, every earlier rule on more:
      // the earlier is named.
      {{{3, 5, 3, 3}}, 8, "D above I"},
      {{{2, 6, 5, 2}}, 8, "D above I"},
      // Rule 4 fails on one, rule 3 on two (D above C, D above 3).
      {{{1, 1, 3, 4}}, 4, "S above 3"},
  };
  for (const auto& c : kCases) {
    ProfileState state;
    state.levels = c.levels;
    state.differences = {};
    const PatternWorking why = ExplainPattern(state);
    EXPECT_FALSE(why.rule.has_value());
    EXPECT_EQ(why.nearest, c.nearest) << c.failing;
    EXPECT_EQ(why.failing, c.failing);
  }
}

// For random answer sets: the deciding rule names the pattern the cascade
// gives, and every nearby result is one changed choice that, scored again
// from its own answers, gives the pattern it names and not the original;
// all such changes are counted, not only those listed.
TEST(WhyPatternTest, EveryNearbyResultReplaysToItsPattern) {
  std::mt19937 random(9);
  for (int n = 0; n < 200; ++n) {
    std::string list;
    for (int k = 0; k < 24; ++k) {
      const int most = static_cast<int>(random() % 4) + 1;
      int least = static_cast<int>(random() % 3) + 1;
      if (least >= most) ++least;
      list += std::string(k ? " " : "") + char('0' + most) + char('0' + least);
    }
    SCOPED_TRACE(list);
    const ProfileState state = Scored(list);
    const PatternId pattern = ClassifyPattern(state);
    const PatternWorking why = ExplainPattern(state);
    EXPECT_EQ(why.rule.has_value(), pattern != PatternId::None);
    if (why.rule) {
      EXPECT_EQ(PatternRules()[static_cast<std::size_t>(*why.rule - 1)].pattern, pattern);
    }

    // Count the pattern-changing variants independently, on the text.
    std::vector<std::pair<int, std::string>> expected;
    for (int k = 0; k < 24; ++k) {
      for (const char* pair :
           {"12", "13", "14", "21", "23", "24", "31", "32", "34", "41", "42", "43"}) {
        const std::string was = list.substr(std::size_t(3 * k), 2);
        if ((pair[0] == was[0]) == (pair[1] == was[1])) continue;  // not one choice changed
        std::string changed = list;
        changed.replace(std::size_t(3 * k), 2, pair);
        if (ClassifyPattern(Scored(changed)) != pattern) expected.emplace_back(k + 1, pair);
      }
    }
    EXPECT_EQ(why.changing, static_cast<int>(expected.size()));
    if (expected.size() > kMostNearby) expected.resize(kMostNearby);
    ASSERT_EQ(why.nearby.size(), expected.size());
    for (std::size_t m = 0; m < expected.size(); ++m) {
      const NearbyResult& near = why.nearby[m];
      EXPECT_EQ(near.screen, expected[m].first);
      EXPECT_EQ(near.answer, expected[m].second);
      std::string replay = list;
      replay.replace(std::size_t(3 * (near.screen - 1)), 2, near.answer);
      EXPECT_EQ(ClassifyPattern(Scored(replay)), near.pattern) << replay;
    }
  }
}

}  // namespace
}  // namespace vorlix
