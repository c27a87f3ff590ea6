#include "web/screen_image.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace vorlix::web {
namespace {

// A font of a few glyphs: 'A' a full row 3 and a left half row 5, and the
// single horizontal line (196) and a plain letter ('-') with the same full
// row 7, to tell the line-drawing rule from the rest; code 255, which is
// blank on the screen, with a full row 3.
const GlyphTable& Glyphs() {
  static GlyphTable glyphs{};
  glyphs[int{'A'}][3] = 0xFF;
  glyphs[int{'A'}][5] = 0xF0;
  glyphs[196][7] = 0xFF;
  glyphs[int{'-'}][7] = 0xFF;
  glyphs[255][3] = 0xFF;  // a font that draws something for a blank code
  return glyphs;
}

Frame BlankFrame() {
  Frame frame;
  for (Cell& cell : frame.cells) cell = {' ', 7, 0, false};
  return frame;
}

// The colours of one pixel row of a cell, left to right.
std::vector<std::uint32_t> CellRow(const ScreenImage& image, int row0, int column0, int y) {
  std::vector<std::uint32_t> out;
  for (int x = 0; x < kCellWidth; ++x) {
    out.push_back(image.PixelAt(column0 * kCellWidth + x, row0 * kCellHeight + y));
  }
  return out;
}

TEST(ScreenImage, DrawsEveryCellFirstThenOnlyTheChangedOnesAsRuns) {
  ScreenImage image(Glyphs());
  Frame frame = BlankFrame();
  const std::vector<CellRun> first = image.Update(frame);
  ASSERT_EQ(first.size(), std::size_t{kRows});
  EXPECT_EQ(first.front(), (CellRun{0, 0, kColumns}));
  EXPECT_EQ(first.back(), (CellRun{kRows - 1, 0, kColumns}));

  EXPECT_TRUE(image.Update(frame).empty());

  frame.at(2, 10).ch = 'A';
  frame.at(2, 11).fg = 14;  // a colour alone is a change too
  frame.at(2, 13).ch = 'A';
  frame.at(24, 79).bg = 1;
  // One run a row, from its first change to its last.
  EXPECT_EQ(image.Update(frame), (std::vector<CellRun>{{2, 10, 4}, {24, 79, 1}}));
}

TEST(ScreenImage, GlyphsInTheExactPaletteWithTheNinthColumnForLineDrawingOnly) {
  ScreenImage image(Glyphs());
  Frame frame = BlankFrame();
  frame.at(0, 0) = {'A', 14, 1, false};  // yellow on blue
  frame.at(0, 1) = {196, 15, 6, false};  // bright white on brown
  frame.at(0, 2) = {'-', 15, 6, false};
  frame.at(0, 3) = {255, 15, 6, false};
  image.Update(frame);

  constexpr std::uint32_t Y = 0xFFFF55, B = 0x0000AA, W = 0xFFFFFF, N = 0xAA5500;
  using Row = std::vector<std::uint32_t>;
  EXPECT_EQ(CellRow(image, 0, 0, 0), (Row{B, B, B, B, B, B, B, B, B}));
  EXPECT_EQ(CellRow(image, 0, 0, 3), (Row{Y, Y, Y, Y, Y, Y, Y, Y, B}));
  EXPECT_EQ(CellRow(image, 0, 0, 5), (Row{Y, Y, Y, Y, B, B, B, B, B}));
  EXPECT_EQ(CellRow(image, 0, 1, 7), (Row{W, W, W, W, W, W, W, W, W}));
  EXPECT_EQ(CellRow(image, 0, 2, 7), (Row{W, W, W, W, W, W, W, W, N}));
  EXPECT_EQ(CellRow(image, 0, 3, 3), (Row{N, N, N, N, N, N, N, N, N}));  // blank
  // Every pixel is opaque.
  EXPECT_EQ(image.pixels()[3], 255);
}

TEST(RowText, GlyphsAsUnicodeWithoutTheTrailingBlanks) {
  Frame frame = BlankFrame();
  const char* text = "\xC9\xCD Hi";  // ╔═ Hi
  for (int i = 0; text[i] != 0; ++i) frame.at(3, i).ch = static_cast<std::uint8_t>(text[i]);
  frame.at(3, 7).ch = 0;  // shows as a blank
  frame.at(3, 8).ch = '!';
  frame.at(3, 9).ch = 255;  // trailing, dropped
  EXPECT_EQ(RowText(frame, 3), "╔═ Hi   !");
  EXPECT_EQ(RowText(frame, 4), "");
}

}  // namespace
}  // namespace vorlix::web
