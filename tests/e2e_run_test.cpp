// One whole run of the real program in a pseudo-terminal, answered as a
// user would answer it, from the title page to the exit, and the report it
// leaves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/console.h"
#include "report/pattern_pages.h"
#include "scoring/factor_levels.h"
#include "scoring/pattern.h"
#include "scoring/tallies.h"
#include "screens/closing.h"
#include "screens/title_page.h"
#include "state/profile_state.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/run_steps.h"

namespace vorlix {
namespace {

TEST(WholeRun, TwentyFourScreensThenTheReportTheClosingPagesStatusZeroAndTheReportFile) {
  // On every screen: MOST the first word, LEAST the second.
  ProfileState predicted;
  ResetTallies(predicted);
  for (float k = 1; k <= 24; ++k) ScoreScreen(predicted, k, 6, 10);
  ComputeLevels(predicted);
  const PatternId pattern = ClassifyPattern(predicted);
  ASSERT_NE(pattern, PatternId::None);
  const std::string title(PageFor(pattern).title);

  e2e::PtyOptions options = e2e::Sized(25, 80);
  options.colorterm = "truecolor";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vorlix-run-" + std::to_string(getpid()));
  std::filesystem::create_directory(dir);
  const std::string reportPath = (dir / "report.txt").string();
  options.args = {"--report", reportPath};
  e2e::PtySession run(options, VORLIX_BINARY);

  ASSERT_TRUE(run.WaitForText(22, 1, kTitlePrompt, e2e::kPageWait)) << run.Row(22);
  run.Send("x");
  for (int k = 1; k <= 24; ++k) {
    SCOPED_TRACE(k);
    const std::string counter = "Screen" + Console::NumberText(float(k)) + " of 24.";
    ASSERT_TRUE(run.WaitForText(4, 55, counter)) << run.Row(4);
    ASSERT_TRUE(run.WaitForText(6, 21, "X"));
    run.Send("\r");                            // MOST: the first word
    ASSERT_TRUE(run.WaitForText(6, 27, "X"));  // the LEAST X appears
    run.Send("\x1b[B");                        // Down
    ASSERT_TRUE(run.WaitForText(10, 27, "X"));
    run.Send("\r");  // LEAST: the second word
  }

  ASSERT_TRUE(e2e::ContinueToTheEnd(run, title));

  const auto status = run.WaitExit();
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_EQ(*status, (e2e::ExitStatus{0, 0})) << e2e::Describe(*status);
  EXPECT_TRUE(e2e::SameModes(run.process().CurrentModes(), run.process().initialModes()));
  EXPECT_TRUE(e2e::CursorShownAtEnd(run.process().transcript()));
  EXPECT_FALSE(run.screen().Contains(kContinuePrompt));  // the main screen is back
  // The last the terminal shows, once it is given back, is where the report went.
  const std::string written = "vorlix: report written to '" + reportPath + "'\r\n";
  EXPECT_TRUE(run.process().transcript().ends_with(written));

  // The report file holds the answers as given, and is what those answers
  // give without any screen.
  std::ifstream file(reportPath);
  std::stringstream report;
  report << file.rdbuf();
  std::string answers;
  for (int k = 1; k <= 24; ++k) answers += k == 1 ? "12" : " 12";
  EXPECT_NE(report.str().find("\n  " + answers + "\n"), std::string::npos) << report.str();
  EXPECT_NE(report.str().find("Pattern: " + title + "\n"), std::string::npos);
  const e2e::DetachedRun replay =
      e2e::RunWithoutTerminal(VORLIX_BINARY, "", e2e::kWait, {"--answers", answers});
  ASSERT_TRUE(replay.status.has_value());
  EXPECT_EQ(*replay.status, (e2e::ExitStatus{0, 0})) << replay.err;
  EXPECT_EQ(replay.out, report.str());
  file.close();
  std::filesystem::remove(reportPath);
  EXPECT_TRUE(std::filesystem::is_empty(dir));  // no temporary file left
  std::filesystem::remove(dir);
}

}  // namespace
}  // namespace vorlix
