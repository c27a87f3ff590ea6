// The command line of the real program: what it answers without starting
// the screen, and the report left by a run that ends another way than
// normally. (The report of a whole run is checked in e2e_run_test.cpp.)
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "screens/title_page.h"
#include "tests/e2e/pty_session.h"

namespace vorlix {
namespace {

using e2e::ExitStatus;

// Every test starts the built binary as a child process and judges it by its exit status and what
// it wrote. RunInTerminal gives it a pseudo-terminal, RunWithoutTerminal gives it none, and the
// Ctrl+C test holds a PtySession itself because it has to send a key. The status tells the
// outcomes apart: 0 for an answer, 2 for refused arguments or input, 1 for a report that cannot be
// written, 128 + SIGINT for Ctrl+C.
const std::string kProgram = VORLIX_BINARY;

// The program in a terminal with `args`, its standard error kept apart.
struct Answered {
  ExitStatus status;
  std::string terminal;  // all it wrote to the terminal
  std::string err;
};

Answered RunInTerminal(const std::vector<std::string>& args) {
  e2e::PtyOptions options = e2e::Sized(25, 80);
  options.separateStderr = true;
  options.args = args;
  e2e::PtySession session(options, kProgram);
  const auto status = session.WaitExit();
  // ASSERT_TRUE cannot be used in a function that returns a value. After a timeout this EXPECT has
  // already failed the test, and value_or below only supplies something to return.
  EXPECT_TRUE(status.has_value()) << "still running";
  // Compared after the exit, so a run that leaves the terminal in changed modes fails here,
  // whatever it printed.
  EXPECT_TRUE(e2e::SameModes(session.process().CurrentModes(), session.process().initialModes()));
  return {status.value_or(ExitStatus{}), session.process().transcript(),
          session.process().StderrText()};
}

// The terminal turns each line end into CR LF.
std::string AsTyped(std::string_view text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// True only for exactly one line end, at the very end: empty text, "a" and "a\nb\n" all fail.
bool OneLine(const std::string& text) {
  return text.ends_with("\n") && std::count(text.begin(), text.end(), '\n') == 1;
}

TEST(CommandLine, HelpAndVersionAnswerAtOnceAndLeaveTheTerminalAlone) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h"}}) {
    const Answered run = RunInTerminal(args);
    EXPECT_EQ(run.status, (ExitStatus{0, 0})) << e2e::Describe(run.status);
    EXPECT_EQ(run.terminal, AsTyped(UsageText()));  // no escape sequence in it
    EXPECT_EQ(run.err, "");
  }
  const Answered version = RunInTerminal({"--version"});
  EXPECT_EQ(version.status, (ExitStatus{0, 0}));
  // The version is spelled out here, so a new version number needs this line changed too.
  EXPECT_EQ(version.terminal, "vorlix 1.0.0\r\n");
}

TEST(CommandLine, AWrongArgumentOrListGetsOneLineOnStandardErrorAndStatusTwo) {
  // An unknown word, an option without its value, a list of two pairs where 24 are needed, and
  // --json on its own.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"foo"}, {"--report"}, {"--answers", "12 34"}, {"--json"}}) {
    SCOPED_TRACE(args.front());
    const Answered run = RunInTerminal(args);
    EXPECT_EQ(run.status, (ExitStatus{2, 0})) << e2e::Describe(run.status);
    EXPECT_EQ(run.terminal, "");
    EXPECT_TRUE(run.err.starts_with("vorlix: ") && OneLine(run.err)) << run.err;
  }
  // This command line is well formed and only the file cannot be created, hence status 1 and not
  // 2.
  const Answered unwritable = RunInTerminal({"--report", "/nonexistent-dir/report.txt"});
  EXPECT_EQ(unwritable.status, (ExitStatus{1, 0}));
  EXPECT_EQ(unwritable.terminal, "");  // said before the screen ever starts
  EXPECT_TRUE(OneLine(unwritable.err)) << unwritable.err;
}

TEST(CommandLine, AnswersNeedNoTerminal) {
  const std::string list =
      "12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43";
  const e2e::DetachedRun run =
      e2e::RunWithoutTerminal(kProgram, "", e2e::kWait, {"--answers", list, "--json"});
  ASSERT_TRUE(run.status.has_value());
  EXPECT_EQ(*run.status, (ExitStatus{0, 0})) << run.err;
  EXPECT_TRUE(run.out.starts_with("{\n  \"title\": ")) << run.out;
  // The JSON must repeat the list exactly as given, spaces included.
  EXPECT_NE(run.out.find(list), std::string::npos);
  EXPECT_EQ(run.err, "");
}

TEST(CommandLine, TheReportsShareCodeGivesTheSameReportAsItsList) {
  const std::string list =
      "13 21 42 42 41 12 41 41 31 12 21 12 34 14 23 31 14 34 13 41 23 34 42 14";
  const e2e::DetachedRun byList =
      e2e::RunWithoutTerminal(kProgram, "", e2e::kWait, {"--answers", list});
  ASSERT_TRUE(byList.status.has_value());
  // Must match the report's wording, line break and two-space indent, because the 16 characters
  // right after it are taken as the share code.
  const std::string before = "takes as well:\n  ";
  const std::size_t at = byList.out.find(before);
  ASSERT_NE(at, std::string::npos) << byList.out;
  const std::string code = byList.out.substr(at + before.size(), 16);
  const e2e::DetachedRun byCode =
      e2e::RunWithoutTerminal(kProgram, "", e2e::kWait, {"--answers", code});
  ASSERT_TRUE(byCode.status.has_value());
  EXPECT_EQ(*byCode.status, (ExitStatus{0, 0})) << byCode.err;
  EXPECT_EQ(byCode.out, byList.out);

  std::string slip = code;
  // Puts a different letter in the eighth place whatever stood there: A becomes B, anything else
  // becomes A. The slip therefore never equals the real code.
  slip[7] = slip[7] == 'A' ? 'B' : 'A';
  const e2e::DetachedRun wrong =
      e2e::RunWithoutTerminal(kProgram, "", e2e::kWait, {"--answers", slip});
  ASSERT_TRUE(wrong.status.has_value());
  EXPECT_EQ(*wrong.status, (ExitStatus{2, 0}));
  EXPECT_EQ(wrong.out, "");
  EXPECT_TRUE(wrong.err.find("check character") != std::string::npos && OneLine(wrong.err))
      << wrong.err;
}

// Each nearby result that the JSON names, given back to --answers with its
// one choice changed, gives the pattern it names.
TEST(CommandLine, EveryNearbyResultReplaysToThePatternItNames) {
  // Returns the raw JSON value, quotes included, up to the comma that ends its line. The pattern
  // values below are cut out with their quotes as well, so the two compare directly.
  auto title = [](const std::string& json) {
    const std::string key = "\"title\": ";
    const std::size_t at = json.find(key) + key.size();
    return json.substr(at, json.find(",\n", at) - at);
  };
  for (const std::string list :
       {"12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43",
        "43 23 14 42 23 34 42 31 43 13 13 13 23 34 41 21 31 23 21 41 12 12 34 23",
        "21 12 23 21 23 34 21 41 24 23 34 31 14 12 43 24 32 42 41 34 31 34 14 34"}) {
    SCOPED_TRACE(list);
    const e2e::DetachedRun run =
        e2e::RunWithoutTerminal(kProgram, "", e2e::kWait, {"--answers", list, "--json"});
    ASSERT_TRUE(run.status.has_value());
    int replayed = 0;
    for (std::size_t at = run.out.find("\"screen\": "); at != std::string::npos;
         at = run.out.find("\"screen\": ", at + 1)) {
      // The offsets are the lengths of the searched keys: 10 for the screen key, 11 for the other
      // two, where the answer's count includes its opening quote. stoi stops at the first
      // character that is not a digit.
      const int screen = std::stoi(run.out.substr(at + 10));
      const std::size_t answer = run.out.find("\"answer\": \"", at) + 11;
      const std::size_t pattern = run.out.find("\"pattern\": ", at) + 11;
      std::string changed = list;
      // Each pair takes three characters with its space, so screen 5 starts at 3 * 4 = 12. Only
      // the two digits are replaced and the spacing stays.
      changed.replace(std::size_t(3 * (screen - 1)), 2, run.out.substr(answer, 2));
      const e2e::DetachedRun again =
          e2e::RunWithoutTerminal(kProgram, "", e2e::kWait, {"--answers", changed, "--json"});
      ASSERT_TRUE(again.status.has_value());
      // The pattern is read to the end of its line, so it must stay the last key of its object,
      // with no comma after it.
      EXPECT_EQ(title(again.out), run.out.substr(pattern, run.out.find('\n', pattern) - pattern))
          << changed;
      // A nearby result has to lead to another pattern than the run's own.
      EXPECT_NE(title(again.out), title(run.out));
      ++replayed;
    }
    // Without this, a JSON that names no nearby result would pass with nothing checked.
    EXPECT_GT(replayed, 0);
  }
}

TEST(CommandLine, ATeamFileGivesTheTeamReportOrStopsAtItsFirstBadLine) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vorlix-team-" + std::to_string(getpid()));
  std::filesystem::create_directory(dir);
  const std::string list =
      "12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43";
  // The temporary stream is destroyed at the end of its statement, which flushes and closes the
  // file before the program is started on it.
  auto write = [&dir](const std::string& name, const std::string& text) {
    std::ofstream((dir / name).string()) << text;
    return (dir / name).string();
  };
  // The comment and the blank line are skipped and a list without a name still counts as a person,
  // which makes the count 2.
  const std::string good = write("good.txt", "# two people\nAna: " + list + "\n\n" + list + "\n");
  const e2e::DetachedRun run =
      e2e::RunWithoutTerminal(kProgram, "", e2e::kWait, {"--team", good, "--json"});
  ASSERT_TRUE(run.status.has_value());
  EXPECT_EQ(*run.status, (ExitStatus{0, 0})) << run.err;
  EXPECT_TRUE(run.out.starts_with("{\n  \"people\": [\n")) << run.out;
  EXPECT_NE(run.out.find("\"name\": \"Ana\""), std::string::npos);
  EXPECT_NE(run.out.find("\"count\": 2"), std::string::npos) << run.out;

  const std::string bad = write("bad.txt", "Ana: " + list + "\nBo: 12 34\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--team", bad}, {"--team", "-"}}) {
    const e2e::DetachedRun refused = e2e::RunWithoutTerminal(kProgram, "", e2e::kWait, args);
    ASSERT_TRUE(refused.status.has_value());
    EXPECT_EQ(*refused.status, (ExitStatus{2, 0}));
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(OneLine(refused.err)) << refused.err;
    // The file names its line; empty standard input has nobody in it.
    EXPECT_NE(refused.err.find(args[1] == "-" ? "no people" : "line 2: "), std::string::npos)
        << refused.err;
  }
  std::filesystem::remove_all(dir);
}

TEST(CommandLine, ARunEndedByCtrlCLeavesNoReport) {
  // The report gets a directory of its own, so the check for emptiness also catches a partial or
  // temporary file under another name.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vorlix-e2e-" + std::to_string(getpid()));
  std::filesystem::create_directory(dir);
  e2e::PtyOptions options = e2e::Sized(25, 80);
  options.args = {"--report", (dir / "report.txt").string()};
  e2e::PtySession run(options, kProgram);
  // Waiting for the notice makes sure the key interrupts a run whose screen is already up.
  ASSERT_TRUE(run.WaitFor([&] { return run.screen().Contains(kTitleNotice); }));
  run.Send("\x03");
  const auto status = run.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, (ExitStatus{128 + SIGINT, 0})) << e2e::Describe(*status);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vorlix
