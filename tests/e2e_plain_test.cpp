// The plain run in a pseudo-terminal: the narration as lines of text, no
// escape sequence, keys read from the terminal as in a screen run, the same
// report for the same keys, and the terminal given back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "questionnaire/questionnaire_screen.h"
#include "screens/closing.h"
#include "screens/title_page.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/run_steps.h"

namespace vorlix {
namespace {

using e2e::ExitStatus;
using e2e::PtyOptions;
using e2e::PtyProcess;

// The pairs typed, slot MOST then slot LEAST on each screen: every slot in
// both columns, and a DEVELOPER PATTERN at the end.
constexpr int kPairs[4][2] = {{1, 2}, {3, 4}, {2, 1}, {4, 3}};
constexpr std::string_view kDown = "\x1b[B";

class TempDir {
 public:
  TempDir()
      : path_(std::filesystem::temp_directory_path() /
              ("vorlix-plain-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string operator/(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

long Lines(const std::string& text) {
  return std::count(text.begin(), text.end(), '\n');
}

// Plain text only: printable ASCII, line ends and the bell.
testing::AssertionResult PlainText(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte >= 0x20 && byte < 0x7F) || byte == '\r' || byte == '\n' || byte == '\a') continue;
    return testing::AssertionFailure() << "byte " << int(byte) << " at " << i << ": ..."
                                       << text.substr(i > 40 ? i - 40 : 0, 80);
  }
  return testing::AssertionSuccess();
}

// Types the run's keys into a plain run, each once the line of the one
// before has come: every key here says exactly one line, and closing page
// one two (the second after its pause).
testing::AssertionResult TypePlainRun(PtyProcess& run) {
  long expected = 0;
  auto key = [&](std::string_view bytes, long lines = 1) {
    run.Send(bytes);
    expected += lines;
    return run.WaitFor([&] { return Lines(run.transcript()) >= expected; }, e2e::kPageWait);
  };
  expected = 2;  // the title, then its introduction after the pause
  if (!run.WaitFor([&] { return Lines(run.transcript()) >= expected; }, e2e::kPageWait))
    return testing::AssertionFailure() << "no title: " << run.transcript();
  if (!key("x")) return testing::AssertionFailure() << "no first screen: " << run.transcript();
  for (int k = 1; k <= 24; ++k) {
    const int most = kPairs[(k - 1) % 4][0];
    const int least = kPairs[(k - 1) % 4][1];
    bool typed = true;
    for (int i = 1; i < most; ++i) typed = typed && key(kDown);
    typed = typed && key("\r");
    for (int i = 1; i < least; ++i) typed = typed && key(kDown);
    typed = typed && key("\r");
    if (!typed) return testing::AssertionFailure() << "screen " << k << ": " << run.transcript();
  }
  if (!key("c", 2) || !key("c")) return testing::AssertionFailure() << run.transcript();
  run.Send("c");
  return testing::AssertionSuccess();
}

// The same keys on the screen, each once the screen shows what it did.
testing::AssertionResult TypeScreenRun(e2e::PtySession& run) {
  if (!run.WaitForText(22, 1, kTitlePrompt, e2e::kPageWait)) return testing::AssertionFailure();
  run.Send("x");
  for (int k = 1; k <= 24; ++k) {
    if (!run.WaitForText(4, 55, ScreenCounter(float(k))))
      return testing::AssertionFailure() << run.Row(4);
    for (const int column : {21, 27}) {
      const int slot = kPairs[(k - 1) % 4][column == 21 ? 0 : 1];
      if (!run.WaitForText(6, column, "X")) return testing::AssertionFailure() << "screen " << k;
      for (int i = 1; i < slot; ++i) {
        run.Send(kDown);
        if (!run.WaitForText(6 + 4 * i, column, "X"))
          return testing::AssertionFailure() << "screen " << k;
      }
      run.Send("\r");
    }
  }
  return e2e::ContinueToTheEnd(run, "DEVELOPER PATTERN.");
}

TEST(PlainRun, WithTermDumbItNarratesInPlainLinesAndKeepsTheSameReportAsAScreenRun) {
  const TempDir dir;
  const std::string screenReport = dir / "screen.txt";
  const std::string plainReport = dir / "plain.txt";

  {
    SCOPED_TRACE("screen run");
    PtyOptions options = e2e::Sized(25, 80);
    options.args = {"--report", screenReport};
    e2e::PtySession run(options, VORLIX_BINARY);
    ASSERT_TRUE(TypeScreenRun(run));
    const auto status = run.WaitExit(e2e::kPageWait);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, (ExitStatus{0, 0})) << e2e::Describe(*status);
  }

  PtyOptions options = e2e::Sized(25, 80);
  options.term = "dumb";
  options.args = {"--report", plainReport};
  PtyProcess run(VORLIX_BINARY, options, [](std::string_view) {});
  ASSERT_TRUE(TypePlainRun(run));
  const auto status = run.WaitExit(e2e::kPageWait);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, (ExitStatus{0, 0})) << e2e::Describe(*status);
  EXPECT_TRUE(e2e::SameModes(run.CurrentModes(), run.initialModes()));

  const std::string& said = run.transcript();
  EXPECT_TRUE(PlainText(said));
  EXPECT_EQ(said.find('\x1b'), std::string::npos);
  for (const std::string_view line :
       {"Screen 24 of 24. Choose the word most like you", "\r\nMOST: ", "\r\nLEAST: ",
        "DEVELOPER PATTERN. Dominance (D), level 4 of 6", "Conscientiousness (C), level 3 of 6"}) {
    EXPECT_NE(said.find(line), std::string::npos) << line;
  }

  const std::string report = ReadFile(plainReport);
  EXPECT_NE(report.find("Pattern: DEVELOPER PATTERN."), std::string::npos) << report;
  EXPECT_EQ(report, ReadFile(screenReport));
}

TEST(PlainRun, OnlyStandardInputNeedsToBeATerminal) {
  // --plain, with the narration into a file: nothing at all goes to the
  // terminal, and Ctrl+C still ends the run and gives it back.
  const TempDir dir;
  const std::string out = dir / "said.txt";
  PtyOptions options = e2e::Sized(25, 80);
  options.args = {"-c", "exec \"$0\" --plain > \"$1\"", VORLIX_BINARY, out};
  PtyProcess run("/bin/sh", options, [](std::string_view) {});
  ASSERT_TRUE(run.WaitFor([&] { return Lines(ReadFile(out)) >= 1; }, e2e::kPageWait));
  run.Send("\x03");
  const auto status = run.WaitExit(e2e::kWait);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, (ExitStatus{128 + SIGINT, 0})) << e2e::Describe(*status);
  EXPECT_TRUE(e2e::SameModes(run.CurrentModes(), run.initialModes()));
  EXPECT_EQ(run.transcript(), "");
  const std::string said = ReadFile(out);
  EXPECT_TRUE(said.starts_with("The V O R L I X F A C T O R. Personality Profiler.")) << said;
  EXPECT_TRUE(PlainText(said));
  EXPECT_EQ(said.find('\r'), std::string::npos);  // a file gets the lines as they are
}

TEST(PlainRun, WithoutATerminalThatPlacesTheCursorItRunsPlainAndCtrlCGivesTheTerminalBack) {
  // TERM unset, and a terminal whose description places the cursor its own
  // way (ESC Y row column), where a frame would be garbage.
  for (const char* term : {"", "vt52"}) {
    SCOPED_TRACE(term);
    PtyOptions options = e2e::Sized(25, 80);
    options.term = term;
    PtyProcess run(VORLIX_BINARY, options, [](std::string_view) {});
    ASSERT_TRUE(run.WaitFor([&] { return Lines(run.transcript()) >= 1; }, e2e::kPageWait));
    run.Send("\x03");
    const auto status = run.WaitExit(e2e::kWait);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, (ExitStatus{128 + SIGINT, 0})) << e2e::Describe(*status);
    EXPECT_TRUE(e2e::SameModes(run.CurrentModes(), run.initialModes()));
    EXPECT_TRUE(run.transcript().starts_with("The V O R L I X")) << run.transcript();
    EXPECT_TRUE(PlainText(run.transcript()));
  }
}

}  // namespace
}  // namespace vorlix
