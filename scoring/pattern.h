// The profile patterns and the cascade of rules that picks one.
#pragma once

#include "app/profile_state.h"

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

// The first rule that the four levels satisfy decides; None if no rule does.
PatternId ClassifyPattern(const ProfileState& state);

}  // namespace vorlix
