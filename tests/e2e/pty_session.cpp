/*
 * Joins a program in a pseudo-terminal to an emulator and reads the resulting picture back as
 * text. Output reaches the emulator as the process's waits and sends read it, so a check made
 * without a wait sees the picture as of the last read. Text lookups take positions in the centred
 * picture and shift them to emulator cells.
 */
#include "tests/e2e/pty_session.h"

#include "console/utf8.h"
#include "terminal/escape.h"

namespace vorlix::e2e {

const ExpectedColour kExpectedColours[16] = {
    {0, 16, 0x000000},  {4, 19, 0x0000AA},   {2, 34, 0x00AA00},   {6, 37, 0x00AAAA},
    {1, 124, 0xAA0000}, {5, 127, 0xAA00AA},  {3, 130, 0xAA5500},  {7, 248, 0xAAAAAA},
    {8, 240, 0x555555}, {12, 63, 0x5555FF},  {10, 83, 0x55FF55},  {14, 87, 0x55FFFF},
    {9, 203, 0xFF5555}, {13, 207, 0xFF55FF}, {11, 227, 0xFFFF55}, {15, 231, 0xFFFFFF},
};

std::string Utf8(char32_t c) {
  return std::string(EncodeUtf8(c).view());
}

bool SameModes(const termios& a, const termios& b) {
  for (int i = 0; i < NCCS; ++i)
    if (a.c_cc[i] != b.c_cc[i]) return false;
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && cfgetispeed(&a) == cfgetispeed(&b) &&
         cfgetospeed(&a) == cfgetospeed(&b);
}

// A transcript that shows the cursor and never hides it passes; one that never shows it fails.
bool CursorShownAtEnd(const std::string& transcript) {
  std::string hide;
  std::string show;
  esc::CursorVisible(hide, false);
  esc::CursorVisible(show, true);
  const std::size_t shown = transcript.rfind(show);
  return shown != std::string::npos &&
         (transcript.rfind(hide) == std::string::npos || shown > transcript.rfind(hide));
}

PtyOptions Sized(int rows, int columns) {
  PtyOptions options;
  options.rows = rows;
  options.columns = columns;
  return options;
}

// The sink writes to screen_, which is declared before process_ and so is built first and
// destroyed last.
PtySession::PtySession(const PtyOptions& options, const std::string& binary)
    : screen_(options.rows, options.columns),
      process_(binary, options, [this](std::string_view bytes) { screen_.Feed(bytes); }) {}

void PtySession::Resize(int rows, int columns) {
  screen_.Resize(rows, columns);
  process_.Resize(rows, columns);
}

std::string PtySession::TextAt(int row, int column, int length) const {
  std::string text;
  for (int i = 0; i < length; ++i) {
    // On a 30 x 100 screen top() is 2 and left() is 10, so the picture's (1, 35) is cell (2, 44).
    const char32_t c = screen_.CharAt(top() + row - 1, left() + column - 1 + i);
    text += Utf8(c == 0 ? U' ' : c);
  }
  return text;
}

std::string PtySession::Row(int row) const {
  std::string text = TextAt(row, 1, 80);
  // For an all-blank row npos + 1 wraps to 0, which gives an empty string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace vorlix::e2e
