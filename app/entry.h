// The body of main: does what the command line asks, on the streams given.
#pragma once

#include <functional>
#include <ostream>

#include "app/command_line.h"
#include "state/profile_state.h"

namespace vorlix {

// Runs the program on the terminal with the given record and returns its
// exit status.
using InteractiveRun = std::function<int(ProfileState&)>;

// Help and version go to `out`, status 0; a wrong command line or answer
// list gets one line on `err`, status 2; a report FILE that cannot be
// written, one line on `err` and status 1, before any run starts. An
// interactive run writes its report only when it ends with status 0, which
// is after the terminal is given back (a run ended by a signal or a lost
// terminal never comes back here), and then says on `err` where it went
// (unless that was `out`). Returns the exit status.
int RunCommandLine(const CommandLine& line, const InteractiveRun& run, std::ostream& out,
                   std::ostream& err);

}  // namespace vorlix
