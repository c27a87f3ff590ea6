#include "questionnaire/adjective_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "scoring/scoring_key.h"

namespace vorlix {
namespace {

// The key and the adjective list are two tables over the same 96 positions;
// a word out of step in either shows here.
TEST(AdjectiveListTest, TheScoringKeyFollowsItWordForWord) {
  for (std::size_t n = 0; n < 96; ++n) {
    EXPECT_EQ(kScoringKey[n].word, kAdjectives[n]) << "index " << n + 1;
  }
}

TEST(AdjectiveListTest, BuildFillsEveryIndexInOrder) {
  ProfileState state;
  BuildAdjectiveList(state);
  for (int n = 1; n <= 96; ++n) {
    EXPECT_EQ(state.words[float(n)], kAdjectives[static_cast<std::size_t>(n - 1)]) << "index " << n;
  }
}

// Spot checks of the words most likely to be mistyped or "corrected", by
// index, which also pins their screen and slot.
TEST(AdjectiveListTest, WordsSitAtTheirIndexesLetterForLetter) {
  struct Case {
    int index;
    std::string word;
  } cases[] = {
      {1, "Gentle"},      {96, "Devout"},           {9, "Easily led"},
      {15, "Will power"}, {49, "Agressive"},        {76, "Accomodating"},
      {85, "Good Mixer"}, {87, "Vigourous"},        {72, "Force of character"},
      {6, "God-fearing"}, {65, "Well-disciplined"},
  };
  ProfileState state;
  BuildAdjectiveList(state);
  for (const Case& c : cases) {
    EXPECT_EQ(state.words[float(c.index)], c.word) << "index " << c.index;
  }
}

TEST(AdjectiveListTest, WordsArePlainAndFitTheTwentyCellSlot) {
  std::size_t longest = 0;
  for (std::string_view word : kAdjectives) {
    SCOPED_TRACE(std::string(word));
    EXPECT_FALSE(word.empty());
    EXPECT_LE(word.size(), 20u);
    EXPECT_TRUE(std::all_of(word.begin(), word.end(), [](char ch) {
      return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == ' ' || ch == '-';
    }));
    EXPECT_NE(word.front(), ' ');
    EXPECT_NE(word.back(), ' ');
    longest = std::max(longest, word.size());
  }
  // Only one word reaches the longest length: screen 18, slot 4.
  EXPECT_EQ(longest, 18u);
  EXPECT_EQ(std::count_if(kAdjectives.begin(), kAdjectives.end(),
                          [&](std::string_view w) { return w.size() == longest; }),
            1);
  EXPECT_EQ(kAdjectives[71], "Force of character");
}

TEST(AdjectiveListTest, NoWordIsRepeated) {
  std::array<std::string_view, 96> sorted = kAdjectives;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

}  // namespace
}  // namespace vorlix
