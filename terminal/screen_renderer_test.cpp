#include "terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vorlix {
namespace {

using Span = ScreenRenderer::Span;

Frame Filled(std::uint8_t bg) {
  Frame frame;
  frame.border = bg;
  for (Cell& cell : frame.cells) cell = {32, 15, bg, false};
  return frame;
}

void Text(Frame& frame, int row, int column, std::string_view text, std::uint8_t fg = 15) {
  for (char c : text) {
    Cell& cell = frame.at(row, column++);
    cell.ch = static_cast<std::uint8_t>(c);
    cell.fg = fg;
  }
}

// The rows of an 80 x 25 terminal that differ between two frames, whole.
std::vector<Span> StaleRows(const Frame& before, const Frame& after) {
  std::vector<Span> stale(kRows);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      if (!(before.at(row, column) == after.at(row, column))) stale[row] = {0, kColumns};
    }
  }
  return stale;
}

std::string Visible(std::string_view bytes) {
  std::string text;
  for (char c : bytes) text += c == '\x1b' ? std::string("ESC") : std::string(1, c);
  return text;
}

// Small updates of an 80 x 25 terminal, each from a screen the renderer
// drew itself: the way each is best drawn.
TEST(ScreenRendererDrawTest, PicksTheShortestWay) {
  // A questionnaire-like screen: words on blue, with an X marker.
  Frame words = Filled(1);
  for (int row : {5, 9, 13, 17}) Text(words, row, 10, "steady");
  // A box with a black shadow on every row, as the title page has.
  Frame shadowed = Filled(2);
  for (int row = 3; row < 15; ++row) {
    Text(shadowed, row, 4, "| some words in the box |");
    shadowed.at(row, 28).bg = 0;
    shadowed.at(row, 29).bg = 0;
  }
  // The box's text changes, and its shadow moves a column right.
  Frame shadowedOther = shadowed;
  for (int row = 3; row < 15; ++row) {
    Text(shadowedOther, row, 6, "other words in box");
    shadowedOther.at(row, 28).bg = 2;
    shadowedOther.at(row, 30).bg = 0;
  }

  struct Case {
    const char* what;
    Frame before, after;
    bool bce;
    DrawWay way;
  } cases[] = {
      {"one word changed: top down", words,
       [&] {
         Frame f = words;
         Text(f, 9, 10, "daring");
         return f;
       }(),
       true, DrawWay::TopDown},
      {"the X up from row 9 to row 5, the cursor by row 9: the nearest row first",
       [&] {
         Frame f = words;
         Text(f, 9, 20, "X");
         return f;
       }(),
       [&] {
         Frame f = words;
         Text(f, 5, 20, "X");
         return f;
       }(),
       false, DrawWay::NearestFirst},
      {"text beside a shadow on many rows: one background after the other", shadowed, shadowedOther,
       false, DrawWay::ByBackground},
      {"a letter on each of ten rows, with bce: top down, though erasing first is weighed", words,
       [&] {
         Frame f = words;
         for (int row = 2; row < 22; row += 2) Text(f, row, 40, "o");
         return f;
       }(),
       true, DrawWay::TopDown},
      {"a new page on another background, with bce: the screen erased first", words,
       [&] {
         Frame f = Filled(4);
         Text(f, 2, 2, "a new page");
         return f;
       }(),
       true, DrawWay::ClearThenRows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenRenderer renderer({ColourMode::Ansi16, true, c.bce});
    // The cursor is left by the last change, as after the program's own
    // updates.
    std::string out;
    renderer.Render(words, out);
    renderer.Render(c.before, out);
    const ScreenRenderer::Terminal now = renderer.terminal();
    const std::vector<Span> stale = StaleRows(c.before, c.after);
    const ScreenRenderer::Drawing drawing = renderer.Draw(now, c.after, stale);
    EXPECT_EQ(drawing.way, c.way) << Visible(drawing.bytes);
    EXPECT_FALSE(drawing.scrolled);
    // Pure: the same question gets the same answer, and the renderer still
    // believes what it did.
    const ScreenRenderer::Drawing again = renderer.Draw(now, c.after, stale);
    EXPECT_EQ(again.bytes, drawing.bytes);
    EXPECT_EQ(renderer.terminal().shown.size(), now.shown.size());
    EXPECT_EQ(renderer.terminal().cursor, now.cursor);
  }
}

// The console's scroll of rows 1 to 24 with a new prompt on row 24: the
// terminal scrolls only where it can do exactly that.
TEST(ScreenRendererDrawTest, ScrollsOnlyWhereTheTerminalCanScrollThoseRows) {
  Frame before = Filled(1);
  for (int row = 0; row < 23; ++row) {
    Text(before, row, 2, std::string(30, static_cast<char>('a' + row)));
  }
  // Row 25, which does not scroll, in a colour of its own.
  for (int column = 0; column < kColumns; ++column) before.at(24, column).bg = 3;
  Frame after = before;
  for (int row = 0; row < 23; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      after.at(row, column) = before.at(row + 1, column);
    }
  }
  for (int column = 0; column < kColumns; ++column) after.at(23, column) = {32, 15, 1, false};
  Text(after, 23, 0, "Press a key :");
  const ScrollHint hint = FindScroll(before, after);
  EXPECT_EQ(hint.top, 0);
  EXPECT_EQ(hint.count, 1);
  EXPECT_GE(hint.bottom, 23);
  EXPECT_EQ(FindScroll(before, before).count, 0);

  struct Case {
    const char* what;
    RenderOptions options;
    int rows;
    bool scrolled;
    std::string_view begins;
    std::size_t most;  // bytes
  } cases[] = {
      {"scroll region and SU",
       {ColourMode::Ansi16, true, true, false, true, true, false},
       25,
       true,
       "\x1b[;24r\x1b[S\x1b[r",
       60},
      // Without bce the new row is written whole.
      {"scroll region and a line feed, no bce",
       {ColourMode::Ansi16, true, false, false, true, false, true},
       25,
       true,
       "\x1b[;24r\x1b[24H\n\x1b[r",
       120},
      {"a line feed alone cannot keep row 25",
       {ColourMode::Ansi16, true, true, false, false, false, true},
       25,
       false,
       "",
       0},
      {"a line feed alone, the window 23 rows",
       {ColourMode::Ansi16, true, true, false, false, false, true},
       23,
       true,
       "\n",
       60},  // the cursor is on the last row already
      {"nothing declared", {ColourMode::Ansi16, true, true}, 25, false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenRenderer renderer(c.options);
    renderer.Resize(c.rows, kColumns);
    std::string out;
    renderer.Render(before, out);
    const ScreenRenderer::Drawing drawing = renderer.Draw(
        renderer.terminal(), after, std::vector<Span>(c.rows, Span{0, kColumns}), hint);
    EXPECT_EQ(drawing.scrolled, c.scrolled) << Visible(drawing.bytes);
    if (c.scrolled) {
      EXPECT_EQ(Visible(drawing.bytes.substr(0, c.begins.size())), Visible(c.begins));
      EXPECT_LE(drawing.bytes.size(), c.most) << Visible(drawing.bytes);
    }
  }
}

TEST(ScreenRendererDrawTest, RepeatsARunOfOneGlyphWhereThatIsShorter) {
  struct Case {
    const char* what;
    int column, length;
    std::uint8_t ch;
    std::string_view bytes;  // after the move and the colours
  } cases[] = {
      {"four double lines", 10, 4, 205, "\u2550\x1b[3b"},
      {"two double lines: written", 10, 2, 205, "\u2550\u2550"},
      {"three letters: written", 10, 3, 'a', "aaa"},
      {"six letters", 10, 6, 'a', "a\x1b[5b"},
      {"to the row's end", 70, 10, '-', "-\x1b[9b"},
      // The repeat stops before the last column but one: the glyph there is
      // written as such.
      {"up to the last column but one", 69, 10, '-', "-\x1b[8b-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenRenderer renderer({ColourMode::Ansi16, true, true, true});
    Frame frame = Filled(1);
    std::string out;
    renderer.Render(frame, out);
    for (int i = 0; i < c.length; ++i) frame.at(7, c.column + i).ch = c.ch;
    out.clear();
    renderer.Render(frame, out);
    ASSERT_GE(out.size(), c.bytes.size());
    EXPECT_EQ(Visible(out.substr(out.size() - c.bytes.size())), Visible(c.bytes));
  }
}

}  // namespace
}  // namespace vorlix
