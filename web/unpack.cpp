// The page's first step, as a WebAssembly module of its own of a few
// hundred bytes: the packed program, written in the page as text (two
// characters for each 13 or 14 bits, see page_text.mjs), back into its
// deflated bytes, which the browser then inflates. The page's loader copies
// the text into the module's memory and calls vorlix_unpack, while the page
// is being read.
//
// Freestanding: no C or C++ library, nothing imported; the memory is the
// module's own and grows by vorlix_unpack_room. Compiled code rather than
// the page's script because the page runs this once, cold: compiled, it
// takes a fraction of a millisecond where the script took three.
#include <cstdint>

namespace {

using Byte = std::uint8_t;

// ---- The text --------------------------------------------------------------
// The digits are 121 ASCII characters: all but NUL, CR, '$', '-', '<', '\\'
// and '`' (see page_text.mjs).
constexpr int kBase = 121;
constexpr int kWide = kBase * kBase - 8192;  // a pair below this carries 14 bits

constexpr bool IsDigit(int c) {
  return c != 0 && c != '\r' && c != '$' && c != '-' && c != '<' && c != '\\' && c != '`';
}

struct DigitValues {
  Byte value[128] = {};
  constexpr DigitValues() {
    int next = 0;
    for (int c = 0; c < 128; ++c)
      if (IsDigit(c)) value[c] = static_cast<Byte>(next++);
  }
};
constexpr DigitValues kDigits;

// Pairs of digits, the first the low one, each worth 14 bits when its value
// leaves the low 13 below kWide, else 13; a last lone digit holds 8 bits.
bool FromText(const Byte* text, int length, Byte* out, int size) {
  std::uint32_t bits = 0;
  int count = 0, at = 0;
  for (int i = 0; i < length; i += 2) {
    const bool pair = i + 1 < length;
    const std::uint32_t v = kDigits.value[text[i] & 127] +
                            (pair ? kDigits.value[text[i + 1] & 127] * std::uint32_t{kBase} : 0);
    bits |= v << count;
    count += pair ? ((v & 8191) < kWide ? 14 : 13) : 8;
    for (; count > 7 && at < size; count -= 8, bits >>= 8) out[at++] = static_cast<Byte>(bits);
  }
  return at == size;
}

}  // namespace

extern "C" {

// `bytes` more bytes of memory, from the address returned, or 0.
__attribute__((export_name("vorlix_unpack_room"))) std::uintptr_t VorlixUnpackRoom(int bytes) {
  const auto pages = static_cast<std::uintptr_t>(bytes + 65535) / 65536;
  const std::uintptr_t before = __builtin_wasm_memory_grow(0, pages);
  return before == static_cast<std::uintptr_t>(-1) ? 0 : before * 65536;
}

// The text of `textLength` digits into exactly `packedLength` bytes at
// `packed`. Returns 1 when they fitted, 0 for text that does not.
__attribute__((export_name("vorlix_unpack"))) int VorlixUnpack(const Byte* text, int textLength,
                                                               Byte* packed, int packedLength) {
  return FromText(text, textLength, packed, packedLength) ? 1 : 0;
}

}  // extern "C"
