// The escape sequences that the terminal back end sends, built by name.
//
// Every helper appends to a string, so a whole present or a whole restore is
// put together in one buffer and written at once. Rows and columns are
// 1-based, as the terminal counts them; a parameter the terminal would take
// by default (a count of 1, row or column 1) is left out to save bytes.
//
// Colours are the sixteen text colours in the PC's own order (0 black,
// 1 blue, ... 15 bright white). How one reaches the terminal depends on what
// the terminal can show: a 24-bit RGB value, the nearest of the 256 xterm
// colours, or one of the 16 ANSI colours (whose order puts red, not blue, in
// bit 0).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorlix {

enum class ColourMode { Ansi16, Xterm256, TrueColour };

// A short name for messages: "16 colours", "256 colours", "24-bit colour".
const char* ColourModeName(ColourMode mode);

// One text colour of the console as a terminal numbers it; in 24-bit mode
// it is sent as its exact colour, from the console's palette.
struct TerminalColour {
  std::uint8_t ansi;   // 0..15 in the ANSI order
  std::uint8_t xterm;  // nearest of the 256 xterm colours
};

extern const std::array<TerminalColour, 16> kTerminalColours;

namespace esc {

// --- Cursor ------------------------------------------------------------

void CursorTo(std::string& out, int row, int column);  // CUP
void CursorUp(std::string& out, int count);            // CUU
void CursorDown(std::string& out, int count);          // CUD
void CursorForward(std::string& out, int count);       // CUF
void CursorBack(std::string& out, int count);          // CUB
void CursorColumn(std::string& out, int column);       // CHA
void CursorRow(std::string& out, int row);             // VPA: the column stays
void Backspace(std::string& out);                      // one column left, never past column 1
void CarriageReturn(std::string& out);                 // to column 1 of the same row
void LineFeed(std::string& out);                       // one row down (scrolls on the last row)

// --- Scrolling and repeating -------------------------------------------

// DECSTBM: rows [top, bottom] of a terminal of `rows` scroll; the cursor
// goes home. The whole screen gives them all back.
void ScrollRegion(std::string& out, int top, int bottom, int rows);
void ScrollUp(std::string& out, int count);  // SU: the region up `count` rows
void Repeat(std::string& out, int count);    // REP: the glyph just written, `count` times more

// The bytes CursorTo writes, and those of the counted moves and of ECH (a
// count, or a row or column for CHA and VPA): so that a caller can weigh
// moves before it writes one.
int CursorToLength(int row, int column);
int CountedLength(int count);

// --- Modes -------------------------------------------------------------

void AlternateScreen(std::string& out, bool on);  // with the cursor saved and restored
void CursorVisible(std::string& out, bool visible);
void SynchronizedOutput(std::string& out, bool begin);  // terminals that lack it ignore it

// --- Erasing and attributes --------------------------------------------

// Erased cells take the current background on terminals that have
// "background colour erase" (terminfo's bce); others give them the default
// background, whatever the current one.
void EraseScreen(std::string& out);            // every cell; the cursor stays
void EraseLine(std::string& out);              // EL: from the cursor to the end of its row
void EraseChars(std::string& out, int count);  // ECH: `count` cells from the cursor on
void ResetAttributes(std::string& out);        // default colours, no blink or other attribute
void Bell(std::string& out);

// One SGR sequence holding any number of attribute changes, written as
// "ESC [ p1 ; p2 ... m". Nothing is written when no change was added.
class Sgr {
 public:
  Sgr(std::string& out, ColourMode mode) : out_(out), mode_(mode) {}
  Sgr(const Sgr&) = delete;
  Sgr& operator=(const Sgr&) = delete;
  ~Sgr() { Finish(); }

  void Foreground(int colour);  // 0..15
  void Background(int colour);  // 0..15
  void DefaultForeground();
  void DefaultBackground();
  void Blink(bool on);

  // Ends the sequence; later additions start a new one.
  void Finish();

 private:
  void Parameter(int value);
  void Colour(int colour, bool background);

  std::string& out_;
  ColourMode mode_;
  bool open_ = false;
};

}  // namespace esc
}  // namespace vorlix
