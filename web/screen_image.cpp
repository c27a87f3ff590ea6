#include "web/screen_image.h"

#include "console/cp437.h"
#include "console/frame_diff.h"
#include "console/utf8.h"

namespace vorlix::web {

ScreenImage::ScreenImage(const GlyphTable& glyphs)
    : glyphs_(glyphs), pixels_(std::size_t{kImageWidth} * kImageHeight * 4, 0) {}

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
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * kImageWidth + x) * 4];
  return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

void ScreenImage::DrawCell(int row0, int column0, const Cell& cell) {
  const std::uint32_t fg = kPalette[cell.fg & 15];
  const std::uint32_t bg = kPalette[cell.bg & 7];
  const bool lineDrawing = cell.ch >= 192 && cell.ch <= 223;
  const bool blank = cp437::IsBlank(cell.ch);
  for (int y = 0; y < kCellHeight; ++y) {
    const unsigned bits = blank ? 0 : glyphs_[cell.ch][y];
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(row0 * kCellHeight + y) * kImageWidth +
                                static_cast<std::size_t>(column0 * kCellWidth)) *
                               4];
    for (int x = 0; x < kCellWidth; ++x, p += 4) {
      const bool on = x < 8 ? (bits & (0x80u >> x)) != 0 : lineDrawing && (bits & 1u) != 0;
      const std::uint32_t rgb = on ? fg : bg;
      p[0] = static_cast<std::uint8_t>(rgb >> 16);
      p[1] = static_cast<std::uint8_t>(rgb >> 8);
      p[2] = static_cast<std::uint8_t>(rgb);
      p[3] = 255;
    }
  }
}

std::string RowText(const Frame& frame, int row0) {
  int end = kColumns;
  while (end > 0 && cp437::IsBlank(frame.at(row0, end - 1).ch)) --end;
  std::string text;
  for (int column = 0; column < end; ++column)
    AppendUtf8(text, cp437::ShownCodePoint(frame.at(row0, column).ch));
  return text;
}

}  // namespace vorlix::web
