// The questionnaire's vocabulary: 96 adjectives, four to a screen. The order
// is part of the instrument: a word's index decides its screen, its slot and
// the key entry that scores it.
#pragma once

#include "app/profile_state.h"

namespace vorlix {

// Sets words 1..96.
void BuildAdjectiveList(ProfileState& state);

}  // namespace vorlix
