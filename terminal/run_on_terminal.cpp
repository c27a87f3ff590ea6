#include "terminal/run_on_terminal.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "terminal/terminal_backend.h"
#include "terminal/terminal_detect.h"

namespace vorlix {

int RunOnTerminal(const std::function<int(ConsoleBackend&)>& program) {
  const std::string problem = TerminalBackend::StartProblem(0, 1, std::getenv("TERM"));
  if (!problem.empty()) throw BackendUnavailable(problem);
  std::optional<TerminalBackend> backend;
  try {
    backend.emplace(0, 1, RenderOptionsFromEnvironment());
  } catch (const std::system_error& error) {
    throw BackendUnavailable(std::string("vorlix: ") + error.what());
  }
  // On the way out by an exception the backend's destructor restores.
  const int status = program(*backend);
  const bool restored = backend->Restore();
  return status == 0 && !restored ? kEndedNotRestored : status;
}

}  // namespace vorlix
