// What changed between two frames, row by row: the one rule by which every
// back end finds the cells to show again.
#pragma once

#include "console/frame.h"

namespace vorlix {

// The columns [begin, end), 0-based, from the first cell in which a row
// differs to just past the last; begin == end when the rows are the same.
struct ChangedColumns {
  int begin = 0;
  int end = 0;

  bool empty() const { return begin == end; }
  friend bool operator==(const ChangedColumns&, const ChangedColumns&) = default;
};

// Row `row0` of `now` against the same row of `before`.
ChangedColumns ChangedInRow(const Frame& before, const Frame& now, int row0);

}  // namespace vorlix
