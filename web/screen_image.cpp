/*
 * Holds the text screen as an image of pixels and repaints just what changed. Update compares each
 * row of the new frame with the copy of the last one, has DrawCell paint the changed columns,
 * brings the copy up to date and returns the painted runs. RowText stands apart and reads a
 * frame's characters as UTF-8.
 */
#include "web/screen_image.h"

#include <array>
#include <bit>
#include <cstring>

#include "console/cp437.h"
#include "console/frame_diff.h"
#include "console/utf8.h"

namespace vorlix::web {

namespace {

// A colour as the word whose bytes in memory are red, green, blue, 255.
constexpr std::uint32_t PixelWord(std::uint32_t rgb) {
  // Pure blue on a little-endian machine is 0xFFFF0000, stored as the bytes 00 00 FF FF.
  const std::uint32_t r = Red(rgb), g = Green(rgb), b = Blue(rgb);
  if constexpr (std::endian::native == std::endian::little)
    return 0xFF000000u | b << 16 | g << 8 | r;
  return r << 24 | g << 16 | b << 8 | 0xFFu;
}

constexpr std::array<std::uint32_t, 16> kPixelWords = [] {
  std::array<std::uint32_t, 16> words{};
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = PixelWord(kPalette[i]);
  return words;
}();

}  // namespace

// The pixels start unset; the first Update paints every cell, so read the image only after it.
ScreenImage::ScreenImage(const GlyphTable& glyphs)
    : glyphs_(glyphs), pixels_(new std::uint32_t[std::size_t{kImageWidth} * kImageHeight]) {}

// The list returned is the member itself, and the next call clears it.
const std::vector<CellRun>& ScreenImage::Update(const Frame& frame) {
  runs_.clear();
  for (int row = 0; row < kRows; ++row) {
    const ChangedColumns changed =
        drawn_ ? ChangedInRow(shown_, frame, row) : ChangedColumns{0, kColumns};
    if (changed.empty()) continue;
    for (int column = changed.begin; column < changed.end; ++column) {
      DrawCell(row, column, frame.at(row, column));
      shown_.at(row, column) = frame.at(row, column);
    }
    runs_.push_back({row, changed.begin, changed.end - changed.begin});
  }
  drawn_ = true;
  return runs_;
}

std::uint32_t ScreenImage::PixelAt(int x, int y) const {
  const std::uint8_t* p = pixels() + (static_cast<std::size_t>(y) * kImageWidth + x) * 4;
  return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

void ScreenImage::DrawCell(int row0, int column0, const Cell& cell) {
  const std::uint32_t fg = kPixelWords[cell.fg & 15];
  const std::uint32_t bg = kPixelWords[cell.bg & 7];
  const std::uint32_t flip = fg ^ bg;
  const bool lineDrawing = cell.ch >= 192 && cell.ch <= 223;
  const bool blank = cp437::IsBlank(cell.ch);
  std::uint32_t* p = &pixels_[static_cast<std::size_t>(row0 * kCellHeight) * kImageWidth +
                              static_cast<std::size_t>(column0 * kCellWidth)];
  for (int y = 0; y < kCellHeight; ++y, p += kImageWidth) {
    // The nine columns as bits, the leftmost highest.
    const unsigned glyph = blank ? 0 : glyphs_[cell.ch][y];
    // The ninth column is background, except that line drawing repeats the eighth so that lines
    // join across cells: 0x0F gives 0x1F there, and 0x1E for other characters.
    const unsigned bits = glyph << 1 | (lineDrawing ? glyph & 1u : 0u);
    // Most rows of most cells are one colour: those without the bit work.
    if (bits == 0 || bits == 0x1FF) {
      const std::uint32_t colour = bits == 0 ? bg : fg;
      const std::uint64_t two = std::uint64_t{colour} << 32 | colour;
      for (int x = 0; x < kCellWidth - 1; x += 2) std::memcpy(p + x, &two, sizeof two);
      p[kCellWidth - 1] = colour;
      continue;
    }
    // A set bit makes the mask all ones, and bg ^ flip is fg; a clear bit makes it zero and leaves
    // bg. Column 0 reads bit 8.
    for (int x = 0; x < kCellWidth; ++x) p[x] = bg ^ (flip & (0u - (bits >> (8 - x) & 1u)));
  }
}

// Blanks at the end are dropped, so a blank row gives an empty text.
std::string RowText(const Frame& frame, int row0) {
  int end = kColumns;
  while (end > 0 && cp437::IsBlank(frame.at(row0, end - 1).ch)) --end;
  std::string text;
  for (int column = 0; column < end; ++column)
    AppendUtf8(text, cp437::ShownCodePoint(frame.at(row0, column).ch));
  return text;
}

}  // namespace vorlix::web
