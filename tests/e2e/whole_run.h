// One scripted whole run of the program, in process on the headless back
// end, for the tests and benchmarks that go through every screen.
//
// Every run answers the same way: any key on the title page; on each of the
// 24 screens Enter (MOST at the first word), Down, Enter (LEAST at the
// second word); "c" at each of the three continue prompts. A run may also
// press Enter a few times at the report page's prompt before its "c", each
// of which scrolls the page up a row.
#pragma once

#include <string>
#include <vector>

#include "console/frame.h"
#include "console/headless_backend.h"

namespace vorlix::e2e {

// Queues the run's keys on `backend`.
void TypeScript(HeadlessBackend& backend, int reportEnters = 0);

// Runs the program on `backend`, whose script TypeScript queued: nullptr
// when it ended with status 0 after the whole script, else what went wrong.
const char* RunScript(HeadlessBackend& backend);

// Every frame the run presents, in order; empty when the run went wrong.
std::vector<Frame> WholeRunFrames(int reportEnters = 0);

}  // namespace vorlix::e2e
