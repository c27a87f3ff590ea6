// vorlix: the program in the user's terminal.
#include "app/program.h"
#include "terminal/run_on_terminal.h"

int main() {
  return vorlix::RunOnTerminal(vorlix::RunProgram);
}
