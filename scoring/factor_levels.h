// Factor differences and their levels 1..6.
//
// Each factor's difference is its MOST counter minus its LEAST counter. Each
// factor has a ladder of its own, so equal differences can give different
// levels: the level is that of the highest rung whose threshold the
// difference is strictly greater than, and 1 below the lowest rung.
#pragma once

#include "state/profile_state.h"

namespace vorlix {

// Fills `differences` (D, I, S, C), then `levels`, from `tallies`.
void ComputeLevels(ProfileState& state);

}  // namespace vorlix
