// A program that draws through a console, run in the user's terminal.
#pragma once

#include <functional>

#include "console/backend.h"

namespace vorlix {

// Runs `program` in a terminal session on standard input and output and
// returns its status; the terminal is restored before this returns or
// throws. A run with status 0 whose terminal could not be restored gives
// kEndedNotRestored. Throws BackendUnavailable, before anything is changed, when the
// program may not start here (no terminal, TERM unusable) or the terminal
// cannot be set up.
int RunOnTerminal(const std::function<int(ConsoleBackend&)>& program);

}  // namespace vorlix
