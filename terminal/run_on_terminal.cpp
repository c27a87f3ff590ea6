#include "terminal/run_on_terminal.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "terminal/plain_run.h"
#include "terminal/terminal_detect.h"

namespace vorlix {

int RunOnTerminal(const std::function<int(ConsoleBackend&)>& program) {
  const char* term = std::getenv("TERM");
  const std::optional<TerminfoFacts> terminfo = ReadTerminfo(term);
  // A terminal whose description places the cursor some other way, or not
  // at all, could show no frame: it gets the plain run, as TERM=dumb does.
  if (terminfo && !terminfo->cursorAddressing) return RunPlainOnTerminal(program);
  const std::string problem = TerminalBackend::StartProblem(0, 1, term);
  if (!problem.empty()) throw BackendUnavailable(problem);
  return RunTerminalSession(program, TerminalBackend::Output::Screen,
                            RenderOptionsFromEnvironment(term, terminfo));
}

int RunTerminalSession(const std::function<int(ConsoleBackend&)>& program,
                       TerminalBackend::Output output, const RenderOptions& options) {
  std::optional<TerminalBackend> backend;
  try {
    backend.emplace(0, 1, options, output);
  } catch (const std::system_error& error) {
    throw BackendUnavailable(std::string("vorlix: ") + error.what());
  }
  // On the way out by an exception the backend's destructor restores.
  const int status = program(*backend);
  const bool restored = backend->Restore();
  return status == 0 && !restored ? kEndedNotRestored : status;
}

}  // namespace vorlix
