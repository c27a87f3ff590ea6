/*
 * Runs small team texts through ParseTeam and TeamReportFor and compares what comes back with
 * fixed expectations. The parsing tests look at line numbers, names and answers, and at how a bad
 * line ends the whole run; the name tests take raw text through EscapedText, then DisplayColumns
 * and FitColumns. The last two tests put one three-person fixture through the text and the JSON
 * form. Share codes are worked out from the answer lists at run time, so the expectations follow
 * the encoder.
 */
#include "report/team_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "report/answer_list.h"
#include "report/share_code.h"

namespace vorlix {
namespace {

// Levels 4 3 3 3, Developer.
constexpr std::string_view kDeveloper =
    "12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43";
// Levels 3 3 4 4, Perfectionist.
constexpr std::string_view kPerfectionist =
    "13 21 42 42 41 12 41 41 31 12 21 12 34 14 23 31 14 34 13 41 23 34 42 14";
// Levels 3 5 3 3, no pattern.
constexpr std::string_view kNone =
    "43 23 14 42 23 34 42 31 43 13 13 13 23 34 41 21 31 23 21 41 12 12 34 23";

// The parse error is not looked at here, so `list` must be a well-formed answer list.
std::string CodeOf(std::string_view list) {
  return ShareCode(ParseAnswerList(list).answers);
}

// A line end at the very end of the text adds no empty last line, and a carriage return would stay
// on its line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(TeamParseTest, ReadsNamesCodesLinksAndListsAndSkipsCommentsAndBlanks) {
  const std::string code = CodeOf(kPerfectionist);
  const std::string text =
      "# the team\r\n"
      "\n"
      "  Ana : " +
      code +
      "  \r\n"
      "   # a comment after blanks\n"
      "https://example.test/vorlix.html#" +
      code +
      "\n"
      "Ben: file:///home/ben/vorlix.html#" +
      code +
      "\n"
      "Cy:" +
      std::string(kDeveloper) +
      "\n"
      "Dee: 12,34,21,43,12,34,21,43,12,34,21,43,12,34,21,43,12,34,21,43,12,34,21,43\n"
      ": " +
      code;  // an empty name is no name; no line end at the end
  const TeamParse parsed = ParseTeam(text);
  ASSERT_EQ(parsed.error, "");
  const struct {
    int line;
    std::optional<std::string> name;
    // The answers are compared in the spaced notation, so Dee's comma-separated list has to come
    // out the same as Cy's.
    std::string_view answers;
  } kExpected[] = {
      {3, "Ana", kPerfectionist}, {5, std::nullopt, kPerfectionist},
      {6, "Ben", kPerfectionist}, {7, "Cy", kDeveloper},
      {8, "Dee", kDeveloper},     {9, std::nullopt, kPerfectionist},
  };
  // This has to stop the test on a mismatch, since the loop below indexes kExpected by the number
  // of people parsed.
  ASSERT_EQ(parsed.people.size(), std::size(kExpected));
  for (std::size_t n = 0; n < parsed.people.size(); ++n) {
    EXPECT_EQ(parsed.people[n].line, kExpected[n].line);
    EXPECT_EQ(parsed.people[n].name, kExpected[n].name) << n;
    EXPECT_EQ(AnswerListText(parsed.people[n].answers), kExpected[n].answers) << n;
  }
}

TEST(TeamParseTest, AByteOrderMarkBeforeTheFirstLineIsNoPartOfIt) {
  // As editors that mark UTF-8 save a file: the mark is invisible, so it must
  // neither refuse a code nor hide in a name.
  const std::string code = CodeOf(kPerfectionist);
  // The literal is broken after the mark because a hex escape takes in every hex digit that
  // follows, and the A of Ana is one.
  for (const auto& [text, name] : {std::pair<std::string, std::optional<std::string>>{"\xEF\xBB\xBF"
                                                                                      "Ana: " +
                                                                                          code,
                                                                                      "Ana"},
                                   {"\xEF\xBB\xBF" + code + "\r\n", std::nullopt}}) {
    const TeamParse parsed = ParseTeam(text);
    ASSERT_EQ(parsed.error, "") << text;
    ASSERT_EQ(parsed.people.size(), 1u);
    EXPECT_EQ(parsed.people[0].line, 1);
    EXPECT_EQ(parsed.people[0].name, name);
  }
}

TEST(TeamParseTest, ABadLineStopsEverythingAndIsNamed) {
  const std::string code = CodeOf(kDeveloper);
  std::string slip = code;
  // The replacement must differ from what it replaces, or the code would still be valid: an x
  // becomes y, and anything else becomes x.
  slip[3] = slip[3] == 'x' ? 'y' : 'x';
  const struct {
    // A part of the message, not the whole of it. The codes here have 16 characters, so dropping
    // the first leaves the 15 that the second case reports.
    std::string bad;
    std::string says;
  } kCases[] = {
      {"Eve: " + slip, "check character does not match"},
      {"Eve: " + code.substr(1), "has 15 characters"},
      {"https://example.test/v.html#" + slip.substr(2), "the link's code"},
      {"Eve:", "no share code, link or answer list after the name"},
      {"Eve: 12 34 56", "screen 3: '56' is not a pair"},
      {"Eve: 12 34", "2 pairs given, 24 needed"},
      {"Eve: \x1b]0;owned\x07" + code.substr(3), "'\\x1B]0;owned\\x07"},  // no escape gets out
      // A piece of any length is quoted cut short, and still counted whole.
      {"Eve: " + std::string(5000, 'y'), "'" + std::string(39, 'y') + "~' has 5000 characters"},
      {"Eve: #" + std::string(5000, 'y'), "'" + std::string(39, 'y') + "~' has 5000 characters"},
      {"Eve: 12 " + std::string(5000, '3'), "screen 2: '" + std::string(39, '3') + "~' is not"},
  };
  for (const auto& c : kCases) {
    const TeamOutcome outcome =
        TeamReportFor("Ann: " + code + "\n\n" + c.bad + "\nBo: " + code, false);
    EXPECT_EQ(outcome.report, "") << c.bad;
    // rfind with position 0 can match at the start only, so this asks that the message begin with
    // the line number.
    EXPECT_EQ(outcome.error.rfind("line 3: ", 0), 0u) << outcome.error;
    EXPECT_NE(outcome.error.find(c.says), std::string::npos) << outcome.error;
    EXPECT_EQ(outcome.error.find('\x1b'), std::string::npos);
    // The bound holds for the 5000-character pieces as well, which are quoted as 39 characters and
    // the mark.
    EXPECT_LT(outcome.error.size(), 160u);
  }
  EXPECT_NE(TeamReportFor("# nobody\n\n", false).error.find("no people"), std::string::npos);
}

TEST(TeamNamesTest, EscapesWhatATerminalWouldObeyAndCutsByColumns) {
  const struct {
    std::string raw, escaped;
    std::size_t columns;
  } kCases[] = {
      {"Zoë", "Zoë", 3},
      {"a\tb\x1b[2Jc\x7f", "a\\x09b\\x1B[2Jc\\x7F", 18},
      {"back\\slash", "back\\\\slash", 11},
      {"bad \xff\xc3(", "bad \\xFF\\xC3(", 13},
      {"\xe2\x80\xaeright", "\\u202Eright", 11},  // a direction override
      {"a\xd8\x9c"
       "b",
       "a\\u061Cb", 8},            // the Arabic letter mark
      {"\xc2\x9b", "\\u009B", 6},  // a C1 control
      {"山田", "山田", 4},
      {"e\xcc\x81", "e\xcc\x81", 1},  // a combining accent takes no column
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(EscapedText(c.raw), c.escaped);
    EXPECT_EQ(DisplayColumns(c.escaped), c.columns) << c.escaped;
  }

  const struct {
    std::string escaped;
    std::size_t columns;
    std::string fitted;
  } kCuts[] = {
      {"Ana", 3, "Ana"},
      {"Anastasia", 5, "Anas~"},
      {"山田太郎", 6, "山田~"},  // 2 + 2 + 1 columns: the third would not fit with the mark
      {"山田太郎", 5, "山田~"},
      {"Zoë Zoë", 4, "Zoë~"},   // the two bytes of ë stay together
      {"ab\\x1Bcd", 5, "ab~"},  // an escape is never split
      {"ab\\x1Bcd", 7, "ab\\x1B~"},
  };
  // The mark takes one of the columns. For ab\x1Bcd in 5, four are left for text, but ab and the
  // escape need 2 + 4 = 6, so the cut falls before the escape; in 7 they fit exactly with the
  // mark.
  for (const auto& c : kCuts) {
    const std::string fitted = FitColumns(c.escaped, c.columns);
    EXPECT_EQ(fitted, c.fitted) << c.escaped << " in " << c.columns;
    // The result may be narrower than asked, as when an escape or a wide character does not fit.
    EXPECT_LE(DisplayColumns(fitted), c.columns);
  }
}

// Three people: a Developer, a Perfectionist and no pattern, one unnamed.
std::string Fixture() {
  // A code, a named list and a bare list, so that the reports are fed from differing kinds of
  // input.
  return "Ana: " + CodeOf(kDeveloper) +
         "\nBertrand Okonkwo-Lindqvist: " + std::string(kPerfectionist) + "\n" +
         std::string(kNone) + "\n";
}

TEST(TeamReportTest, TheTextReportHasARowPerPersonTheSpreadPatternsAndAReading) {
  const TeamOutcome outcome = TeamReportFor(Fixture(), false);
  ASSERT_EQ(outcome.error, "");
  const std::vector<std::string> lines = Lines(outcome.report);
  for (const std::string& line : lines) {
    EXPECT_LE(DisplayColumns(line), 80u) << line;
    EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
  }
  const std::string& r = outcome.report;
  EXPECT_NE(r.find("3 people, 2 with a pattern.\n"), std::string::npos) << r;
  EXPECT_NE(r.find("\nAna                   DEVELOPER PATTERN.       4  3  3  3  " +
                   CodeOf(kDeveloper) + "\n"),
            std::string::npos)
      << r;
  // The name has 26 characters and its column 20: 19 are kept, then the mark, then two blanks
  // before the pattern.
  EXPECT_NE(r.find("\nBertrand Okonkwo-Li~  PERFECTIONIST PATTERN.   3  3  4  4  "),
            std::string::npos);
  EXPECT_NE(r.find("\n(person 3)            no pattern               3  5  3  3  "),
            std::string::npos);
  // I: levels 3, 3, 5; the bar of the largest count is the longest.
  EXPECT_NE(r.find("I  Influence          lowest 3, highest 5\n"
                   "  level 1      0\n  level 2      0\n"
                   "  level 3      2  ##############################\n"
                   "  level 4      0\n"
                   "  level 5      1  ###############\n"),
            std::string::npos)
      << r;
  // The three counts are tied. The expected order is neither that of the people nor the
  // alphabet's, and the group without a pattern comes last.
  EXPECT_NE(
      r.find("\n     1  PERFECTIONIST PATTERN.\n     1  DEVELOPER PATTERN.\n     1  no pattern\n"),
      std::string::npos);
  // D is 4, 3, 3 and C 3, 4, 3: I spreads widest; S and C are as alike as D.
  EXPECT_NE(r.find("widest in I (Influence"), std::string::npos) << r;
  // The line break and the two blanks are part of the expectation: the reading is wrapped with an
  // indent of two.
  EXPECT_NE(r.find("most alike in D (Dominance), S (Steadiness) and C\n  (Conscientiousness)."),
            std::string::npos);
  EXPECT_NE(r.find("No two people share a pattern."), std::string::npos);
  EXPECT_NE(r.find("It is not a"), std::string::npos);
}

TEST(TeamReportTest, TheJsonHoldsPeopleFactorCountsAndPatternCounts) {
  const TeamOutcome outcome = TeamReportFor(Fixture(), true);
  ASSERT_EQ(outcome.error, "");
  const std::string& j = outcome.report;
  EXPECT_EQ(j.rfind("{\n  \"people\": [\n    {\n      \"line\": 1,\n      \"name\": \"Ana\",\n     "
                    " \"code\": \"" +
                        CodeOf(kDeveloper) + "\",\n      \"pattern\": \"DEVELOPER PATTERN.\",\n",
                    0),
            0u)
      << j;
  EXPECT_NE(j.find("\"levels\": {\n        \"D\": 4,\n        \"I\": 3,\n        \"S\": 3,\n       "
                   " \"C\": 3\n"),
            std::string::npos);
  // Ana's counts for D, with 7 - 2 = 5 as the difference.
  EXPECT_NE(j.find("\"most\": {\n        \"D\": 7,"), std::string::npos);
  EXPECT_NE(j.find("\"least\": {\n        \"D\": 2,"), std::string::npos);
  EXPECT_NE(j.find("\"difference\": {\n        \"D\": 5,"), std::string::npos);
  // What is missing is written as null; the text report's "(person 3)" and "no pattern" do not
  // appear as values here.
  EXPECT_NE(j.find("\"name\": null,\n      \"code\": \"" + CodeOf(kNone) +
                   "\",\n      \"pattern\": null,"),
            std::string::npos);
  // Entry n of the counts stands for level n + 1: the 2 at index 2 is the two people at level 3,
  // and the 1 at index 4 is the one at level 5.
  EXPECT_NE(j.find("\"I\": {\n      \"counts\": [\n        0,\n        0,\n        2,\n        "
                   "0,\n        1,\n"
                   "        0\n      ],\n      \"lowest\": 3,\n      \"highest\": 5\n"),
            std::string::npos)
      << j;
  EXPECT_NE(j.find("{\n      \"pattern\": null,\n      \"count\": 1\n    }\n  ],"),
            std::string::npos);
}

}  // namespace
}  // namespace vorlix
