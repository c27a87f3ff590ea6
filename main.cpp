// vorlix: the program in the user's terminal.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/entry.h"
#include "app/program.h"
#include "terminal/run_on_terminal.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const vorlix::InteractiveRun onTerminal = [](vorlix::ProfileState& state) {
    return vorlix::RunOnTerminal(
        [&state](vorlix::ConsoleBackend& backend) { return vorlix::RunProgram(backend, state); });
  };
  return vorlix::RunCommandLine(vorlix::ParseCommandLine(args), onTerminal, std::cout, std::cerr);
}
