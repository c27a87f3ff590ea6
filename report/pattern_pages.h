// The sixteen pattern report pages.
#pragma once

#include "app/profile_state.h"
#include "console/console.h"
#include "scoring/pattern.h"

namespace vorlix {

// Clears the screen, draws the profile graph and writes the page of
// `pattern`, which is never None.
void ShowPatternPage(Console& console, const ProfileState& state, PatternId pattern);

}  // namespace vorlix
