// Whole runs of the program on the headless back end: the stages in their
// order, a result that follows from the answers, and the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/entry.h"
#include "app/program.h"
#include "console/headless_backend.h"
#include "console/testing/screen.h"
#include "report/pattern_pages.h"
#include "scoring/factor_levels.h"
#include "scoring/pattern.h"
#include "scoring/scoring_key.h"
#include "scoring/tallies.h"
#include "state/profile_state.h"

namespace vorlix {
namespace {

using testsupport::TextAt;

// Slots 1..4 chosen MOST and LEAST on each of the 24 screens.
struct Answer {
  int most, least;
};
using AnswerSet = std::array<Answer, 24>;

float SlotRow(int slot) {
  return float(4 * slot + 2);
}

PatternId Predict(const AnswerSet& answers, ProfileState& state) {
  ResetTallies(state);
  for (int k = 1; k <= 24; ++k) {
    ScoreScreen(state, float(k), SlotRow(answers[k - 1].most), SlotRow(answers[k - 1].least));
  }
  ComputeLevels(state);
  return ClassifyPattern(state);
}

// Types the answers as a user would: any key on the title page, then on each
// screen Down to the MOST word and Enter, Down to the LEAST word and Enter.
void TypeAnswers(HeadlessBackend& backend, const AnswerSet& answers) {
  backend.Key("x");
  for (const Answer& a : answers) {
    for (int i = 1; i < a.most; ++i) backend.Press(CursorKey::Down);
    backend.Key("\r");
    for (int i = 1; i < a.least; ++i) backend.Press(CursorKey::Down);
    backend.Key("\r");
  }
}

// Answers that favour one factor: MOST a word that counts for it, LEAST a
// word that does not count against it.
AnswerSet Favouring(Factor f) {
  AnswerSet answers{};
  for (int k = 0; k < 24; ++k) {
    int most = 1, least = 2;
    for (int s = 1; s <= 4; ++s)
      if (kScoringKey[std::size_t(4 * k + s - 1)].most == f) most = s;
    for (int s = 4; s >= 1; --s)
      if (s != most && kScoringKey[std::size_t(4 * k + s - 1)].least != f) least = s;
    answers[std::size_t(k)] = {most, least};
  }
  return answers;
}

TEST(RunTest, AnswersLeadToTheirPatternPageAndTheProgramEndsWithStatusZero) {
  AnswerSet firstTwo;
  firstTwo.fill({1, 2});
  for (const AnswerSet& answers :
       {Favouring(Factor::D), Favouring(Factor::S), Favouring(Factor::C), firstTwo}) {
    ProfileState predicted;
    const PatternId pattern = Predict(answers, predicted);
    ASSERT_NE(pattern, PatternId::None);
    SCOPED_TRACE(PageFor(pattern).title);

    HeadlessBackend backend;
    TypeAnswers(backend, answers);
    backend.Then([&] {
      EXPECT_EQ(TextAt(backend.shown, 1, 35, int(PageFor(pattern).title.size())),
                PageFor(pattern).title);
      EXPECT_EQ(TextAt(backend.shown, 23, 1, 24), "Press <C> to Continue : ");
    });
    backend.Keys({"c", "c", "c"});
    EXPECT_EQ(RunProgram(backend), 0);
    EXPECT_TRUE(backend.ScriptDone());
    EXPECT_TRUE(testsupport::AreaIs(backend.shown, 1, 1, 25, 80, 15, 1, ' '));
  }
}

TEST(RunTest, WithNoPatternThePromptStandsOverTheLastQuestionnaireScreen) {
  // Favouring I alone pushes I to the top and the others down: no rule holds.
  AnswerSet answers = Favouring(Factor::I);
  ProfileState predicted;
  ASSERT_EQ(Predict(answers, predicted), PatternId::None)
      << "levels " << predicted.levels[Factor::D] << predicted.levels[Factor::I]
      << predicted.levels[Factor::S] << predicted.levels[Factor::C];

  HeadlessBackend backend;
  TypeAnswers(backend, answers);
  backend.Then([&] {
    const Frame& f = backend.shown;
    EXPECT_EQ(TextAt(f, 4, 55, 17), "Screen 24  of 24.");
    EXPECT_EQ(TextAt(f, 23, 1, 24), "Press <C> to Continue : ");
    EXPECT_EQ(TextAt(f, 18, 32, 20), std::string(20, ' '));  // word slots wiped
  });
  backend.Keys({"c", "c", "c"});
  EXPECT_EQ(RunProgram(backend), 0);
}

std::string ListOf(const AnswerSet& answers) {
  std::string list;
  for (const Answer& a : answers) list += std::to_string(a.most) + std::to_string(a.least) + " ";
  list.pop_back();
  return list;
}

// Types the answers the long way round: on odd screens the LEAST word
// first (Right, then Left back to the MOST column for the second choice),
// and on screen 3 one word chosen twice before the right LEAST word.
void TypeAnswersRoundabout(HeadlessBackend& backend, const AnswerSet& answers) {
  backend.Key("x");
  auto down = [&backend](int slot) {
    for (int i = 1; i < slot; ++i) backend.Press(CursorKey::Down);
  };
  for (int k = 1; k <= 24; ++k) {
    const Answer& a = answers[std::size_t(k - 1)];
    if (k % 2 == 1) {
      backend.Press(CursorKey::Right);
      down(a.least);
      backend.Key("\r");
      backend.Press(CursorKey::Left);
      down(a.most);
      backend.Key("\r");
    } else {
      down(a.most);
      backend.Key("\r");
      if (k == 4) {
        backend.Press(CursorKey::Left);  // the MOST column again: refused
        down(a.most);
        backend.Key("\r");
      }
      down(a.least);
      backend.Key("\r");
    }
  }
}

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Outcome {
  int status;
  std::string out, err;
};

// Keeps what is written, or, `full`, takes nothing (a full disk, a closed
// standard output).
struct StringOut final : TextOut {
  std::string text;
  bool full = false;
  bool Write(std::string_view more) override {
    if (!full) text += more;
    return !full;
  }
};

Outcome RunCommand(std::vector<std::string_view> args, const Host& host, bool outFull = false) {
  StringOut out, err;
  out.full = outFull;
  const int status = RunCommandLine(ParseCommandLine(args), host, out, err);
  return {status, out.text, err.text};
}

TEST(RunTest, TheReportOfARunIsTheReportOfItsAnswers) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vorlix-run-" + std::to_string(getpid())))
          .string();
  // To a file as text, and to standard output as JSON.
  for (const bool json : {false, true}) {
    const AnswerSet answers = json ? Favouring(Factor::S) : Favouring(Factor::C);
    HeadlessBackend backend;
    TypeAnswersRoundabout(backend, answers);
    backend.Keys({"c", "c", "c"});
    const std::string target = json ? "-" : path;
    std::vector<std::string_view> args = {"--report", target};
    if (json) args.push_back("--json");
    const Outcome run =
        RunCommand(args, [&backend](const BackendRun& program) { return program(backend); });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(backend.ScriptDone());
    // Where a report that is not in view went is said once the run is over.
    EXPECT_EQ(run.err, json ? "" : "vorlix: report written to '" + path + "'\n");

    const std::string list = ListOf(answers);
    args = {"--answers", list};
    if (json) args.push_back("--json");
    const Outcome replay = RunCommand(args, nullptr);
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(json ? run.out : Read(path), replay.out);
    EXPECT_NE(replay.out.find(list), std::string::npos);
  }
  // With --answers the user is looking at the command, so nothing is said.
  const Outcome toFile =
      RunCommand({"--answers", ListOf(Favouring(Factor::D)), "--report", path}, nullptr);
  EXPECT_EQ(toFile.status, 0);
  EXPECT_EQ(toFile.err, "");
  std::filesystem::remove(path);
}

TEST(RunTest, OnlyARunThatEndsWithStatusZeroLeavesAReport) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vorlix-end-" + std::to_string(getpid())))
          .string();
  int runs = 0;
  for (const int status : {1, 130}) {
    const Outcome run = RunCommand({"--report", path}, [&](const BackendRun&) {
      ++runs;
      return status;
    });
    EXPECT_EQ(run.status, status);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  EXPECT_EQ(runs, 2);

  // A report that cannot be kept is said before the run, which never starts.
  const Outcome refused =
      RunCommand({"--report", "/nonexistent-dir/report.txt"}, [&](const BackendRun&) {
        ++runs;
        return 0;
      });
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "vorlix: cannot write the report to '/nonexistent-dir/report.txt': No such file or "
            "directory\n");
  EXPECT_EQ(runs, 2);
}

TEST(RunTest, ATeamFileThatCannotBeReadIsSaidWithTheReasonAndStatusOne) {
  // A directory opens as a stream that reads nothing: it must not pass for
  // a team with nobody in it (status 2, "no people").
  const std::string dir = std::filesystem::temp_directory_path().string();
  const std::string missing = dir + "/vorlix-no-team-" + std::to_string(getpid());
  // Endless zeros, as /dev/zero gives, or a file far larger than any team:
  // refused once it passes 16 MB, never read into memory whole.
  const std::string huge = dir + "/vorlix-huge-team-" + std::to_string(getpid());
  std::ofstream{huge};
  std::filesystem::resize_file(huge, (std::uintmax_t{16} << 20) + 1);  // sparse
  const struct {
    std::string path, err;
  } kCases[] = {
      {dir, "vorlix: --team: cannot read '" + dir + "': Is a directory\n"},
      {missing, "vorlix: --team: cannot read '" + missing + "': No such file or directory\n"},
      {huge, "vorlix: --team: cannot read '" + QuotedForMessage(huge).substr(1) +
                 ": it holds more than 16 MB, far more than any team\n"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunCommand({"--team", c.path}, nullptr);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.err);
  }
  std::filesystem::remove(huge);
}

TEST(RunTest, HelpVersionAndAWrongCommandLineNeverStartTheRun) {
  const Host never = [](const BackendRun&) -> int {
    ADD_FAILURE() << "the run started";
    return 0;
  };
  const std::string list(71, '1');  // not 24 pairs
  const struct {
    std::vector<std::string_view> args;
    int status;
    std::string out, err;
  } kCases[] = {
      {{"--help"}, 0, std::string(UsageText()), ""},
      {{"-h", "--report", "x"}, 0, std::string(UsageText()), ""},
      {{"--version"}, 0, VersionLine() + "\n", ""},
      {{"foo"}, 2, "", "vorlix: unknown argument 'foo' (see vorlix --help)\n"},
      {{"--answers", "12"},
       2,
       "",
       "vorlix: --answers: 1 pair given, 24 needed (one for each screen)\n"},
      {{"--answers", "12", "--report", "/nonexistent-dir/r"},
       2,
       "",
       "vorlix: --answers: 1 pair given, 24 needed (one for each screen)\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Outcome outcome = RunCommand(c.args, never);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, c.err);
  }
  // Help or version that cannot be written is a failure, not a success.
  for (const std::string_view arg : {"--help", "--version"}) {
    const Outcome outcome = RunCommand({arg}, never, /*outFull=*/true);
    EXPECT_EQ(outcome.status, 1) << arg;
    EXPECT_EQ(outcome.err, "vorlix: cannot write to standard output\n") << arg;
  }
}

}  // namespace
}  // namespace vorlix
