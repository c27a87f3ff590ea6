// The console's picture: 25 rows of 80 cells plus the border colour.
//
// A Frame is plain data. The console model draws into one; a back end shows
// one. Rows and columns here are 0-based array positions; the console's own
// interface is 1-based, as the program sees it.
#pragma once

#include <array>
#include <cstdint>

namespace vorlix {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

// One character cell: a code page 437 character code with its colours.
// Foreground 0..15, background 0..7 (a light background never reaches a cell).
struct Cell {
  std::uint8_t ch = 32;
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool blink = false;

  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Frame {
  std::array<Cell, kRows * kColumns> cells{};
  std::uint8_t border = 0;  // 0..15

  Cell& at(int row0, int col0) { return cells[static_cast<std::size_t>(row0 * kColumns + col0)]; }
  const Cell& at(int row0, int col0) const {
    return cells[static_cast<std::size_t>(row0 * kColumns + col0)];
  }

  friend bool operator==(const Frame&, const Frame&) = default;
};

}  // namespace vorlix
