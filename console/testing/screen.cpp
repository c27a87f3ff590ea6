/*
 * Turns 1-based screen positions into frame lookups and builds the text and colour checks on them.
 * The checks return a gtest result instead of failing themselves, so the caller's assertion
 * reports the message.
 */
#include "console/testing/screen.h"

#include <sstream>

namespace vorlix::testsupport {

const Cell& CellAt(const Frame& frame, int row, int column) {
  // The frame counts from 0: (1, 1) is its (0, 0).
  return frame.at(row - 1, column - 1);
}

std::string TextAt(const Frame& frame, int row, int column, int length) {
  std::string text;
  // Cells past the last column are left out, so the result can be shorter than `length`: from
  // column 79 of 80, five cells give two.
  for (int c = column; c < column + length && c <= kColumns; ++c) {
    const std::uint8_t ch = CellAt(frame, row, c).ch;
    text += static_cast<char>(ch == 0 ? ' ' : ch);
  }
  return text;
}

std::string RowText(const Frame& frame, int row) {
  return TextAt(frame, row, 1, kColumns);
}

testing::AssertionResult ShowsText(const Frame& frame, const std::vector<RowExpectation>& rows) {
  std::ostringstream failures;
  bool ok = true;
  for (const auto& e : rows) {
    // One byte stands for one cell, so a UTF-8 expectation of a non-ASCII glyph cannot match.
    const std::string actual = TextAt(frame, e.row, e.column, static_cast<int>(e.text.size()));
    if (actual != e.text) {
      ok = false;
      failures << "\n  row " << e.row << " col " << e.column << ":\n    expected |" << e.text
               << "|\n    actual   |" << actual << "|\n    whole row|" << RowText(frame, e.row)
               << "|";
    }
  }
  if (ok) return testing::AssertionSuccess();
  return testing::AssertionFailure() << failures.str();
}

testing::AssertionResult AreaIs(const Frame& frame, int top, int left, int bottom, int right,
                                int fg, int bg, int ch) {
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      const Cell& cell = CellAt(frame, r, c);
      // The first wrong cell in row order ends the check; a rectangle with bottom above top
      // passes.
      if (cell.fg != fg || cell.bg != bg || (ch >= 0 && cell.ch != ch)) {
        return testing::AssertionFailure()
               << "cell (" << r << ", " << c << ") is char " << int(cell.ch) << " fg "
               << int(cell.fg) << " bg " << int(cell.bg) << "; expected char " << ch << " fg " << fg
               << " bg " << bg << "\n  row: |" << RowText(frame, r) << "|";
      }
    }
  }
  return testing::AssertionSuccess();
}

void FillScreen(Console& console) {
  console.SetColour(2, 4, 3);
  for (int row = 1; row <= kRows; ++row) {
    // Positioning every row keeps the fill independent of where a full row leaves the cursor.
    console.SetCursor(float(row), 1);
    console.WriteText(std::string(kColumns, 'x'));
  }
}

std::string Glyphs(std::initializer_list<char> codes) {
  return std::string(codes);
}

}  // namespace vorlix::testsupport
