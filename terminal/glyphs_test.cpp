#include "terminal/glyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"

namespace vorlix {
namespace {

// Decodes one UTF-8 character (the glyphs are all one character).
char32_t DecodeOne(std::string_view s) {
  // Needs a non-empty view. The cast keeps bytes from 0x80 up from turning negative where char is
  // signed.
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (s.size() == 1) return b0;
  // A two-byte lead carries 5 bits and a three-byte lead 4; longer forms are not handled. E2 98 BA
  // gives 0x2, 0x18 and 0x3A, which join to U+263A.
  char32_t cp = b0 & (s.size() == 2 ? 0x1Fu : 0x0Fu);
  for (std::size_t i = 1; i < s.size(); ++i)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3Fu);
  return cp;
}

TEST(GlyphsTest, CodesShowAsTheirUnicodeGlyphs) {
  struct Case {
    int code;
    char32_t glyph;
  } cases[] = {
      {0, U' '},        {1, U'\u263A'},   {8, U'\u25D8'},   {27, U'\u2190'},  {32, U' '},
      {65, U'A'},       {127, U'\u2302'}, {128, U'\u00C7'}, {158, U'\u20A7'}, {176, U'\u2591'},
      {179, U'\u2502'}, {201, U'\u2554'}, {205, U'\u2550'}, {219, U'\u2588'}, {224, U'\u03B1'},
      {239, U'\u2229'}, {254, U'\u25A0'}, {255, U' '},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeOne(Cp437Utf8(static_cast<std::uint8_t>(c.code))), c.glyph) << c.code;
  }
}

TEST(GlyphsTest, EveryGlyphLeadsBackToItsCode) {
  // Codes 0 and 255 are left out because they show as the same blank as 32, and a blank can lead
  // back to one code only: 32.
  for (int code = 1; code < 255; ++code) {
    const char32_t cp = DecodeOne(Cp437Utf8(static_cast<std::uint8_t>(code)));
    EXPECT_EQ(cp437::FromCodePoint(cp), code) << code;
  }
  struct Case {
    char32_t cp;
    std::optional<std::uint8_t> code;
  } cases[] = {
      {U'\u00A0', 255},         // no-break space
      {U'\x01', std::nullopt},  // a control character is not the glyph of code 1
      {U'\x7F', std::nullopt},
      {U'\u20AC', std::nullopt},  // the euro sign is not in the table
      {U'\U0001F600', std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(cp437::FromCodePoint(c.cp), c.code) << int(c.cp);
}

TEST(GlyphsTest, AsciiStandInsArePrintableAndLookAlike) {
  for (int code = 0; code < 256; ++code) {
    const char c = Cp437Ascii(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(c >= 32 && c < 127) << code;
    // Codes 32 to 126 are ASCII already and must stand for themselves; the rest need only be
    // printable.
    if (code >= 32 && code < 127) {
      EXPECT_EQ(c, code);
    }
  }
  const std::string boxes = {Cp437Ascii(201), Cp437Ascii(205), Cp437Ascii(187), Cp437Ascii(186),
                             Cp437Ascii(196), Cp437Ascii(179), Cp437Ascii(197), Cp437Ascii(177),
                             Cp437Ascii(130), Cp437Ascii(0),   Cp437Ascii(255)};
  EXPECT_EQ(boxes, "+=+|-|+#e  ");
}

}  // namespace
}  // namespace vorlix
