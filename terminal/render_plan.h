// The renderer's two choices, made before a byte is written: how to move the
// cursor, and whether a run of blanks is written or erased.
//
// Both are pure: they get what the renderer knows and return a plan with its
// cost in bytes, so that the cheapest plan can be chosen and the choice
// tested on its own. The renderer then only follows the plan.
//
// Rows and columns here are the terminal's, 0-based.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorlix {

// Where the cursor is. A column of -1 with a known row is past the row's
// end: after a write into a terminal's last column the cursor waits there,
// and the next glyph written goes to the first column of the next row (the
// auto-margin every terminal in use has); terminals disagree on what a
// relative move does then, so only absolute columns follow. A row of -1 is
// not known at all (after a repaint's reset, before the first move).
struct CursorPlace {
  int row = -1;
  int column = -1;

  friend bool operator==(const CursorPlace&, const CursorPlace&) = default;
};

// A move is one absolute jump, or a vertical part followed by a horizontal
// one. A line feed may also return the carriage (the tty's output
// processing adds a carriage return to it), so after line feeds only an
// absolute column (CR or CHA) is trusted.
enum class VerticalMove : std::uint8_t { None, Up, Down, Row, LineFeeds, Wrap };
enum class HorizontalMove : std::uint8_t {
  None,
  Forward,
  Back,
  Backspaces,
  Column,
  Return,
  Rewrite,  // write the cells in between again as they are
};

struct MovePlan {
  CursorPlace from, to;
  bool absolute = true;  // CUP; the parts below are unused
  VerticalMove vertical = VerticalMove::None;
  HorizontalMove horizontal = HorizontalMove::None;
  int cost = 0;  // bytes
};

// The cheapest way from `from` to `to` (a known place). `rewrite` holds the
// bytes that write the cells from the cursor up to the target again as the
// terminal shows them, when the target lies ahead on the cursor's row and
// the current colours allow it; null otherwise. With `glyphNext` the move
// is followed by a glyph, so a cursor past a row's end needs no move to the
// next row's first column (Wrap, no bytes); anything else (an erase) needs
// the cursor really there.
MovePlan PlanMove(CursorPlace from, CursorPlace to, const std::string_view* rewrite,
                  bool glyphNext = true);

// Appends the plan's bytes (`rewrite` as given to PlanMove).
void AppendMove(const MovePlan& plan, std::string_view rewrite, std::string& out);

// A run of cells that must all become blanks on one background, starting
// at the cursor's target.
struct EraseCase {
  bool bce = false;            // the terminal erases in the current background
  int cells = 0;               // from the run's first cell to its last changed one
  bool reachesRowEnd = false;  // every cell from the first to the terminal's last column
                               // must be such a blank
  int moveAfterWrite = 0;      // bytes of the move to the next change, from after the run
  int moveAfterErase = 0;      // the same from the run's first cell (an erase leaves the
                               // cursor there)
  bool repeat = false;         // the terminal repeats the glyph just written (REP)
};

enum class EraseKind : std::uint8_t { Write, Chars, Line };

struct EraseChoice {
  EraseKind kind = EraseKind::Write;
  int cost = 0;  // bytes, the move after it included
};

// Whether to write the blanks, erase them with ECH, or erase to the end of
// the row with EL: the cheapest, where the terminal's erase shows the right
// background; always writing where it does not.
EraseChoice ChooseErase(const EraseCase& run);

}  // namespace vorlix
