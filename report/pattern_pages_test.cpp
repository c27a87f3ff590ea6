/*
 * Holds the stored page table and its drawing to a hand-written list of expected pages. The list
 * is walked twice: once to check the shape and limits of what PageFor returns, once to compare the
 * screen ShowPatternPage leaves, cell by cell. The expected screen is put together from the graph
 * drawn on a separate console plus the page's own stored texts, so apart from titles, labels and
 * line counts the wording is not pinned here. A pattern without a page must throw and leave the
 * screen as it was.
 */
#include "report/pattern_pages.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/headless_backend.h"
#include "console/testing/screen.h"
#include "report/profile_graph.h"
#include "state/profile_state.h"

namespace vorlix {
namespace {

using testsupport::FillScreen;
using testsupport::RowText;

// Indexed by attribute line, so the order here is the order down rows 15 to 22.
constexpr std::array<std::string_view, 8> kLabelFields = {
    "Emotions             : ", "Goal                 : ", "Judges others by     : ",
    "Influences others by : ", "Organisational Value : ", "Overuses             : ",
    "Under Pressure       : ", "Fears                : ",
};

// Selects the checks on the attribute lines. AchieverFourth is Valued except on line four, where
// "by" has moved from the label into the value; LabelsOnly wants all eight values empty.
enum class Attributes { None, Valued, AchieverFourth, LabelsOnly };

struct PageCase {
  PatternId pattern;
  std::string_view title;
  // Description lines start on row 2, so the longest, 13 lines, ends on row 14, just above the
  // attributes.
  int descriptionLines;
  Attributes attributes;
} const kPages[] = {
    {PatternId::OverShift, "OVER SHIFT PATTERN", 8, Attributes::None},
    {PatternId::Achiever, "ACHIEVER PATTERN.", 11, Attributes::AchieverFourth},
    {PatternId::Agent, "AGENT PATTERN.", 12, Attributes::Valued},
    {PatternId::Appraiser, "APPRAISER PATTERN.", 7, Attributes::Valued},
    {PatternId::Counselor, "COUNSELOR PATTERN.", 12, Attributes::Valued},
    {PatternId::Creative, "CREATIVE PATTERN.", 13, Attributes::Valued},
    {PatternId::Developer, "DEVELOPER PATTERN.", 10, Attributes::Valued},
    {PatternId::Inspirational, "INSPIRATIONAL PATTERN.", 13, Attributes::Valued},
    {PatternId::Investigator, "INVESTIGATOR PATTERN", 11, Attributes::LabelsOnly},
    {PatternId::ObjectiveThinker, "OBJECTIVE THINKER", 10, Attributes::Valued},
    {PatternId::Perfectionist, "PERFECTIONIST PATTERN.", 11, Attributes::Valued},
    {PatternId::Persuader, "PERSUADER PATTERN", 11, Attributes::Valued},
    {PatternId::ResultOrientated, "RESULT ORIENTATED.", 11, Attributes::Valued},
    {PatternId::Specialist, "SPECIALIST PATTERN.", 13, Attributes::Valued},
    {PatternId::Tight, "TIGHT PATTERN.", 8, Attributes::None},
    {PatternId::UnderShift, "UNDER-SHIFT PATTERN.", 10, Attributes::None},
};

// Holds whether char is signed or not: a byte above 127 is either negative, so below 32, or
// greater than 126. Empty text passes, which the label-only page needs.
bool PlainText(std::string_view text) {
  for (const char c : text) {
    if (c < 32 || c > 126) return false;
  }
  return true;
}

TEST(PatternPageTable, EveryPageHasItsTitleAndTextsThatFitTheirPlaces) {
  for (const PageCase& c : kPages) {
    SCOPED_TRACE(c.title);
    const PatternPage& page = PageFor(c.pattern);
    EXPECT_EQ(page.title, c.title);
    ASSERT_EQ(page.description.size(), static_cast<std::size_t>(c.descriptionLines));
    for (std::string_view line : page.description) {
      EXPECT_LE(line.size(), 55u) << "|" << line << "|";
      EXPECT_FALSE(line.empty());
      EXPECT_TRUE(PlainText(line)) << "|" << line << "|";
    }

    // Once this holds, the `continue` below is taken only by pages meant to have no attributes.
    ASSERT_EQ(page.attributes.has_value(), c.attributes != Attributes::None);
    if (!page.attributes) continue;
    for (std::size_t j = 0; j < 8; ++j) {
      const PatternAttribute& a = (*page.attributes)[j];
      SCOPED_TRACE(testing::Message() << "attribute line " << j + 1);
      const bool achieverFourth = c.attributes == Attributes::AchieverFourth && j == 3;
      EXPECT_EQ(a.field, achieverFourth ? "Influences others    : " : kLabelFields[j]);
      // Starting at column 3, 77 characters end at column 3 + 77 - 1 = 79.
      EXPECT_LE(a.field.size() + a.value.size(), 77u) << "|" << a.value << "|";
      EXPECT_TRUE(PlainText(a.value)) << "|" << a.value << "|";
      if (c.attributes == Attributes::LabelsOnly) {
        EXPECT_EQ(a.value, "");
      } else {
        EXPECT_GE(a.value.size(), 10u) << "|" << a.value << "|";
        EXPECT_NE(a.value.back(), ' ');
      }
      if (achieverFourth) {
        EXPECT_TRUE(a.value.starts_with("By ")) << "|" << a.value << "|";
      }
    }
  }
}

TEST(PatternPageTable, NoneHasNoPage) {
  EXPECT_THROW(PageFor(PatternId::None), std::out_of_range);
}

struct ShowPatternPageTest : testing::Test {
  HeadlessBackend backend;
  Console console{backend};
  ProfileState state;

  void SetUp() override {
    PrepareSharedState(state);
    // Four different levels give bars of different heights, with tops on rows 2, 12, 8 and 6.
    state.levels.values = {6, 1, 3, 4};
  }

  // The graph alone, as a console of its own draws it.
  Frame GraphAlone() {
    // A second backend keeps this drawing off the console under test.
    HeadlessBackend otherBackend;
    Console other{otherBackend};
    DrawProfileGraph(other, state);
    return other.frame();
  }
};

// Puts `text` into `frame` at (row, column) in yellow on light blue. Text
// must end before column 80, so nothing on a page wraps or scrolls.
void Put(Frame& frame, int row, int column, std::string_view text) {
  // A failed ASSERT returns from Put alone; the calling test carries on with this text missing
  // from the expected frame.
  ASSERT_LE(column + static_cast<int>(text.size()) - 1, 79) << "|" << text << "|";
  for (const char c : text) {
    // Frame indexes count from 0, screen positions from 1. Light blue is colour 9, but a cell
    // shows it as 9 % 8 = 1.
    frame.at(row - 1, column - 1) = Cell{static_cast<std::uint8_t>(c), 14, 1, false};
    ++column;
  }
}

// Stops at the first differing cell, going row by row, and reports its position counted from 1.
// The border is compared only when all cells agree.
testing::AssertionResult SameScreen(const Frame& expected, const Frame& actual) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& e = expected.at(row - 1, column - 1);
      const Cell& a = actual.at(row - 1, column - 1);
      if (e == a) continue;
      return testing::AssertionFailure()
             << "cell (" << row << ", " << column << ") is char " << int(a.ch) << " fg "
             << int(a.fg) << " bg " << int(a.bg) << "; expected char " << int(e.ch) << " fg "
             << int(e.fg) << " bg " << int(e.bg) << "\n  expected |" << RowText(expected, row)
             << "|\n  actual   |" << RowText(actual, row) << "|";
    }
  }
  if (expected.border != actual.border) {
    return testing::AssertionFailure()
           << "border " << int(actual.border) << ", expected " << int(expected.border);
  }
  return testing::AssertionSuccess();
}

TEST_F(ShowPatternPageTest, WritesTitleDescriptionAndAttributesBesideAndBelowTheGraph) {
  // Drawn once, since the state stays the same for every page; each page then adds its texts to a
  // fresh copy.
  const Frame graph = GraphAlone();
  for (const PageCase& c : kPages) {
    SCOPED_TRACE(c.title);
    // Earlier contents must be gone after the call, as the expected frame starts from a cleared
    // screen.
    FillScreen(console);
    ShowPatternPage(console, state, c.pattern);

    const PatternPage& page = PageFor(c.pattern);
    Frame expected = graph;
    Put(expected, 1, 35, page.title);
    int row = 2;
    for (std::string_view line : page.description) Put(expected, row++, 25, line);
    if (page.attributes) {
      // Attributes start here however short the description is. Eight lines leave `row` at 23;
      // without them it stays just below the description, at 10 for an eight-line page.
      row = 15;
      for (const PatternAttribute& a : *page.attributes) {
        Put(expected, row++, 3, std::string(a.field) + std::string(a.value));
      }
    }
    EXPECT_TRUE(SameScreen(expected, console.frame()));

    // The cursor sits at the start of the row below the last line; the
    // colours are still those the graph left.
    EXPECT_EQ(console.cursorRow(), row);
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(console.foreground(), 14);
    EXPECT_EQ(console.background(), 9);
  }
}

TEST_F(ShowPatternPageTest, NoneDrawsNothing) {
  FillScreen(console);
  // A copy, so that later drawing cannot change what is compared.
  const Frame before = console.frame();
  // The page must be looked up before the graph is drawn, because DrawProfileGraph clears the
  // screen.
  EXPECT_THROW(ShowPatternPage(console, state, PatternId::None), std::out_of_range);
  EXPECT_TRUE(SameScreen(before, console.frame()));
}

}  // namespace
}  // namespace vorlix
