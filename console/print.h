// The program's usual positioned write: the cursor to a place, then a text
// and a line end.
#pragma once

#include <span>
#include <string_view>

#include "console/console.h"

namespace vorlix {

void PrintLine(Console& console, float row, float column, std::string_view text);

// One PrintLine per line, on consecutive rows from `firstRow`.
void PrintLines(Console& console, float firstRow, float column,
                std::span<const std::string_view> lines);

// The first `n` characters of `text` (all of it when it is shorter): the
// program erases n cells with a prefix of its blank line and draws n cells
// of rule with a prefix of its double rule.
inline std::string_view Prefix(std::string_view text, std::size_t n) {
  return text.substr(0, n);
}

}  // namespace vorlix
