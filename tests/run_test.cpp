// Whole runs of the program on the headless back end: the stages in their
// order, a result that follows from the answers, and the end.
#include <gtest/gtest.h>

#include <array>

#include "app/program.h"
#include "console/headless_backend.h"
#include "report/pattern_pages.h"
#include "scoring/factor_levels.h"
#include "scoring/pattern.h"
#include "scoring/scoring_key.h"
#include "scoring/tallies.h"
#include "state/shared_state.h"
#include "tests/support/screen.h"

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

}  // namespace
}  // namespace vorlix
