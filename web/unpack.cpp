// The page's first step, as a WebAssembly module of its own of a few
// kilobytes: the packed program, written in the page as text (two
// characters for each 13 or 14 bits, see pack_page.mjs), back into bytes,
// and those inflated (raw deflate). The page's loader copies the text into
// the module's memory, calls vorlix_unpack and takes the script and the
// program's module from what comes out, all while the page is being read.
//
// Freestanding: no C or C++ library, nothing imported; the memory is the
// module's own and grows by vorlix_unpack_room. Compiled code rather than
// the page's script because the page runs this once, cold: compiled, it
// takes a fraction of a millisecond where the script took ten.
#include <cstdint>

namespace {

using Byte = std::uint8_t;

// ---- The text --------------------------------------------------------------
// The digits are the 122 ASCII characters that a template literal in a
// script element keeps as they are: all but NUL, CR, '$', '<', '\\' and '`'.
constexpr int kBase = 122;
constexpr int kWide = kBase * kBase - 8192;  // a pair below this carries 14 bits

constexpr bool IsDigit(int c) {
  return c != 0 && c != '\r' && c != '$' && c != '<' && c != '\\' && c != '`';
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

// ---- Inflate ---------------------------------------------------------------
// Written for a single cold run in a plain compiler's code: the bit buffer
// in locals, refilled a word at a time, and each code looked up in a table
// of its next ten bits that says at once what it is (a literal, a length
// or a distance with its base and extra bits, the block's end).

// An entry: bits 0-3 the code's length, 4-7 its extra bits, 8-9 its kind,
// 16-31 a literal's byte or a length's or a distance's base.
constexpr std::uint32_t kNone = 0, kLiteral = 1 << 8, kMatch = 2 << 8, kEnd = 3 << 8,
                        kKind = 3 << 8;
constexpr int kFastBits = 10;

struct Code {
  std::uint16_t count[16];
  std::uint16_t symbol[288];
  std::uint32_t fast[1 << kFastBits];  // kNone: a longer code
  bool distances;
};

constexpr std::uint16_t kLengthBase[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                         15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                         67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr Byte kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistanceBase[] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr Byte kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr Byte kLengthOrder[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// What symbol `s` of `code` is, without its length. The code lengths'
// own code has only plain symbols (0 to 18, as literals).
std::uint32_t Meaning(const Code& code, int s) {
  if (code.distances) {
    if (s > 29) return kNone;
    return std::uint32_t{kDistanceBase[s]} << 16 | std::uint32_t{kDistanceExtra[s]} << 4 | kMatch;
  }
  if (s < 256) return std::uint32_t(s) << 16 | kLiteral;
  if (s == 256) return kEnd;
  if (s > 285) return kNone;
  return std::uint32_t{kLengthBase[s - 257]} << 16 | std::uint32_t{kLengthExtra[s - 257]} << 4 |
         kMatch;
}

void Build(Code& code, const Byte* lengths, int n, bool distances) {
  code.distances = distances;
  for (auto& c : code.count) c = 0;
  for (int s = 0; s < n; ++s) ++code.count[lengths[s]];
  code.count[0] = 0;
  std::uint16_t offset[16];
  offset[1] = 0;
  for (int l = 1; l < 15; ++l)
    offset[l + 1] = static_cast<std::uint16_t>(offset[l] + code.count[l]);
  for (int s = 0; s < n; ++s)
    if (lengths[s] != 0) code.symbol[offset[lengths[s]]++] = static_cast<std::uint16_t>(s);
  for (auto& f : code.fast) f = kNone;
  // The codes in order, each written into the table bit-reversed, as the
  // stream sends a code's first bit first.
  unsigned next = 0;
  int index = 0;
  for (int l = 1; l <= kFastBits; ++l, next <<= 1) {
    for (int i = 0; i < code.count[l]; ++i, ++next) {
      unsigned reversed = 0;
      for (int b = 0; b < l; ++b) reversed |= (next >> b & 1u) << (l - 1 - b);
      const std::uint32_t entry =
          Meaning(code, code.symbol[index++]) | static_cast<std::uint32_t>(l);
      for (unsigned j = reversed; j < (1u << kFastBits); j += 1u << l) code.fast[j] = entry;
    }
  }
}

// The entry of the code at the front of `bits` (at least 15 of them), with
// its length; a length of 0 for bits that are no code.
inline std::uint32_t Look(const Code& code, std::uint64_t bits) {
  const std::uint32_t entry = code.fast[bits & ((1u << kFastBits) - 1)];
  if (entry != kNone) return entry;
  int value = 0, first = 0, index = 0;
  for (int l = 1; l < 16; ++l, bits >>= 1) {
    value |= static_cast<int>(bits & 1);
    const int c = code.count[l];
    if (value - c < first) {
      const std::uint32_t meaning = Meaning(code, code.symbol[index + value - first]);
      return meaning == kNone ? kNone : meaning | static_cast<std::uint32_t>(l);
    }
    index += c;
    first = (first + c) << 1;
    value <<= 1;
  }
  return kNone;
}

Code g_literals, g_distances, g_lengths;

// Inflates all of [in, end) into exactly `size` bytes at `out`. The 16
// bytes after `end` are readable: the bits are taken eight bytes at a time.
bool Inflate(const Byte* in, const Byte* end, Byte* out, int size) {
  std::uint64_t bits = 0;
  int count = 0;
  // Fills the buffer to at least 56 bits, a whole match's worth.
  const auto refill = [&] {
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i) word = word << 8 | in[i];
    bits |= word << count;
    in += (63 - count) >> 3;
    count |= 56;
  };
  const auto take = [&](int n) {
    const auto v = static_cast<std::uint32_t>(bits & ((std::uint64_t{1} << n) - 1));
    bits >>= n;
    count -= n;
    return v;
  };
  int o = 0;
  Byte lengths[288 + 32];
  for (bool last = false; !last;) {
    refill();
    last = take(1) != 0;
    const std::uint32_t type = take(2);
    if (type == 0) {  // stored: from the next whole byte
      take(count & 7);
      in -= count >> 3;
      bits = 0;
      count = 0;
      if (end - in < 4) return false;
      const int n = in[0] | in[1] << 8;
      in += 4;
      if (end - in < n || size - o < n) return false;
      for (int i = 0; i < n; ++i) out[o++] = in[i];
      in += n;
      continue;
    }
    if (type == 1) {  // fixed codes
      for (int s = 0; s < 288; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
      Build(g_literals, lengths, 288, false);
      for (int s = 0; s < 30; ++s) lengths[s] = 5;
      Build(g_distances, lengths, 30, true);
    } else if (type == 2) {  // codes of its own
      const int literals = static_cast<int>(take(5)) + 257;
      const int distances = static_cast<int>(take(5)) + 1;
      const int codes = static_cast<int>(take(4)) + 4;
      if (literals > 286 || distances > 30) return false;
      Byte codeLengths[19] = {};
      refill();
      for (int i = 0; i < codes; ++i) codeLengths[kLengthOrder[i]] = static_cast<Byte>(take(3));
      Build(g_lengths, codeLengths, 19, false);
      for (int n = 0; n < literals + distances;) {
        refill();
        const std::uint32_t entry = Look(g_lengths, bits);
        if ((entry & kKind) == kNone || end + 8 < in) return false;
        take(entry & 15);
        const int s = static_cast<int>(entry >> 16);
        if (s < 16) {
          lengths[n++] = static_cast<Byte>(s);
          continue;
        }
        int repeat = 0;
        Byte value = 0;
        if (s == 16) {
          if (n == 0) return false;
          value = lengths[n - 1];
          repeat = 3 + static_cast<int>(take(2));
        } else {
          repeat = s == 17 ? 3 + static_cast<int>(take(3)) : 11 + static_cast<int>(take(7));
        }
        if (n + repeat > literals + distances) return false;
        while (repeat-- > 0) lengths[n++] = value;
      }
      Build(g_literals, lengths, literals, false);
      Build(g_distances, lengths + literals, distances, true);
    } else {
      return false;
    }
    for (;;) {
      refill();
      if (end + 8 < in) return false;
      const std::uint32_t entry = Look(g_literals, bits);
      take(entry & 15);
      const std::uint32_t kind = entry & kKind;
      if (kind == kLiteral) {
        if (o == size) return false;
        out[o++] = static_cast<Byte>(entry >> 16);
        continue;
      }
      if (kind == kEnd) break;
      if (kind == kNone) return false;
      const int n = static_cast<int>((entry >> 16) + take(entry >> 4 & 15));
      const std::uint32_t far = Look(g_distances, bits);
      if ((far & kKind) == kNone) return false;
      take(far & 15);
      const int distance = static_cast<int>((far >> 16) + take(far >> 4 & 15));
      if (distance > o || n > size - o) return false;
      const Byte* from = out + o - distance;
      Byte* to = out + o;
      for (int k = 0; k < n; ++k) to[k] = from[k];
      o += n;
    }
  }
  return o == size && in <= end + 8;
}

}  // namespace

extern "C" {

// `bytes` more bytes of memory, from the address returned, or 0.
__attribute__((export_name("vorlix_unpack_room"))) std::uintptr_t VorlixUnpackRoom(int bytes) {
  const auto pages = static_cast<std::uintptr_t>(bytes + 65535) / 65536;
  const std::uintptr_t before = __builtin_wasm_memory_grow(0, pages);
  return before == static_cast<std::uintptr_t>(-1) ? 0 : before * 65536;
}

// The text of `textLength` digits into `packedLength` bytes at `packed`
// (and 16 more after them, which it clears), and those inflated into
// exactly `size` bytes at `out`. Returns 1 when everything fitted, 0 for
// text or bytes that do not.
__attribute__((export_name("vorlix_unpack"))) int VorlixUnpack(const Byte* text, int textLength,
                                                               Byte* packed, int packedLength,
                                                               Byte* out, int size) {
  if (!FromText(text, textLength, packed, packedLength)) return 0;
  for (int i = 0; i < 16; ++i) packed[packedLength + i] = 0;
  return Inflate(packed, packed + packedLength, out, size) ? 1 : 0;
}

}  // extern "C"
