// The continue prompt, the two closing pages and the end of the program.
#pragma once

#include "app/profile_state.h"
#include "console/console.h"

namespace vorlix {

// Asks for C to continue, shows the closing pages, clears the screen and
// ends the program with status 0. Never returns.
[[noreturn]] void RunClosingSequence(Console& console, ProfileState& state);

}  // namespace vorlix
