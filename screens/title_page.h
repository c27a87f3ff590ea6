// The title page with its introduction and caution.
//
// A green screen with a light red border; the boxed title over a black
// shadow, with a one-line notice inside the box; after a pause, the
// introduction and the caution to the right of the box; then the prompt on
// row 22, whose key is echoed at column 29. Nothing is cleared between the
// stages: it is one page.
#pragma once

#include <string_view>

#include "console/console.h"
#include "state/profile_state.h"

namespace vorlix {

// Inside the box at (15, 7): 29 characters, columns 7 to 35.
inline constexpr std::string_view kTitleNotice = "A demonstration from Quillfen";

inline constexpr std::string_view kTitlePrompt = "Press any key to continue : ";

// Draws the page and returns once a key has been pressed at its prompt. Any
// key counts, a two-character one too; lastKey keeps it. Leaves bright
// white on light green current.
void ShowTitlePage(Console& console, ProfileState& state);

}  // namespace vorlix
