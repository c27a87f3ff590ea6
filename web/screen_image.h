// The screen as a picture: 80 x 25 cells of 9 x 16 pixels in the 16 text
// colours, as the colour text mode shows them.
//
// A ScreenImage keeps an RGBA picture of the last frame it was given and,
// on each update, redraws only what changed (in each row, from the first
// changed cell to the last: ChangedInRow) and says where, so that the page
// copies no more than that to its canvas. Codes that are blank
// (cp437::IsBlank) show as the background whatever the font has for them. Glyphs
// come from an 8-column font table; the ninth pixel column is the
// background, except for the line-drawing codes 192 to 223, where it
// repeats the eighth so that horizontal lines join from cell to cell.
//
// Pure code: no browser, no clock; the web back end hands the pixels on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/frame.h"
#include "console/palette.h"

namespace vorlix::web {

inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = 16;
inline constexpr int kImageWidth = kColumns * kCellWidth;  // 720
inline constexpr int kImageHeight = kRows * kCellHeight;   // 400

// 16 rows per character code, bit 7 the leftmost of 8 pixel columns.
using GlyphTable = std::uint8_t[256][kCellHeight];

// The changed cells of one row, 0-based.
struct CellRun {
  int row0;
  int column0;
  int length;

  friend bool operator==(const CellRun&, const CellRun&) = default;
};

class ScreenImage {
 public:
  explicit ScreenImage(const GlyphTable& glyphs);

  // Draws what differs in `frame` from the picture (every cell, the first
  // time) and returns it as one run for each changed row, top to bottom.
  const std::vector<CellRun>& Update(const Frame& frame);

  // kImageWidth x kImageHeight pixels of 4 bytes (red, green, blue, 255),
  // row after row; from the first update on.
  const std::uint8_t* pixels() const {
    return reinterpret_cast<const std::uint8_t*>(pixels_.get());
  }
  std::uint32_t PixelAt(int x, int y) const;  // as 0xRRGGBB

 private:
  void DrawCell(int row0, int column0, const Cell& cell);

  const GlyphTable& glyphs_;
  // Each pixel one word, laid out in memory as its four bytes. Left as
  // allocated until the first update draws every cell: clearing 1.1 MB
  // first would be most of the work of the page's first frame.
  std::unique_ptr<std::uint32_t[]> pixels_;
  Frame shown_{};
  bool drawn_ = false;
  std::vector<CellRun> runs_;
};

// The characters of one row (0-based) as UTF-8 text, each code as its code
// page 437 glyph, without the blanks at the end: what a screen reader gets.
std::string RowText(const Frame& frame, int row0);

}  // namespace vorlix::web
