// The first frame the program presents: the title page's box, before its
// pause; drawn by the program's own code on the headless back end. And the
// check that a terminal shows all of it.
#pragma once

#include "console/frame.h"
#include "terminal/screen_renderer.h"
#include "tests/e2e/vterm_screen.h"

namespace vorlix {

Frame TitleFrame();

// Whether the emulator shows all of `frame`: every cell's glyph and
// background, as sent in `mode` (in any order the cells were written).
bool TitleFrameComplete(const e2e::VtermScreen& screen, const Frame& frame, ColourMode mode);

}  // namespace vorlix
