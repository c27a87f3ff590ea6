// The scoring key and the eight factor tallies.
#pragma once

#include "app/profile_state.h"

namespace vorlix {

// Sets all eight counters to 0.
void ResetTallies(ProfileState& state);

// Scores one accepted screen: `screen` 1..24 and the rows (6, 10, 14, 18) of
// the words chosen MOST and LEAST. A row that is no slot's row adds nothing.
void ScoreScreen(ProfileState& state, float screen, float mostRow, float leastRow);

}  // namespace vorlix
