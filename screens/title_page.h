// The title page with its introduction and caution.
#pragma once

#include "app/profile_state.h"
#include "console/console.h"

namespace vorlix {

// Draws the page and returns once a key has been pressed at its prompt.
void ShowTitlePage(Console& console, ProfileState& state);

}  // namespace vorlix
