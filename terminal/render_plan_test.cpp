/*
 * Checks the byte-saving choices of the render plan against tables of expected results. The move
 * cases go through PlanMove and then AppendMove, so both the choice and the bytes it produces are
 * tested; the erase cases check only the kind and cost that ChooseErase returns, since it writes
 * nothing itself.
 */
#include "terminal/render_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace vorlix {
namespace {

// Spells out control characters so that a failed comparison prints readable text instead of moving
// the cursor of the terminal showing it.
std::string Visible(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    switch (c) {
      case '\x1b':
        text += "ESC";
        break;
      case '\b':
        text += "BS";
        break;
      case '\r':
        text += "CR";
        break;
      case '\n':
        text += "LF";
        break;
      default:
        text += c;
    }
  }
  return text;
}

TEST(MovePlanTest, TakesTheShortestMove) {
  struct Case {
    const char* what;
    CursorPlace from, to;  // 0-based
    // Left empty, it makes the test pass a null pointer, meaning no rewrite is possible. Two
    // blanks cost 2 bytes and beat the 4-byte forward move; the line-drawing glyph with five
    // blanks takes 8 bytes in UTF-8 and loses to it.
    std::optional<std::string_view> rewrite;
    std::string_view bytes;
  } cases[] = {
      {"nowhere known", {-1, -1}, {5, 20}, {}, "\x1b[6;21H"},
      {"home", {-1, -1}, {0, 0}, {}, "\x1b[H"},
      {"one back", {5, 28}, {5, 27}, {}, "\b"},
      {"three back", {5, 28}, {5, 25}, {}, "\b\b\b"},
      {"far back", {5, 60}, {5, 20}, {}, "\x1b[40D"},
      {"one forward", {5, 20}, {5, 21}, {}, "\x1b[C"},
      {"forward over two blanks", {5, 20}, {5, 22}, "  ", "  "},
      {"forward, the rewrite too long", {5, 20}, {5, 26}, "\u2502     ", "\x1b[6C"},
      {"down, same column", {5, 27}, {9, 27}, {}, "\x1b[4B"},
      {"down and one back (a marker moving down)", {5, 28}, {9, 27}, {}, "\x1b[4B\b"},
      {"up and one back", {9, 28}, {5, 27}, {}, "\x1b[4A\b"},
      {"one down to the first column", {5, 40}, {6, 0}, {}, "\n\r"},
      {"one down, column ahead", {5, 40}, {6, 41}, {}, "\x1b[B\x1b[C"},
      {"one down, column far back", {5, 50}, {6, 9}, {}, "\n\x1b[10G"},
      {"two down, column far back", {12, 50}, {14, 9}, {}, "\n\n\x1b[10G"},
      {"two down, a tie: the absolute move", {5, 50}, {7, 9}, {}, "\x1b[8;10H"},
      {"column not known (after the last column)", {5, -1}, {6, 4}, {}, "\n\x1b[5G"},
      {"column not known, same row", {5, -1}, {5, 0}, {}, "\r"},
      {"past the row's end, to the next row's start", {5, -1}, {6, 0}, {}, ""},
      {"row far, same column", {20, 31}, {2, 31}, {}, "\x1b[3d"},
      {"far in both", {20, 40}, {3, 10}, {}, "\x1b[4;11H"},
      {"already there", {7, 7}, {7, 7}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string_view rewrite = c.rewrite.value_or("");
    // The last argument keeps its default, so each case is a move followed by a glyph; this is why
    // the step from past the row's end to the next row's start expects no bytes.
    const MovePlan plan = PlanMove(c.from, c.to, c.rewrite ? &rewrite : nullptr);
    std::string out;
    AppendMove(plan, rewrite, out);
    EXPECT_EQ(Visible(out), Visible(c.bytes));
    // The size is taken from the raw bytes, not from the Visible text, in which an escape
    // character counts as three.
    EXPECT_EQ(plan.cost, static_cast<int>(out.size())) << "the cost must be the bytes written";
  }
  // An erase needs the cursor really in place; only a glyph wraps it there.
  std::string out;
  // The same places as the wrap case in the table, but with glyphNext false: a line feed and a
  // carriage return, 2 bytes, must now put the cursor there.
  AppendMove(PlanMove({5, -1}, {6, 0}, nullptr, false), "", out);
  EXPECT_EQ(Visible(out), "LFCR");
}

TEST(EraseChoiceTest, ErasesOnlyWithBceAndOnlyWhereShorter) {
  struct Case {
    const char* what;
    // The initialisers give bce, cells, reachesRowEnd, moveAfterWrite and moveAfterErase in that
    // order. The repeat flag is left at false, so the price of writing is one byte a cell and the
    // repeat is not covered here.
    EraseCase run;
    EraseKind kind;
    int cost;
  } cases[] = {
      {"no bce: always written", {false, 60, true, 0, 0}, EraseKind::Write, 60},
      {"one blank", {true, 1, false, 0, 0}, EraseKind::Write, 1},
      {"three blanks", {true, 3, false, 0, 0}, EraseKind::Write, 3},
      {"five blanks, nothing after", {true, 5, false, 0, 0}, EraseKind::Chars, 4},
      {"five blanks, then a change on the row", {true, 5, false, 0, 4}, EraseKind::Write, 5},
      {"forty blanks, then a change on the row", {true, 40, false, 4, 4}, EraseKind::Chars, 9},
      {"to the row's end", {true, 40, true, 0, 0}, EraseKind::Line, 3},
      {"to the row's end, short", {true, 2, true, 0, 0}, EraseKind::Write, 2},
      {"a hundred blanks", {true, 100, false, 0, 0}, EraseKind::Chars, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const EraseChoice choice = ChooseErase(c.run);
    EXPECT_EQ(choice.kind, c.kind);
    // The cost includes the onward move: forty blanks with 4 bytes to follow give 5 + 4 = 9
    // erased, against 44 written.
    EXPECT_EQ(choice.cost, c.cost);
  }
}

}  // namespace
}  // namespace vorlix
