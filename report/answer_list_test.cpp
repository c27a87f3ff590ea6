/*
 * Tests the answer list in three steps: valid lists are read and written back, wrong ones are
 * refused with their screen, pair and message, and a list is scored. kTwelve is the shared
 * building block: doubled, it makes a full list of 24. The scoring test holds ScoreAnswers against
 * the same calls made by hand.
 */
#include "report/answer_list.h"

#include <gtest/gtest.h>

#include <string>

#include "scoring/factor_levels.h"
#include "scoring/tallies.h"

namespace vorlix {
namespace {

// Holds each ordered pair of two different slots once: 4 * 3 = 12.
constexpr std::string_view kTwelve = "12 34 21 43 13 24 31 42 14 23 41 32";

TEST(AnswerListTest, ReadsTwentyFourPairsApartByBlanksOrCommasAndWritesThemBack) {
  const std::string list = std::string(kTwelve) + ", " + std::string(kTwelve);
  for (const std::string& text :
       {list, "  " + list + "\n", std::string(kTwelve) + ",,\t" + std::string(kTwelve)}) {
    const ParsedAnswers parsed = ParseAnswerList(text);
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.answers.size(), 24u);
    EXPECT_EQ(parsed.answers[0].mostRow, 6);  // slot 1
    EXPECT_EQ(parsed.answers[0].leastRow, 10);
    EXPECT_EQ(parsed.answers[3].mostRow, 18);  // "43": slot 4 MOST, slot 3 LEAST
    EXPECT_EQ(parsed.answers[3].leastRow, 14);
    EXPECT_EQ(AnswerListText(parsed.answers), std::string(kTwelve) + " " + std::string(kTwelve));
  }
}

TEST(AnswerListTest, AWrongListIsRefusedWithTheScreenAndWhatIsWrong) {
  // Eleven pairs, each with a blank after it, take 11 * 3 = 33 characters, so this makes 12 + 11 =
  // 23 pairs.
  const std::string valid23 = std::string(kTwelve) + " " + std::string(kTwelve.substr(0, 33));
  const struct {
    std::string text;
    int screen;
    std::string pair, error;
  } kCases[] = {
      {"", 0, "", "0 pairs given, 24 needed"},
      {"12", 0, "", "1 pair given, 24 needed"},
      {valid23, 0, "", "23 pairs given, 24 needed"},
      {valid23 + " 12 34", 25, "34", "is one pair too many"},
      {valid23 + " 33", 24, "33", "chooses the same word MOST and LEAST"},
      {"12 11 " + valid23, 2, "11", "chooses the same word"},
      {"12 15", 2, "15", "is not a pair of two digits 1 to 4"},
      {"12 34 05", 3, "05", "is not a pair"},
      {"123", 1, "123", "is not a pair"},
      {"1 2 34", 1, "1", "is not a pair"},
      {"12;34", 1, "12;34", "is not a pair"},
      {"12 \x1b[2J", 2, "\x1b[2J", "is not a pair"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const ParsedAnswers parsed = ParseAnswerList(c.text);
    // Position 0 means that the message starts with the expected text, so a case can leave out the
    // end of it.
    EXPECT_EQ(parsed.error.find(c.error), 0u) << parsed.error;
    EXPECT_EQ(parsed.screen, c.screen);
    EXPECT_EQ(parsed.pair, c.pair);
    EXPECT_TRUE(parsed.answers.empty());
  }
}

TEST(AnswerListTest, ScoringTheAnswersIsScoringEachScreenInTurn) {
  const ParsedAnswers parsed = ParseAnswerList(std::string(kTwelve) + " " + std::string(kTwelve));
  ASSERT_EQ(parsed.error, "");
  ProfileState byScreen;
  ResetTallies(byScreen);
  for (std::size_t k = 0; k < 24; ++k) {
    // Screens count from 1, while k is an index from 0.
    ScoreScreen(byScreen, float(k + 1), parsed.answers[k].mostRow, parsed.answers[k].leastRow);
  }
  ComputeLevels(byScreen);

  ProfileState scored;
  scored.tallies.most(Factor::D) = 99;  // left from elsewhere: must not count
  ScoreAnswers(scored, parsed.answers);
  // Equal counts also show that the 99 set above was cleared.
  EXPECT_EQ(scored.tallies.counts, byScreen.tallies.counts);
  EXPECT_EQ(scored.levels.values, byScreen.levels.values);
  EXPECT_EQ(scored.answers.size(), 24u);
}

}  // namespace
}  // namespace vorlix
