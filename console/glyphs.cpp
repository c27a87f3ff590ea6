#include "console/glyphs.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vorlix {
namespace {

// The Unicode glyph of each code, sixteen codes a row.
constexpr std::array<char32_t, 256> kCodePoints = {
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

// The ASCII stand-ins, sixteen codes a row. Codes 32..126 are themselves;
// the rest, with the glyph each one replaces:
//
//   00:   ☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼      as    o o * * * * . # o # > + d d *
//   10: ► ◄ ↕ ‼ ¶ § ▬ ↨ ↑ ↓ → ← ∟ ↔ ▲ ▼      as  > < | ! P S - | ^ v > < L - ^ v
//   7F: ⌂                                    as  ^
//   80: Ç ü é â ä à å ç ê ë è ï î ì Ä Å      as  C u e a a a a c e e e i i i A A
//   90: É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ      as  E a A o o o u u y O U c L Y P f
//   A0: á í ó ú ñ Ñ ª º ¿ ⌐ ¬ ½ ¼ ¡ « »      as  a i o u n N a o ? - - % % ! < >
//   B0: ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐      as  # # # | + + + + + + | + + + + +
//   C0: └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧      as  + + + + - + + + + + + + + = + +
//   D0: ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌ █ ▄ ▌ ▐ ▀      as  + + + + + + + + + + + # # # # #
//   E0: α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩      as  a B G p S s u t F O O d 8 f e n
//   F0: ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■        as  = + > < ( ) / ~ o . . v n 2 #
//
// So box drawing becomes + - | (a double horizontal line =), shades and
// blocks #, accented letters their base letter; codes 0, 32 and 255 blank.
constexpr std::string_view kAsciiLow = " oo****.#o#>+dd*><|!PS-|^v><L-^v";
constexpr std::string_view kAsciiHigh =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFOOd8fen"
    "=+><()/~o..vn2# ";
static_assert(kAsciiLow.size() == 32 && kAsciiHigh.size() == 128);

constexpr std::array<char, 256> MakeAscii() {
  std::array<char, 256> text{};
  for (std::size_t code = 0; code < 256; ++code) {
    text[code] = code < 32     ? kAsciiLow[code]
                 : code < 127  ? static_cast<char>(code)
                 : code == 127 ? '^'
                               : kAsciiHigh[code - 128];
  }
  return text;
}

constexpr std::array<char, 256> kAscii = MakeAscii();

struct Utf8Glyph {
  char bytes[4]{};
  std::uint8_t size = 0;
};

constexpr Utf8Glyph Encode(char32_t cp) {
  Utf8Glyph g;
  auto put = [&g](unsigned value) { g.bytes[g.size++] = static_cast<char>(value); };
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    put(0xC0 | (cp >> 6));
    put(0x80 | (cp & 0x3F));
  } else {
    put(0xE0 | (cp >> 12));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  }
  return g;
}

constexpr std::array<Utf8Glyph, 256> MakeUtf8Glyphs() {
  std::array<Utf8Glyph, 256> glyphs{};
  for (std::size_t code = 0; code < 256; ++code) glyphs[code] = Encode(kCodePoints[code]);
  // 0 and 255 show as the same plain blank as 32.
  glyphs[0] = glyphs[255] = Encode(U' ');
  return glyphs;
}

constexpr std::array<Utf8Glyph, 256> kUtf8Glyphs = MakeUtf8Glyphs();

using ReverseEntry = std::pair<char32_t, std::uint8_t>;

// Codes 1..255 ordered by code point, for a binary search. Codes 1..31 and
// 127 appear under their glyphs, so the control characters of the same
// numbers find nothing.
constexpr std::array<ReverseEntry, 255> MakeReverse() {
  std::array<ReverseEntry, 255> entries{};
  for (std::size_t code = 1; code < 256; ++code) {
    entries[code - 1] = {kCodePoints[code], static_cast<std::uint8_t>(code)};
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

constexpr std::array<ReverseEntry, 255> kReverse = MakeReverse();

}  // namespace

std::string_view Cp437Utf8(std::uint8_t code) {
  const Utf8Glyph& g = kUtf8Glyphs[code];
  return {g.bytes, g.size};
}

char Cp437Ascii(std::uint8_t code) {
  return kAscii[code];
}

std::string_view Cp437Glyph(std::uint8_t code, bool utf8) {
  return utf8 ? Cp437Utf8(code) : std::string_view(&kAscii[code], 1);
}

std::optional<std::uint8_t> Cp437FromCodePoint(char32_t codePoint) {
  const auto it = std::lower_bound(kReverse.begin(), kReverse.end(), codePoint,
                                   [](const ReverseEntry& e, char32_t cp) { return e.first < cp; });
  if (it == kReverse.end() || it->first != codePoint) return std::nullopt;
  return it->second;
}

}  // namespace vorlix
