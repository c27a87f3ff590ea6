/*
 * Writes at given positions through the console, which keeps the only cursor; an empty list of
 * lines leaves the cursor unmoved.
 */
#include "console/print.h"

namespace vorlix {

void PrintLine(Console& console, float row, float column, std::string_view text) {
  console.SetCursor(row, column);
  console.WriteLine(text);
}

void PrintLines(Console& console, float firstRow, float column,
                std::span<const std::string_view> lines) {
  float row = firstRow;
  for (const std::string_view line : lines) PrintLine(console, row++, column, line);
}

}  // namespace vorlix
