#include "terminal/run_on_terminal.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "console/console.h"
#include "terminal/terminal_backend.h"
#include "terminal/terminal_detect.h"

namespace vorlix {

int RunOnTerminal(const std::function<int(ConsoleBackend&)>& program) {
  const std::string problem = TerminalBackend::StartProblem(0, 1, std::getenv("TERM"));
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  try {
    TerminalBackend backend(0, 1, RenderOptionsFromEnvironment());
    try {
      const int status = program(backend);
      backend.Restore();
      return status;
    } catch (const IllegalFunctionCall& error) {
      backend.Restore();
      std::fprintf(stderr, "%s\n", error.what());
      return 1;
    }
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "vorlix: %s\n", error.what());
    return 1;
  }
}

}  // namespace vorlix
