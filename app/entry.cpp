#include "app/entry.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "app/report_file.h"
#include "report/answer_list.h"
#include "report/share_code.h"
#include "report/team_report.h"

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
    if (path_ != "-") {
      std::string problem = WriteReportFile(path_, report);
      written_ = problem.empty();
      return problem;
    }
    return out_.Write(report) ? "" : "cannot write the report to standard output";
  }

  // The line that says where the report went, once it is in a file.
  std::string WrittenLine() const {
    return written_ ? "vorlix: report written to " + QuotedPath(path_) : "";
  }

 private:
  const std::string path_;
  TextOut& out_;
  bool written_ = false;
};

// The most a team file may hold: a person takes one short line, so this is
// far more than any team, and reading /dev/zero stops here instead of
// taking every byte of memory there is.
constexpr std::size_t kLargestTeamFile = std::size_t{16} << 20;

// The whole of FILE ("-": standard input) in `text`, or the system's reason
// why it cannot be read. With C's stdio rather than C++ streams, whose mere
// presence in the program would set them up at every start.
std::string ReadWhole(const std::string& path, std::string& text) {
  const std::string tooLarge = "it holds more than 16 MB, far more than any team";
  if (path != "-") {
    // A directory may open and read nothing, which would pass for a team of
    // nobody; a regular file says its size, so too large is known unread.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return std::strerror(EISDIR);
    if (std::filesystem::is_regular_file(path, error) &&
        std::filesystem::file_size(path, error) > kLargestTeamFile) {
      return tooLarge;
    }
  }
  errno = 0;
  std::FILE* file = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::strerror(errno != 0 ? errno : EIO);
  char buffer[4096];
  std::size_t got;
  bool large = false;
  while (!large && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    text.append(buffer, got);
    large = text.size() > kLargestTeamFile;
  }
  const int failed = std::ferror(file) != 0 ? (errno != 0 ? errno : EIO) : 0;
  if (file != stdin) std::fclose(file);
  if (large) return tooLarge;
  return failed != 0 ? std::strerror(failed) : "";
}

}  // namespace

int RunCommandLine(const CommandLine& line, const Host& host, TextOut& out, TextOut& err) {
  switch (line.action) {
    // A full disk or a closed standard output is a failure, as for a report.
    case CommandLine::Action::Help:
      return out.Write(UsageText()) ? 0
                                    : Fail(err, "cannot write to standard output", kFailureStatus);
    case CommandLine::Action::Version:
      return out.Write(VersionLine() + '\n')
                 ? 0
                 : Fail(err, "cannot write to standard output", kFailureStatus);
    case CommandLine::Action::Error:
      return Fail(err, line.error, kUsageStatus);
    case CommandLine::Action::Run:
    case CommandLine::Action::Answers:
    case CommandLine::Action::Team:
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

  if (line.action == CommandLine::Action::Team) {
    std::string text;
    if (const std::string reason = ReadWhole(line.teamPath, text); !reason.empty()) {
      return Fail(err, "--team: cannot read " + QuotedForMessage(line.teamPath) + ": " + reason,
                  kFailureStatus);
    }
    const TeamOutcome team = TeamReportFor(text, line.json);
    if (!team.error.empty()) {
      return Fail(err, "--team " + QuotedForMessage(line.teamPath) + ": " + team.error,
                  kUsageStatus);
    }
    const std::string problem = keeper.Keep(team.report);
    return problem.empty() ? 0 : Fail(err, problem, kFailureStatus);
  }

  if (line.action == CommandLine::Action::Answers) {
    ProfileState state;
    ScoreAnswers(state, std::move(given.answers));
    const std::string problem = keeper.Keep(MakeReport(state, request));
    return problem.empty() ? 0 : Fail(err, problem, kFailureStatus);
  }

  const FlowOutcome outcome = RunFlow(host, request, line.reportPath ? &keeper : nullptr);
  if (!outcome.message.empty()) err.Write(outcome.message + '\n');
  // After a run on the screen, where the result went is no longer in view.
  if (const std::string written = keeper.WrittenLine(); !written.empty()) err.Write(written + '\n');
  return outcome.status;
}

}  // namespace vorlix
