/*
 * Runs the continue prompt and the closing pages on a headless backend fed with scripted keys,
 * then compares the resulting cells. Keys and checks are queued first with Key and Then; they are
 * played while PromptContinue or RunClosingSequence runs, and ScriptDone afterwards shows that
 * none was left over. Several tests first fill the screen with a labelled yellow page, so that
 * scrolling, clearing and left-over text can be seen.
 */
#include "screens/closing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/headless_backend.h"
#include "console/testing/screen.h"
#include "state/profile_state.h"

namespace vorlix {
namespace {

using testsupport::AreaIs;
using testsupport::CellAt;
using testsupport::Glyphs;
using testsupport::RowExpectation;
using testsupport::RowText;
using testsupport::ShowsText;
using testsupport::TextAt;

// Cell colours as they show: background 9 is blue (1).
constexpr int kWhite = 15, kBlue = 1, kBlack = 0, kYellow = 14, kLightRed = 12, kLightGreen = 10;

const std::string kPrompt(kContinuePrompt);

// Cuts as well as pads: resize drops anything past width, so a caller that must notice a text too
// long has to check its length itself.
std::string Padded(std::string_view text, std::size_t width) {
  std::string s(text);
  s.resize(width, ' ');
  return s;
}

// Members are initialised in the order written, so backend has to stand before the console built
// from it. GoogleTest makes a new fixture for each test, but the cases looped over inside one test
// share it.
struct ClosingTest : testing::Test {
  HeadlessBackend backend;
  Console console{backend};
  ProfileState state;

  // The pages read state.colours and state.blankLine, so the state is prepared before a test draws
  // them.
  ClosingTest() { PrepareSharedState(state); }

  // A stand-in for the report page: yellow on blue, every row labelled.
  void DrawLabelledPage() {
    console.SetColour(14, 9);
    console.ClearScreen();
    for (int row = 1; row <= 25; ++row) {
      console.SetCursor(float(row), 1);
      console.WriteText("line " + std::to_string(row));
    }
  }
};

// ---- The continue prompt --------------------------------------------------

TEST_F(ClosingTest, OnlyTheOneCharacterKeysCAndcContinue) {
  // The two-character keys test that the whole string is compared: the one ending in C is still
  // refused. They need the explicit length 2, because a literal starting with a zero byte would
  // otherwise make an empty string.
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // the last one continues
  } cases[] = {
      {"C", {"C"}},
      {"c", {"c"}},
      {"other letters", {"x", "D", "C"}},
      {"Escape and Backspace", {"\x1b", "\b", "c"}},
      {"F9 and Alt+C", {std::string("\0C", 2), std::string("\0.", 2), "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawLabelledPage();
    int waits = 0;
    bool promptAtEveryWait = true;
    // Called at each wait, when the prompt must be in place again: its 24 characters from column 1
    // leave the cursor at column 25. The lambda captures this round's locals, so it has to be set
    // again in each round.
    backend.onKeyWait = [&] {
      ++waits;
      const Frame& f = console.frame();
      if (TextAt(f, 23, 1, 24) != kPrompt || console.cursorRow() != 23 ||
          console.cursorColumn() != 25) {
        promptAtEveryWait = false;
      }
    };
    for (const std::string& key : c.keys) backend.Key(key);
    PromptContinue(console, state, 23);
    EXPECT_TRUE(backend.ScriptDone());
    EXPECT_EQ(waits, static_cast<int>(c.keys.size()));
    EXPECT_TRUE(promptAtEveryWait);
    EXPECT_EQ(state.lastKey, c.keys.back());
    EXPECT_EQ(TextAt(console.frame(), 23, 1, 25), kPrompt + c.keys.back());
    EXPECT_TRUE(AreaIs(console.frame(), 23, 1, 23, 25, kYellow, kBlue));
  }
}

// Writing the prompt again covers columns 1 to 24 only, so old echoes stay from column 25 on. F1
// leaves a zero cell, which TextAt gives as a blank, at column 25 and a semicolon at 26; x and
// then c replace column 25 alone, and the semicolon stays.
TEST_F(ClosingTest, AOneCharacterEchoOverwritesOnlyTheFirstOfTwo) {
  DrawLabelledPage();
  backend.Key(std::string("\0;", 2));  // F1
  backend.Then([&] {
    EXPECT_EQ(CellAt(console.frame(), 22, 25).ch, 0);
    EXPECT_EQ(TextAt(console.frame(), 22, 1, 27), kPrompt + " ; ");
  });
  backend.Key("x");
  backend.Then([&] { EXPECT_EQ(TextAt(console.frame(), 22, 1, 27), kPrompt + "x; "); });
  backend.Key("c");
  PromptContinue(console, state, 22);
  EXPECT_EQ(TextAt(console.frame(), 22, 1, 27), kPrompt + "c; ");
  EXPECT_TRUE(backend.ScriptDone());
}

TEST_F(ClosingTest, EnterScrollsAtRow23AndOnlyMovesTheCursorAtRow22) {
  struct Case {
    int row;
    int enters;
    int firstLine;  // the label that row 1 then shows
  } cases[] = {{23, 1, 2}, {23, 2, 3}, {22, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << ", " << c.enters << " Enter");
    DrawLabelledPage();
    for (int i = 0; i < c.enters; ++i) backend.Key("\r");
    backend.Then([&] {
      const Frame& f = console.frame();
      EXPECT_EQ(TextAt(f, 1, 1, 8), Padded("line " + std::to_string(c.firstLine), 8));
      EXPECT_EQ(TextAt(f, c.row, 1, 25), kPrompt + " ");
      EXPECT_EQ(TextAt(f, 25, 1, 7), "line 25");
      if (c.row == 23) {
        // The old prompts moved up with the page; the new row 24 is blank.
        EXPECT_EQ(TextAt(f, 22, 1, 24), kPrompt);
        EXPECT_EQ(RowText(f, 24), std::string(80, ' '));
        EXPECT_TRUE(AreaIs(f, 24, 1, 24, 80, kYellow, kBlue));
      } else {
        EXPECT_EQ(TextAt(f, 23, 1, 7), "line 23");
        EXPECT_EQ(TextAt(f, 24, 1, 7), "line 24");
      }
    });
    backend.Key("c");
    PromptContinue(console, state, float(c.row));
    EXPECT_TRUE(backend.ScriptDone());
  }
}

TEST_F(ClosingTest, CtrlLClearsRows1To24BeforeThePromptIsWrittenAgain) {
  DrawLabelledPage();
  backend.Key("\f");
  backend.Then([&] {
    const Frame& f = console.frame();
    // Row 23 is left out of the two blank areas because the prompt is already back there when this
    // check runs.
    EXPECT_TRUE(AreaIs(f, 1, 1, 22, 80, kYellow, kBlue, ' '));
    EXPECT_EQ(RowText(f, 23), Padded(kPrompt, 80));
    EXPECT_TRUE(AreaIs(f, 24, 1, 24, 80, kYellow, kBlue, ' '));
    EXPECT_EQ(TextAt(f, 25, 1, 7), "line 25");
  });
  backend.Key("C");
  PromptContinue(console, state, 23);
  EXPECT_TRUE(backend.ScriptDone());
}

// ---- The closing pages ----------------------------------------------------

struct PageCase {
  const char* name;
  void (*show)(Console&, const ProfileState&);
  int inside;  // blank columns between the box's sides
};
const PageCase kPages[] = {
    {"page one", ShowClosingPageOne, 36},
    {"page two", ShowClosingPageTwo, 40},
};

TEST_F(ClosingTest, EachPageHasItsBoxAndShadowOnBlue) {
  for (const PageCase& page : kPages) {
    SCOPED_TRACE(page.name);
    // The labels would show through wherever the page failed to clear.
    DrawLabelledPage();
    page.show(console, state);
    const Frame& f = console.frame();
    // The left side is column 5, so 36 blank columns put the right side at column 42, and 40 put
    // it at 46.
    const int right = 5 + page.inside + 1;  // the box's right side
    const auto n = static_cast<std::size_t>(page.inside);

    EXPECT_EQ(f.border, kLightGreen);
    EXPECT_EQ(TextAt(f, 3, 5, page.inside + 2), Glyphs({cp437::kDoubleTopLeft}) +
                                                    std::string(n, cp437::kDoubleHorizontal) +
                                                    Glyphs({cp437::kDoubleTopRight}));
    EXPECT_EQ(TextAt(f, 18, 5, page.inside + 2), Glyphs({cp437::kDoubleBottomLeft}) +
                                                     std::string(n, cp437::kDoubleHorizontal) +
                                                     Glyphs({cp437::kDoubleBottomRight}));
    for (int row = 4; row <= 17; ++row) {
      EXPECT_EQ(CellAt(f, row, 5).ch, 186) << "row " << row;
      EXPECT_EQ(CellAt(f, row, right).ch, 186) << "row " << row;
    }
    EXPECT_TRUE(AreaIs(f, 3, 5, 18, 5, kWhite, kBlue));
    EXPECT_TRUE(AreaIs(f, 3, right, 18, right, kWhite, kBlue));
    // The shadow lies one row down and one column to the right of the box: rows 4 to 19 beside it,
    // and row 19 from column 6.
    EXPECT_TRUE(AreaIs(f, 4, right + 1, 19, right + 1, kWhite, kBlack, ' '));  // shadow, right
    EXPECT_TRUE(AreaIs(f, 19, 6, 19, right + 1, kWhite, kBlack, ' '));         // shadow, below
    EXPECT_TRUE(AreaIs(f, 1, 1, 2, 80, kWhite, kBlue, ' '));
    EXPECT_TRUE(AreaIs(f, 3, right + 1, 3, 80, kWhite, kBlue, ' '));
    EXPECT_TRUE(AreaIs(f, 4, 1, 19, 4, kWhite, kBlue, ' '));
    EXPECT_TRUE(AreaIs(f, 19, 5, 19, 5, kWhite, kBlue, ' '));
    EXPECT_TRUE(AreaIs(f, 20, 1, 25, 80, kWhite, kBlue, ' '));
    EXPECT_TRUE(AreaIs(f, 4, right + 2, 19, 80, kWhite, kBlue));  // blue, with page one's note
    // PromptContinue writes in the current colours, so the prompt after a page depends on these
    // being left set.
    EXPECT_EQ(console.foreground(), 15);
    EXPECT_EQ(console.background(), 9);
  }
}

// Every line of the box from column 7 to the inner edge: the text, then
// blanks. A line too long would push the side or wrap.
void ExpectBoxLines(const Frame& f, const std::vector<std::pair<int, std::string>>& lines,
                    std::size_t slot) {
  std::vector<RowExpectation> rows;
  for (const auto& [row, text] : lines) {
    // Checked before padding, as Padded would cut a long text to the slot and hide the excess.
    EXPECT_LE(text.size(), slot) << '"' << text << '"';
    rows.push_back({row, 7, Padded(text, slot)});
  }
  EXPECT_TRUE(ShowsText(f, rows));
}

TEST_F(ClosingTest, PageOneTextFitsItsSlotsAndTheNoteFollowsThePause) {
  long passes = 0;
  bool noteAreaBlank = true;
  // Runs on each pass of the pause and records the result in a flag, so a failure is reported once
  // and not up to 5000 times. Column 43 belongs to the shadow, so the area starts at 44.
  backend.onPausePass = [&](long pass) {
    passes = pass;
    if (!AreaIs(backend.shown, 1, 44, 25, 80, kWhite, kBlue, ' ')) noteAreaBlank = false;
  };
  ShowClosingPageOne(console, state);
  const Frame& f = console.frame();
  // Also proves that the callback ran; without it noteAreaBlank would simply stay true.
  EXPECT_EQ(passes, 5000);
  EXPECT_TRUE(noteAreaBlank);

  const std::string name(kPublisherName);
  EXPECT_EQ(name.size(), 17u);
  EXPECT_EQ(name.size() + kPageOneNameTail.size(), 32u);  // columns 7 to 38
  std::vector<std::pair<int, std::string>> box = {
      {4, ""},  {5, name + std::string(kPageOneNameTail)}, {9, "       " + name},
      {15, ""}, {16, std::string(kPageOneSignOff)},        {17, ""}};
  for (std::size_t i = 0; i < kPageOneAdvert.size(); ++i)
    box.push_back({6 + int(i), std::string(kPageOneAdvert[i])});
  for (std::size_t i = 0; i < kPageOneAddress.size(); ++i)
    box.push_back({10 + int(i), std::string(kPageOneAddress[i])});
  ExpectBoxLines(f, box, 35);
  EXPECT_TRUE(AreaIs(f, 5, 7, 5, 23, kLightRed, kBlue));
  EXPECT_TRUE(AreaIs(f, 5, 24, 8, 41, kWhite, kBlue));
  EXPECT_TRUE(AreaIs(f, 9, 7, 9, 30, kLightRed, kBlue));
  EXPECT_TRUE(AreaIs(f, 9, 31, 17, 41, kWhite, kBlue));
  EXPECT_TRUE(AreaIs(f, 10, 7, 17, 30, kWhite, kBlue));

  // Beside the box from column 45; the row-11 line ends in column 80 and
  // takes no extra line end, so row 12 keeps its box.
  std::vector<RowExpectation> note;
  for (std::size_t i = 0; i < kPageOneNote.size(); ++i) {
    EXPECT_LE(kPageOneNote[i].size(), 36u) << '"' << kPageOneNote[i] << '"';
    // Starting at column 43 takes in the shadow column and the gap, both blank; the 2 + 36 cells
    // then end at column 80.
    note.push_back({5 + int(i), 43, "  " + Padded(kPageOneNote[i], 36)});
  }
  EXPECT_EQ(kPageOneNote[6].size(), 36u);
  EXPECT_TRUE(ShowsText(f, note));
  EXPECT_TRUE(ShowsText(f, {{12, 1, "    " + Glyphs({cp437::kDoubleVertical})},
                            {14, 1, "    " + Glyphs({cp437::kDoubleVertical})}}));
  EXPECT_EQ(console.cursorRow(), 14);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ClosingTest, PageTwoTextFitsItsSlots) {
  ShowClosingPageTwo(console, state);
  const Frame& f = console.frame();
  EXPECT_EQ(backend.passes, 0);

  ASSERT_EQ(kPageTwoNameLead.size(), 10u);
  ASSERT_EQ(kPublisherShortName.size(), 13u);
  // A short name that is the full one cut inside a word reads as a mistake.
  EXPECT_FALSE(kPublisherName.starts_with(kPublisherShortName) &&
               kPublisherName.size() > kPublisherShortName.size() &&
               kPublisherName[kPublisherShortName.size()] != ' ')
      << kPublisherShortName;
  std::vector<std::pair<int, std::string>> box = {
      {4, ""},
      {5, std::string(kPageTwoNameLead) + " " + std::string(kPublisherShortName)},
      {12, ""},
  };
  for (std::size_t i = 0; i < kPageTwoUpper.size(); ++i)
    box.push_back({6 + int(i), std::string(kPageTwoUpper[i])});
  for (std::size_t i = 0; i < kPageTwoLower.size(); ++i)
    box.push_back({13 + int(i), std::string(kPageTwoLower[i])});
  ExpectBoxLines(f, box, 39);
  EXPECT_TRUE(AreaIs(f, 5, 6, 5, 16, kWhite, kBlue));
  // The blank before the short name is written together with it, so light red covers 1 + 13
  // columns, 17 to 30.
  EXPECT_TRUE(AreaIs(f, 5, 17, 5, 30, kLightRed, kBlue));
  EXPECT_TRUE(AreaIs(f, 5, 31, 5, 45, kWhite, kBlue));
  EXPECT_TRUE(AreaIs(f, 6, 6, 17, 45, kWhite, kBlue));
}

// ---- The whole sequence ---------------------------------------------------

TEST_F(ClosingTest, PromptPageOnePromptPageTwoPromptThenABlueScreenShown) {
  DrawLabelledPage();
  backend.Key("x");  // refused at the first prompt, over the report
  backend.Then([&] {
    EXPECT_EQ(TextAt(console.frame(), 1, 1, 6), "line 1");
    EXPECT_EQ(TextAt(console.frame(), 23, 1, 25), kPrompt + "x");
    EXPECT_TRUE(AreaIs(console.frame(), 23, 1, 23, 25, kYellow, kBlue));
  });
  backend.Key("c");
  backend.Then([&] {
    const Frame& f = console.frame();
    EXPECT_EQ(TextAt(f, 5, 7, 17), std::string(kPublisherName));
    // The note's last line is already there, so the second prompt comes only after the pause and
    // the note.
    EXPECT_EQ(TextAt(f, 13, 45, 36), Padded(kPageOneNote[8], 36));
    EXPECT_EQ(RowText(f, 22), Padded(kPrompt, 80));
    EXPECT_TRUE(AreaIs(f, 22, 1, 22, 80, kWhite, kBlue));
  });
  backend.Key("C");
  backend.Then([&] {
    const Frame& f = console.frame();
    EXPECT_EQ(TextAt(f, 5, 7, 10), std::string(kPageTwoNameLead));
    EXPECT_EQ(RowText(f, 22), Padded(kPrompt, 80));
  });
  backend.Key("c");

  RunClosingSequence(console, state);
  EXPECT_TRUE(backend.ScriptDone());
  EXPECT_EQ(backend.passes, 5000);
  // Looks at what was shown, because the sequence ends by presenting the cleared screen and no key
  // wait follows.
  EXPECT_TRUE(AreaIs(backend.shown, 1, 1, 25, 80, kWhite, kBlue, ' '));
}

}  // namespace
}  // namespace vorlix
