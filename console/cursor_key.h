// The four cursor keys that the console can take as events.
#pragma once

namespace vorlix {

enum class CursorKey { Up = 11, Left = 12, Right = 13, Down = 14 };

// Bit for a key in the pressed marks and the armed set.
constexpr unsigned CursorKeyBit(CursorKey key) {
  return 1u << (static_cast<int>(key) - 11);
}

// The scan code a cursor key gives when it reaches the key read as an
// ordinary two-character key: "H", "K", "M" or "P" after character 0.
constexpr char CursorKeyScanCode(CursorKey key) {
  switch (key) {
    case CursorKey::Up:
      return 'H';
    case CursorKey::Left:
      return 'K';
    case CursorKey::Right:
      return 'M';
    case CursorKey::Down:
      return 'P';
  }
  return 0;
}

}  // namespace vorlix
