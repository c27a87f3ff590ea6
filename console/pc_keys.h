// The PC keyboard's codes: what each key without a character gives the
// program (character 0, then a scan code), for every back end.
//
// Both back ends give the same key for the same key press, with one
// difference, in the chords. In the terminal, Ctrl and Alt chords are keys:
// control codes, and Alt as an ESC prefix, which the key decoder turns into
// the PC codes below (kLetterScan, the Ctrl and Alt columns). In the page,
// chords with Ctrl, Alt or Meta stay the browser's (reload, close, copy, the
// address bar) and never reach the program; AltGr, which some keyboards need
// for plain characters, is no chord.
#pragma once

#include <cstdint>
#include <string>

namespace vorlix {

// PC scan codes of the keys without a character.
namespace scan {
inline constexpr std::uint8_t kHome = 71, kEnd = 79, kPageUp = 73, kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82, kDelete = 83, kShiftTab = 15;
inline constexpr std::uint8_t kCtrlHome = 119, kCtrlEnd = 117, kCtrlPageUp = 132,
                              kCtrlPageDown = 118;
inline constexpr std::uint8_t kAlt1 = 120;  // Alt+1 .. Alt+9, then Alt+0
inline constexpr std::uint8_t kCtrlAt = 3;  // Ctrl+@, the byte 0
}  // namespace scan

// The keys with a character of their own among the control codes.
inline constexpr char kEnterKey = '\r', kEscapeKey = '\x1b', kBackspaceKey = '\b', kTabKey = '\t';

// F1..F12 alone and with Shift, Ctrl and Alt (Ctrl wins over Alt, Alt over
// Shift). F11 and F12 keep their codes whatever is held.
inline constexpr std::uint8_t kFunctionScan[12][4] = {
    // alone, Shift, Ctrl, Alt
    {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},    {62, 87, 97, 107},
    {63, 88, 98, 108},  {64, 89, 99, 109},  {65, 90, 100, 110},   {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 133, 133, 133}, {134, 134, 134, 134},
};
// The columns of kFunctionScan.
inline constexpr int kAloneColumn = 0, kShiftColumn = 1, kCtrlColumn = 2, kAltColumn = 3;

// Alt+A .. Alt+Z: the scan code of each letter's key.
inline constexpr std::uint8_t kLetterScan[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A..M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N..Z
};

// The key as the program reads it: character 0 and `scanCode`.
inline std::string ExtendedKey(std::uint8_t scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

}  // namespace vorlix
