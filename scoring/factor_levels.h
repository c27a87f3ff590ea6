// Factor differences and their levels 1..6.
#pragma once

#include "app/profile_state.h"

namespace vorlix {

// Fills `differences` (MOST minus LEAST) and `levels` from `tallies`.
void ComputeLevels(ProfileState& state);

}  // namespace vorlix
