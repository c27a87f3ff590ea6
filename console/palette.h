// The 16 text colours as the colour text mode shows them, as 0xRRGGBB, in
// the console's colour numbers (0 black, 1 blue ... 15 bright white). Brown
// is #AA5500: the colour monitor halves its green. Every back end that
// shows a colour as light takes it from here.
#pragma once

#include <array>
#include <cstdint>

namespace vorlix {

inline constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

inline constexpr std::uint8_t Red(std::uint32_t rgb) {
  return static_cast<std::uint8_t>(rgb >> 16);
}
inline constexpr std::uint8_t Green(std::uint32_t rgb) {
  return static_cast<std::uint8_t>(rgb >> 8);
}
inline constexpr std::uint8_t Blue(std::uint32_t rgb) {
  return static_cast<std::uint8_t>(rgb);
}

}  // namespace vorlix
