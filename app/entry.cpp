#include "app/entry.h"

#include <string>

#include "app/report_file.h"
#include "report/answer_list.h"
#include "report/text_report.h"

namespace vorlix {

namespace {

constexpr int kUsageStatus = 2;
constexpr int kFailureStatus = 1;

int Fail(std::ostream& err, const std::string& message, int status) {
  err << "vorlix: " << message << '\n';
  return status;
}

}  // namespace

int RunCommandLine(const CommandLine& line, const InteractiveRun& run, std::ostream& out,
                   std::ostream& err) {
  switch (line.action) {
    case CommandLine::Action::Help:
      out << UsageText();
      return 0;
    case CommandLine::Action::Version:
      out << VersionLine() << '\n';
      return 0;
    case CommandLine::Action::Error:
      return Fail(err, line.error, kUsageStatus);
    case CommandLine::Action::Run:
    case CommandLine::Action::Answers:
      break;
  }

  ProfileState state;
  ParsedAnswers given;
  if (line.action == CommandLine::Action::Answers) {
    given = ParseAnswerList(line.answers);
    if (!given.error.empty()) {
      const std::string where = given.screen == 0 ? ""
                                                  : "screen " + std::to_string(given.screen) +
                                                        ": " + QuotedForMessage(given.pair) + " ";
      return Fail(err, "--answers: " + where + given.error, kUsageStatus);
    }
  }
  const bool toFile = line.reportPath && *line.reportPath != "-";
  if (toFile) {
    const std::string problem = ReportFileProblem(*line.reportPath);
    if (!problem.empty()) return Fail(err, problem, kFailureStatus);
  }

  if (line.action == CommandLine::Action::Answers) {
    ScoreAnswers(state, std::move(given.answers));
  } else {
    const int status = run(state);
    if (status != 0 || !line.reportPath) return status;
  }

  const std::string report = line.json ? JsonReport(state) : TextReport(state);
  if (toFile) {
    const std::string problem = WriteReportFile(*line.reportPath, report);
    if (!problem.empty()) return Fail(err, problem, kFailureStatus);
    // After a run on the screen, where the result went is no longer in view.
    if (line.action == CommandLine::Action::Run) {
      err << "vorlix: report written to " << QuotedPath(*line.reportPath) << '\n';
    }
    return 0;
  }
  out << report << std::flush;
  return out ? 0 : Fail(err, "cannot write the report to standard output", kFailureStatus);
}

}  // namespace vorlix
