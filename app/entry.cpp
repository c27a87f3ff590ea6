#include "app/entry.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/report_file.h"
#include "report/answer_list.h"
#include "report/share_code.h"
#include "report/team_report.h"
#include "report/text_report.h"

namespace vorlix {

namespace {

constexpr int kUsageStatus = 2;
constexpr int kFailureStatus = 1;

int Fail(std::ostream& err, const std::string& message, int status) {
  err << "vorlix: " << message << '\n';
  return status;
}

// The whole of FILE ("-": standard input), or nothing if it cannot be read.
std::optional<std::string> ReadWhole(const std::string& path) {
  std::ostringstream text;
  if (path == "-") {
    text << std::cin.rdbuf();
    return std::cin.bad() ? std::nullopt : std::optional(text.str());
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  text << file.rdbuf();
  return file.bad() ? std::nullopt : std::optional(text.str());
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
    case CommandLine::Action::Team:
      break;
  }

  ProfileState state;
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
  const bool toFile = line.reportPath && *line.reportPath != "-";
  if (toFile) {
    const std::string problem = ReportFileProblem(*line.reportPath);
    if (!problem.empty()) return Fail(err, problem, kFailureStatus);
  }

  std::string report;
  if (line.action == CommandLine::Action::Team) {
    const std::optional<std::string> text = ReadWhole(line.teamPath);
    if (!text) {
      return Fail(err, "--team: cannot read " + QuotedForMessage(line.teamPath), kFailureStatus);
    }
    TeamOutcome team = TeamReportFor(*text, line.json);
    if (!team.error.empty()) {
      return Fail(err, "--team " + QuotedForMessage(line.teamPath) + ": " + team.error,
                  kUsageStatus);
    }
    report = std::move(team.report);
  } else if (line.action == CommandLine::Action::Answers) {
    ScoreAnswers(state, std::move(given.answers));
  } else {
    const int status = run(state);
    if (status != 0 || !line.reportPath) return status;
  }

  if (line.action != CommandLine::Action::Team) {
    report = line.json ? JsonReport(state) : TextReport(state);
  }
  if (toFile) {
    const std::string problem = WriteReportFile(*line.reportPath, report);
    return problem.empty() ? 0 : Fail(err, problem, kFailureStatus);
  }
  out << report << std::flush;
  return out ? 0 : Fail(err, "cannot write the report to standard output", kFailureStatus);
}

}  // namespace vorlix
