// Code page 437: the names of the codes the program draws with, and the
// Unicode character that each of the 256 codes shows as.
//
// Screens name their line-drawing and block characters through the
// constants below, never by number.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vorlix::cp437 {

// ---- The codes the program's screens use -----------------------------------

inline constexpr char kSingleVertical = static_cast<char>(179);             // │
inline constexpr char kDoubleVerticalSingleLeft = static_cast<char>(182);   // ╢
inline constexpr char kDoubleTopRight = static_cast<char>(187);             // ╗
inline constexpr char kDoubleBottomRight = static_cast<char>(188);          // ╝
inline constexpr char kDoubleVertical = static_cast<char>(186);             // ║
inline constexpr char kSingleTopRight = static_cast<char>(191);             // ┐
inline constexpr char kSingleBottomLeft = static_cast<char>(192);           // └
inline constexpr char kSingleHorizontal = static_cast<char>(196);           // ─
inline constexpr char kSingleCross = static_cast<char>(197);                // ┼
inline constexpr char kDoubleVerticalSingleRight = static_cast<char>(199);  // ╟
inline constexpr char kDoubleBottomLeft = static_cast<char>(200);           // ╚
inline constexpr char kDoubleTopLeft = static_cast<char>(201);              // ╔
inline constexpr char kDoubleHorizontal = static_cast<char>(205);           // ═
inline constexpr char kDoubleUpSingle = static_cast<char>(207);             // ╧
inline constexpr char kDoubleDownSingle = static_cast<char>(209);           // ╤
inline constexpr char kSingleBottomRight = static_cast<char>(217);          // ┘
inline constexpr char kSingleTopLeft = static_cast<char>(218);              // ┌

// ---- Every code's glyph ------------------------------------------------------

// The Unicode character of each code's glyph, sixteen codes a row. Code 0
// has none (it shows as a blank).
inline constexpr std::array<char32_t, 256> kCodePoints = {
    /* 00 */ 0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    /* 08 */ 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    /* 10 */ 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    /* 18 */ 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    /* 20 */ 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    /* 28 */ 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    /* 30 */ 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    /* 38 */ 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    /* 40 */ 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    /* 48 */ 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    /* 50 */ 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    /* 58 */ 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    /* 60 */ 0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    /* 68 */ 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    /* 70 */ 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    /* 78 */ 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    /* 80 */ 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    /* 88 */ 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    /* 90 */ 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    /* 98 */ 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    /* A0 */ 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    /* A8 */ 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    /* B0 */ 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    /* B8 */ 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    /* C0 */ 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    /* C8 */ 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    /* D0 */ 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    /* D8 */ 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    /* E0 */ 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    /* E8 */ 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    /* F0 */ 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    /* F8 */ 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Codes 0, 32 and 255 show as the same plain blank on every device; a back
// end draws, writes and reads them out as a space.
constexpr bool IsBlank(std::uint8_t code) {
  return code == 0 || code == 32 || code == 255;
}

// The glyph a device shows for `code`: its Unicode character, a blank as
// U+0020.
constexpr char32_t ShownCodePoint(std::uint8_t code) {
  return IsBlank(code) ? U' ' : kCodePoints[code];
}

// The code whose glyph is this Unicode character: printable ASCII maps to
// itself, the other glyphs of the table to their codes (U+263A to 1, U+00C7
// to 128, U+00A0 to 255, ...). Control characters and anything the table
// lacks have none.
std::optional<std::uint8_t> FromCodePoint(char32_t codePoint);

}  // namespace vorlix::cp437
