// The profile graph: the four factor levels as bars in a box in the top-left
// corner of the screen, rows 1 to 14 and columns 2 to 22.
//
// The box has a double outline, a single divider between the four cells
// (D, I, S and C from left to right) and a single centre line on row 8 that
// parts the high levels from the low ones. Each bar is two columns wide in
// the middle of its cell and rises from row 13 to row 14 - 2 x level, in its
// factor's own background colour, over whatever part of the box lies there.
//
// DrawProfileGraph clears the screen first, and leaves the current colours
// at yellow on light blue with a light red border: the colours the report
// text is written in. The cursor is left just after the last bar cell, so a
// caller positions before writing. Levels must be 1 to 6; a higher one would
// reach above the top of the screen, and nothing here checks again.
#pragma once

#include "console/console.h"
#include "state/profile_state.h"

namespace vorlix {

void DrawProfileGraph(Console& console, const ProfileState& state);

}  // namespace vorlix
