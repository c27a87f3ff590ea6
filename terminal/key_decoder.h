// Turning the bytes a terminal sends into the keys a PC keyboard gives.
//
// A push parser with no clock of its own and no file descriptor: the reader
// feeds it whatever read() returned, with the time it came, and gets the
// complete keys out; a key split across reads is held until the rest comes.
// While something is held the reader calls Timeout() once Deadline() has
// come, and what is held is settled.
//
// What comes out:
// - printable characters as themselves; UTF-8 (or, in other locales,
//   Latin-1) as the code page 437 code with the same glyph, or nothing
//   where there is none;
// - Enter (CR or LF, and a CR LF pair) as 13, Backspace (127 or 8) as 8,
//   Tab as 9, Escape as 27 once the timeout has passed with nothing after
//   it, other control characters as their codes;
// - the sequences in the tables below, in their CSI and SS3 forms and with
//   a modifier ("CSI 1 ; m X", "CSI n ; m ~"): the arrows as the four cursor
//   keys whatever the modifier; the others as character 0 and the PC scan
//   code, the PC's own code for the combination where it has one;
// - Alt+letter and Alt+digit (ESC and the key) as their PC codes.
//
// Any other sequence is dropped whole, by the shape of a CSI sequence
// (parameters 0x30-0x3F, intermediates 0x20-0x2F, a final byte 0x40-0x7E),
// so none of its bytes ever reads as a key: bracketed-paste markers, focus
// reports and mouse reports go the same way. A sequence whose parameters run
// past kMaxSequence bytes is not kept; it is still read to its end and
// dropped. Control strings, OSC ("ESC ]") and DCS ("ESC P"), are skipped
// whole when they end (ST, or BEL for OSC) within kEscapeTimeout of their
// first byte, as a terminal sends them. Otherwise they were typed: Alt+] or
// Alt+P and then keys. A string still open at that limit, or broken off (by
// CAN, SUB or an ESC that starts no ST), is taken as the keys its bytes
// were typed as, so no key is ever lost behind one. A string longer than
// kMaxString is no typing: it is skipped to its end or until the limit.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/cursor_key.h"
#include "console/key_input.h"
#include "console/pc_keys.h"

namespace vorlix {

// ---- The keys that sequences name -------------------------------------------
// (their PC codes are in console/pc_keys.h, shared with the page)

// What a sequence stands for.
struct NamedKey {
  enum class Kind : std::uint8_t {
    Cursor,    // code: the CursorKey's value
    Scan,      // code: the scan code; withCtrl: the scan code with Ctrl held
    Function,  // code: 1..12 for F1..F12
  };
  Kind kind;
  std::uint8_t code;
  std::uint8_t withCtrl = 0;
};

constexpr NamedKey CursorNamed(CursorKey key) {
  return {NamedKey::Kind::Cursor, static_cast<std::uint8_t>(key)};
}
constexpr NamedKey ScanNamed(std::uint8_t code, std::uint8_t withCtrl) {
  return {NamedKey::Kind::Scan, code, withCtrl};
}
constexpr NamedKey FunctionNamed(std::uint8_t n) {
  return {NamedKey::Kind::Function, n};
}

// "CSI X" and "SS3 X" by their final byte X.
struct FinalKey {
  char final;
  NamedKey key;
};
inline constexpr FinalKey kFinalKeys[] = {
    {'A', CursorNamed(CursorKey::Up)},
    {'B', CursorNamed(CursorKey::Down)},
    {'C', CursorNamed(CursorKey::Right)},
    {'D', CursorNamed(CursorKey::Left)},
    {'H', ScanNamed(scan::kHome, scan::kCtrlHome)},
    {'F', ScanNamed(scan::kEnd, scan::kCtrlEnd)},
    {'P', FunctionNamed(1)},
    {'Q', FunctionNamed(2)},
    {'R', FunctionNamed(3)},
    {'S', FunctionNamed(4)},
    {'Z', ScanNamed(scan::kShiftTab, scan::kShiftTab)},
};

// "CSI n ~" by its number n.
struct TildeKey {
  int number;
  NamedKey key;
};
inline constexpr TildeKey kTildeKeys[] = {
    {1, ScanNamed(scan::kHome, scan::kCtrlHome)},
    {2, ScanNamed(scan::kInsert, scan::kInsert)},
    {3, ScanNamed(scan::kDelete, scan::kDelete)},
    {4, ScanNamed(scan::kEnd, scan::kCtrlEnd)},
    {5, ScanNamed(scan::kPageUp, scan::kCtrlPageUp)},
    {6, ScanNamed(scan::kPageDown, scan::kCtrlPageDown)},
    {7, ScanNamed(scan::kHome, scan::kCtrlHome)},
    {8, ScanNamed(scan::kEnd, scan::kCtrlEnd)},
    {11, FunctionNamed(1)},
    {12, FunctionNamed(2)},
    {13, FunctionNamed(3)},
    {14, FunctionNamed(4)},
    {15, FunctionNamed(5)},
    {17, FunctionNamed(6)},
    {18, FunctionNamed(7)},
    {19, FunctionNamed(8)},
    {20, FunctionNamed(9)},
    {21, FunctionNamed(10)},
    {23, FunctionNamed(11)},
    {24, FunctionNamed(12)},
};

// "ESC [ [ X", the Linux console's F1-F5, by X.
inline constexpr FinalKey kLinuxFunctionKeys[] = {
    {'A', FunctionNamed(1)}, {'B', FunctionNamed(2)}, {'C', FunctionNamed(3)},
    {'D', FunctionNamed(4)}, {'E', FunctionNamed(5)},
};

// "SS3 X" only: the keypad in application mode, as the characters it types.
struct KeypadKey {
  char final;
  char key;
};
inline constexpr KeypadKey kKeypadKeys[] = {
    {'M', '\r'}, {'X', '='}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'},
    {'n', '.'},  {'o', '/'}, {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'},
    {'t', '4'},  {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'},
};

// ---- The decoder --------------------------------------------------------------

class KeyDecoder {
 public:
  // How long a lone ESC or a partial sequence waits for its next byte. ESC
  // means nothing special to this program, so waiting long costs little,
  // while a sequence split by a slow link must not fall apart into keys.
  static constexpr std::chrono::milliseconds kEscapeTimeout{100};
  static constexpr std::size_t kMaxSequence = 32;
  // More than anyone types within kEscapeTimeout.
  static constexpr std::size_t kMaxString = 4096;

  using Clock = std::chrono::steady_clock;

  explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

  // Decodes `bytes`, read at `at`, appending every key they complete.
  void Add(std::string_view bytes, Clock::time_point at, std::vector<KeyEvent>& out);
  // A lone ESC, or part of a sequence, string or character, is held.
  bool HoldsPartialKey() const { return state_ != State::Ground; }
  // When what is held is to be settled: kEscapeTimeout after the last byte,
  // or for a control string after its first; Clock::time_point::max() when
  // nothing is held.
  Clock::time_point Deadline() const;
  // Settles what is held, for as long as `now` is at or past Deadline(): a
  // lone ESC becomes the Escape key, ESC O becomes Alt+O, a control string
  // the keys it was typed as, anything else is dropped. Before, it does
  // nothing. Bytes added before it count, however late.
  void Timeout(Clock::time_point now, std::vector<KeyEvent>& out);

 private:
  enum class State {
    Ground,
    Escape,        // ESC
    Csi,           // ESC [ and its parameters so far
    LinuxF,        // ESC [ [ : the Linux console's F1-F5
    Ss3,           // ESC O and its parameters so far
    MouseBytes,    // the three raw bytes of an old-style mouse report
    Utf8,          // a character's first bytes
    String,        // inside a control string
    StringEscape,  // an ESC inside a control string: ST if a backslash follows
  };

  void Byte(unsigned char b, std::vector<KeyEvent>& out);
  void Ground(unsigned char b, std::vector<KeyEvent>& out);
  void Escape(unsigned char b, std::vector<KeyEvent>& out);
  void AltKey(unsigned char b, std::vector<KeyEvent>& out);
  void Character(char32_t codePoint, std::vector<KeyEvent>& out);
  void FinishCsi(unsigned char final, std::vector<KeyEvent>& out);
  void FinishSs3(unsigned char final, std::vector<KeyEvent>& out);
  bool Parameters(int& first, int& modifier) const;
  void StartSequence(State state);
  void StartString(bool endsAtBel, std::string_view opener, Clock::time_point start);
  void HoldStringByte(unsigned char b);
  void EndString();
  void GiveUpString(std::vector<KeyEvent>& out);

  bool utf8_;
  State state_ = State::Ground;
  bool afterCr_ = false;  // the last key was a CR: a LF right after it is part of it
  std::array<char, kMaxSequence> params_{};
  std::size_t paramCount_ = 0;
  bool overflow_ = false;
  bool stringEndsAtBel_ = false;
  // A control string's bytes, its opener first, each with the time it came,
  // while it may still turn out to have been typed; `stringKept_` is false
  // once it ran past kMaxString.
  std::string string_;
  std::vector<Clock::time_point> stringAt_;
  bool stringKept_ = false;
  Clock::time_point stringStart_{};
  Clock::time_point byteAt_{};      // when the byte being decoded came
  Clock::time_point lastByteAt_{};  // when the last byte came
  Clock::time_point escapeAt_{};    // when the ESC now held came
  int pendingBytes_ = 0;            // still to come in MouseBytes or Utf8
  char32_t codePoint_ = 0;
  char32_t minimum_ = 0;  // the smallest code point the UTF-8 length may carry
};

}  // namespace vorlix
