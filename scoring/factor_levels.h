// Factor differences and their levels 1..6.
//
// Each factor's difference is its MOST counter minus its LEAST counter. Each
// factor has a ladder of its own, so equal differences can give different
// levels: the level is that of the highest rung whose threshold the
// difference is strictly greater than, and 1 below the lowest rung.
#pragma once

#include <optional>

#include "state/profile_state.h"

namespace vorlix {

// Fills `differences` (D, I, S, C), then `levels`, from `tallies`.
void ComputeLevels(ProfileState& state);

// The whole differences that give `level` (1..6) for `factor`: from
// `lowest` to `highest`, either end open (nothing) at the ladder's ends.
struct LevelBand {
  std::optional<int> lowest;
  std::optional<int> highest;
};
LevelBand BandOf(Factor factor, int level);

}  // namespace vorlix
