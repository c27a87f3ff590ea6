/*
 * Runs PageKey over a table of key presses and compares each result with the event expected, or
 * with nothing where the press is left to the browser.
 */
#include "web/page_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlix::web {
namespace {

// The two bytes of a key without a character: zero, then the scan code. The braces build the
// string from single characters, since one made from a plain literal would end at the zero. They
// allow no narrowing from int, hence the cast, which also keeps the byte of codes above 127, such
// as 134 for Shift+F12.
std::string Ext(int scan) {
  return std::string{'\0', static_cast<char>(scan)};
}

TEST(PageKeysTest, BrowserKeysAsThePcGivesThem) {
  const struct {
    const char* name;
    char32_t character;
    unsigned modifiers;
    std::optional<KeyEvent> expected;
  } kCases[] = {
      {"a", U'a', 0, KeyEvent{"a", {}}},
      {"A", U'A', kShiftHeld, KeyEvent{"A", {}}},
      {" ", U' ', 0, KeyEvent{" ", {}}},
      {"é", U'é', 0, KeyEvent{"\x82", {}}},  // code page 437's code
      {"€", U'€', 0, std::nullopt},          // no code for it
      {"Enter", 0, 0, KeyEvent{"\r", {}}},
      {"Escape", 0, 0, KeyEvent{"\x1b", {}}},
      {"Backspace", 0, 0, KeyEvent{"\b", {}}},
      {"Tab", 0, 0, KeyEvent{"\t", {}}},
      {"Tab", 0, kShiftHeld, KeyEvent{Ext(15), {}}},
      {"ArrowUp", 0, 0, KeyEvent{"", CursorKey::Up}},
      {"ArrowDown", 0, kShiftHeld, KeyEvent{"", CursorKey::Down}},
      {"F1", 0, 0, KeyEvent{Ext(59), {}}},
      {"F1", 0, kShiftHeld, KeyEvent{Ext(84), {}}},
      {"F10", 0, 0, KeyEvent{Ext(68), {}}},
      {"F12", 0, kShiftHeld, KeyEvent{Ext(134), {}}},
      {"F13", 0, 0, std::nullopt},
      {"F0", 0, 0, std::nullopt},
      {"Home", 0, 0, KeyEvent{Ext(71), {}}},
      {"PageDown", 0, 0, KeyEvent{Ext(81), {}}},
      {"Delete", 0, 0, KeyEvent{Ext(83), {}}},
      {"Shift", 0, kShiftHeld, std::nullopt},
      {"Unidentified", 0, 0, std::nullopt},
      // Chords stay the browser's; AltGr is no chord.
      {"r", U'r', kCtrlHeld, std::nullopt},
      {"ArrowLeft", 0, kAltHeld, std::nullopt},
      {"F5", 0, kMetaHeld, std::nullopt},
      {"@", U'@', kCtrlHeld | kAltHeld | kAltGraphHeld, KeyEvent{"@", {}}},
  };
  for (const auto& c : kCases) {
    // Names the failing row, which the shared EXPECT_EQ line alone would not tell.
    SCOPED_TRACE(testing::Message() << c.name << " with " << c.modifiers);
    EXPECT_EQ(PageKey(c.name, c.character, c.modifiers), c.expected);
  }
}

}  // namespace
}  // namespace vorlix::web
