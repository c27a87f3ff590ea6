/*
 * Scores a table of answer lists, one per pattern and one without, and holds the text, brief and
 * JSON reports against it. Scored does what a run does with a list: it parses it and fills in the
 * state that the reports read. The table gives counts and levels as fixed numbers, while page
 * texts are compared with the page table and share codes with ShareCode. The brief form is checked
 * against the text report of the same state. A last test covers the JSON writer by itself.
 */
#include "report/text_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "report/answer_list.h"
#include "report/json_writer.h"
#include "report/pattern_pages.h"
#include "report/share_code.h"
#include "report/why_pattern.h"
#include "scoring/pattern.h"

namespace vorlix {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Code points in a line of valid UTF-8.
std::size_t Width(const std::string& line) {
  // Bytes of the form 10xxxxxx continue a character and are not counted: the three bytes E2 95 90
  // make one.
  std::size_t width = 0;
  for (const char c : line) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}

ProfileState Scored(std::string_view list) {
  const ParsedAnswers parsed = ParseAnswerList(list);
  // EXPECT and not ASSERT, because ASSERT needs a function that returns nothing. A list that fails
  // to parse is therefore reported, and scoring still goes on.
  EXPECT_EQ(parsed.error, "");
  ProfileState state;
  ScoreAnswers(state, parsed.answers);
  return state;
}

// One answer set for every pattern that answers can reach, and one that
// matches none. No set of answers reaches OverShift: no choice of the 24
// pairs puts all four levels above 4.
struct Expected {
  std::string_view answers;
  PatternId pattern;
  // The counts of a row need not add up to 24: those for MOST in the Achiever's come to 5 + 4 + 5
  // + 3 = 17.
  std::array<int, 4> most, least, levels;  // D, I, S, C
};
// The JSON test picks entries 1 and 15 by position, the Achiever and the one without a pattern, so
// new entries must not move them.
constexpr Expected kCases[] = {
    {"12 12 23 21 21 12 21 12 14 12 12 21 21 21 12 41 21 12 21 12 41 13 32 43",
     PatternId::Tight,
     {9, 7, 5, 3},
     {1, 4, 2, 2},
     {5, 5, 5, 5}},
    {"21 12 23 21 23 34 21 41 24 23 34 31 14 12 43 24 32 42 41 34 31 34 14 34",
     PatternId::Achiever,
     {5, 4, 5, 3},
     {3, 5, 4, 6},
     {4, 3, 4, 3}},
    {"12 42 21 23 24 21 43 32 12 41 32 13 12 32 13 13 23 14 14 34 23 42 42 31",
     PatternId::Agent,
     {3, 5, 7, 2},
     {7, 4, 4, 6},
     {2, 4, 5, 3}},
    {"21 14 43 21 13 41 23 34 32 24 43 32 23 41 13 13 34 31 14 24 14 32 31 12",
     PatternId::Appraiser,
     {5, 5, 4, 5},
     {4, 3, 7, 6},
     {4, 4, 3, 4}},
    {"12 32 34 32 13 31 13 31 42 34 14 42 34 13 42 14 31 43 23 31 23 42 23 31",
     PatternId::Counselor,
     {3, 3, 6, 2},
     {11, 2, 3, 4},
     {2, 4, 5, 4}},
    {"13 41 41 42 21 24 13 34 43 13 41 12 41 21 32 42 34 31 24 32 41 32 24 23",
     PatternId::Creative,
     {5, 3, 3, 5},
     {3, 7, 5, 4},
     {4, 2, 3, 5}},
    {"41 31 24 43 32 14 23 43 41 42 14 12 43 34 42 31 43 43 34 14 34 34 41 12",
     PatternId::Developer,
     {10, 3, 2, 1},
     {4, 6, 6, 5},
     {4, 3, 3, 3}},
    {"42 14 21 23 31 34 24 21 24 31 12 42 31 34 34 21 43 13 12 43 31 32 41 14",
     PatternId::Inspirational,
     {6, 5, 5, 2},
     {5, 5, 3, 6},
     {4, 4, 4, 3}},
    {"14 12 21 43 31 42 14 24 13 42 24 24 32 34 34 21 23 31 24 31 23 34 12 23",
     PatternId::Investigator,
     {5, 5, 6, 1},
     {7, 5, 4, 4},
     {3, 4, 4, 3}},
    {"14 31 24 12 14 12 13 42 43 23 31 14 12 13 42 31 34 42 23 41 21 43 23 12",
     PatternId::ObjectiveThinker,
     {7, 1, 3, 4},
     {7, 8, 5, 0},
     {3, 2, 3, 6}},
    {"13 21 42 42 41 12 41 41 31 12 21 12 34 14 23 31 14 34 13 41 23 34 42 14",
     PatternId::Perfectionist,
     {5, 4, 5, 3},
     {5, 6, 4, 5},
     {3, 3, 4, 4}},
    {"24 14 31 42 12 13 34 13 24 41 12 34 21 12 13 31 31 13 21 13 34 31 12 41",
     PatternId::Persuader,
     {7, 7, 5, 2},
     {3, 4, 6, 5},
     {4, 5, 4, 3}},
    {"13 21 23 41 31 32 21 24 34 14 43 43 14 34 34 31 31 31 24 34 32 14 14 13",
     PatternId::ResultOrientated,
     {9, 4, 3, 2},
     {1, 4, 7, 6},
     {5, 4, 3, 3}},
    {"34 32 32 21 13 21 14 14 34 42 13 43 43 42 32 13 34 12 12 14 21 41 12 42",
     PatternId::Specialist,
     {4, 4, 6, 5},
     {5, 6, 2, 5},
     {3, 3, 5, 4}},
    {"23 42 14 24 34 43 12 34 43 24 13 31 13 14 42 13 21 34 23 14 24 43 24 34",
     PatternId::UnderShift,
     {3, 4, 4, 4},
     {3, 6, 6, 7},
     {3, 3, 3, 3}},
    {"43 23 14 42 23 34 42 31 43 13 13 13 23 34 41 21 31 23 21 41 12 12 34 23",
     PatternId::None,
     {4, 6, 3, 3},
     {4, 3, 6, 6},
     {3, 5, 3, 3}},
};

TEST(TextReportTest, EachAnswerSetGivesItsPatternCountsAndLevels) {
  for (const Expected& c : kCases) {
    SCOPED_TRACE(c.answers);
    const ProfileState state = Scored(c.answers);
    // Stops at a wrong pattern, since the layout expected below depends on which one it is.
    ASSERT_EQ(ClassifyPattern(state), c.pattern);
    const std::string report = TextReport(state);
    const std::vector<std::string> lines = Lines(report);
    ASSERT_GT(lines.size(), 12u);

    if (c.pattern == PatternId::None) {
      EXPECT_EQ(lines[3].rfind("Pattern: none.", 0), 0u) << lines[3];
    } else {
      EXPECT_EQ(lines[3], "Pattern: " + std::string(PageFor(c.pattern).title));
    }
    const char* kNames[] = {"D  Dominance", "I  Influence", "S  Steadiness",
                            "C  Conscientiousness"};
    for (std::size_t f = 0; f < 4; ++f) {
      std::istringstream row(lines[f + 6 + (c.pattern == PatternId::None ? 2 : 0)]);
      std::string letter, name, bar;
      int most, least, difference, level;
      // Reading with >> skips the padding, so this checks the values and not the column widths. It
      // relies on each factor name being a single word.
      row >> letter >> name >> most >> least >> difference >> level >> bar;
      EXPECT_EQ(letter + "  " + name, kNames[f]);
      EXPECT_EQ(most, c.most[f]);
      EXPECT_EQ(least, c.least[f]);
      // This can be negative: the Counselor's D has 3 and 11, which gives -8.
      EXPECT_EQ(difference, c.most[f] - c.least[f]);
      EXPECT_EQ(level, c.levels[f]);
      std::string filled(std::size_t(level), '#');
      filled.append(std::size_t(6 - level), '.');
      EXPECT_EQ(bar, '[' + filled + ']');
    }
    // The line end on both sides asks for the list unbroken on a line of its own, ready to be
    // copied; the share code is held to the same.
    EXPECT_NE(report.find("\n  " + std::string(c.answers) + "\n"), std::string::npos);
    EXPECT_NE(report.find("\n  " + ShareCode(state.answers) + "\n"), std::string::npos);
    if (c.pattern == PatternId::Developer) {
      EXPECT_NE(report.find("\n  rule 9: D above 3; I, S and C each below 4\n"), std::string::npos);
    }
    if (c.pattern == PatternId::None) {
      EXPECT_NE(report.find("\nNo rule holds. The nearest"), std::string::npos);
      EXPECT_NE(report.find("\nIt fails on:\n  D above I\n"), std::string::npos) << report;
    }
  }
}

// The brief form says what the report's section says: the same bands and
// nearby lines, the deciding rule, or none and the nearest with what it
// lacks, and how many one-choice changes give another pattern.
TEST(TextReportTest, TheWhyInBriefAgreesWithTheReport) {
  for (const Expected& c : kCases) {
    SCOPED_TRACE(c.answers);
    const ProfileState state = Scored(c.answers);
    const std::string report = TextReport(state);
    const WhyBrief brief = BriefWhy(state);
    // The report indents each band by two, and the brief form gives the same text without the
    // indent.
    for (const std::string& band : brief.bands)
      EXPECT_NE(report.find("\n  " + band + "\n"), std::string::npos) << band;
    EXPECT_EQ(brief.bands[0].rfind("D: difference ", 0), 0u);
    EXPECT_LE(brief.nearby.size(), kMostNearby);
    for (const std::string& near : brief.nearby)
      EXPECT_NE(report.find("\n  " + near + "\n"), std::string::npos) << near;
    // An empty list must go with the sentence that nothing is near; otherwise the sentence ends in
    // "ways:" and leads into the list.
    if (brief.nearby.empty()) {
      EXPECT_EQ(brief.nearness, "No single choice moved to another slot gives another pattern.");
    } else {
      EXPECT_NE(brief.nearness.find(" ways:"), std::string::npos) << brief.nearness;
    }
    if (c.pattern == PatternId::Developer) {
      // One unwrapped string here, whereas the report has an introducing line and then the rule,
      // indented.
      EXPECT_EQ(brief.decision,
                "Decided by the first rule that holds, rule 9: D above 3; I, S and C each below 4");
    }
    if (c.pattern == PatternId::None) {
      EXPECT_EQ(brief.decision,
                "No rule holds. The nearest, rule 8 (RESULT ORIENTATED.), fails on: D above I");
    }
  }
}

TEST(TextReportTest, ThePageTextFollowsAsStoredAndEveryLineIsPlainAndFits) {
  for (const Expected& c : kCases) {
    SCOPED_TRACE(c.answers);
    const std::string report = TextReport(Scored(c.answers));
    for (const std::string& line : Lines(report)) {
      EXPECT_LE(Width(line), 80u) << line;
      EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
      // The cast keeps the bytes of UTF-8 characters, negative where char is signed, from counting
      // as control characters.
      for (const char ch : line) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << line;
    }
    // Without a pattern there is no page to compare, and the line checks above have been made.
    if (c.pattern == PatternId::None) continue;
    // The description, then the attribute lines, each indented by two.
    const PatternPage& page = PageFor(c.pattern);
    // Carried from one search to the next, so the lines must come in their stored order and the
    // attributes after the description.
    std::size_t at = 0;
    for (const std::string_view line : page.description) {
      // An empty stored line has no indent in the report. Its search then matches the start of the
      // next indented line, and as `at` stays on that line's leading line end, the search after it
      // can still find the same line.
      at = report.find("\n  " + std::string(line), at);
      ASSERT_NE(at, std::string::npos) << line;
    }
    if (!page.attributes) continue;
    for (const PatternAttribute& a : *page.attributes) {
      std::string line = std::string(a.field) + std::string(a.value);
      while (line.back() == ' ') line.pop_back();
      // The stored line has lost its closing blanks just above, as it does in the report, so the
      // line end can be part of the search.
      at = report.find("\n  " + line + "\n", at);
      ASSERT_NE(at, std::string::npos) << line;
    }
  }
}

TEST(TextReportTest, TheJsonFormHoldsTheSameContent) {
  const Expected& c = kCases[1];  // Achiever: a label of its own on line 4
  const ProfileState state = Scored(c.answers);
  const std::string json = JsonReport(state);
  const PatternPage& page = PageFor(c.pattern);
  // Matching at position 0 fixes the start of the document: the title first, then the factors.
  EXPECT_EQ(json.rfind("{\n  \"title\": \"ACHIEVER PATTERN.\",\n  \"factors\": [\n    {\n", 0), 0u)
      << json;
  EXPECT_NE(json.find("      \"factor\": \"D\",\n      \"name\": \"Dominance\",\n"),
            std::string::npos);
  // The Achiever's D from the table, with 5 - 3 = 2.
  EXPECT_NE(json.find("\"most\": 5,\n      \"least\": 3,\n      \"difference\": 2,\n"
                      "      \"level\": 4\n"),
            std::string::npos);
  EXPECT_NE(json.find("\"answers\": \"" + std::string(c.answers) + "\",\n  \"code\": \"" +
                      ShareCode(state.answers) + "\""),
            std::string::npos);
  // The stored line is quoted by the writer's own function, so any escapes in it agree. The comma
  // shows that more lines follow.
  EXPECT_NE(json.find("    " + JsonQuoted(page.description.front()) + ",\n"), std::string::npos);
  EXPECT_NE(json.find("    \"Influences others    : By"), std::string::npos);
  // The quote closes the "about" text, which is the last member; after it come the closing brace
  // and one line end.
  EXPECT_EQ(json.substr(json.size() - 4), "\"\n}\n");

  // The working: the Achiever rule is the seventh of the cascade.
  EXPECT_NE(
      json.find(
          "\"why\": {\n    \"bands\": [\n      {\n        \"factor\": \"D\",\n"
          "        \"difference\": 2,\n        \"level\": 4,\n        \"lowest\": 1,\n"
          "        \"highest\": 7,\n        \"text\": \"D: difference 2, level 4 (1 to 7)\"\n"),
      std::string::npos)
      << json;
  // The levels are 4, 3, 4, 3: D 4 is above I 3 and above 3, I 3 is below S 4, and S 4 is above C
  // 3. With a deciding rule, "nearest" is null.
  EXPECT_NE(
      json.find("\"rule\": 7,\n    \"condition\": \"D above I; D above 3; I below S; S above C\",\n"
                "    \"nearest\": null,\n"),
      std::string::npos);
  EXPECT_NE(json.find("\"nearby\": [\n      {\n        \"screen\": "), std::string::npos);

  const std::string none = JsonReport(Scored(kCases[15].answers));
  EXPECT_EQ(none.rfind("{\n  \"title\": null,\n", 0), 0u);
  EXPECT_NE(
      none.find("\"rule\": null,\n    \"condition\": \"no rule holds; the nearest is rule 8 ("),
      std::string::npos)
      << none;
  // Here it is the other way round: "rule" is null and "nearest" has the place, counted from 1.
  EXPECT_NE(none.find("\"nearest\": 8,\n    \"failing\": \"D above I\",\n"), std::string::npos);
  // The keys remain without a page, and an empty array closes on the line it opens on.
  EXPECT_NE(none.find("\"description\": [],\n  \"attributes\": [],\n"), std::string::npos);
}

TEST(JsonWriterTest, EscapesStringsAndPlacesCommasAndIndents) {
  EXPECT_EQ(JsonQuoted("plain \xE2\x95\x90 text"), "\"plain \xE2\x95\x90 text\"");
  EXPECT_EQ(JsonQuoted("a\"b\\c/d"), "\"a\\\"b\\\\c/d\"");
  EXPECT_EQ(JsonQuoted("\n\r\t\b\f"), "\"\\n\\r\\t\\b\\f\"");
  // The length is given because the text starts with a zero byte, which would end it at once if it
  // were read as a C string. 7F goes through as it is, since JSON requires escapes only below 20
  // hex.
  EXPECT_EQ(JsonQuoted(std::string_view("\x00\x01\x1b\x1f\x7f", 5)),
            "\"\\u0000\\u0001\\u001B\\u001F\x7f\"");

  JsonWriter json;
  // The calls chain and name no commas: the writer has to place them from what came before, also
  // after a nested array or object has closed.
  json.BeginObject().Key("a").Number(-3).Key("b").BeginArray().String("x").Null().EndArray();
  json.Key("c").BeginArray().EndArray().Key("d").BeginObject().EndObject().EndObject();
  EXPECT_EQ(
      json.Text(),
      "{\n  \"a\": -3,\n  \"b\": [\n    \"x\",\n    null\n  ],\n  \"c\": [],\n  \"d\": {}\n}\n");
}

}  // namespace
}  // namespace vorlix
