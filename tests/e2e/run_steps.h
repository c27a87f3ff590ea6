// Steps of a whole run of the real program in a pseudo-terminal that more
// than one end-to-end test takes.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>

#include "screens/closing.h"
#include "screens/title_page.h"
#include "tests/e2e/pty_session.h"

namespace vorlix::e2e {

// The title page and closing page one each pause for about 5 s first.
inline constexpr std::chrono::seconds kPageWait{10};

// From the report page headed `title` to the program's last key: C at the
// report, at closing page one and at closing page two, each once its page
// shows.
inline testing::AssertionResult ContinueToTheEnd(PtySession& run, std::string_view title) {
  if (!run.WaitForText(1, 35, title)) {
    return testing::AssertionFailure() << "no report page: " << run.Row(1);
  }
  if (!run.WaitForText(23, 1, kContinuePrompt)) {
    return testing::AssertionFailure() << "no prompt on the report page: " << run.Row(23);
  }
  run.Send("c");
  if (!run.WaitFor([&] { return run.Shows(22, 1, kContinuePrompt) && !run.Shows(1, 35, title); },
                   kPageWait)) {
    return testing::AssertionFailure() << "no closing page one: " << run.Row(22);
  }
  run.Send("c");
  if (!run.WaitForText(5, 7, kPageTwoNameLead)) {
    return testing::AssertionFailure() << "no closing page two: " << run.Row(5);
  }
  if (!run.WaitForText(22, 1, kContinuePrompt)) {
    return testing::AssertionFailure() << "no prompt on closing page two: " << run.Row(22);
  }
  run.Send("c");
  return testing::AssertionSuccess();
}

}  // namespace vorlix::e2e
