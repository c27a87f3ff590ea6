// The body of main for a program that draws through a console.
#pragma once

#include <functional>

#include "console/backend.h"

namespace vorlix {

// Checks that the program may start (else the reason on standard error,
// status 1), runs `program` in a terminal session and returns its status.
// If the program is given a value out of range, the terminal is restored
// first and then "Illegal function call" goes to standard error, status 1.
int RunOnTerminal(const std::function<int(ConsoleBackend&)>& program);

}  // namespace vorlix
