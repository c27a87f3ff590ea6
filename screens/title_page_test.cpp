/*
 * Runs the whole page against a headless back end and checks the text, the colours, the key kept
 * in the state and the cursor. The page returns only after a key, so a test either queues one
 * before the call or pushes one from the pause hook. That hook is also the way to see the first
 * stage alone; console.frame() read after the call holds the finished page.
 */
#include "screens/title_page.h"

#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"
#include "console/headless_backend.h"
#include "console/testing/screen.h"
#include "state/profile_state.h"

namespace vorlix {
namespace {

using testsupport::AreaIs;
using testsupport::CellAt;
using testsupport::Glyphs;
using testsupport::ShowsText;
using testsupport::TextAt;

// Cell colours as they show: background 10 is green (2).
constexpr int kWhite = 15, kGreen = 2, kBlack = 0, kLightCyan = 11, kLightRed = 12;

struct TitlePageTest : testing::Test {
  HeadlessBackend backend;
  Console console{backend};
  ProfileState state;

  // Without this the colour numbers would all be 0 and the strings that the box is cut from would
  // be empty.
  TitlePageTest() { PrepareSharedState(state); }
};

TEST_F(TitlePageTest, IntroductionCautionAndPromptComeOnlyAfterThePause) {
  long passes = 0;
  // Starts true and can only turn false, so one early character in any pass fails the test.
  bool restBlankDuringPause = true;
  Frame atFirstPass{};
  // The hook captures locals by reference, and `passes` ends up holding the number of the last
  // pass.
  backend.onPausePass = [&](long pass) {
    passes = pass;
    // A copy is needed because the second stage is added to the same screen afterwards; pass 1
    // already has to show the complete first stage.
    if (pass == 1) atFirstPass = backend.shown;
    // Right of the shadow and below it nothing may show until the pause is over.
    if (!AreaIs(backend.shown, 1, 41, 25, 80, kWhite, kGreen, ' ') ||
        !AreaIs(backend.shown, 18, 1, 25, 40, kWhite, kGreen, ' ')) {
      restBlankDuringPause = false;
    }
  };
  // Queued for the prompt: the pause is still expected to run all its 5000 passes.
  backend.Key("x");
  ShowTitlePage(console, state);

  EXPECT_EQ(passes, 5000);
  EXPECT_TRUE(restBlankDuringPause);
  // Two sides and 33 blanks make 35 characters, columns 5 to 39. Rows 4 and 14 carry no text and
  // must match it whole.
  const std::string side =
      Glyphs({cp437::kDoubleVertical}) + std::string(33, ' ') + Glyphs({cp437::kDoubleVertical});
  // Strings that run on to the right side also prove that the text did not overwrite it: the 12
  // characters from column 25 end at 36, two blanks follow, and the side stands at column 39.
  EXPECT_TRUE(ShowsText(
      atFirstPass,
      {
          {3, 5,
           Glyphs({cp437::kDoubleTopLeft}) + std::string(33, cp437::kDoubleHorizontal) +
               Glyphs({cp437::kDoubleTopRight})},
          {4, 5, side},
          {5, 5, Glyphs({cp437::kDoubleVertical}) + "    The"},
          {7, 15, "V O R L I X"},
          {9, 25, "F A C T O R." + std::string(2, ' ') + Glyphs({cp437::kDoubleVertical})},
          {11, 14, "Personality Profiler."},
          {14, 5, side},
          // The notice fills columns 7 to 35, then three blanks to the side.
          {15, 5,
           Glyphs({cp437::kDoubleVertical}) + " " + std::string(kTitleNotice) + "   " +
               Glyphs({cp437::kDoubleVertical})},
          {16, 5,
           Glyphs({cp437::kDoubleBottomLeft}) + std::string(33, cp437::kDoubleHorizontal) +
               Glyphs({cp437::kDoubleBottomRight})},
      }));
  // The introduction and caution, each line alone on its row to the right.
  EXPECT_TRUE(
      ShowsText(console.frame(), {
                                     {4, 41, " This program is a demonstration "},
                                     {5, 41, " of a psychometric instrument "},
                                     {6, 41, " based on the work of Marston (1928) "},
                                     {7, 41, " which may be used to select effective "},
                                     {8, 41, " people for a particular job. "},
                                     {10, 41, std::string(7, ' ') + "  ****  CAUTION  **** "},
                                     {12, 41, " This set of programs is for  "},
                                     {13, 41, " DEMONSTRATION ONLY as it contains a "},
                                     {14, 41, " very reduced set of profiles and, "},
                                     {15, 41, " while the program works, it may NOT "},
                                     {16, 41, " produce very accurate results. "},
                                     {22, 1, "Press any key to continue : x "},
                                 }));
}

// Checks colours over whole areas, blanks included, since a wrong background shows there too.
// Neighbouring areas meet at the places where a colour changes, so a change one cell too early or
// too late fails.
TEST_F(TitlePageTest, ColoursBoxAndShadow) {
  backend.Key("x");
  ShowTitlePage(console, state);
  const Frame& f = console.frame();

  EXPECT_EQ(f.border, kLightRed);
  struct Area {
    // All four edges are inclusive: the heading's 21 characters from column 48 end at column 68.
    int top, left, bottom, right, fg, bg;
  } areas[] = {
      {1, 1, 2, 80, kWhite, kGreen},         // above the box
      {3, 5, 10, 39, kWhite, kGreen},        // box, title lines
      {11, 5, 11, 13, kWhite, kGreen},       //
      {11, 14, 11, 34, kLightCyan, kGreen},  // "Personality Profiler."
      {11, 35, 11, 39, kWhite, kGreen},      //
      {12, 5, 16, 39, kWhite, kGreen},       // box, notice
      {4, 40, 17, 40, kWhite, kBlack},       // shadow to the right
      {17, 6, 17, 40, kWhite, kBlack},       // shadow below
      {3, 40, 3, 80, kWhite, kGreen},        // the shadow starts one row down
      {17, 5, 17, 5, kWhite, kGreen},        // and one column right
      {4, 41, 9, 80, kWhite, kGreen},        // introduction
      {10, 41, 10, 47, kWhite, kGreen},      //
      {10, 48, 10, 68, kLightRed, kGreen},   // the caution heading, blanks and all
      {10, 69, 10, 80, kWhite, kGreen},      //
      {11, 41, 12, 80, kWhite, kGreen},      // caution text
      {13, 41, 13, 41, kWhite, kGreen},      //
      {13, 42, 13, 59, kLightRed, kGreen},   // "DEMONSTRATION ONLY"
      {13, 60, 13, 80, kWhite, kGreen},      // " as it contains a"
      {14, 41, 16, 80, kWhite, kGreen},      //
      {18, 1, 25, 80, kWhite, kGreen},       // prompt and echo
  };
  for (const Area& a : areas) {
    // Names the area in a failure message, because the assertion's own line is the same for all of
    // them.
    SCOPED_TRACE(testing::Message() << "rows " << a.top << "-" << a.bottom << ", columns " << a.left
                                    << "-" << a.right);
    EXPECT_TRUE(AreaIs(f, a.top, a.left, a.bottom, a.right, a.fg, a.bg));
  }
  // Ties the light red area of row 13, columns 42 to 59, to the words it is meant to mark.
  EXPECT_EQ(TextAt(f, 13, 42, 18), "DEMONSTRATION ONLY");
}

// The cases share one console and state, so each run draws over the page left by the case before.
// The expected blanks after the echo therefore also show that the earlier echo was cleared.
TEST_F(TitlePageTest, AnyKeyEndsTheWaitAndIsEchoedAfterThePrompt) {
  struct Case {
    const char* name;
    std::string key;  // empty: press the cursor key Up, not yet armed
    // Two-character keys begin with a NUL, so these strings are built with an explicit length; a
    // plain literal would end at the NUL and come out empty.
    std::string lastKey;
    // The NUL shows as a blank, so the cursor key Up appears as a blank and an H. The last blank
    // in each entry checks that nothing follows.
    std::string echo;  // at (22, 29)
    // The prompt is on row 22. One line end after the echo gives row 23; Enter adds its own and
    // gives row 24.
    int row, column;   // cursor afterwards
  } cases[] = {
      {"letter", "x", "x", "x ", 23, 1},
      {"cursor key", "", std::string("\0H", 2), " H ", 23, 1},
      {"function key", std::string("\0;", 2), std::string("\0;", 2), " ; ", 23, 1},
      {"Enter", "\r", "\r", "   ", 24, 1},  // two line ends, nothing scrolls
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.key.empty()) {
      backend.Press(CursorKey::Up);
    } else {
      backend.Key(c.key);
    }
    ShowTitlePage(console, state);
    EXPECT_EQ(state.lastKey, c.lastKey);
    // The corner still at (3, 5) shows that the screen has not scrolled; a scroll would have moved
    // it up.
    EXPECT_TRUE(ShowsText(console.frame(), {{22, 1, std::string(kTitlePrompt) + c.echo},
                                            {3, 5, Glyphs({cp437::kDoubleTopLeft})},
                                            {24, 1, "  "}}));
    EXPECT_EQ(console.cursorRow(), c.row);
    EXPECT_EQ(console.cursorColumn(), c.column);
  }
}

TEST_F(TitlePageTest, AKeyTypedDuringThePauseEndsTheWaitAtOnce) {
  backend.onPausePass = [&](long pass) {
    // Tests for one exact pass, so that the key is typed once and not again on later passes.
    if (pass == 10) backend.Input().PushKey("q");
  };
  ShowTitlePage(console, state);
  EXPECT_EQ(state.lastKey, "q");
  // The key typed early is still there when the prompt comes, so the back end never has to wait
  // for one.
  EXPECT_EQ(backend.keyWaits, 0);
  // The early key is echoed after the prompt like any other, not where the cursor stood during the
  // pause.
  EXPECT_EQ(CellAt(console.frame(), 22, 29).ch, 'q');
}

}  // namespace
}  // namespace vorlix
