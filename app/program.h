// The spine of the program: one run, start to end, in a fixed order.
#pragma once

#include "console/backend.h"
#include "state/profile_state.h"

namespace vorlix {

// The status of a run that went through to its last page.
inline constexpr int kNormalEnd = 0;

// Runs the whole program on `backend` and returns its exit status. Throws
// IllegalFunctionCall if the console is given a value out of range.
int RunProgram(ConsoleBackend& backend);

// The same run on the caller's record, which must be fresh (as
// default-constructed) and which keeps what the run left in it: after a
// run with status 0, the tallies, levels and the 24 answers.
int RunProgram(ConsoleBackend& backend, ProfileState& state);

}  // namespace vorlix
