// The eight factor tallies and how one questionnaire screen adds to them.
//
// A MOST counter counts the screens on which the word chosen MOST has that
// factor as its MOST entry in the scoring key; a LEAST counter likewise for
// the word chosen LEAST. Only ScoreScreen changes them, by steps of 1.
#pragma once

#include "state/profile_state.h"

namespace vorlix {

// Sets all eight counters to 0.
void ResetTallies(ProfileState& state);

// Scores one accepted screen: `screen` 1..24 and the rows (6, 10, 14, 18) of
// the words chosen MOST and LEAST. Only that screen's four key entries are
// consulted, and a row must equal a slot's row exactly to match it: a row
// that is no slot's row, or a screen outside 1..24, adds nothing.
void ScoreScreen(ProfileState& state, float screen, float mostRow, float leastRow);

}  // namespace vorlix
