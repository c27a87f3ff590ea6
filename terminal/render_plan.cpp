/*
 * Prices cursor moves and blank runs in bytes and picks the cheapest. PlanMove starts from the
 * absolute jump and replaces it only with a strictly cheaper pair of a vertical and a horizontal
 * part; AppendMove then writes the chosen plan. The costs must equal the bytes AppendMove emits,
 * or the comparison no longer finds the shortest output. ChooseErase works the same way, starting
 * from plain writing.
 */
#include "terminal/render_plan.h"

#include <algorithm>

#include "terminal/escape.h"

namespace vorlix {
namespace {

struct Part {
  int cost;
  bool keepsColumn;  // the column is where it was (and known if it was)
};

// The vertical candidates for a move of `dr` rows to row `row`.
int VerticalParts(int dr, int row, VerticalMove* moves, Part* parts) {
  int count = 0;
  auto add = [&](VerticalMove move, int cost, bool keepsColumn) {
    moves[count] = move;
    parts[count] = {cost, keepsColumn};
    ++count;
  };
  if (dr == 0) {
    add(VerticalMove::None, 0, true);
    return count;
  }
  if (dr > 0) {
    add(VerticalMove::Down, esc::CountedLength(dr), true);
    // Each line feed is one byte, so two rows cost 2 where the counted move costs 4, but the
    // column is lost.
    add(VerticalMove::LineFeeds, dr, false);
  } else {
    add(VerticalMove::Up, esc::CountedLength(-dr), true);
  }
  add(VerticalMove::Row, esc::CountedLength(row + 1), true);
  return count;
}

}  // namespace

MovePlan PlanMove(CursorPlace from, CursorPlace to, const std::string_view* rewrite,
                  bool glyphNext) {
  MovePlan best;
  best.from = from;
  best.to = to;
  best.cost = esc::CursorToLength(to.row + 1, to.column + 1);
  // With the row unknown, no relative move has a starting point, so the absolute jump stands.
  if (from.row < 0) return best;
  if (glyphNext && from.column < 0 && to.row == from.row + 1 && to.column == 0) {
    best.absolute = false;
    best.vertical = VerticalMove::Wrap;
    best.cost = 0;
    return best;
  }

  // A move down gives the most candidates, three: Down, LineFeeds and Row. Another kind in
  // VerticalParts needs larger arrays here.
  VerticalMove verticals[3];
  Part parts[3];
  const int count = VerticalParts(to.row - from.row, to.row, verticals, parts);
  for (int i = 0; i < count; ++i) {
    auto consider = [&](HorizontalMove move, int cost) {
      // A tie keeps the earlier plan. From {5, 50} to {7, 9}, two line feeds and a 5-byte column
      // move cost 7, as does the absolute jump, so the jump stays.
      if (parts[i].cost + cost < best.cost) {
        best.absolute = false;
        best.vertical = verticals[i];
        best.horizontal = move;
        best.cost = parts[i].cost + cost;
      }
    };
    // Relative horizontal moves need a known column that the vertical part has kept; otherwise
    // only Return and Column below are considered.
    if (parts[i].keepsColumn && from.column >= 0) {
      const int dc = to.column - from.column;
      if (dc == 0) {
        consider(HorizontalMove::None, 0);
      } else if (dc > 0) {
        consider(HorizontalMove::Forward, esc::CountedLength(dc));
        // The rewrite bytes belong to the cursor's own row, so they are no use after a change of
        // row.
        if (verticals[i] == VerticalMove::None && rewrite != nullptr) {
          consider(HorizontalMove::Rewrite, static_cast<int>(rewrite->size()));
        }
      } else {
        consider(HorizontalMove::Back, esc::CountedLength(-dc));
        consider(HorizontalMove::Backspaces, -dc);
      }
    }
    if (to.column == 0) {
      consider(HorizontalMove::Return, 1);
    } else {
      consider(HorizontalMove::Column, esc::CountedLength(to.column + 1));
    }
  }
  return best;
}

void AppendMove(const MovePlan& plan, std::string_view rewrite, std::string& out) {
  const CursorPlace from = plan.from, to = plan.to;
  if (plan.absolute) {
    esc::CursorTo(out, to.row + 1, to.column + 1);
    return;
  }
  // The vertical part goes out first: line feeds may change the column, and the horizontal part
  // then sets it absolutely.
  switch (plan.vertical) {
    case VerticalMove::None:
      break;
    case VerticalMove::Up:
      esc::CursorUp(out, from.row - to.row);
      break;
    case VerticalMove::Down:
      esc::CursorDown(out, to.row - from.row);
      break;
    case VerticalMove::Row:
      esc::CursorRow(out, to.row + 1);
      break;
    case VerticalMove::LineFeeds:
      for (int row = from.row; row < to.row; ++row) esc::LineFeed(out);
      break;
    case VerticalMove::Wrap:
      break;
  }
  switch (plan.horizontal) {
    case HorizontalMove::None:
      break;
    case HorizontalMove::Forward:
      esc::CursorForward(out, to.column - from.column);
      break;
    case HorizontalMove::Back:
      esc::CursorBack(out, from.column - to.column);
      break;
    case HorizontalMove::Backspaces:
      for (int column = to.column; column < from.column; ++column) esc::Backspace(out);
      break;
    case HorizontalMove::Column:
      esc::CursorColumn(out, to.column + 1);
      break;
    case HorizontalMove::Return:
      esc::CarriageReturn(out);
      break;
    case HorizontalMove::Rewrite:
      out += rewrite;
      break;
  }
}

EraseChoice ChooseErase(const EraseCase& run) {
  // Written, the run is a blank and, where the terminal repeats, its repeat.
  int write = run.cells;
  // Forty blanks cost 6 this way: one blank and a 5-byte repeat of 39. A single blank has nothing
  // left to repeat.
  if (run.repeat && run.cells > 1) write = std::min(write, 1 + esc::CountedLength(run.cells - 1));
  EraseChoice best{EraseKind::Write, write + run.moveAfterWrite};
  if (!run.bce) return best;
  // An erase leaves the cursor at the run's start, so its onward move has its own price. Five
  // blanks with 4 bytes to move after an erase cost 4 + 4 = 8, against 5 written with no move, so
  // they are written.
  const int chars = esc::CountedLength(run.cells) + run.moveAfterErase;
  if (chars < best.cost) best = {EraseKind::Chars, chars};
  // EL has no count: three bytes however far the row goes.
  if (run.reachesRowEnd && 3 + run.moveAfterErase < best.cost) {
    best = {EraseKind::Line, 3 + run.moveAfterErase};
  }
  return best;
}

}  // namespace vorlix
