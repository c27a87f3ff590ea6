#include "app/flow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/testing/whole_run_script.h"
#include "console/console.h"
#include "console/headless_backend.h"

namespace vorlix {
namespace {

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
    std::function<int()> host;  // in place of the run on a device
    std::string keepProblem;
    int status;
    std::string message;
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
    ASSERT_EQ(keeper.kept.size(), c.kept ? 1U : 0U);
    if (c.kept) {
      EXPECT_EQ(keeper.kept[0].rfind("vorlix profile report", 0), 0U) << keeper.kept[0];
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
  EXPECT_EQ(keeper.kept[0].front(), '{');
}

}  // namespace
}  // namespace vorlix
