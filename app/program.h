// The spine of the program: one run, start to end, in a fixed order.
#pragma once

#include "console/backend.h"

namespace vorlix {

// Runs the whole program on `backend` and returns its exit status. Throws
// IllegalFunctionCall if the console is given a value out of range.
int RunProgram(ConsoleBackend& backend);

}  // namespace vorlix
