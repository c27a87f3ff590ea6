// The keys of one whole run of the program, for the tests and benchmarks
// that go through every screen on the headless back end.
//
// Every run answers the same way: any key on the title page; on each of the
// 24 screens Enter (MOST at the first word), Down, Enter (LEAST at the
// second word); "c" at each of the three continue prompts. A run may also
// press Enter a few times at the report page's prompt before its "c", each
// of which scrolls the page up a row.
#pragma once

#include "console/cursor_key.h"
#include "console/headless_backend.h"

namespace vorlix::testsupport {

// Queues the run's keys on `backend`.
inline void TypeWholeRun(HeadlessBackend& backend, int reportEnters = 0) {
  backend.Key("x");
  for (int screen = 1; screen <= 24; ++screen) {
    backend.Key("\r");
    backend.Press(CursorKey::Down);
    backend.Key("\r");
  }
  for (int i = 0; i < reportEnters; ++i) backend.Key("\r");
  backend.Keys({"c", "c", "c"});
}

}  // namespace vorlix::testsupport
