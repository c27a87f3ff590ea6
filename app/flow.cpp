#include "app/flow.h"

#include "app/command_line.h"
#include "app/program.h"
#include "app/shared_result.h"
#include "app/team_view.h"
#include "console/console.h"
#include "report/share_code.h"
#include "report/team_report.h"
#include "report/text_report.h"

namespace vorlix {

namespace {

constexpr char kNotRestored[] =
    "vorlix: the terminal could not be given back as it was; the command reset puts it right";

}  // namespace

std::string MakeReport(const ProfileState& state, const FlowRequest& request) {
  return request.json ? JsonReport(state) : TextReport(state);
}

FlowOutcome RunGuarded(const Host& host, const BackendRun& run) {
  try {
    const int status = host(run);
    if (status == kEndedNotRestored) return {kFailureStatus, kNotRestored};
    return {status, ""};
  } catch (const BackendUnavailable& error) {
    return {kFailureStatus, error.what()};
  } catch (const IllegalFunctionCall& error) {
    return {kFailureStatus, error.what()};
  }
}

namespace {

// The team list's report, shown and then kept; the same pure step as the
// command line's --team, so the same lines give the same report.
FlowOutcome RunTeamView(const Host& host, const std::string& lines, ReportKeeper* keeper) {
  const TeamOutcome team = TeamReportFor(lines, false);
  if (!team.error.empty()) return {kBadTeamList, team.error};
  ProfileState state;
  // Read to its end or left at Escape, the report was shown, and is kept.
  FlowOutcome outcome = RunGuarded(host, [&state, &team](ConsoleBackend& backend) {
    ShowTeamReport(backend, state, team.report);
    return kNormalEnd;
  });
  if (outcome.status != kNormalEnd || keeper == nullptr) return outcome;
  const std::string problem = keeper->Keep(team.report);
  if (!problem.empty()) return {kFailureStatus, "vorlix: " + problem};
  return outcome;
}

}  // namespace

FlowOutcome RunFlow(const Host& host, const FlowRequest& request, ReportKeeper* keeper) {
  if (request.team) return RunTeamView(host, *request.team, keeper);
  ProfileState state;
  // The answers are whole once the run has ended normally, even when the
  // device was not given back as it was afterwards.
  bool ended = false;
  FlowOutcome outcome;
  if (request.shareCode.empty()) {
    outcome = RunGuarded(host, [&state, &ended](ConsoleBackend& backend) {
      const int status = RunProgram(backend, state);
      ended = status == kNormalEnd;
      return status;
    });
  } else {
    ReadCode shared = ReadShareCode(request.shareCode);
    if (!shared.error.empty())
      return {kBadShareCode,
              "the code " + QuotedForMessage(request.shareCode, 24) + " " + shared.error};
    outcome = RunGuarded(host, [&state, &shared, &ended](ConsoleBackend& backend) {
      ShowSharedResult(backend, state, std::move(shared.answers));
      ended = true;
      return kNormalEnd;
    });
  }
  if (!ended || keeper == nullptr) return outcome;
  const std::string problem = keeper->KeepResult(state, MakeReport(state, request));
  if (!problem.empty()) return {kFailureStatus, "vorlix: " + problem};
  return outcome;
}

}  // namespace vorlix
