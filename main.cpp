// vorlix: the program in the user's terminal.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/entry.h"
#include "app/program.h"
#include "terminal/run_on_terminal.h"

namespace {

// The terminal session takes a plain function, so the record that the run
// fills for the report reaches it through here.
vorlix::ProfileState* g_record = nullptr;

int RunOnRecord(vorlix::ConsoleBackend& backend) {
  return vorlix::RunProgram(backend, *g_record);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const vorlix::InteractiveRun onTerminal = [](vorlix::ProfileState& state) {
    g_record = &state;
    return vorlix::RunOnTerminal(RunOnRecord);
  };
  return vorlix::RunCommandLine(vorlix::ParseCommandLine(args), onTerminal, std::cout, std::cerr);
}
