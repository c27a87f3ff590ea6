// Code page 437 on a terminal: the glyph each code shows as, and back.
//
// In a UTF-8 locale every code shows as its own Unicode glyph. Codes 0, 32
// and 255 all show as a plain blank: the no-break space of 255 looks the
// same, and a plain space is what every terminal draws reliably.
//
// In any other locale each code shows as one ASCII character that looks
// like it; the table is in glyphs.cpp. Every glyph, in either form, fills
// exactly one cell.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorlix {

// The UTF-8 text of a code's glyph (1 to 3 bytes).
std::string_view Cp437Utf8(std::uint8_t code);

// The one printable ASCII character that stands for a code.
char Cp437Ascii(std::uint8_t code);

// The glyph's text in the chosen form.
std::string_view Cp437Glyph(std::uint8_t code, bool utf8);

}  // namespace vorlix
