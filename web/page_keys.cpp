/*
 * Matches a key press against a fixed order of rules, and the first that applies decides: chords
 * are refused, then come Shift+Tab, the table of named keys, the function keys and last the typed
 * character. A press that none of them takes gives nothing.
 */
#include "web/page_keys.h"

#include <array>
#include <cstdint>
#include <string>

#include "console/cp437.h"
#include "console/pc_keys.h"

namespace vorlix::web {

namespace {

struct NamedKey {
  std::string_view name;
  char key;           // a key with a character, or 0
  CursorKey cursor;   // when key is 0 and scan is 0
  std::uint8_t scan;  // a key without a character: its scan code
};

// The browser's names of the keys that are no typed character.
constexpr std::array<NamedKey, 14> kNamedKeys = {{
    {"Enter", kEnterKey, {}, 0},
    {"Escape", kEscapeKey, {}, 0},
    {"Backspace", kBackspaceKey, {}, 0},
    {"Tab", kTabKey, {}, 0},
    {"ArrowUp", 0, CursorKey::Up, 0},
    {"ArrowLeft", 0, CursorKey::Left, 0},
    {"ArrowRight", 0, CursorKey::Right, 0},
    {"ArrowDown", 0, CursorKey::Down, 0},
    {"Home", 0, {}, scan::kHome},
    {"End", 0, {}, scan::kEnd},
    {"PageUp", 0, {}, scan::kPageUp},
    {"PageDown", 0, {}, scan::kPageDown},
    {"Insert", 0, {}, scan::kInsert},
    {"Delete", 0, {}, scan::kDelete},
}};

// "F1" .. "F12" as 1..12, else 0.
int FunctionNumber(std::string_view name) {
  // The length limit rules out a lone typed F and keeps n below 100. F12 takes n through 1 to 12;
  // F01 fails on its leading zero and F13 on the range.
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return 0;
  int n = 0;
  for (const char c : name.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 12 && name[1] != '0' ? n : 0;
}

}  // namespace

std::optional<KeyEvent> PageKey(std::string_view name, char32_t character, unsigned modifiers) {
  // AltGr lifts the refusal even when Ctrl and Alt are reported with it: 4 + 2 + 16 is no chord.
  const bool chord =
      (modifiers & (kCtrlHeld | kAltHeld | kMetaHeld)) != 0 && (modifiers & kAltGraphHeld) == 0;
  if (chord) return std::nullopt;
  const bool shift = (modifiers & kShiftHeld) != 0;

  // Must come before the table, whose Tab entry ignores Shift.
  if (name == "Tab" && shift) return KeyEvent{ExtendedKey(scan::kShiftTab), {}};
  for (const NamedKey& named : kNamedKeys) {
    if (named.name != name) continue;
    if (named.key != 0) return KeyEvent{std::string(1, named.key), {}};
    if (named.scan != 0) return KeyEvent{ExtendedKey(named.scan), {}};
    return KeyEvent{"", named.cursor};
  }
  if (const int n = FunctionNumber(name)) {
    return KeyEvent{ExtendedKey(kFunctionScan[n - 1][shift ? kShiftColumn : kAloneColumn]), {}};
  }
  if (character != 0) {
    // A character without a code, such as the euro sign, falls through to nothing.
    if (const auto code = cp437::FromCodePoint(character)) {
      return KeyEvent{std::string(1, static_cast<char>(*code)), {}};
    }
  }
  return std::nullopt;
}

}  // namespace vorlix::web
