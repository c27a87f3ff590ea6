#include "app/flow.h"

#include "app/command_line.h"
#include "app/program.h"
#include "app/shared_result.h"
#include "console/console.h"
#include "report/share_code.h"
#include "report/text_report.h"

namespace vorlix {

namespace {

constexpr int kFailureStatus = 1;

}  // namespace

std::string MakeReport(const ProfileState& state, const FlowRequest& request) {
  return request.json ? JsonReport(state) : TextReport(state);
}

FlowOutcome RunGuarded(const Host& host, const BackendRun& run) {
  try {
    return {host(run), ""};
  } catch (const BackendUnavailable& error) {
    return {kFailureStatus, error.what()};
  } catch (const IllegalFunctionCall& error) {
    return {kFailureStatus, error.what()};
  }
}

FlowOutcome RunFlow(const Host& host, const FlowRequest& request, ReportKeeper* keeper) {
  ProfileState state;
  FlowOutcome outcome;
  if (request.shareCode.empty()) {
    outcome =
        RunGuarded(host, [&state](ConsoleBackend& backend) { return RunProgram(backend, state); });
  } else {
    ReadCode shared = ReadShareCode(request.shareCode);
    if (!shared.error.empty())
      return {kBadShareCode,
              "the code " + QuotedForMessage(request.shareCode, 24) + " " + shared.error};
    outcome = RunGuarded(host, [&state, &shared](ConsoleBackend& backend) {
      ShowSharedResult(backend, state, std::move(shared.answers));
      return kNormalEnd;
    });
  }
  if (outcome.status != kNormalEnd || keeper == nullptr) return outcome;
  const std::string problem = keeper->KeepResult(state, MakeReport(state, request));
  if (!problem.empty()) return {kFailureStatus, "vorlix: " + problem};
  return outcome;
}

}  // namespace vorlix
