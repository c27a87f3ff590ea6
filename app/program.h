// The spine of the program: one run, start to end, in a fixed order.
#pragma once

#include <span>
#include <string_view>

#include "app/profile_state.h"
#include "console/backend.h"
#include "console/console.h"

namespace vorlix {

// Fills the colour set and builds the four shared strings.
void PrepareSharedState(ProfileState& state);

// The program's usual positioned write: the cursor to (row, column), then
// `text` and a line end.
void PrintLine(Console& console, float row, float column, std::string_view text);

// One PrintLine per line, on consecutive rows from `firstRow`.
void PrintLines(Console& console, float firstRow, float column,
                std::span<const std::string_view> lines);

// Waits for a key, keeps it in lastKey, writes it at the cursor and ends the
// line. The echo obeys the console's control characters: Enter gives a line
// end of its own before the one that follows it.
void WaitKeyEcho(Console& console, ProfileState& state);

// Runs the whole program on `backend` and returns its exit status. Throws
// IllegalFunctionCall if the console is given a value out of range.
int RunProgram(ConsoleBackend& backend);

}  // namespace vorlix
