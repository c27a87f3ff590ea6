/*
 * Drives the share code from answers to text and back, then through damaged input. Answers turns a
 * list in text into answers, ShareCode turns those into a code, and ReadShareCode with
 * AnswerListText must give the same text again. The random samples come from a generator with a
 * fixed seed, so a failure repeats on the next run.
 */
#include "report/share_code.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vorlix {
namespace {

// Serves here as a set of characters to look in and to run through, so the tests do not depend on
// its order.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Uses EXPECT because an ASSERT needs a function that returns void; a list that does not parse
// fails the test, and the answers that came out are still returned.
std::vector<ScreenAnswer> Answers(std::string_view list) {
  ParsedAnswers parsed = ParseAnswerList(list);
  EXPECT_EQ(parsed.error, "") << list;
  return parsed.answers;
}

// Lists at the corners of the range (every pair the smallest, every pair
// the largest) and a few random ones.
std::vector<std::string> SampleLists() {
  // Tests pick lists 1 and 2 by index, so new lists belong after these three.
  std::vector<std::string> lists = {
      "12 12 12 12 12 12 12 12 12 12 12 12 12 12 12 12 12 12 12 12 12 12 12 12",
      "43 43 43 43 43 43 43 43 43 43 43 43 43 43 43 43 43 43 43 43 43 43 43 43",
      "12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43",
  };
  std::mt19937 random(23);
  for (int n = 0; n < 40; ++n) {
    std::string list;
    for (int k = 0; k < 24; ++k) {
      const int most = static_cast<int>(random() % 4) + 1;
      // Draws from the three slots that are left and steps over the taken one: with most at 2, the
      // draws 1, 2 and 3 give 1, 3 and 4.
      int least = static_cast<int>(random() % 3) + 1;
      if (least >= most) ++least;
      if (!list.empty()) list += ' ';
      list += static_cast<char>('0' + most);
      list += static_cast<char>('0' + least);
    }
    lists.push_back(list);
  }
  return lists;
}

TEST(ShareCodeTest, RoundTripsEveryAnswerSetThroughSixteenUrlSafeCharacters) {
  for (const std::string& list : SampleLists()) {
    const std::string code = ShareCode(Answers(list));
    ASSERT_EQ(code.size(), kShareCodeLength) << list;
    EXPECT_EQ(code.find_first_not_of(kAlphabet), std::string::npos) << code;
    const ReadCode read = ReadShareCode(code);
    ASSERT_EQ(read.error, "") << code;
    EXPECT_EQ(AnswerListText(read.answers), list);
  }
}

TEST(ShareCodeTest, DifferentAnswersGiveDifferentCodes) {
  const std::string base(SampleLists()[2]);
  const std::string code = ShareCode(Answers(base));
  // A pair and its blank take three characters, so a step of 3 lands on the first digit of each
  // pair.
  for (std::size_t at = 0; at < base.size(); at += 3) {
    std::string changed = base;
    changed[at] = changed[at] == '1' ? '4' : '1';
    if (changed[at] == changed[at ^ 1]) continue;  // the pair's own two slots
    EXPECT_NE(ShareCode(Answers(changed)), code) << changed;
  }
}

TEST(ShareCodeTest, EverySingleCharacterChangeIsCaught) {
  for (const std::string& list : SampleLists()) {
    const std::string code = ShareCode(Answers(list));
    for (std::size_t at = 0; at < code.size(); ++at) {
      for (const char c : kAlphabet) {
        if (c == code[at]) continue;
        std::string changed = code;
        changed[at] = c;
        EXPECT_NE(ReadShareCode(changed).error, "") << code << " -> " << changed;
      }
    }
  }
}

TEST(ShareCodeTest, AWrongCodeIsRefusedWithWhatIsWrong) {
  const std::string good = ShareCode(Answers(SampleLists()[2]));
  const struct {
    std::string code, error;
  } kCases[] = {
      {"", "has 0 characters; a share code has 16"},
      {good.substr(1), "has 15 characters; a share code has 16"},
      {good + "A", "has 17 characters; a share code has 16"},
      {good.substr(0, 4) + "+" + good.substr(5), "character that is not in share codes at place 5"},
      {good.substr(0, 15) + "=", "at place 16"},
      // Counted in characters, not bytes: an accent typed in place of one
      // character leaves sixteen; a stray byte counts as one.
      {good.substr(0, 3) + "\xC3\xA9" + good.substr(4), "not in share codes at place 4"},
      {good + "\xC3\xA9", "has 17 characters"},
      {good.substr(0, 15) + "\xFF", "not in share codes at place 16"},
      {good.substr(0, 15) + "\xE2\x80", "has 17 characters"},
      // Carries a value above every answer set, with a check that matches.
      {"_______________f", "stands for no set of answers"},
  };
  // In the last case fifteen digits of 63 make 64^15 - 1, about 2^90, while 12^24 is about 2^86:
  // the range has to be tested apart from the check character.
  for (const auto& c : kCases) {
    const ReadCode read = ReadShareCode(c.code);
    EXPECT_TRUE(read.answers.empty()) << c.code;
    // Looks for a part of the message, as some cases give just its end.
    EXPECT_NE(read.error.find(c.error), std::string::npos) << c.code << ": " << read.error;
  }
  EXPECT_EQ(ReadShareCode("  " + good + "\n").error, "");
}

TEST(ShareCodeTest, AnswersTakeACodeOrAList) {
  const std::string list(SampleLists()[1]);
  const std::string code = ShareCode(Answers(list));
  const struct {
    std::string text;
    bool ok;
    std::string pair;
  } kCases[] = {
      {list, true, ""},
      {" " + code + " ", true, ""},
      {code.substr(0, 15), false, code.substr(0, 15)},
      {"12", false, ""},  // one pair: read as a (short) list
      {"12,34", false, ""},
  };
  for (const auto& c : kCases) {
    const ParsedAnswers parsed = ParseAnswersOrCode(c.text);
    EXPECT_EQ(parsed.error.empty(), c.ok) << c.text << ": " << parsed.error;
    // The pair shows which reading was tried: a faulty code comes back in it, while the two short
    // lists leave it empty.
    EXPECT_EQ(parsed.pair, c.pair) << c.text;
    if (c.ok) {
      EXPECT_EQ(AnswerListText(parsed.answers), list);
    }
  }
}

}  // namespace
}  // namespace vorlix
