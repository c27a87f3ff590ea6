// Reading the console's screen in tests: rows as text, cells by position,
// and a row comparison that prints expected and actual side by side.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/frame.h"

namespace vorlix::testsupport {

// 1-based, as the program positions.
const Cell& CellAt(const Frame& frame, int row, int column);

// The characters of `length` cells from (row, column), as code page 437
// bytes (code 0 shows as a blank, so it reads as one here too).
std::string TextAt(const Frame& frame, int row, int column, int length);
std::string RowText(const Frame& frame, int row);

// A row of text expected at (row, column).
struct RowExpectation {
  int row;
  int column;
  std::string text;
};

// Checks each expectation; on failure prints every row involved, expected
// against actual.
testing::AssertionResult ShowsText(const Frame& frame, const std::vector<RowExpectation>& rows);

// Checks that every cell of the rectangle has the given colours (and, if
// `ch` is not negative, that character).
testing::AssertionResult AreaIs(const Frame& frame, int top, int left, int bottom, int right,
                                int fg, int bg, int ch = -1);

// Puts something in every cell (an x in green on red, border cyan), so
// that a blank afterwards shows that it was cleared.
void FillScreen(Console& console);

// Glyphs joined into a string, e.g. Glyphs({cp437::kDoubleTopLeft, cp437::kDoubleTopRight}).
std::string Glyphs(std::initializer_list<char> codes);

}  // namespace vorlix::testsupport
