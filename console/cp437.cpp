#include "console/cp437.h"

#include <algorithm>
#include <utility>

namespace vorlix::cp437 {
namespace {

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

std::optional<std::uint8_t> FromCodePoint(char32_t codePoint) {
  const auto it = std::lower_bound(kReverse.begin(), kReverse.end(), codePoint,
                                   [](const ReverseEntry& e, char32_t cp) { return e.first < cp; });
  if (it == kReverse.end() || it->first != codePoint) return std::nullopt;
  return it->second;
}

}  // namespace vorlix::cp437
