/*
 * Runs RunFlow on a HeadlessBackend with scripted keys and looks at three things: the status, the
 * message and what reached the report keeper. Each test supplies its own Host, which either passes
 * the run to the backend or plays a device that fails. The backend and the keeper are made anew
 * for each case, because both record what happened to them. The last test takes the share code
 * path, where no questionnaire is run.
 */
#include "app/flow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/testing/whole_run_script.h"
#include "console/console.h"
#include "console/headless_backend.h"
#include "console/testing/screen.h"
#include "report/answer_list.h"
#include "report/pattern_pages.h"
#include "report/share_code.h"
#include "report/text_report.h"
#include "scoring/pattern.h"
#include "screens/closing.h"

namespace vorlix {
namespace {

// Records the report before it answers with `problem`, so `kept` counts the calls to Keep, failed
// ones included. RunFlow calls KeepResult, whose default passes the report on to Keep.
struct Keeper : ReportKeeper {
  std::string problem;
  std::vector<std::string> kept;
  std::string Keep(std::string_view report) override {
    kept.emplace_back(report);
    return problem;
  }
};

TEST(FlowTest, EveryWayARunEndsHasOneStatusAndMessageAndOnlyStatusZeroKeepsTheReport) {
  const struct {
    const char* name;
    // An empty function means that the real run is made. Any other takes its place, so RunProgram
    // is never entered and RunFlow has no finished result to keep.
    std::function<int()> host;  // in place of the run on a device
    std::string keepProblem;
    int status;
    std::string message;
    // True when the keeper was called at all, which is why the "disk full" row has it true
    // although that report was refused.
    bool kept;
  } kCases[] = {
      {"normal end", nullptr, "", 0, "", true},
      {"report not kept", nullptr, "disk full", 1, "vorlix: disk full", true},
      {"signal", [] { return 130; }, "", 130, "", false},
      {"no device", []() -> int { throw BackendUnavailable("vorlix: needs a terminal"); }, "", 1,
       "vorlix: needs a terminal", false},
      {"out of range", []() -> int { throw IllegalFunctionCall(); }, "", 1, "Illegal function call",
       false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    HeadlessBackend backend;
    testsupport::TypeWholeRun(backend);
    Keeper keeper;
    keeper.problem = c.keepProblem;
    const Host host = [&](const BackendRun& run) { return c.host ? c.host() : run(backend); };
    const FlowOutcome outcome = RunFlow(host, FlowRequest{}, &keeper);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.message, c.message);
    // An ASSERT, since the check below reads `kept[0]` and must not go on with an empty list.
    ASSERT_EQ(keeper.kept.size(), c.kept ? 1U : 0U);
    if (c.kept) {
      EXPECT_EQ(keeper.kept[0].rfind("vorlix profile report", 0), 0U) << keeper.kept[0];
    }
  }
}

TEST(FlowTest, ARunWhoseDeviceWasNotGivenBackKeepsItsReportAndEndsWithStatusOne) {
  for (const std::string keepProblem : {"", "disk full"}) {
    SCOPED_TRACE(keepProblem);
    HeadlessBackend backend;
    testsupport::TypeWholeRun(backend);
    Keeper keeper;
    keeper.problem = keepProblem;
    const Host host = [&](const BackendRun& run) {
      // The run itself ends normally and so marks the answers as whole; only then does the host
      // report the terminal as not given back. This order is what lets the report be kept under a
      // status of 1.
      EXPECT_EQ(run(backend), 0);
      return kEndedNotRestored;
    };
    const FlowOutcome outcome = RunFlow(host, FlowRequest{}, &keeper);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(keeper.kept.size(), 1U);
    // The report's own trouble says more than the terminal's.
    if (keepProblem.empty()) {
      EXPECT_TRUE(outcome.message.starts_with("vorlix: the terminal could not be given back"))
          << outcome.message;
    } else {
      EXPECT_EQ(outcome.message, "vorlix: disk full");
    }
  }
}

TEST(FlowTest, TheRequestChoosesTheReportsForm) {
  HeadlessBackend backend;
  testsupport::TypeWholeRun(backend);
  Keeper keeper;
  FlowRequest request;
  request.json = true;
  const FlowOutcome outcome =
      RunFlow([&](const BackendRun& run) { return run(backend); }, request, &keeper);
  ASSERT_EQ(outcome.status, 0);
  ASSERT_EQ(keeper.kept.size(), 1U);
  // The opening brace is enough to tell the forms apart, as the text report begins with "vorlix
  // profile report".
  EXPECT_EQ(keeper.kept[0].front(), '{');
}

// A shared result: the report page and its prompt for a pattern, nothing
// on the screen for none, and no run at all for a code that cannot be read.
// The report kept is the one the answers give on the command line.
TEST(FlowTest, AShareCodeShowsItsResultWithoutTheQuestionnaire) {
  // Both lists hold 24 pairs, one for each screen. This one gives a pattern and so a report page;
  // the one below gives none.
  const char* kWithPattern =
      "41 32 23 14 41 32 23 14 41 32 23 14 41 32 23 14 41 32 23 14 41 32 23 14";
  const char* kNoPattern =
      "43 23 14 42 23 34 42 31 43 13 13 13 23 34 41 21 31 23 21 41 12 12 34 23";
  const auto codeOf = [](const char* list) { return ShareCode(ParseAnswerList(list).answers); };
  // Spoils the fourth character of a good code: A becomes B and anything else becomes A, so the
  // result differs from the good code in exactly one place whatever that code holds.
  std::string slip = codeOf(kWithPattern);
  slip[3] = slip[3] == 'A' ? 'B' : 'A';
  const struct {
    const char* name;
    std::string code;
    // Also decides which checks a row gets: a null pointer sends it to the refusal checks, and a
    // list is scored anew to give the expected report.
    const char* answers;  // nullptr: refused, with `quoted` in the message
    bool reportPage;
    std::string quoted;
  } kCases[] = {
      {"pattern", codeOf(kWithPattern), kWithPattern, true, ""},
      {"no pattern", codeOf(kNoPattern), kNoPattern, false, ""},
      {"one character changed", slip, nullptr, false, slip},
      // Anything may come from a page's address: it is quoted, never shown raw.
      {"control characters", "AB\ncd\a\x1b[2J", nullptr, false, "'AB\\x0Acd\\x07\\x1B[2J'"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    HeadlessBackend backend;
    // Keys a run would need: only the report page's prompt takes one.
    backend.Keys({"x", "c"});
    Keeper keeper;
    FlowRequest request;
    request.shareCode = c.code;
    const FlowOutcome outcome =
        RunFlow([&](const BackendRun& run) { return run(backend); }, request, &keeper);
    if (c.answers == nullptr) {
      EXPECT_EQ(outcome.status, kBadShareCode);
      EXPECT_NE(outcome.message.find(c.quoted), std::string::npos) << outcome.message;
      EXPECT_TRUE(keeper.kept.empty());
      // RunFlow reads the code before it calls the host, so a refused one leaves the backend
      // without a single screen presented.
      EXPECT_EQ(backend.presents, 0);
      continue;
    }
    EXPECT_EQ(outcome.status, 0);
    // The expected report is built from the answer list directly, without the share code, so an
    // answer lost or changed in the code would show as a difference.
    ProfileState given;
    ScoreAnswers(given, ParseAnswerList(c.answers).answers);
    ASSERT_EQ(keeper.kept.size(), 1U);
    EXPECT_EQ(keeper.kept[0], TextReport(given));
    if (c.reportPage) {
      const std::string title(PageFor(ClassifyPattern(given)).title);
      // The x stands after the prompt because the page shows the key but does not accept it; the c
      // that follows ends the page.
      EXPECT_TRUE(testsupport::ShowsText(
          backend.shown, {{1, 35, title}, {23, 1, std::string(kContinuePrompt) + "x"}}));
      EXPECT_TRUE(backend.ScriptDone()) << "C at the prompt ends it; no closing pages";
    } else {
      // Without a pattern there is no page and no prompt, so the scripted keys must stay unread; a
      // wait here would mean that something was shown for the user to answer.
      EXPECT_EQ(backend.keyWaits, 0);
    }
  }
}

}  // namespace
}  // namespace vorlix
