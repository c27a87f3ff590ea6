#include "app/entry.h"

#include <string>
#include <utility>

#include "app/report_file.h"
#include "report/answer_list.h"
#include "report/share_code.h"

namespace vorlix {

namespace {

constexpr int kUsageStatus = 2;
constexpr int kFailureStatus = 1;

int Fail(TextOut& err, const std::string& message, int status) {
  err.Write("vorlix: " + message + '\n');
  return status;
}

// --report FILE: the report replaces FILE, or goes to standard output for "-".
class CommandLineKeeper : public ReportKeeper {
 public:
  CommandLineKeeper(std::string path, TextOut& out) : path_(std::move(path)), out_(out) {}

  std::string Keep(std::string_view report) override {
    if (path_ != "-") return WriteReportFile(path_, std::string(report));
    return out_.Write(report) ? "" : "cannot write the report to standard output";
  }

 private:
  const std::string path_;
  TextOut& out_;
};

}  // namespace

int RunCommandLine(const CommandLine& line, const Host& host, TextOut& out, TextOut& err) {
  switch (line.action) {
    case CommandLine::Action::Help:
      out.Write(UsageText());
      return 0;
    case CommandLine::Action::Version:
      out.Write(VersionLine() + '\n');
      return 0;
    case CommandLine::Action::Error:
      return Fail(err, line.error, kUsageStatus);
    case CommandLine::Action::Run:
    case CommandLine::Action::Answers:
      break;
  }

  ParsedAnswers given;
  if (line.action == CommandLine::Action::Answers) {
    given = ParseAnswersOrCode(line.answers);
    if (!given.error.empty()) {
      std::string where;
      if (given.screen != 0) {
        where =
            "screen " + std::to_string(given.screen) + ": " + QuotedForMessage(given.pair) + " ";
      } else if (!given.pair.empty()) {
        where = QuotedForMessage(given.pair) + " ";  // a share code
      }
      return Fail(err, "--answers: " + where + given.error, kUsageStatus);
    }
  }
  if (line.reportPath && *line.reportPath != "-") {
    const std::string problem = ReportFileProblem(*line.reportPath);
    if (!problem.empty()) return Fail(err, problem, kFailureStatus);
  }

  FlowRequest request;
  request.json = line.json;
  // --answers without --report writes to standard output.
  CommandLineKeeper keeper(line.reportPath.value_or("-"), out);

  if (line.action == CommandLine::Action::Answers) {
    ProfileState state;
    ScoreAnswers(state, std::move(given.answers));
    const std::string problem = keeper.Keep(MakeReport(state, request));
    return problem.empty() ? 0 : Fail(err, problem, kFailureStatus);
  }

  const FlowOutcome outcome = RunFlow(host, request, line.reportPath ? &keeper : nullptr);
  if (!outcome.message.empty()) err.Write(outcome.message + '\n');
  return outcome.status;
}

}  // namespace vorlix
