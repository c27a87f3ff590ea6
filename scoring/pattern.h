// The profile patterns and the cascade of rules that picks one.
#pragma once

#include "state/profile_state.h"

namespace vorlix {

enum class PatternId {
  Tight,
  OverShift,
  Inspirational,
  Perfectionist,
  Creative,
  Achiever,
  ResultOrientated,
  Developer,
  Appraiser,
  Persuader,
  Agent,
  Counselor,
  Specialist,
  ObjectiveThinker,
  Investigator,
  UnderShift,
  None,
};

// Reads the four levels and tries a fixed cascade of 18 rules in order; the
// first rule that holds decides. None if no rule holds (about one
// combination of levels in ten).
PatternId ClassifyPattern(const ProfileState& state);

}  // namespace vorlix
