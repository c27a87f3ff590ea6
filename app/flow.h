// The flow of an interactive run, the same for every program: the run on a
// back end, the report kept when it ends normally, and every way it can go
// wrong mapped to an exit status and one line for the user.
//
// A program says only how it runs on its device (a Host) and how it keeps a
// report (a ReportKeeper); it shows the outcome's message its own way.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "state/profile_state.h"

namespace vorlix {

// Something that runs on a console back end and returns an exit status.
using BackendRun = std::function<int(ConsoleBackend&)>;

// Runs `run` on the program's back end and returns its status. The device
// is given back (a terminal restored) before it returns or throws. Throws
// BackendUnavailable when there is no device to run on.
using Host = std::function<int(const BackendRun& run)>;

// How a program keeps the report of a run that ended normally.
class ReportKeeper {
 public:
  virtual ~ReportKeeper() = default;
  // Keeps `report`; returns "" or, when it cannot, the reason (one line,
  // without the program's name).
  virtual std::string Keep(std::string_view report) = 0;
  // The same, for a program that does more with the result than keep its
  // report (the page shows it at the end): `state` holds the result.
  virtual std::string KeepResult(const ProfileState& state, std::string_view report) {
    (void)state;
    return Keep(report);
  }
};

// What a program hands the flow besides keys. Whatever else a program may
// give the run belongs here too, so that the entry stays one: a share code
// (to show a shared result), a team list.
struct FlowRequest {
  // A team list, the lines of a team file: when given, the flow shows
  // their team report page by page (app/team_view.h) instead of a run, and
  // keeps that report. Lines that cannot be read give kBadTeamList and
  // the first bad line's message ("line 3: ..."); nothing is drawn.
  std::optional<std::string> team;
  bool json = false;  // the report as a JSON object, not as text
  // A shared result to show instead of a run: its report page (when it has
  // a pattern) and prompt, without the questionnaire or the closing pages.
  // A code that cannot be read gives kBadShareCode and says why.
  std::string shareCode;
};

// The status of a share code that cannot be read; nothing is drawn.
inline constexpr int kBadShareCode = 2;

struct FlowOutcome {
  int status = 0;
  std::string message;  // "" or one line for the user, without its newline
};

// The status of a team list with a line that cannot be read.
inline constexpr int kBadTeamList = 2;

// The report of the result in `state`, as `request` asks for it.
std::string MakeReport(const ProfileState& state, const FlowRequest& request);

// Runs `run` on `host`, mapping the errors that end a run early: a device
// that cannot be used and "Illegal function call" give status 1 and their
// line; so does a device that was not given back as it was (kEndedNotRestored).
FlowOutcome RunGuarded(const Host& host, const BackendRun& run);

// The program's run on `host`. When it ends with status 0 and `keeper` is
// given, the report goes to `keeper`, also when the device was then not
// given back as it was; one that cannot be kept gives status 1.
FlowOutcome RunFlow(const Host& host, const FlowRequest& request, ReportKeeper* keeper);

}  // namespace vorlix
