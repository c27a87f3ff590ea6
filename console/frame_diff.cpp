#include "console/frame_diff.h"

#include <algorithm>

namespace vorlix {

ChangedColumns ChangedInRow(const Frame& before, const Frame& now, int row0) {
  const auto first = static_cast<std::size_t>(row0 * kColumns);
  const Cell* was = &before.cells[first];
  const Cell* is = &now.cells[first];
  if (std::equal(is, is + kColumns, was)) return {};
  int begin = 0, end = kColumns;
  while (is[begin] == was[begin]) ++begin;
  while (is[end - 1] == was[end - 1]) --end;
  return {begin, end};
}

}  // namespace vorlix
