// The questionnaire screen: a frame with an instructions panel, then 24
// screens of four words on which the user marks MOST and LEAST with an X
// moved by the cursor keys.
#pragma once

#include "app/profile_state.h"
#include "console/console.h"

namespace vorlix {

// Sets the text mode and draws the frame and the panel.
void DrawQuestionnaireFrame(Console& console, ProfileState& state);

// Arms the marker handlers and runs the 24 screens, scoring each pair.
void RunQuestionnaire(Console& console, ProfileState& state);

}  // namespace vorlix
