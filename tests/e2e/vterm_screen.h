// A real terminal emulator for tests: bytes in, cells out.
//
// Wraps a libvterm terminal of a given size. Feed it what a program writes
// and read back each cell's character and colours. Its 16-colour palette is
// set to the PC text colours (in the ANSI order), so a colour sent as an
// ANSI index and the same colour sent as 24-bit RGB read back alike.
// Rows and columns are 0-based.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace vorlix::e2e {

struct TermColour {
  bool isDefault = false;                     // the terminal's default foreground or background
  int index = -1;                             // the palette index it was sent as, or -1 for RGB
  std::uint8_t red = 0, green = 0, blue = 0;  // as the emulator shows it

  bool SameRgb(const TermColour& o) const {
    return red == o.red && green == o.green && blue == o.blue;
  }
};

class VtermScreen {
 public:
  VtermScreen(int rows, int columns, bool utf8 = true);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void Feed(std::string_view bytes);
  void Resize(int rows, int columns);
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // The cell's character as a code point: 0 for a cell that was erased or
  // never written, U+0020 for a written blank.
  char32_t CharAt(int row, int column) const;
  bool Blank(int row, int column) const {
    const char32_t c = CharAt(row, column);
    return c == 0 || c == U' ';
  }
  TermColour Foreground(int row, int column) const;
  TermColour Background(int row, int column) const;
  bool Blink(int row, int column) const;

  // A row's characters as UTF-8, erased cells as blanks.
  std::string RowText(int row) const;
  // Whether any row contains `utf8`.
  bool Contains(std::string_view utf8) const;

  // What the emulator would send back (answers to queries), taken once.

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  int rows_, columns_;
};

}  // namespace vorlix::e2e
