// The questionnaire's vocabulary: 96 adjectives, four to a screen. The order
// is part of the instrument: a word's index decides its screen, its slot and
// the key entry that scores it. Word n (1..96) is kAdjectives[n - 1]; screen
// k shows words 4k - 3 to 4k, in slots 1 to 4 on rows 6, 10, 14 and 18.
//
// The words are kept exactly as the instrument prints them, including its
// own spellings ("Agressive", "Accomodating", "Vigourous"): they are not
// typos to fix.
#pragma once

#include <array>
#include <string_view>

#include "state/profile_state.h"

namespace vorlix {

extern const std::array<std::string_view, 96> kAdjectives;

// Sets words 1..96 from kAdjectives, in index order.
void BuildAdjectiveList(ProfileState& state);

}  // namespace vorlix
