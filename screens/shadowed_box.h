// The double-line box over a black drop shadow that the title page and the
// closing pages share.
#pragma once

#include <cstddef>

#include "console/console.h"
#include "state/profile_state.h"

namespace vorlix {

// Draws, from column 5, a box whose top edge is on row 3 and bottom edge on
// `bottomRow`, with `inside` blank columns between its sides, in bright white
// on `background`; under it a black shadow one row lower and one column
// further right (rows 4 to bottomRow + 1, from column 6). Each box line is
// one write, corner to corner. Leaves the colours at bright white on
// `background`.
void DrawShadowedBox(Console& console, const ProfileState& state, float background, float bottomRow,
                     std::size_t inside);

}  // namespace vorlix
