// The start-up peer: ncurses drawing the title page, a picture of 25 x 80
// cells (bench/peers/title_picture.h) read from the file named by its
// argument, in the locale and on the terminal its environment names; then it
// waits for a key. Written as C, so that it loads no C++ library.
#include <fcntl.h>
#include <unistd.h>

#include <clocale>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "bench/peers/title_picture.h"

using vorlix::bench::kPictureCells;
using vorlix::bench::PictureCell;

static PictureCell picture[kPictureCells];

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = open(argv[1], O_RDONLY);
  if (fd < 0 || read(fd, picture, sizeof picture) != static_cast<ssize_t>(sizeof picture)) return 1;
  close(fd);
  setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  curs_set(0);
  start_color();
  short pairs[16][8] = {};
  short made = 0;
  for (int i = 0; i < kPictureCells; ++i) {
    const PictureCell& cell = picture[i];
    attr_t attrs = cell.blink ? A_BLINK : A_NORMAL;
    short fg = cell.fg;
    if (fg >= COLORS) {
      fg = static_cast<short>(fg - 8);
      attrs |= A_BOLD;
    }
    short& pair = pairs[cell.fg][cell.bg & 7];
    if (pair == 0) {
      pair = ++made;
      init_pair(pair, fg, cell.bg);
    }
    const wchar_t text[] = {static_cast<wchar_t>(cell.glyph), L'\0'};
    cchar_t shown;
    setcchar(&shown, text, attrs, pair, nullptr);
    mvadd_wch(i / 80, i % 80, &shown);
  }
  refresh();
  getch();
  endwin();
  return 0;
}
