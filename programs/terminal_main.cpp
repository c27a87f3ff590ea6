// vorlix: the program in the user's terminal.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/entry.h"
#include "terminal/run_on_terminal.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return vorlix::RunCommandLine(vorlix::ParseCommandLine(args), vorlix::RunOnTerminal, std::cout,
                                std::cerr);
}
