#include "terminal/glyphs.h"

#include <array>

#include "console/cp437.h"
#include "console/utf8.h"

namespace vorlix {
namespace {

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

constexpr std::array<Utf8Bytes, 256> MakeUtf8Glyphs() {
  std::array<Utf8Bytes, 256> glyphs{};
  for (std::size_t code = 0; code < 256; ++code)
    glyphs[code] = EncodeUtf8(cp437::ShownCodePoint(static_cast<std::uint8_t>(code)));
  return glyphs;
}

constexpr std::array<Utf8Bytes, 256> kUtf8Glyphs = MakeUtf8Glyphs();

}  // namespace

std::string_view Cp437Utf8(std::uint8_t code) {
  return kUtf8Glyphs[code].view();
}

char Cp437Ascii(std::uint8_t code) {
  return kAscii[code];
}

std::string_view Cp437Glyph(std::uint8_t code, bool utf8) {
  return utf8 ? Cp437Utf8(code) : std::string_view(&kAscii[code], 1);
}

}  // namespace vorlix
