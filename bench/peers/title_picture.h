// The title page as the start-up peers read it from a file: 25 rows of 80
// cells, row by row, each its code point and colours as the terminal
// numbers them. Plain structs, so that the peers need no C++ library.
#pragma once

#include <cstdint>

namespace vorlix::bench {

struct PictureCell {
  std::uint32_t glyph;  // Unicode code point
  std::uint8_t fg;      // 0..15; above 7 is drawn bold in fg - 8 on 8 colours
  std::uint8_t bg;      // 0..7
  std::uint8_t blink;   // 0 or 1
  std::uint8_t unused;
};

inline constexpr int kPictureCells = 25 * 80;

}  // namespace vorlix::bench
