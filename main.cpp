// vorlix: the program in the user's terminal.
#include "app/program.h"
#include "console/terminal_backend.h"

int main() {
  return vorlix::RunOnTerminal(vorlix::RunProgram);
}
