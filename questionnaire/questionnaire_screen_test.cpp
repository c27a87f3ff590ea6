/*
 * Plays scripted key presses through the questionnaire on a headless back end and checks the
 * screen cells, the recorded rows, the tallies and the bells. A test first queues its keys and its
 * checks, then calls Run, so a lambda given to Then sees the state as it is at that place in the
 * script and not when it is queued. A script that stops short makes Run return false, which many
 * tests expect: they stop at the wait they want to look at. Pause hooks look at what is on the
 * screen only while a message or the flash is showing.
 */
#include "questionnaire/questionnaire_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/headless_backend.h"
#include "console/testing/screen.h"
#include "questionnaire/adjective_list.h"
#include "state/profile_state.h"

namespace vorlix {
namespace {

using testsupport::AreaIs;
using testsupport::CellAt;
using testsupport::Glyphs;
using testsupport::ShowsText;
using testsupport::TextAt;

using Moves = std::vector<CursorKey>;
using Tallies = std::array<float, 8>;  // D MOST, D LEAST, I MOST, ... C LEAST

// Cell colours as the screen shows them: bright white, and the light
// backgrounds as their dark counterparts.
constexpr int kWhite = 15;
// A light background shows as its number less 8: the console is set to 10 and the cell reads 2, or
// to 9 and it reads 1. A foreground keeps its number, so light green letters read 10.
constexpr int kGreen = 2;
constexpr int kBlue = 1;
constexpr int kBlack = 0;

// One questionnaire on the headless back end, driven by a script.
struct QuestionnaireRun {
  HeadlessBackend backend;
  Console console{backend};
  ProfileState state;

  QuestionnaireRun() {
    PrepareSharedState(state);
    BuildAdjectiveList(state);
  }

  const Frame& screen() const { return console.frame(); }

  void Move(const Moves& moves) {
    for (CursorKey key : moves) backend.Press(key);
  }
  // Moves the X, then confirms where it stands.
  void Confirm(const Moves& moves, std::string key = "\r") {
    Move(moves);
    backend.Key(std::move(key));
  }
  // One screen in the usual order: MOST in slot `most`, then LEAST in slot
  // `least` (slots 1..4, top to bottom), each reached from row 6.
  void Answer(int most, int least) {
    // The parentheses ask for that many copies of Down: slot 3 gives two, from row 6 to 14, and
    // slot 1 gives none. The second choice starts at row 6 again, so both counts are taken from
    // the top.
    Confirm(Moves(static_cast<std::size_t>(most - 1), CursorKey::Down));
    Confirm(Moves(static_cast<std::size_t>(least - 1), CursorKey::Down));
  }
  void AnswerScreens(int count) {
    // The two slots always differ, so no pair is refused: the pairs go 1 and 2, 2 and 3, 3 and 4,
    // 4 and 1, and repeat. Screen 24 is i = 23, slots 4 and 1.
    for (int i = 0; i < count; ++i) Answer(1 + i % 4, 1 + (i + 1) % 4);
  }
  void Then(HeadlessBackend::Action action) { backend.Then(std::move(action)); }

  // Runs the questionnaire; true when it came to its end, false when the
  // script ran out at a key wait.
  bool Run() {
    DrawQuestionnaireFrame(console, state);
    // Only the end of the script is caught, and the state and screen stay as they were at that
    // wait, so a test can go on to check them after a false.
    try {
      RunQuestionnaire(console, state);
      return true;
    } catch (const InputExhausted&) {
      return false;
    }
  }

  Tallies tallies() const { return state.tallies.counts; }
  bool XAt(int row, int column) const { return CellAt(screen(), row, column).ch == 'X'; }
};

// Which of the eight box centres show an X, as "row,column" pairs.
std::vector<std::string> MarksShown(const Frame& frame) {
  std::vector<std::string> marks;
  // Rows are the outer loop, so the list runs down the screen and, in a row, MOST before LEAST:
  // "6,27" comes before "10,21". The expected lists have to keep this order, as they are compared
  // as vectors.
  for (int row : {6, 10, 14, 18})
    for (int column : {21, 27})
      if (CellAt(frame, row, column).ch == 'X')
        marks.push_back(std::to_string(row) + "," + std::to_string(column));
  return marks;
}

using Marks = std::vector<std::string>;

TEST(QuestionnaireFrameTest, FrameAndPanelFollowTheLayout) {
  QuestionnaireRun s;
  DrawQuestionnaireFrame(s.console, s.state);
  const Frame& f = s.screen();
  EXPECT_EQ(f.border, 12);

  // Each shadow is what the box drawn over it leaves uncovered. The black block covers columns 6
  // to 77 of rows 4 to 23 and the frame columns 5 to 76 of rows 3 to 22, which leaves column 77
  // and row 23. A ch of -1 leaves the glyph unchecked, for areas that hold text or mixed line
  // glyphs.
  struct Area {
    const char* what;
    int top, left, bottom, right;
    int fg, bg, ch;
  } areas[] = {
      {"above the frame", 1, 1, 2, 80, kWhite, kGreen, ' '},
      {"below the shadow", 24, 1, 25, 80, kWhite, kGreen, ' '},
      {"left margin", 3, 1, 23, 4, kWhite, kGreen, ' '},
      {"right margin", 3, 78, 23, 80, kWhite, kGreen, ' '},
      {"corner left of the bottom shadow", 23, 5, 23, 5, kWhite, kGreen, ' '},
      {"corner right of the top edge", 3, 77, 3, 77, kWhite, kGreen, ' '},
      {"frame shadow, right edge", 4, 77, 22, 77, kWhite, kBlack, ' '},
      {"frame shadow, bottom edge", 23, 6, 23, 77, kWhite, kBlack, ' '},
      {"frame left side", 4, 5, 21, 5, kWhite, kGreen, 186},
      {"frame right side", 4, 76, 21, 76, kWhite, kGreen, 186},
      {"inside, left of the panel", 4, 6, 21, 51, kWhite, kGreen, ' '},
      {"inside, above the panel", 4, 52, 4, 75, kWhite, kGreen, ' '},
      {"inside, right of the panel", 5, 74, 6, 75, kWhite, kGreen, ' '},
      {"inside, below the panel", 20, 6, 21, 75, kWhite, kGreen, ' '},
      {"inside, left of the panel shadow", 19, 52, 19, 53, kWhite, kGreen, ' '},
      {"panel shadow, right edge", 7, 74, 18, 75, kWhite, kBlack, ' '},
      {"panel shadow, bottom edge", 19, 54, 19, 75, kWhite, kBlack, ' '},
      {"panel left side", 6, 52, 17, 52, kWhite, kBlue, 186},
      {"panel right side", 6, 73, 17, 73, kWhite, kBlue, 186},
      {"panel inside", 6, 53, 17, 72, kWhite, kBlue, -1},
      {"panel margin", 6, 53, 17, 53, kWhite, kBlue, ' '},
      {"panel top", 5, 52, 5, 73, kWhite, kBlue, -1},
      {"panel bottom", 18, 52, 18, 73, kWhite, kBlue, -1},
      {"frame top", 3, 5, 3, 76, kWhite, kGreen, -1},
      {"frame bottom", 22, 5, 22, 76, kWhite, kGreen, -1},
  };
  for (const Area& a : areas) {
    EXPECT_TRUE(AreaIs(f, a.top, a.left, a.bottom, a.right, a.fg, a.bg, a.ch)) << a.what;
  }

  const std::string rule70(70, cp437::kDoubleHorizontal);
  const std::string rule20(20, cp437::kDoubleHorizontal);
  EXPECT_TRUE(ShowsText(
      f, {
             {3, 5, Glyphs({cp437::kDoubleTopLeft}) + rule70 + Glyphs({cp437::kDoubleTopRight})},
             {22, 5,
              Glyphs({cp437::kDoubleBottomLeft}) + rule70 + Glyphs({cp437::kDoubleBottomRight})},
             {5, 52, Glyphs({cp437::kDoubleTopLeft}) + rule20 + Glyphs({cp437::kDoubleTopRight})},
             {18, 52,
              Glyphs({cp437::kDoubleBottomLeft}) + rule20 + Glyphs({cp437::kDoubleBottomRight})},
         }));
  const char* instructions[] = {
      "Select the word",  "MOST like you by", "moving the X up", "or down using",
      "using the Cursor", "keys and then",    "press <RETURN>",  "to select.",
      "Repeat for the",   "word LEAST like",  "you in the",      "Right column.",
  };
  int row = 6;
  for (const std::string line : instructions) {
    // The text starts at column 54 and the panel's side stands at 73, which leaves 19 cells. The
    // subtraction is unsigned, so a line of more than 19 characters would ask for a huge string;
    // the longest here has 16.
    const std::string padded = line + std::string(19 - line.size(), ' ');  // up to the side
    EXPECT_EQ(TextAt(f, row, 54, 19), padded) << "row " << row;
    ++row;
  }
  // The screens draw their first boxes and words without setting a colour, so they depend on the
  // frame leaving these two behind.
  EXPECT_EQ(s.console.foreground(), 15);
  EXPECT_EQ(s.console.background(), 10);
}

TEST(QuestionnaireScreenTest, FirstScreenShowsItsWordsBoxesAndCounter) {
  QuestionnaireRun s;
  s.Then([&] {
    const Frame& f = s.screen();
    const std::string top =
        Glyphs({cp437::kSingleTopLeft, cp437::kSingleHorizontal, cp437::kSingleTopRight}) + "   " +
        Glyphs({cp437::kSingleTopLeft, cp437::kSingleHorizontal, cp437::kSingleTopRight});
    const std::string middle =
        Glyphs({cp437::kSingleVertical}) + " " + Glyphs({cp437::kSingleVertical}) + "   " +
        Glyphs({cp437::kSingleVertical}) + " " + Glyphs({cp437::kSingleVertical});
    const std::string bottom =
        Glyphs({cp437::kSingleBottomLeft, cp437::kSingleHorizontal, cp437::kSingleBottomRight}) +
        "   " +
        Glyphs({cp437::kSingleBottomLeft, cp437::kSingleHorizontal, cp437::kSingleBottomRight});
    // The blanks around a text are part of the check: " Gentle " from column 31 shows that the
    // word starts at 32 and that nothing follows it. The number carries a blank on each side,
    // hence the two blanks before "of".
    EXPECT_TRUE(ShowsText(
        f, {
               {4, 55, "Screen 1  of 24. "},
               {4, 18, " Most  Least "},
               {5, 20, top},
               {6, 20,
                Glyphs({cp437::kSingleVertical}) + "X" + Glyphs({cp437::kSingleVertical}) + "   " +
                    Glyphs({cp437::kSingleVertical}) + " " + Glyphs({cp437::kSingleVertical})},
               {7, 20, bottom},
               {9, 20, top},
               {10, 20, middle},
               {11, 20, bottom},
               {13, 20, top},
               {14, 20, middle},
               {15, 20, bottom},
               {17, 20, top},
               {18, 20, middle},
               {19, 20, bottom},
               {6, 31, " Gentle "},
               {10, 31, " Persuasive "},
               {14, 31, " Humble "},
               {18, 31, " Original "},
           }));
    EXPECT_TRUE(AreaIs(f, 4, 6, 21, 51, kWhite, kGreen));
    EXPECT_TRUE(AreaIs(f, 4, 55, 4, 70, kWhite, kGreen));
    EXPECT_EQ(MarksShown(f), Marks{"6,21"});
  });
  EXPECT_FALSE(s.Run());
  EXPECT_EQ(s.state.wordIndex, 1);
}

TEST(QuestionnaireScreenTest, LastScreenIsTheTwentyFourthAndEndsTheQuestionnaire) {
  QuestionnaireRun s;
  s.AnswerScreens(23);
  Tallies before{};
  s.Then([&] {
    EXPECT_TRUE(ShowsText(s.screen(), {
                                          {4, 55, "Screen 24  of 24. "},
                                          {6, 32, "Restless "},
                                          {10, 32, "Neighbourly "},
                                          {14, 32, "Popular "},
                                          {18, 32, "Devout "},
                                      }));
    EXPECT_TRUE(AreaIs(s.screen(), 4, 55, 4, 71, kWhite, kGreen));
    before = s.tallies();
  });
  s.Answer(1, 4);  // MOST "Restless" (D), LEAST "Devout" (C)
  ASSERT_TRUE(s.Run());
  EXPECT_TRUE(s.backend.ScriptDone());
  EXPECT_EQ(s.state.wordIndex, 97);

  Tallies expected = before;
  expected[0] += 1;  // D MOST
  expected[7] += 1;  // C LEAST
  EXPECT_EQ(s.tallies(), expected);

  // The words are wiped; counter, headings, boxes and both marks stay.
  const Frame& f = s.screen();
  for (int row : {6, 10, 14, 18}) EXPECT_EQ(TextAt(f, row, 32, 20), std::string(20, ' ')) << row;
  EXPECT_TRUE(ShowsText(f, {{4, 55, "Screen 24  of 24."}, {4, 19, "Most  Least"}}));
  EXPECT_EQ(CellAt(f, 17, 20).ch, 218);
  EXPECT_EQ(MarksShown(f), (Marks{"6,21", "18,27"}));
}

TEST(QuestionnaireScreenTest, AnyKeyButACursorKeyConfirms) {
  // The last key holds a zero byte, so its length is given: without it the string would end at
  // that byte and be empty.
  for (const std::string& key : {std::string("\r"), std::string("q"), std::string("7"),
                                 std::string(" "), std::string("\0;", 2)}) {
    SCOPED_TRACE(static_cast<int>(key.back()));
    QuestionnaireRun s;
    s.Confirm({CursorKey::Down}, key);
    s.Then([&] {
      EXPECT_EQ(s.state.lastKey, key);
      EXPECT_EQ(s.state.mostRow, 10);
      EXPECT_EQ(MarksShown(s.screen()), (Marks{"6,27", "10,21"}));
    });
    EXPECT_FALSE(s.Run());
  }
}

TEST(QuestionnaireScreenTest, AcceptedPairIsScoredOnceBeforeTheFlashThenWiped) {
  QuestionnaireRun s;
  s.Answer(3, 1);  // MOST "Humble" (C), LEAST "Gentle" (S)
  s.backend.onPausePass = [&](long pass) {
    if (pass != 1) return;
    const Frame& f = s.screen();
    EXPECT_TRUE(ShowsText(f, {
                                 {6, 32, "  V O R L I X  "},
                                 {10, 32, "  V O R L I X  "},
                                 {14, 32, " V O R L I X   "},
                                 {18, 32, " V O R L I X   "},
                             }));
    // The flash text is 14 cells long on rows 6 and 10 and 13 on rows 14 and 18, so it ends at
    // column 45 or 44. Foreground 10 on background 2 is light green on light green as the console
    // was given it.
    EXPECT_TRUE(AreaIs(f, 6, 32, 6, 45, 10, kGreen));
    EXPECT_TRUE(AreaIs(f, 18, 32, 18, 44, 10, kGreen));
    EXPECT_EQ(s.tallies(), (Tallies{0, 0, 0, 0, 0, 1, 1, 0}));
  };
  s.Then([&] {
    EXPECT_EQ(s.backend.passes, 15);
    EXPECT_EQ(s.state.wordIndex, 5);
  });
  EXPECT_FALSE(s.Run());
  EXPECT_EQ(s.tallies(), (Tallies{0, 0, 0, 0, 0, 1, 1, 0}));
  EXPECT_EQ(s.backend.bells, 0);
}

TEST(QuestionnaireScreenTest, ChoicesMayBeMadeLeastFirst) {
  QuestionnaireRun s;
  // LEAST "Original" (row 18) first, then MOST "Persuasive" (row 10).
  s.Confirm({CursorKey::Right, CursorKey::Down, CursorKey::Down, CursorKey::Down});
  // The second choice starts in the LEAST column whichever came first, so Left is needed here;
  // without it, this would be a second LEAST and be refused.
  s.Confirm({CursorKey::Left, CursorKey::Down});
  s.Then([&] {
    EXPECT_EQ(s.state.mostRow, 10);
    EXPECT_EQ(s.state.leastRow, 18);
  });
  EXPECT_FALSE(s.Run());
  EXPECT_EQ(s.tallies(), (Tallies{0, 1, 1, 0, 0, 0, 0, 0}));  // D LEAST, I MOST
}

TEST(QuestionnaireScreenTest, SameWordTwiceIsRefusedAndTheLeastChoiceAskedAgain) {
  QuestionnaireRun s;
  s.Answer(2, 2);  // "Persuasive" for both
  // The accepted choice at the end brings the flash, which is a pause too and shows no message, so
  // these checks rely on pass 1 coming once in the run.
  s.backend.onPausePass = [&](long pass) {
    if (pass != 1) return;
    EXPECT_EQ(s.backend.bells, 1);
    EXPECT_TRUE(ShowsText(s.screen(), {{20, 40, "You may not select the same word "},
                                       {21, 40, "for both MOST and LEAST like. "}}));
    EXPECT_TRUE(AreaIs(s.screen(), 20, 40, 21, 68, kWhite, kGreen));
    EXPECT_EQ(MarksShown(s.screen()), (Marks{"10,21", "10,27"}));
  };
  s.Then([&] {
    EXPECT_EQ(s.backend.passes, 2000);
    EXPECT_TRUE(AreaIs(s.screen(), 20, 40, 21, 74, kWhite, kGreen, ' '));
    EXPECT_EQ(MarksShown(s.screen()), (Marks{"6,27", "10,21"}));
    EXPECT_EQ(s.state.mostRow, 10);
    // The refused confirmation wrote 10 here before it was turned down; the earlier value, 0 on
    // the first screen, has been put back.
    EXPECT_EQ(s.state.leastRow, 0);
  });
  s.Confirm({CursorKey::Down, CursorKey::Down});  // LEAST "Humble" (S)
  EXPECT_FALSE(s.Run());
  EXPECT_EQ(s.backend.bells, 1);
  EXPECT_EQ(s.tallies(), (Tallies{0, 0, 1, 0, 0, 1, 0, 0}));  // I MOST, S LEAST
}

TEST(QuestionnaireScreenTest, BothChoicesInOneColumnAreRefused) {
  constexpr auto L = CursorKey::Left, R = CursorKey::Right, D = CursorKey::Down;
  struct Case {
    const char* what;
    Moves first, second;
    float mostRow, leastRow;  // as recorded once the second choice is refused
    Marks marks;              // at the repeated second choice
    Moves finish;             // an accepted second choice
    // "Persuasive" as LEAST adds to no tally, so the last two cases end with a single count:
    // "Gentle" as MOST gives S, "Humble" as MOST gives C.
    Tallies tallies;
  } cases[] = {
      // The marker passes over the first X on its way down and blanks it;
      // the X is drawn again after the erase.
      {"MOST twice, passing the first",
       {D},
       {L, D, D},
       10,
       0,
       {"6,27", "10,21"},
       {D, D, D},
       {0, 1, 1, 0, 0, 0, 0, 0}},
      {"MOST twice, on the first", {}, {L}, 6, 0, {"6,21", "6,27"}, {D}, {0, 0, 0, 0, 1, 0, 0, 0}},
      {"LEAST twice",
       {R, D},
       {D, D},
       0,
       10,
       {"6,27", "10,27"},
       {L, D, D},
       {0, 0, 0, 0, 0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuestionnaireRun s;
    s.Confirm(c.first);
    s.Confirm(c.second);
    s.backend.onPausePass = [&](long pass) {
      if (pass == 1) {
        EXPECT_EQ(TextAt(s.screen(), 20, 40, 11), "You may not");
      }
    };
    s.Then([&] {
      EXPECT_EQ(s.backend.bells, 1);
      EXPECT_EQ(s.backend.passes, 2000);
      EXPECT_EQ(s.state.mostRow, c.mostRow);
      EXPECT_EQ(s.state.leastRow, c.leastRow);
      EXPECT_EQ(MarksShown(s.screen()), c.marks);
      EXPECT_TRUE(AreaIs(s.screen(), 20, 40, 21, 74, kWhite, kGreen, ' '));
    });
    s.Confirm(c.finish);
    EXPECT_FALSE(s.Run());
    EXPECT_EQ(s.backend.bells, 1);
    EXPECT_EQ(s.tallies(), c.tallies);
  }
}

TEST(QuestionnaireScreenTest, OneColumnTwiceIsRefusedOnLaterScreensToo) {
  // After screen 1 leastRow holds 10; two MOST choices on screen 2 must not
  // be scored with it.
  QuestionnaireRun s;
  s.Answer(1, 2);
  s.Confirm({CursorKey::Down, CursorKey::Down});
  // This reaches row 18 in MOST. Row 18 differs from the 10 left in leastRow by screen 1, so
  // comparing rows alone would let the pair through; the column is what gets it refused.
  s.Confirm({CursorKey::Left, CursorKey::Down, CursorKey::Down, CursorKey::Down});
  s.Then([&] {
    EXPECT_EQ(s.backend.bells, 1);
    EXPECT_EQ(s.state.mostRow, 14);
    EXPECT_EQ(s.state.leastRow, 10);
    EXPECT_EQ(MarksShown(s.screen()), (Marks{"6,27", "14,21"}));
  });
  EXPECT_FALSE(s.Run());
  EXPECT_EQ(s.tallies(), (Tallies{0, 0, 0, 0, 1, 0, 0, 0}));  // screen 1 only: S MOST
}

TEST(QuestionnaireScreenTest, EachEdgeOnlyBeeps) {
  struct Case {
    const char* what;
    Moves reach;
    CursorKey edge;
    float row, column;
  } cases[] = {
      {"Left in the MOST column", {}, CursorKey::Left, 6, 21},
      {"Up on the top row", {}, CursorKey::Up, 6, 21},
      {"Right in the LEAST column", {CursorKey::Right}, CursorKey::Right, 6, 27},
      {"Down on the bottom row",
       {CursorKey::Down, CursorKey::Down, CursorKey::Down},
       CursorKey::Down,
       18,
       21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuestionnaireRun s;
    s.Move(c.reach);
    Frame before;
    // The way to the edge must not beep, so that the one bell later belongs to the edge key alone.
    // The frame is copied here to show that the key changed no cell.
    s.Then([&] {
      EXPECT_EQ(s.backend.bells, 0);
      before = s.screen();
    });
    s.backend.Press(c.edge);
    s.Then([&] {
      EXPECT_EQ(s.backend.bells, 1);
      EXPECT_EQ(s.state.marker.row, c.row);
      EXPECT_EQ(s.state.marker.column, c.column);
      EXPECT_TRUE(s.screen() == before);
    });
    EXPECT_FALSE(s.Run());
  }
}

TEST(QuestionnaireScreenTest, KeyTypedDuringTheFlashConfirmsAtTheTopOfTheNextScreen) {
  QuestionnaireRun s;
  s.Answer(3, 1);
  // The key goes straight into the input and not into the script, so it is already waiting when
  // screen 2 first asks for one.
  s.backend.onPausePass = [&](long pass) {
    if (pass == 1) s.backend.Input().PushKey("n");
  };
  s.Then([&] {
    // Screen 2 is waiting for its second choice: the typed key took the first.
    EXPECT_EQ(s.state.wordIndex, 5);
    EXPECT_EQ(s.state.mostRow, 6);
    EXPECT_EQ(s.state.lastKey, "n");
    EXPECT_EQ(MarksShown(s.screen()), (Marks{"6,21", "6,27"}));
  });
  s.Confirm({CursorKey::Down});  // LEAST "God-fearing" (C)
  EXPECT_FALSE(s.Run());
  // Screen 1: C MOST, S LEAST; screen 2: MOST "Attractive" (I), C LEAST.
  EXPECT_EQ(s.tallies(), (Tallies{0, 0, 1, 0, 0, 1, 1, 1}));
}

TEST(QuestionnaireScreenTest, MarkerMovedDuringTheRefusalIsWhereTheEraseHappens) {
  struct Case {
    const char* what;
    long pressAt;  // pause pass after which the keys are pressed
    Moves keys;
    Marks duringPause;  // marks at the last pass
    Marks after;        // marks at the repeated second choice
    int bells;
  } cases[] = {
      // First X at (10,21), refused X at (10,27), moved down to (14,27).
      {"moved in the pause", 5, {CursorKey::Down}, {"10,21", "14,27"}, {"6,27", "10,21"}, 1},
      // Up, Right (at the edge: a beep) and Down run at the three checks of
      // the erase; Down moves the marker back as its own erase is positioned.
      {"moved as the erase begins",
       2000,
       {CursorKey::Up, CursorKey::Right, CursorKey::Down},
       {"10,21", "10,27"},
       {"6,27", "10,21"},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuestionnaireRun s;
    s.Answer(2, 2);
    s.backend.onPausePass = [&](long pass) {
      // A pressed key is only queued, and its handler runs at a later check. In the second case
      // the keys are queued in the same call that reads the marks, so the marks still show the
      // refused X at (10,27).
      if (pass == c.pressAt)
        for (CursorKey key : c.keys) s.backend.Input().PressCursorKey(key);
      if (pass == 2000) {
        EXPECT_EQ(MarksShown(s.screen()), c.duringPause);
      }
    };
    s.Then([&] {
      // In the first case the X has gone to (14,27) and the erase finds it there; blanking the
      // refused box (10,27) instead would leave a stray X. The second bell of the other case is
      // Right at its edge.
      EXPECT_EQ(MarksShown(s.screen()), c.after);
      EXPECT_EQ(s.backend.bells, c.bells);
    });
    EXPECT_FALSE(s.Run());
  }
}

TEST(QuestionnaireScreenTest, HandlersStillActAfterTheLastScreen) {
  QuestionnaireRun s;
  s.AnswerScreens(24);  // the last screen leaves the marker at (6,27)
  ASSERT_TRUE(s.Run());
  ASSERT_EQ(s.state.marker.row, 6);
  ASSERT_EQ(s.state.marker.column, 27);
  const Tallies tallies = s.tallies();

  s.console.SetColour(14, 9);  // some later page's colours
  s.backend.Input().PressCursorKey(CursorKey::Down);
  s.backend.Input().PressCursorKey(CursorKey::Left);
  EXPECT_EQ(s.console.ReadKey(), "");  // runs Left, never yields the key
  s.console.PollEvents();              // runs Down
  EXPECT_EQ(s.state.marker.row, 10);
  EXPECT_EQ(s.state.marker.column, 21);
  EXPECT_TRUE(AreaIs(s.screen(), 10, 21, 10, 21, 14, 1, 'X'));
  // Down was pressed first but Left runs first: the X goes from (6,27) to (6,21) and then to
  // (10,21). The blank checked at (6,21) shows that path, as the other order would have passed
  // (10,27).
  EXPECT_TRUE(AreaIs(s.screen(), 6, 21, 6, 21, 14, 1, ' '));
  // None of the 24 pairs was refused and no move met an edge, so the count still stands at 0; the
  // Left below is the first to beep.
  EXPECT_EQ(s.backend.bells, 0);

  s.backend.Input().PressCursorKey(CursorKey::Left);
  s.console.PollEvents();
  EXPECT_EQ(s.backend.bells, 1);
  EXPECT_EQ(s.tallies(), tallies);
}

}  // namespace
}  // namespace vorlix
