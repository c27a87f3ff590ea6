// What the terminal can show, as its environment and its terminfo
// description say.
#pragma once

#include <optional>

#include "terminal/screen_renderer.h"

namespace vorlix {

// The few things the renderer takes from a terminal's terminfo description.
struct TerminfoFacts {
  int colours = 0;   // "colors": how many it can show (0 when not given)
  bool rgb = false;  // "RGB" or "Tc": colours as 24-bit values
  bool bce = false;  // "bce": erased cells take the current background
  // The capabilities below count only where the description's string is the
  // sequence the renderer writes (with any parameters).
  bool repeat = false;           // "rep" is the glyph, then REP (CSI n b)
  bool scrollRegion = false;     // "csr" is DECSTBM
  bool scrollUp = false;         // "indn" is SU (CSI n S)
  bool lineFeedScrolls = false;  // "ind" is a line feed
  // "cup" places the cursor with CUP (CSI row ; column H), as every frame
  // does; false for a terminal that has no "cup" or places it otherwise (a
  // VT52, a printing terminal), where a frame would come out as garbage.
  bool cursorAddressing = false;
};

// The description of `term` in the terminfo database (TerminfoEntry); none
// when the database does not know the terminal (or there is no database).
std::optional<TerminfoFacts> ReadTerminfo(const char* term);

// What the terminal can show. Colours: 24-bit when COLORTERM is "truecolor"
// or "24bit", or when terminfo says RGB (or Tc); else the 256 xterm colours
// when terminfo gives 256 or more; else the 16 ANSI colours. For a TERM that
// terminfo does not know, TERM's name stands in: 256 colours when it ends in
// "256color", and erasing, repeating and scrolling are never trusted. Either
// pointer may be null.
RenderOptions DetectRenderOptions(const char* term, const char* colorterm, bool utf8Locale,
                                  const std::optional<TerminfoFacts>& terminfo = std::nullopt);

// Whether a locale's codeset name (as nl_langinfo(CODESET) gives it) is
// UTF-8, in any of its spellings ("UTF-8", "utf8", ...).
bool CodesetIsUtf8(const char* codeset);

// What TERM's terminfo description, COLORTERM and the character type locale
// say that the terminal can show. The program's own locale stays "C".
RenderOptions RenderOptionsFromEnvironment();
// The same, for TERM's description as already read (ReadTerminfo(term)).
RenderOptions RenderOptionsFromEnvironment(const char* term,
                                           const std::optional<TerminfoFacts>& terminfo);

}  // namespace vorlix
