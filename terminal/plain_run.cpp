/*
 * Decides whether a run is to be plain, and starts one by checking standard input before handing
 * over to RunTerminalSession with line output.
 */
#include "terminal/plain_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "terminal/run_on_terminal.h"
#include "terminal/terminal_detect.h"

namespace vorlix {

bool PlainRunWanted(bool asked, const char* term) {
  // The null test must come before strcmp, which may not be given a null.
  return asked || term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0;
}

int RunPlainOnTerminal(const std::function<int(ConsoleBackend&)>& program) {
  if (!isatty(0)) throw BackendUnavailable("vorlix: needs a terminal: standard input must be one");
  // The access mode is a field, not a single flag, so it is masked out and compared; read-only and
  // read-write both pass.
  if ((fcntl(0, F_GETFL) & O_ACCMODE) == O_WRONLY)
    throw BackendUnavailable(
        "vorlix: needs a terminal it can read from, and standard input is open for writing only");
  return RunTerminalSession(program, TerminalBackend::Output::Lines,
                            RenderOptionsFromEnvironment());
}

}  // namespace vorlix
