/*
 * Appends control sequences to the caller's string and sends nothing itself. Counted and
 * PrivateMode build the shared forms, while CursorToLength and CountedLength repeat the rules for
 * omitted parameters and must change together with the writers. Sgr collects attribute changes
 * into one sequence: Parameter opens or extends it, Finish closes it, and Colour picks the
 * parameters that suit the colour mode.
 */
#include "terminal/escape.h"

#include <charconv>

#include "console/palette.h"

namespace vorlix {

// The console's colours as a terminal numbers them: the ANSI index, and the
// nearest of xterm's 256 to the exact colour of the palette.
const std::array<TerminalColour, 16> kTerminalColours = {{
    {0, 16},    // black
    {4, 19},    // blue
    {2, 34},    // green
    {6, 37},    // cyan
    {1, 124},   // red
    {5, 127},   // magenta
    {3, 130},   // brown
    {7, 248},   // light grey
    {8, 240},   // dark grey
    {12, 63},   // light blue
    {10, 83},   // light green
    {14, 87},   // light cyan
    {9, 203},   // light red
    {13, 207},  // light magenta
    {11, 227},  // yellow
    {15, 231},  // bright white
}};

namespace esc {
namespace {

constexpr std::string_view kCsi = "\x1b[";

void Number(std::string& out, int value) {
  // The longest int, -2147483648, takes 11 characters; to_chars adds no terminating NUL, so the
  // end pointer marks the length.
  char digits[12];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  (void)error;  // an int always fits
  out.append(digits, end);
}

// Counts decimal digits without formatting: 9 gives 1, 10 gives 2. Rows, columns and counts are
// expected to be positive.
int Digits(int n) {
  int digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

// CSI, an optional count (left out when it is the default 1), a final byte.
void Counted(std::string& out, int count, char final) {
  out += kCsi;
  // Only 1 is left out. A count of 0 would be written, and terminals take 0 as 1 for cursor moves,
  // so callers must skip empty moves themselves.
  if (count != 1) Number(out, count);
  out += final;
}

void PrivateMode(std::string& out, int mode, bool set) {
  out += kCsi;
  out += '?';
  Number(out, mode);
  out += set ? 'h' : 'l';
}

// DEC private modes.
constexpr int kModeCursorVisible = 25;
constexpr int kModeAlternateScreen = 1049;
constexpr int kModeSynchronizedOutput = 2026;

}  // namespace

// The separator is needed only before a column: (1, 1) gives "ESC [ H", (5, 1) gives "ESC [ 5 H"
// and (1, 7) gives "ESC [ ; 7 H".
void CursorTo(std::string& out, int row, int column) {
  out += kCsi;
  if (row != 1 || column != 1) {
    if (row != 1) Number(out, row);
    if (column != 1) {
      out += ';';
      Number(out, column);
    }
  }
  out += 'H';
}

void CursorUp(std::string& out, int count) {
  Counted(out, count, 'A');
}
void CursorDown(std::string& out, int count) {
  Counted(out, count, 'B');
}
void CursorForward(std::string& out, int count) {
  Counted(out, count, 'C');
}
void CursorBack(std::string& out, int count) {
  Counted(out, count, 'D');
}
void CursorColumn(std::string& out, int column) {
  Counted(out, column, 'G');
}
void CursorRow(std::string& out, int row) {
  Counted(out, row, 'd');
}
void Backspace(std::string& out) {
  out += '\b';
}
void CarriageReturn(std::string& out) {
  out += '\r';
}
void LineFeed(std::string& out) {
  out += '\n';
}

// `rows` serves only to tell whether `bottom` is the default: on 25 rows, 1 to 25 gives "ESC [ r"
// and 1 to 20 gives "ESC [ ; 20 r".
void ScrollRegion(std::string& out, int top, int bottom, int rows) {
  out += kCsi;
  if (top != 1) Number(out, top);
  if (bottom != rows) {
    out += ';';
    Number(out, bottom);
  }
  out += 'r';
}
void ScrollUp(std::string& out, int count) {
  Counted(out, count, 'S');
}
void Repeat(std::string& out, int count) {
  Counted(out, count, 'b');
}

int CursorToLength(int row, int column) {
  // The 3 stands for ESC, the bracket and the final letter. Row 12, column 40 gives 3 + 2 + 1 + 2
  // = 8 bytes.
  return 3 + (row != 1 ? Digits(row) : 0) + (column != 1 ? 1 + Digits(column) : 0);
}
int CountedLength(int count) {
  return 3 + (count != 1 ? Digits(count) : 0);
}

void AlternateScreen(std::string& out, bool on) {
  PrivateMode(out, kModeAlternateScreen, on);
}
void CursorVisible(std::string& out, bool visible) {
  PrivateMode(out, kModeCursorVisible, visible);
}
void SynchronizedOutput(std::string& out, bool begin) {
  PrivateMode(out, kModeSynchronizedOutput, begin);
}

void EraseScreen(std::string& out) {
  out += kCsi;
  out += "2J";
}

// With no parameter, K erases from the cursor to the right.
void EraseLine(std::string& out) {
  out += kCsi;
  out += 'K';
}

void EraseChars(std::string& out, int count) {
  Counted(out, count, 'X');
}

void ResetAttributes(std::string& out) {
  out += kCsi;
  out += 'm';
}

void Bell(std::string& out) {
  out += '\a';
}

// --- Sgr -----------------------------------------------------------------

void Sgr::Parameter(int value) {
  // The first parameter starts the sequence and later ones follow a semicolon. While it is open,
  // other text appended to the same string would land inside it, so call Finish first.
  out_ += open_ ? std::string_view(";") : kCsi;
  open_ = true;
  Number(out_, value);
}

void Sgr::Finish() {
  // Makes a second call harmless, such as the destructor's after an explicit Finish.
  if (!open_) return;
  out_ += 'm';
  open_ = false;
}

void Sgr::DefaultForeground() {
  Parameter(39);
}
void Sgr::DefaultBackground() {
  Parameter(49);
}
void Sgr::Blink(bool on) {
  Parameter(on ? 5 : 25);
}
void Sgr::Foreground(int colour) {
  Colour(colour, false);
}
void Sgr::Background(int colour) {
  Colour(colour, true);
}

void Sgr::Colour(int colour, bool background) {
  // Keeps the index within the table by using the low four bits: 17 becomes 1.
  const auto index = static_cast<std::size_t>(colour & 15);
  const TerminalColour& c = kTerminalColours[index];
  switch (mode_) {
    case ColourMode::Ansi16: {
      // 30-37 / 40-47 for the dark eight, 90-97 / 100-107 for the light ones.
      const int base = c.ansi < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
      // The low three bits choose the hue within the group: light red is ANSI 9, so 90 + 1 = 91 in
      // front and 101 behind.
      Parameter(base + (c.ansi & 7));
      break;
    }
    case ColourMode::Xterm256:
      // 38 or 48 followed by 5 announces a palette index, so light red in front is "38;5;203".
      Parameter(background ? 48 : 38);
      Parameter(5);
      Parameter(c.xterm);
      break;
    case ColourMode::TrueColour:
      Parameter(background ? 48 : 38);
      Parameter(2);
      // The palette is indexed by the PC colour number, not by the ANSI one.
      Parameter(Red(kPalette[index]));
      Parameter(Green(kPalette[index]));
      Parameter(Blue(kPalette[index]));
      break;
  }
}

}  // namespace esc
const char* ColourModeName(ColourMode mode) {
  switch (mode) {
    case ColourMode::Ansi16:
      return "16 colours";
    case ColourMode::Xterm256:
      return "256 colours";
    case ColourMode::TrueColour:
      return "24-bit colour";
  }
  // Reached only by a value that is none of the three enumerators.
  return "?";
}

}  // namespace vorlix
