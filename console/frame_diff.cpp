#include "console/frame_diff.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace vorlix {

ChangedColumns ChangedInRow(const Frame& before, const Frame& now, int row0) {
  const auto first = static_cast<std::size_t>(row0 * kColumns);
  const Cell* was = &before.cells[first];
  const Cell* is = &now.cells[first];
  // Rows are compared as bytes first: most rows of an update are the same,
  // and a byte compare of them is many times quicker than cell by cell.
  static_assert(std::has_unique_object_representations_v<Cell>);
  if (std::memcmp(is, was, sizeof(Cell) * kColumns) == 0) return {};
  int begin = 0, end = kColumns;
  while (is[begin] == was[begin]) ++begin;
  while (is[end - 1] == was[end - 1]) --end;
  return {begin, end};
}

}  // namespace vorlix
