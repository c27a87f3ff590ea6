// What every stage shares besides the record's fields: the colour set and
// shared strings built at start, the key wait with echo, and the program's
// end.
#pragma once

#include "console/console.h"
#include "state/profile_state.h"

namespace vorlix {

// Fills the colour set and builds the four shared strings.
void PrepareSharedState(ProfileState& state);

// Waits for a key, keeps it in lastKey, writes it at the cursor and ends the
// line. The echo obeys the console's control characters: Enter gives a line
// end of its own before the one that follows it.
void WaitKeyEcho(Console& console, ProfileState& state);

// The program has finished with this exit status.
struct ProgramEnd {
  int status;
};

// Ends the program with `status` (throws ProgramEnd), after showing the
// final screen.
[[noreturn]] void EndProgram(Console& console, int status);

}  // namespace vorlix
