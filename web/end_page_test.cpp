#include "web/end_page.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/headless_backend.h"
#include "console/testing/screen.h"

namespace vorlix::web {
namespace {

using testsupport::ShowsText;

const std::string kBar4 = "\xFE\xFE\xFE\xFE\xFA\xFA";  // four of six levels
const std::string kBar1 = "\xFE\xFA\xFA\xFA\xFA\xFA";

// The page finds each action by its label, with the key letter three cells
// before it; the levels line up with their bars.
TEST(EndPageTest, ShowsTheResultAndEveryActionWhereThePageLooksForIt) {
  HeadlessBackend backend;
  Console console(backend);
  DrawEndPage(console, {EndPage::Kind::Run, "DEVELOPER PATTERN.", {4, 1, 6, 3}, ""});
  EXPECT_TRUE(ShowsText(backend.shown, {{2, 5, "vorlix: your result"},
                                        {5, 5, "DEVELOPER PATTERN."},
                                        {7, 7, "D  Dominance          level 4  "},
                                        {7, 38, kBar4},
                                        {8, 7, "I  Influence          level 1  "},
                                        {8, 38, kBar1},
                                        {9, 38, std::string(6, '\xFE')},
                                        {10, 7, "C  Conscientiousness  level 3"},
                                        {13, 7, "A  Start again"},
                                        {14, 7, "S  Save the report"},
                                        {15, 7, "P  Print"},
                                        {16, 7, "L  Copy the link to this result"},
                                        {17, 7, "T  Copy the screen as text"},
                                        {18, 7, "I  Save that screen as a picture"}}));
  EXPECT_EQ(backend.shown.border, 1);
}

TEST(EndPageTest, SaysWhenNoPatternMatchedAndWhenTheResultIsShared) {
  HeadlessBackend backend;
  Console console(backend);
  DrawEndPage(console, {EndPage::Kind::Shared, "", {2, 2, 2, 2}, ""});
  EXPECT_TRUE(ShowsText(backend.shown, {{2, 5, "vorlix: a shared result"},
                                        {5, 5, std::string(kNoPattern) + " "},
                                        {23, 5, "A shared result, opened from its link"}}));
}

// A long reason is broken at blanks, and only Start again is offered.
TEST(EndPageTest, ACodeThatCannotBeReadGetsItsReasonAndOnlyStartAgain) {
  HeadlessBackend backend;
  Console console(backend);
  const std::string reason =
      "the code AAAAAAAAAAAAAAAB is not a share code: its check character does not match (a "
      "character is wrong)";
  DrawEndPage(console, {EndPage::Kind::BadCode, "", {}, reason});
  EXPECT_TRUE(ShowsText(
      backend.shown, {{6, 7, "the code AAAAAAAAAAAAAAAB is not a share code: its check character "},
                      {7, 7, "does not match (a character is wrong) "},
                      {11, 7, "A  Start again "},
                      {12, 7, "       "}}));
}

}  // namespace
}  // namespace vorlix::web
