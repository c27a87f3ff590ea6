/*
 * Runs ChangedInRow over a table of small edits, each made to a copy of a default frame.
 */
#include "console/frame_diff.h"

#include <gtest/gtest.h>

#include <functional>

namespace vorlix {
namespace {

TEST(FrameDiffTest, ARowChangesFromItsFirstDifferentCellToItsLast) {
  const struct {
    const char* name;
    std::function<void(Frame&)> change;  // to row 3
    ChangedColumns expected;
  } kCases[] = {
      {"nothing", [](Frame&) {}, {0, 0}},
      {"one cell", [](Frame& f) { f.at(3, 40).ch = 'x'; }, {40, 41}},
      {"a colour alone", [](Frame& f) { f.at(3, 7).bg = 2; }, {7, 8}},
      {"blink alone", [](Frame& f) { f.at(3, 7).blink = true; }, {7, 8}},
      {"both ends, the middle the same",
       [](Frame& f) {
         // Columns 1..78 stay equal, yet the result spans 0..80, since a row yields one range, not
         // separate runs.
         f.at(3, 0).ch = 'a';
         f.at(3, kColumns - 1).ch = 'z';
       },
       {0, kColumns}},
      {"another row only", [](Frame& f) { f.at(4, 10).ch = 'y'; }, {0, 0}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Frame before{};
    Frame now = before;
    c.change(now);
    // Row 3 is fixed here, so the edit to row 4 must give {0, 0}, as equal rows do.
    EXPECT_EQ(ChangedInRow(before, now, 3), c.expected);
  }
}

}  // namespace
}  // namespace vorlix
