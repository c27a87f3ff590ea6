// Turning the bytes a terminal sends into the keys a PC keyboard gives.
//
// A push parser with no clock and no file descriptor: the reader feeds it
// whatever read() returned and gets the complete keys out; a key split
// across reads is held until the rest comes. When a lone ESC or a partial
// sequence is held, the reader waits at most kEscapeTimeout for more and
// then calls Timeout(), which settles it.
//
// What comes out:
// - printable characters as themselves; UTF-8 (or, in other locales,
//   Latin-1) as the code page 437 code with the same glyph, or nothing
//   where there is none;
// - Enter (CR or LF, and a CR LF pair) as 13, Backspace (127 or 8) as 8,
//   Tab as 9, Escape as 27 once the timeout has passed with nothing after
//   it, other control characters as their codes;
// - the arrows, in their CSI and SS3 forms and with any modifier, as the
//   four cursor keys;
// - Home, End, Page Up, Page Down, Insert, Delete, F1-F12, Shift+Tab,
//   Alt+letter and Alt+digit as character 0 and the PC scan code; Shift,
//   Ctrl and Alt with F1-F10, and Ctrl with Home, End, Page Up and Page Down,
//   give the PC's own codes for those combinations.
//
// Any other sequence is dropped whole, by the shape of a CSI sequence
// (parameters 0x30-0x3F, intermediates 0x20-0x2F, a final byte 0x40-0x7E),
// so none of its bytes ever reads as a key: bracketed-paste markers, focus
// reports and mouse reports go the same way. A sequence whose parameters
// run past kMaxSequence bytes is not kept; it is still read to its end and
// dropped.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/cursor_key.h"

namespace vorlix {

// Either a key of one or two characters, as KeyInput::PushKey takes it, or
// one of the four cursor keys, as KeyInput::PressCursorKey takes it.
struct KeyEvent {
  std::string key;
  std::optional<CursorKey> cursor;

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

class KeyDecoder {
 public:
  static constexpr std::chrono::milliseconds kEscapeTimeout{50};
  static constexpr std::size_t kMaxSequence = 32;

  explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

  // Decodes `bytes`, appending every key they complete.
  void Add(std::string_view bytes, std::vector<KeyEvent>& out);
  // A lone ESC or a partial sequence or character is held.
  bool Waiting() const { return state_ != State::Ground; }
  // Nothing more came within kEscapeTimeout: a lone ESC becomes the Escape
  // key, ESC O becomes Alt+O, anything else held is dropped.
  void Timeout(std::vector<KeyEvent>& out);

 private:
  enum class State {
    Ground,
    Escape,      // ESC
    Csi,         // ESC [ and its parameters so far
    LinuxF,      // ESC [ [ : the Linux console's F1-F5
    Ss3,         // ESC O and its parameters so far
    MouseBytes,  // the three raw bytes of an old-style mouse report
    Utf8,        // a character's first bytes
  };

  void Byte(unsigned char b, std::vector<KeyEvent>& out);
  void Ground(unsigned char b, std::vector<KeyEvent>& out);
  void Character(char32_t codePoint, std::vector<KeyEvent>& out);
  void FinishCsi(unsigned char final, std::vector<KeyEvent>& out);
  void FinishSs3(unsigned char final, std::vector<KeyEvent>& out);
  bool Parameters(int& first, int& modifier) const;
  void StartSequence(State state);

  bool utf8_;
  State state_ = State::Ground;
  bool afterCr_ = false;  // the last key was a CR: a LF right after it is part of it
  std::array<char, kMaxSequence> params_{};
  std::size_t paramCount_ = 0;
  bool overflow_ = false;
  int pendingBytes_ = 0;  // still to come in MouseBytes or Utf8
  char32_t codePoint_ = 0;
  char32_t minimum_ = 0;  // the smallest code point the UTF-8 length may carry
};

}  // namespace vorlix
