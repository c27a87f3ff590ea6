// The program in plain mode: the same run, keys and pauses in the user's
// terminal, with nothing drawn; what it writes is its narration, one line
// per announcement, on standard output, which may be a terminal, a pipe or
// a file. Only standard input needs to be a terminal.
#pragma once

#include <functional>

#include "console/backend.h"

namespace vorlix {

// Whether a run should be plain: when asked for, and always when TERM is
// unset, empty or "dumb" (a terminal that cannot place the cursor, as a
// screen reader's or an editor's shell may be). A terminal that terminfo
// says places the cursor in some other way gets a plain run as well, from
// RunOnTerminal.
bool PlainRunWanted(bool asked, const char* term);

// Runs `program` in a plain terminal session on standard input and output
// and returns its status; the terminal is restored before this returns or
// throws, and a run with status 0 whose terminal could not be restored
// gives kEndedNotRestored. Throws BackendUnavailable, before anything is
// changed, when standard input is not a terminal to read from or cannot be
// set up.
int RunPlainOnTerminal(const std::function<int(ConsoleBackend&)>& program);

}  // namespace vorlix
