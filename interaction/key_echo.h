// The key wait that the screens share: a key read, kept in the record and
// echoed where the cursor stands.
#pragma once

#include "console/console.h"
#include "state/profile_state.h"

namespace vorlix {

// Waits for a key, keeps it in lastKey, writes it at the cursor and ends the
// line. The echo obeys the console's control characters: Enter gives a line
// end of its own before the one that follows it.
void WaitKeyEcho(Console& console, ProfileState& state);

}  // namespace vorlix
