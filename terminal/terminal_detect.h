// What the terminal can show, as its environment describes it.
#pragma once

#include "terminal/screen_renderer.h"

namespace vorlix {

// What the environment says the terminal can show: 24-bit colour when
// COLORTERM is "truecolor" or "24bit", the 256 xterm colours when TERM ends
// in "256color", else the 16 ANSI colours. Either pointer may be null.
RenderOptions DetectRenderOptions(const char* term, const char* colorterm, bool utf8Locale);

// Whether a locale's codeset name (as nl_langinfo(CODESET) gives it) is
// UTF-8, in any of its spellings ("UTF-8", "utf8", ...).
bool CodesetIsUtf8(const char* codeset);

// What TERM, COLORTERM and the character type locale say that the terminal
// can show. The program's own locale stays "C".
RenderOptions RenderOptionsFromEnvironment();

}  // namespace vorlix
