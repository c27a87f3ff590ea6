// ncurses drawing pictures on an 80 x 25 terminal, for the benchmarks to
// count what it writes. A plain interface, so that none of curses.h's macros
// (move, clear, erase, lines, columns ...) reaches our own headers.
#pragma once

#include <string>
#include <vector>

namespace vorlix::bench {

// A cell as ncurses is to draw it, colours as the terminal numbers them.
// A foreground the terminfo entry has no colour for (8..15 on an entry of 8
// colours) is drawn bold in its colour less 8.
struct CursesCell {
  char32_t glyph = U' ';
  short fg = 7;
  short bg = 0;
  bool blink = false;
};
using CursesPicture = std::vector<CursesCell>;  // 25 rows of 80, row by row

struct CursesRun {
  std::vector<std::string> writes;  // per picture, what ncurses wrote for it
  int colours = 0;                  // those of the terminfo entry
  std::string error;                // why it could not draw them all
};

// ncurses on the terminfo entry `term`, in a UTF-8 locale, writing to a
// temporary file: for each picture it puts every cell and refreshes once.
// The cursor stays hidden and where the last write left it, as with our
// renderer; what ncurses writes while it starts and ends is not counted.
// With `scrolling`, ncurses may scroll lines that moved (idlok) where the
// terminal can.
CursesRun CursesDraw(const char* term, const std::vector<CursesPicture>& pictures,
                     bool scrolling = false);

}  // namespace vorlix::bench
