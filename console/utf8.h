// UTF-8 encoding of one Unicode character, usable at compile time.
#pragma once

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
