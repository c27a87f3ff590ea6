#include "terminal/plain_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "terminal/terminal_backend.h"
#include "terminal/terminal_detect.h"

namespace vorlix {

bool PlainRunWanted(bool asked, const char* term) {
  return asked || term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0;
}

int RunPlainOnTerminal(const std::function<int(ConsoleBackend&)>& program) {
  if (!isatty(0)) throw BackendUnavailable("vorlix: needs a terminal: standard input must be one");
  if ((fcntl(0, F_GETFL) & O_ACCMODE) == O_WRONLY)
    throw BackendUnavailable(
        "vorlix: needs a terminal it can read from, and standard input is open for writing only");
  std::optional<TerminalBackend> backend;
  try {
    backend.emplace(0, 1, RenderOptionsFromEnvironment(), TerminalBackend::Output::Lines);
  } catch (const std::system_error& error) {
    throw BackendUnavailable(std::string("vorlix: ") + error.what());
  }
  // On the way out by an exception the backend's destructor restores.
  const int status = program(*backend);
  backend->Restore();
  return status;
}

}  // namespace vorlix
