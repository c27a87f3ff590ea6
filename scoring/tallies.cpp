#include "scoring/tallies.h"

namespace vorlix {

void ResetTallies(ProfileState& state) { state.tallies = FactorTallies{}; }

void ScoreScreen(ProfileState&, float, float, float) {}

}  // namespace vorlix
