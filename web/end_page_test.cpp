#include "web/end_page.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/headless_backend.h"
#include "console/testing/screen.h"

namespace vorlix::web {
namespace {

using testsupport::RowText;
using testsupport::ShowsText;

const std::string kBar4 = "\xFE\xFE\xFE\xFE\xFA\xFA";  // four of six levels
const std::string kBar1 = "\xFE\xFA\xFA\xFA\xFA\xFA";

const char* const kLabels[] = {"Start again",
                               "Save the report",
                               "Print",
                               "Copy the link to this result",
                               "Copy the screen as text",
                               "Save that screen as a picture"};

// A result as the flow words it, with a decision that takes two rows: the
// nearness has two left, room for one nearby result.
EndPage Decided() {
  EndPage page;
  page.kind = EndPage::Kind::Run;
  page.title = "DEVELOPER PATTERN.";
  page.levels = {4, 1, 6, 3};
  page.why = {
      {"D: difference 5, level 4 (1 to 7)", "I: difference -9, level 1 (-8 or less)",
       "S: difference 12, level 6 (7 or more)", "C: difference -4, level 3 (-5 to -3)"},
      "Decided by the first rule that holds, rule 11: D at most I; I above S; D below 5; "
      "C at least 4; I above 3",
      "Moving one choice to another slot gives another pattern in 7 of 96 ways:",
      {"screen 2, 14 instead of 34: INSPIRATIONAL PATTERN.",
       "screen 3, 41 instead of 21: INSPIRATIONAL PATTERN.", "screen 7, 41 instead of 21: X"}};
  return page;
}

// The row the page lays each action's button on: the first that holds its
// label, with the key letter three cells before it.
void ExpectActionsWhereThePageFindsThem(const Frame& frame, int firstRow, std::size_t count) {
  for (std::size_t n = 0; n < count; ++n) {
    int found = 0;
    for (int row = 1; row <= kRows && found == 0; ++row) {
      if (RowText(frame, row).find(kLabels[n]) != std::string::npos) found = row;
    }
    EXPECT_EQ(found, firstRow + static_cast<int>(n)) << kLabels[n];
    EXPECT_EQ(RowText(frame, found).find(kLabels[n]), 9u) << kLabels[n];
  }
}

// The result with its working: each factor's band beside its bar, the
// decision wrapped into two rows, the nearness and as many nearby results
// as fit one row, all above the actions, which stay where the page finds
// them; the whole page is said in one announcement.
TEST(EndPageTest, ShowsTheResultWithItsWorkingAboveTheActions) {
  HeadlessBackend backend;
  Console console(backend);
  DrawEndPage(console, Decided());
  EXPECT_TRUE(ShowsText(
      backend.shown,
      {{2, 5, "vorlix: your result"},
       {5, 5, "DEVELOPER PATTERN."},
       {7, 7, "D  Dominance          " + kBar4 + "  D: difference 5, level 4 (1 to 7) "},
       {8, 7, "I  Influence          " + kBar1 + "  I: difference -9, level 1 (-8 or less)"},
       {9, 29, std::string(6, '\xFE')},
       {10, 7, "C  Conscientiousness  "},
       {11, 1, std::string(80, ' ')},
       {12, 5, "Decided by the first rule that holds, rule 11: D at most I; I above S; D "},
       {13, 5, "below 5; C at least 4; I above 3 "},
       {14, 5, "Moving one choice to another slot gives another pattern in 7 of 96 ways: "},
       {15, 5, "screen 2, 14 instead of 34: INSPIRATIONAL PATTERN. "},
       {16, 1, std::string(80, ' ')},
       {17, 7, "A  Start again"},
       {24, 5, "Press a letter"}}));
  ExpectActionsWhereThePageFindsThem(backend.shown, 17, 6);
  EXPECT_EQ(backend.shown.border, 1);

  EXPECT_TRUE(backend.said.empty()) << "said only when the page takes over";
  console.SayNow();
  ASSERT_EQ(backend.said.size(), 1u);
  const std::string& said = backend.said[0];
  for (const char* part :
       {"vorlix: your result. DEVELOPER PATTERN. Dominance (D), level 4 of 6: D: difference 5, "
        "level 4 (1 to 7). Influence (I), level 1 of 6",
        "Conscientiousness (C), level 3 of 6: C: difference -4",
        "rule 11: D at most I; I above S; D below 5; C at least 4; I above 3. Moving one",
        "7 of 96 ways: screen 2, 14 instead of 34: INSPIRATIONAL PATTERN. Actions: A, Start "
        "again; S, Save the report; P, Print;",
        "I, Save that screen as a picture. Press a letter"}) {
    EXPECT_NE(said.find(part), std::string::npos) << part << "\nin: " << said;
  }
  EXPECT_EQ(said.find("screen 3"), std::string::npos) << "only what is shown is said";
}

// No pattern: the line that says so, the nearest rule in one row, which
// leaves room for two nearby results, never a third.
TEST(EndPageTest, ASharedResultWithoutAPatternSaysSoAndWhy) {
  HeadlessBackend backend;
  Console console(backend);
  EndPage page = Decided();
  page.kind = EndPage::Kind::Shared;
  page.title.clear();
  page.why.decision = "No rule holds. The nearest, rule 4 (LEADER PATTERN.), fails on: S above 3";
  page.why.nearness = "Moving one choice to another slot gives another pattern in 3 of 96 ways:";
  page.why.nearby = {"screen 20, 31 instead of 41: CREATIVE PATTERN.",
                     "screen 21, 13 instead of 12: RESULTS-ORIENTED PATTERN.",
                     "screen 22, 13 instead of 12: RESULTS-ORIENTED PATTERN."};
  DrawEndPage(console, page);
  EXPECT_TRUE(ShowsText(
      backend.shown,
      {{2, 5, "vorlix: a shared result"},
       {5, 5, std::string(kNoPattern) + " "},
       {12, 5, "No rule holds. The nearest, rule 4 (LEADER PATTERN.), fails on: S above 3 "},
       {13, 5, "Moving one choice to another slot gives another pattern in 3 of 96 ways: "},
       {14, 5, "screen 20, 31 instead of 41: CREATIVE PATTERN.; screen 21, 13 instead of "},
       {15, 5, "12: RESULTS-ORIENTED PATTERN. "},
       {16, 1, std::string(80, ' ')},
       {25, 5, "A shared result, opened from its link"}}));
  ExpectActionsWhereThePageFindsThem(backend.shown, 17, 6);
  console.SayNow();
  ASSERT_EQ(backend.said.size(), 1u);
  const std::string& said = backend.said[0];
  EXPECT_EQ(said.rfind("vorlix: a shared result. No pattern matched these answers. Dominance", 0),
            0u)
      << said;
  EXPECT_NE(said.find("fails on: S above 3. Moving one"), std::string::npos) << said;
  EXPECT_NE(said.find("CREATIVE PATTERN.; screen 21, 13"), std::string::npos) << said;
  EXPECT_NE(said.find("A shared result, opened from its link"), std::string::npos) << said;
  EXPECT_EQ(said.find("screen 22"), std::string::npos) << said;
}

// A long reason is broken at blanks, and only Start again is offered.
TEST(EndPageTest, ACodeThatCannotBeReadGetsItsReasonAndOnlyStartAgain) {
  HeadlessBackend backend;
  Console console(backend);
  const std::string reason =
      "the code AAAAAAAAAAAAAAAB is not a share code: its check character does not match (a "
      "character is wrong)";
  EndPage page;
  page.kind = EndPage::Kind::BadCode;
  page.problem = reason;
  DrawEndPage(console, page);
  EXPECT_TRUE(ShowsText(
      backend.shown, {{6, 7, "the code AAAAAAAAAAAAAAAB is not a share code: its check character "},
                      {7, 7, "does not match (a character is wrong) "},
                      {11, 7, "A  Start again "},
                      {12, 7, "       "}}));
  ExpectActionsWhereThePageFindsThem(backend.shown, 11, 1);
  console.SayNow();
  ASSERT_EQ(backend.said.size(), 1u);
  EXPECT_EQ(
      backend.said[0],
      "vorlix: a shared result. The result code in this page's address cannot be read: " + reason +
          ". Check the link you were given, or take the questionnaire yourself. Actions: "
          "A, Start again. Press a letter, or pick an action with the arrow keys and Enter.");
}

}  // namespace
}  // namespace vorlix::web
