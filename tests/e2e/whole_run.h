// One scripted whole run of the program, in process on the headless back
// end, for the tests and benchmarks that go through every screen; its keys
// are testsupport::TypeWholeRun's.
#pragma once

#include <string>
#include <vector>

#include "app/testing/whole_run_script.h"
#include "console/frame.h"
#include "console/headless_backend.h"

namespace vorlix::e2e {

// Runs the program on `backend`, whose script TypeWholeRun queued: nullptr
// when it ended with status 0 after the whole script, else what went wrong.
const char* RunScript(HeadlessBackend& backend);

// Every frame the run presents, in order; empty when the run went wrong.
std::vector<Frame> WholeRunFrames(int reportEnters = 0);

}  // namespace vorlix::e2e
