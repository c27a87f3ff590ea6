// vorlix: the program in the user's terminal.
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/entry.h"
#include "terminal/plain_run.h"
#include "terminal/run_on_terminal.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const vorlix::CommandLine line = vorlix::ParseCommandLine(args);
  const bool plain = vorlix::PlainRunWanted(line.plain, std::getenv("TERM"));
  return vorlix::RunCommandLine(line, plain ? vorlix::RunPlainOnTerminal : vorlix::RunOnTerminal,
                                std::cout, std::cerr);
}
