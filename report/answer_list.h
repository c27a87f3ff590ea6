// The 24 answers of a run as text, and scoring them without the screens.
//
// The notation, shared by the report and the command line: one pair per
// screen, in order, each two digits, the slot chosen MOST and then the slot
// chosen LEAST, slots 1 to 4 counted from the top of the screen ("14": the
// first word MOST, the fourth LEAST). Pairs are separated by blanks or
// commas, in any number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/profile_state.h"

namespace vorlix {

inline constexpr int kScreenCount = 24;

// The answers; or, for a wrong list, no answers and what is wrong: the
// first wrong pair's screen and the pair as given, and the fault in words
// ("is not a pair of ..."). A list of too few pairs has screen 0.
struct ParsedAnswers {
  std::vector<ScreenAnswer> answers;
  std::string error;
  int screen = 0;
  std::string_view pair;
};

// Accepts exactly 24 pairs, each of two different slots: the questionnaire
// refuses one word chosen both MOST and LEAST.
ParsedAnswers ParseAnswerList(std::string_view text);

// The answers in the notation, pairs apart by one blank.
std::string AnswerListText(const std::vector<ScreenAnswer>& answers);

// Scores the answers as the questionnaire would have: fresh tallies, each
// screen scored in turn, then the levels. Keeps the answers in `state`.
void ScoreAnswers(ProfileState& state, std::vector<ScreenAnswer> answers);

}  // namespace vorlix
