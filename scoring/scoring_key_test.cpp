/*
 * Pins the scoring table by totals and by its irregular rows, so that a single mistyped factor
 * shows up without a second copy of the table. The tests read only kScoringKey: one counts entries
 * per factor, one lists the words with missing or differing factors, and one compares the words of
 * each screen in pairs.
 */
#include "scoring/scoring_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vorlix {
namespace {

// The totals agree with those of the next test: 20 + 17 + 19 + 15 = 71 MOST factors leave 96 - 71
// = 25 words without one, and 21 + 20 + 21 + 16 = 78 LEAST factors leave 18.
TEST(ScoringKeyTest, EntriesPerFactor) {
  struct Case {
    Factor factor;
    int most, least;
  } cases[] = {
      {Factor::D, 20, 21},
      {Factor::I, 17, 20},
      {Factor::S, 19, 21},
      {Factor::C, 15, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.factor));
    EXPECT_EQ(std::count_if(kScoringKey.begin(), kScoringKey.end(),
                            [&](const ScoringKeyEntry& e) { return e.most == c.factor; }),
              c.most);
    EXPECT_EQ(std::count_if(kScoringKey.begin(), kScoringKey.end(),
                            [&](const ScoringKeyEntry& e) { return e.least == c.factor; }),
              c.least);
  }
}

TEST(ScoringKeyTest, TheUnevenEntries) {
  std::vector<std::string> noMost, noLeast, neither, twoFactors;
  for (const ScoringKeyEntry& e : kScoringKey) {
    const std::string word(e.word);
    if (!e.most) noMost.push_back(word);
    if (!e.least) noLeast.push_back(word);
    if (!e.most && !e.least) neither.push_back(word);
    // Both must hold a value before they are dereferenced; a word with only one factor does not
    // belong in this list.
    if (e.most && e.least && *e.most != *e.least) twoFactors.push_back(word);
  }
  EXPECT_EQ(noMost.size(), 25u);
  EXPECT_EQ(noLeast.size(), 18u);
  EXPECT_EQ(neither, std::vector<std::string>{"Eager"});
  EXPECT_EQ(twoFactors, (std::vector<std::string>{"Humble", "Persistent", "Trusting"}));
  EXPECT_EQ(kScoringKey[2].most, Factor::C);  // Humble
  EXPECT_EQ(kScoringKey[2].least, Factor::S);
  EXPECT_EQ(kScoringKey[67].most, Factor::D);  // Persistent
  EXPECT_EQ(kScoringKey[67].least, Factor::I);
  EXPECT_EQ(kScoringKey[80].most, Factor::S);  // Trusting
  EXPECT_EQ(kScoringKey[80].least, Factor::I);
}

// No screen holds two words with the same MOST factor; exactly two hold two
// words with the same LEAST factor.
TEST(ScoringKeyTest, SharedFactorsWithinAScreen) {
  std::vector<std::string> sharedLeast;
  for (int screen = 1; screen <= 24; ++screen) {
    for (int a = 0; a < 4; ++a) {
      for (int b = a + 1; b < 4; ++b) {
        const ScoringKeyEntry& x = kScoringKey[static_cast<std::size_t>(4 * (screen - 1) + a)];
        const ScoringKeyEntry& y = kScoringKey[static_cast<std::size_t>(4 * (screen - 1) + b)];
        // Two empty MOST entries compare equal, as for Jovial and Courageous on screen 5, so
        // x.most is tested first.
        EXPECT_FALSE(x.most && x.most == y.most) << "screen " << screen;
        if (x.least && x.least == y.least) {
          sharedLeast.push_back(std::to_string(screen) + " " + std::string(x.word) + "/" +
                                std::string(y.word));
        }
      }
    }
  }
  EXPECT_EQ(sharedLeast, (std::vector<std::string>{"1 Gentle/Humble", "17 Animated/Persistent"}));
  EXPECT_EQ(kScoringKey[0].least, Factor::S);
  EXPECT_EQ(kScoringKey[66].least, Factor::I);
}

}  // namespace
}  // namespace vorlix
