// The page's keys: a browser key event, as the program reads it.
//
// The page hands over each key press as the browser names it (its `key`:
// "Enter", "ArrowUp", "F1", ... or the character typed), the character it
// types (0 for none) and the modifiers held. Named keys give the PC's codes
// (console/pc_keys.h, shared with the terminal), typed characters their
// code page 437 code. Chords with Ctrl, Alt or Meta give nothing: in the
// page they stay the browser's (see console/pc_keys.h for the terminal's
// way). Pure code, so that the page's keydown handler can ask it at once,
// even while the program waits.
#pragma once

#include <optional>
#include <string_view>

#include "console/key_input.h"

namespace vorlix::web {

// The modifiers of a key press, as bits.
inline constexpr unsigned kShiftHeld = 1, kAltHeld = 2, kCtrlHeld = 4, kMetaHeld = 8;
// AltGr, which some keyboards need for plain characters; the browser may
// report Ctrl and Alt with it.
inline constexpr unsigned kAltGraphHeld = 16;

// The key the program reads for this press, or nothing when the press is
// not the program's (the browser keeps it).
std::optional<KeyEvent> PageKey(std::string_view name, char32_t character, unsigned modifiers);

}  // namespace vorlix::web
