#include "bench/curses_draw.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace vorlix::bench {
namespace {

// What ncurses has written to `file` since `offset`, which moves past it.
std::string Written(FILE* file, long long& offset) {
  std::fflush(file);
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = pread(fileno(file), buffer, sizeof buffer, offset)) > 0) {
    text.append(buffer, static_cast<std::size_t>(got));
    offset += got;
  }
  return text;
}

bool Draw(const CursesPicture& picture, int colours, std::map<int, short>& pairs) {
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      const CursesCell& cell = picture[static_cast<std::size_t>(row * 80 + column)];
      attr_t attrs = cell.blink ? A_BLINK : A_NORMAL;
      const bool bold = cell.fg >= colours;
      if (bold) attrs |= A_BOLD;
      const short fg = static_cast<short>(bold ? cell.fg - 8 : cell.fg);
      // Pair 0 stays ncurses' own; each other pair is made when first needed.
      const auto [pair, added] =
          pairs.try_emplace(fg * 256 + cell.bg, static_cast<short>(pairs.size() + 1));
      if (added && (pair->second >= COLOR_PAIRS || init_pair(pair->second, fg, cell.bg) != OK)) {
        return false;
      }
      const wchar_t text[] = {static_cast<wchar_t>(cell.glyph), L'\0'};
      cchar_t shown;
      setcchar(&shown, text, attrs, pair->second, nullptr);
      // The bottom right cell is put too, though the cursor cannot pass it.
      mvadd_wch(row, column, &shown);
    }
  }
  return refresh() == OK;
}

}  // namespace

CursesRun CursesDraw(const char* term, const std::vector<CursesPicture>& pictures, bool scrolling) {
  CursesRun run;
  const std::string locale = std::setlocale(LC_CTYPE, nullptr);
  FILE* output = std::tmpfile();
  FILE* input = std::fopen("/dev/null", "r");
  SCREEN* screen = nullptr;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr || output == nullptr || input == nullptr) {
    run.error = "no C.UTF-8 locale or no temporary file";
  } else {
    // The output is no terminal, so ncurses takes its size from these.
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    screen = newterm(term, output, input);
    unsetenv("LINES");
    unsetenv("COLUMNS");
  }
  if (screen != nullptr) {
    if (LINES != 25 || COLS != 80 || !has_colors() || start_color() != OK) {
      run.error = std::string("ncurses has no 80 x 25 colour screen on ") + term;
    } else {
      run.colours = COLORS;
      curs_set(0);
      leaveok(stdscr, TRUE);
      idlok(stdscr, scrolling ? TRUE : FALSE);
      typeahead(-1);  // else it would read /dev/null and cut updates short
      long long offset = 0;
      Written(output, offset);
      std::map<int, short> pairs;
      for (const CursesPicture& picture : pictures) {
        if (!Draw(picture, run.colours, pairs)) {
          run.error = "ncurses ran out of colour pairs";
          break;
        }
        run.writes.push_back(Written(output, offset));
      }
    }
    endwin();
    delscreen(screen);
  } else if (run.error.empty()) {
    run.error = std::string("newterm failed on ") + term;
  }
  if (output != nullptr) std::fclose(output);
  if (input != nullptr) std::fclose(input);
  std::setlocale(LC_CTYPE, locale.c_str());
  return run;
}

}  // namespace vorlix::bench
