/*
 * Checks the command line reader through tables of argument lists, each passed to ParseCommandLine
 * as it would come after the program's name. One table covers the accepted options, one --team and
 * one the errors with the start of their messages. The last test reads the usage text itself for
 * content and layout. No file is touched, so the file names in the tables need not exist.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vorlix {
namespace {

using Action = CommandLine::Action;

// One accepted command line and what must come of it. `report` is optional so that a row can tell
// no --report at all from one that was given.
struct Case {
  std::vector<std::string_view> args;
  Action action;
  std::optional<std::string> report;
  std::string answers;
  bool json;
};

TEST(CommandLineTest, ReadsTheOptionsInAnyOrderAndEitherSpelling) {
  // The Help row with out.txt shows that options read before --help keep their values; only the
  // action is overridden.
  const Case kCases[] = {
      {{}, Action::Run, std::nullopt, "", false},
      {{"--help"}, Action::Help, std::nullopt, "", false},
      {{"-h"}, Action::Help, std::nullopt, "", false},
      {{"--version"}, Action::Version, std::nullopt, "", false},
      {{"--report", "out.txt", "--help"}, Action::Help, "out.txt", "", false},
      {{"--version", "--help"}, Action::Help, std::nullopt, "", false},
      {{"--report", "out.txt"}, Action::Run, "out.txt", "", false},
      {{"--report=-", "--json"}, Action::Run, "-", "", true},
      {{"--json", "--report", "--answers"}, Action::Run, "--answers", "", true},  // a file name
      {{"--answers", "12 34"}, Action::Answers, std::nullopt, "12 34", false},
      {{"--answers=12,34", "--json", "--report", "r.json"},
       Action::Answers,
       "r.json",
       "12,34",
       true},
      {{"--answers", ""}, Action::Answers, std::nullopt, "", false},  // judged by the list's reader
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine line = ParseCommandLine(c.args);
    // The parser's own message is printed on a mismatch, which tells why a row meant to pass was
    // refused.
    EXPECT_EQ(line.action, c.action) << line.error;
    EXPECT_EQ(line.reportPath, c.report);
    EXPECT_EQ(line.answers, c.answers);
    EXPECT_EQ(line.json, c.json);
  }
}

// The row with --json first shows that its need for a report is judged only after all arguments
// are read, when --team is known.
TEST(CommandLineTest, TeamTakesAFileOrStandardInputWithTheReportOptions) {
  const struct {
    std::vector<std::string_view> args;
    std::string team;
    std::optional<std::string> report;
    bool json;
  } kCases[] = {
      {{"--team", "people.txt"}, "people.txt", std::nullopt, false},
      {{"--json", "--team=-"}, "-", std::nullopt, true},
      {{"--team", "-", "--report", "team.txt"}, "-", "team.txt", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, Action::Team) << line.error;
    EXPECT_EQ(line.teamPath, c.team);
    EXPECT_EQ(line.reportPath, c.report);
    EXPECT_EQ(line.json, c.json);
  }
}

// The row that ends in a null byte gives its length, 7, because a plain literal would stop at the
// null and be read as a good --help. In the row `--team=`, `x` the empty value after `=` counts as
// given, so x is not taken in its place.
TEST(CommandLineTest, AWrongArgumentIsNamedInOneLineThatPointsToHelp) {
  const struct {
    std::vector<std::string_view> args;
    std::string says;
  } kCases[] = {
      {{"foo"}, "unknown argument 'foo'"},
      {{"--help", "foo"}, "unknown argument 'foo'"},
      {{"-x", "--version"}, "unknown argument '-x'"},
      {{"--Help"}, "unknown argument '--Help'"},
      {{"--reportx"}, "unknown argument '--reportx'"},
      {{"-"}, "unknown argument '-'"},
      {{"\x1b[2J\\"}, "unknown argument '\\x1B[2J\\x5C'"},  // no escape reaches the terminal
      {{std::string_view("--help\0", 7)}, "unknown argument '--help\\x00'"},
      {{"--report"}, "option --report needs a FILE"},
      {{"--report="}, "option --report needs a FILE"},
      {{"--answers"}, "option --answers needs a LIST"},
      {{"--report", "a", "--report", "b"}, "option --report given twice"},
      {{"--answers", "12", "--answers=12"}, "option --answers given twice"},
      {{"--json"}, "option --json goes with --report, --answers or --team"},
      {{"--team"}, "option --team needs a FILE"},
      {{"--team=", "x"}, "option --team needs a FILE"},
      {{"--team", "a", "--answers", "12"}, "options --answers and --team do not go together"},
      {{"--answers", "12", "34", "21"},
       "unknown argument '34'; put the whole answer list in quotes: --answers \"12 34 21 ...\""},
      {{"12,43"}, "unknown argument '12,43'; put the whole answer list in quotes"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, Action::Error);
    // Position 0 makes this a test of the beginning only, so one expected text serves both the
    // missing FILE and the empty name, whose messages go on differently.
    EXPECT_EQ(line.error.find(c.says), 0u) << line.error;
    EXPECT_NE(line.error.find("see vorlix --help"), std::string::npos) << line.error;
    EXPECT_EQ(line.error.find('\n'), std::string::npos);
  }
  // Only what could be answers gets the hint.
  for (const std::string_view arg : {"5", "1x", ",", "-12"}) {
    // "5" and "," hold no digit from 1 to 4, while "1x" and "-12" hold one beside a character that
    // no answer list has; each half of LooksLikeAnswers is thus tried alone.
    const std::vector<std::string_view> args = {arg};
    EXPECT_EQ(ParseCommandLine(args).error.find("quotes"), std::string::npos) << arg;
  }
}

TEST(CommandLineTest, TheUsageTellsWhatANewUserNeedsInLinesThatFit) {
  const std::string usage(UsageText());
  for (const std::string_view needed :
       {"--help", "--version", "--report FILE", "--answers LIST", "--json", "5 seconds",
        "only C or c", "Enter at the report's prompt", "Ctrl+C", "man vorlix", "man docs/vorlix.1",
        "--report=FILE", "up to 15", "128 + n", "129"}) {
    EXPECT_NE(usage.find(needed), std::string::npos) << needed;
  }
  // getline drops the newline, so the limit of 80 applies to the visible text. The printable ASCII
  // check below makes bytes and columns the same count, and also refuses tabs.
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    for (const char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
  }
  EXPECT_EQ(usage.back(), '\n');
  // Searching backwards from position 0 can match only at the start, so the version itself is left
  // open.
  EXPECT_EQ(VersionLine().rfind("vorlix ", 0), 0u);
}

}  // namespace
}  // namespace vorlix
