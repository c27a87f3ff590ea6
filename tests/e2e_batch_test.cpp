// Keys that reach the real program many in one read, as over ssh, through
// tmux or in a paste: each is taken in the order typed and none is lost or
// merged with another, so the answers are those typed.
#include <gtest/gtest.h>

#include <string>

#include "questionnaire/questionnaire_screen.h"
#include "report/pattern_pages.h"
#include "scoring/factor_levels.h"
#include "scoring/pattern.h"
#include "scoring/tallies.h"
#include "screens/title_page.h"
#include "state/profile_state.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/run_steps.h"

namespace vorlix {
namespace {

const std::string kDown = "\x1b[B";
const std::string kUp = "\x1b[A";

// The word rows, top to bottom.
constexpr float kRowsOfWords[] = {6, 10, 14, 18};

// The keys that choose row `to` with an X that starts on row 6.
std::string MoveFromTop(float to) {
  std::string keys;
  for (float row = 6; row < to; row += 4) keys += kDown;
  return keys;
}

TEST(Batches, EveryScreensKeysInOneWriteGiveTheAnswersAsTyped) {
  // MOST and LEAST rows that change from screen to screen.
  float most[25], least[25];
  ProfileState predicted;
  ResetTallies(predicted);
  for (int k = 1; k <= 24; ++k) {
    const int m = (k * 3) % 4;
    int l = (k * 3 + 1 + k / 7) % 4;
    if (l == m) l = (m + 1) % 4;
    most[k] = kRowsOfWords[m];
    least[k] = kRowsOfWords[l];
    ScoreScreen(predicted, float(k), most[k], least[k]);
  }
  ComputeLevels(predicted);
  const PatternId pattern = ClassifyPattern(predicted);
  ASSERT_NE(pattern, PatternId::None);
  const std::string title(PageFor(pattern).title);

  e2e::PtySession run(e2e::Sized(25, 80), VORLIX_BINARY);
  ASSERT_TRUE(run.WaitForText(22, 1, kTitlePrompt, e2e::kPageWait)) << run.Row(22);
  run.Send("x");

  for (int k = 1; k <= 24; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(run.WaitForText(4, 55, ScreenCounter(float(k)))) << run.Row(4);
    ASSERT_TRUE(run.WaitForText(6, 21, "X"));
    if (k == 1) {
      // Three presses of one key in one write are three moves, not one.
      run.Send(kDown + kDown + kDown);
      ASSERT_TRUE(run.WaitForText(18, 21, "X")) << "the X is not on row 18";
      run.Send(kUp + kUp + kUp);
      ASSERT_TRUE(run.WaitForText(6, 21, "X")) << "the X is not back on row 6";
    }
    // MOST, then LEAST, all in one write.
    run.Send(MoveFromTop(most[k]) + "\r" + MoveFromTop(least[k]) + "\r");
  }

  ASSERT_TRUE(e2e::ContinueToTheEnd(run, title));
  const auto status = run.WaitExit();
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_EQ(*status, (e2e::ExitStatus{0, 0})) << e2e::Describe(*status);
}

TEST(Batches, AConfirmationAndAMoveInOneWriteAreTakenInThatOrder) {
  // Enter, Down, Enter: MOST on row 6, then LEAST on row 10, so the pair is
  // accepted. Taken the other way round, MOST and LEAST would both be row
  // 10 and the pair refused.
  e2e::PtySession run(e2e::Sized(25, 80), VORLIX_BINARY);
  ASSERT_TRUE(run.WaitForText(22, 1, kTitlePrompt, e2e::kPageWait));
  run.Send("x");
  ASSERT_TRUE(run.WaitForText(6, 21, "X"));
  run.Send("\r" + kDown + "\r");
  EXPECT_TRUE(run.WaitForText(4, 55, ScreenCounter(2))) << run.Row(4) << " / " << run.Row(20);
}

}  // namespace
}  // namespace vorlix
