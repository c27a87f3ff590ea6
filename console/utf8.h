// UTF-8: one Unicode character encoded, usable at compile time, and one
// read back from a text, with every malformed form refused; and the
// escapes that stand for a character in a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorlix {

// The 1 to 4 bytes of one character.
struct Utf8Bytes {
  char bytes[4]{};
  std::uint8_t size = 0;

  constexpr std::string_view view() const { return {bytes, size}; }
};

constexpr Utf8Bytes EncodeUtf8(char32_t cp) {
  Utf8Bytes out;
  auto put = [&out](char32_t value) { out.bytes[out.size++] = static_cast<char>(value); };
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    put(0xC0 | (cp >> 6));
    put(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    put(0xE0 | (cp >> 12));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  } else {
    put(0xF0 | (cp >> 18));
    put(0x80 | ((cp >> 12) & 0x3F));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  }
  return out;
}

inline void AppendUtf8(std::string& out, char32_t cp) {
  out += EncodeUtf8(cp).view();
}

// The character that starts at `text[at]` and the bytes it takes; size 0
// for a byte that starts none: a stray continuation byte, an overlong form,
// a surrogate, a value past U+10FFFF or a sequence cut short.
struct Utf8Char {
  char32_t cp = 0;
  std::size_t size = 0;
};

constexpr Utf8Char DecodeUtf8At(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t n) { return static_cast<unsigned char>(text[at + n]); };
  const unsigned lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t size = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2, cp = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3, cp = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4, cp = lead & 0x07, least = 0x10000;
  } else {
    return {};
  }
  if (at + size > text.size()) return {};
  for (std::size_t n = 1; n < size; ++n) {
    if ((byte(n) & 0xC0) != 0x80) return {};
    cp = (cp << 6) | (byte(n) & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {cp, size};
}

// `prefix`, then `value` as `digits` upper-case hexadecimal digits (the
// lowest ones): an escape such as \x1B or \u00E9, without printf, whose
// formatting code would weigh more than the rest of the page's program.
inline std::string HexEscape(std::string_view prefix, unsigned value, int digits) {
  std::string out(prefix);
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out += "0123456789ABCDEF"[(value >> shift) & 15];
  return out;
}

}  // namespace vorlix
