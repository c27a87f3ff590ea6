// The questionnaire screen: a frame with an instructions panel, then 24
// screens of four words on which the user marks MOST and LEAST with an X
// moved by the cursor keys.
//
// Each screen takes two confirmations, any key but a cursor key: the first
// is recorded by the column the X stands in (MOST at column 21, LEAST at 27),
// the second, which starts in the LEAST column, likewise. A pair is refused
// with a beep and a message, and the second choice asked again, when both
// confirmations name the same word or are made in the same column; a refused
// confirmation leaves mostRow and leastRow as they were before it. Each
// accepted pair is added to `answers` (for the text report) and scored,
// then the word slots are flashed and blanked.
//
// The four marker handlers are registered and armed once, by
// RunQuestionnaire, and stay armed for the rest of the program: after the
// questionnaire they still move the X over whatever page is showing, in the
// colours current then, or beep at an edge. They touch only `marker`, the
// cursor and the screen. `console` and `state` must outlive the program's
// run, since the handlers keep references to both.
#pragma once

#include <string>

#include "console/console.h"
#include "state/profile_state.h"

namespace vorlix {

// Sets the text mode and draws the frame and the panel. Leaves the colours
// at brightWhite on lightGreen.
void DrawQuestionnaireFrame(Console& console, ProfileState& state);

// Arms the marker handlers and runs the 24 screens, scoring each accepted
// pair. Returns after the 24th screen has been scored and wiped, with
// wordIndex at 97.
void RunQuestionnaire(Console& console, ProfileState& state);

// The counter that screen k (1 to 24) shows on row 4 from column 55, the
// number in the console's own format: "Screen 1  of 24.".
std::string ScreenCounter(float k);

// Draws the MOST and LEAST boxes of one word slot, top edge on `topRow`
// (5, 9, 13 or 17), in the current colours. The middle row blanks both box
// centres, so it also removes an X left there.
void DrawSlotBoxes(Console& console, float topRow);

// The cursor-key handlers. Each beeps at its edge of the two-by-four grid of
// boxes and changes nothing; otherwise it blanks the cell under the marker,
// moves the marker one box and draws an X there.
void MarkerLeft(Console& console, ProfileState& state);
void MarkerRight(Console& console, ProfileState& state);
void MarkerUp(Console& console, ProfileState& state);
void MarkerDown(Console& console, ProfileState& state);

}  // namespace vorlix
