// A program that draws through a console, run in the user's terminal.
#pragma once

#include <functional>

#include "console/backend.h"
#include "terminal/terminal_backend.h"

namespace vorlix {

// Runs `program` in a terminal session on standard input and output and
// returns its status; where TERM's terminfo description shows that the
// terminal cannot place the cursor as a frame does, in a plain session
// (RunPlainOnTerminal) instead; the terminal is restored before this returns or
// throws. A run with status 0 whose terminal could not be restored gives
// kEndedNotRestored. Throws BackendUnavailable, before anything is changed,
// when the program may not start here (no terminal, TERM unusable) or the
// terminal cannot be set up.
int RunOnTerminal(const std::function<int(ConsoleBackend&)>& program);

// The session itself, for a caller that has checked that it may start:
// `program` on a TerminalBackend of `output` and `options` on standard
// input and output, with the returns and throws of RunOnTerminal. Only the
// set-up can throw BackendUnavailable here.
int RunTerminalSession(const std::function<int(ConsoleBackend&)>& program,
                       TerminalBackend::Output output, const RenderOptions& options);

}  // namespace vorlix
