#include "terminal/key_decoder.h"

#include "console/cp437.h"
#include "terminal/glyphs.h"

namespace vorlix {
namespace {

constexpr unsigned char kEsc = 0x1B;

// PC scan codes of the keys without a character.
constexpr int kScanHome = 71, kScanEnd = 79, kScanPageUp = 73, kScanPageDown = 81;
constexpr int kScanInsert = 82, kScanDelete = 83, kScanShiftTab = 15;
constexpr int kScanCtrlHome = 119, kScanCtrlEnd = 117, kScanCtrlPageUp = 132,
              kScanCtrlPageDown = 118;
constexpr int kScanF11 = 133, kScanF12 = 134;
constexpr int kScanF1 = 59, kScanShiftF1 = 84, kScanCtrlF1 = 94, kScanAltF1 = 104;
constexpr int kScanAlt1 = 120;  // Alt+1 .. Alt+9, then Alt+0
// Ctrl+@ (byte 0) is an extended key on the PC too: 0 and scan code 3.
constexpr int kScanCtrlAt = 3;

// The scan code of each letter's key, for Alt+letter.
constexpr unsigned char kLetterScan[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A..M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N..Z
};

// The keypad in application mode, SS3 j .. SS3 y.
constexpr std::string_view kKeypad = "*+,-./0123456789";

void Key(std::vector<KeyEvent>& out, char ch) {
  out.push_back({std::string(1, ch), {}});
}
void Extended(std::vector<KeyEvent>& out, int scan) {
  out.push_back({std::string{'\0', static_cast<char>(scan)}, {}});
}
void Cursor(std::vector<KeyEvent>& out, CursorKey key) {
  out.push_back({"", key});
}

// Modifier parameter m of "CSI 1 ; m X": m - 1 holds Shift (1), Alt (2), Ctrl (4).
bool Shift(int m) {
  return m > 1 && ((m - 1) & 1) != 0;
}
bool Alt(int m) {
  return m > 1 && ((m - 1) & 2) != 0;
}
bool Ctrl(int m) {
  return m > 1 && ((m - 1) & 4) != 0;
}

// F1..F10, with the PC's own codes when modified; F11 and F12 keep theirs
// whatever the modifier.
void FunctionKey(std::vector<KeyEvent>& out, int n, int modifier) {
  if (n == 11) return Extended(out, kScanF11);
  if (n == 12) return Extended(out, kScanF12);
  const int base = Ctrl(modifier)    ? kScanCtrlF1
                   : Alt(modifier)   ? kScanAltF1
                   : Shift(modifier) ? kScanShiftF1
                                     : kScanF1;
  Extended(out, base + n - 1);
}

void WithCtrl(std::vector<KeyEvent>& out, int modifier, int plain, int withCtrl) {
  Extended(out, Ctrl(modifier) ? withCtrl : plain);
}

// A cursor key, Home, End or F1-F4 by the final byte that CSI and SS3 share.
bool LetterKey(unsigned char final, int modifier, std::vector<KeyEvent>& out) {
  switch (final) {
    case 'A':
      Cursor(out, CursorKey::Up);
      return true;
    case 'B':
      Cursor(out, CursorKey::Down);
      return true;
    case 'C':
      Cursor(out, CursorKey::Right);
      return true;
    case 'D':
      Cursor(out, CursorKey::Left);
      return true;
    case 'H':
      WithCtrl(out, modifier, kScanHome, kScanCtrlHome);
      return true;
    case 'F':
      WithCtrl(out, modifier, kScanEnd, kScanCtrlEnd);
      return true;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      FunctionKey(out, final - 'P' + 1, modifier);
      return true;
    default:
      return false;
  }
}

}  // namespace

void KeyDecoder::Add(std::string_view bytes, std::vector<KeyEvent>& out) {
  for (char c : bytes) Byte(static_cast<unsigned char>(c), out);
}

void KeyDecoder::Timeout(std::vector<KeyEvent>& out) {
  if (state_ == State::Escape) {
    Key(out, static_cast<char>(kEsc));
  } else if (state_ == State::Ss3 && paramCount_ == 0) {
    Extended(out, kLetterScan['O' - 'A']);  // ESC O alone was Alt+O
  }
  state_ = State::Ground;
  afterCr_ = false;
}

void KeyDecoder::StartSequence(State state) {
  state_ = state;
  paramCount_ = 0;
  overflow_ = false;
}

void KeyDecoder::Byte(unsigned char b, std::vector<KeyEvent>& out) {
  switch (state_) {
    case State::Ground:
      return Ground(b, out);

    case State::Escape:
      if (b == '[') return StartSequence(State::Csi);
      if (b == 'O') return StartSequence(State::Ss3);
      if (b == kEsc) return Key(out, static_cast<char>(kEsc));  // and wait again
      state_ = State::Ground;
      if (const int letter = (b | 0x20) - 'a'; letter >= 0 && letter < 26) {
        return Extended(out, kLetterScan[letter]);  // either case: the same key
      }
      if (b >= '1' && b <= '9') return Extended(out, kScanAlt1 + (b - '1'));
      if (b == '0') return Extended(out, kScanAlt1 + 9);
      // Alt with anything else has no PC code: both keys as they are.
      Key(out, static_cast<char>(kEsc));
      return Ground(b, out);

    case State::Csi:
    case State::Ss3:
      if (b >= 0x20 && b <= 0x3F) {
        if (paramCount_ < params_.size()) {
          params_[paramCount_++] = static_cast<char>(b);
        } else {
          overflow_ = true;
        }
        return;
      }
      if (b >= 0x40 && b <= 0x7E) {
        const State was = state_;
        state_ = State::Ground;
        if (overflow_) return;
        if (was == State::Csi && b == '[' && paramCount_ == 0) {
          state_ = State::LinuxF;
          return;
        }
        return was == State::Csi ? FinishCsi(b, out) : FinishSs3(b, out);
      }
      // Not part of any sequence: what was held is dropped, the byte counts.
      state_ = State::Ground;
      return Ground(b, out);

    case State::LinuxF:
      state_ = State::Ground;
      if (b >= 'A' && b <= 'E') return FunctionKey(out, b - 'A' + 1, 1);
      if (b >= 0x20 && b <= 0x7E) return;
      return Ground(b, out);

    case State::MouseBytes:
      if (--pendingBytes_ == 0) state_ = State::Ground;
      return;

    case State::Utf8:
      if ((b & 0xC0) != 0x80) {
        state_ = State::Ground;  // a broken character is dropped
        return Ground(b, out);
      }
      codePoint_ = (codePoint_ << 6) | (b & 0x3Fu);
      if (--pendingBytes_ > 0) return;
      state_ = State::Ground;
      // Overlong forms and surrogates are not characters.
      if (codePoint_ < minimum_ || (codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF)) return;
      return Character(codePoint_, out);
  }
}

void KeyDecoder::Ground(unsigned char b, std::vector<KeyEvent>& out) {
  const bool afterCr = afterCr_;
  afterCr_ = false;
  if (b == kEsc) {
    state_ = State::Escape;
  } else if (b == '\r') {
    Key(out, '\r');
    afterCr_ = true;
  } else if (b == '\n') {
    if (!afterCr) Key(out, '\r');
  } else if (b == 0x7F || b == 0x08) {
    Key(out, '\b');
  } else if (b == 0) {
    Extended(out, kScanCtrlAt);
  } else if (b < 0x80) {
    Key(out, static_cast<char>(b));  // printable, Tab and the other controls
  } else if (!utf8_) {
    // Latin-1, where the 8-bit CSI and SS3 may also turn up.
    if (b == 0x9B) return StartSequence(State::Csi);
    if (b == 0x8F) return StartSequence(State::Ss3);
    Character(b, out);
  } else if (b >= 0xC2 && b <= 0xF4) {
    state_ = State::Utf8;
    pendingBytes_ = b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    minimum_ = b < 0xE0 ? 0x80 : b < 0xF0 ? 0x800 : 0x10000;
    codePoint_ = b & (b < 0xE0 ? 0x1Fu : b < 0xF0 ? 0x0Fu : 0x07u);
  }
  // Any other byte at or above 0x80 cannot start a UTF-8 character: dropped.
}

void KeyDecoder::Character(char32_t codePoint, std::vector<KeyEvent>& out) {
  if (const auto code = cp437::FromCodePoint(codePoint)) Key(out, static_cast<char>(*code));
}

// Reads the parameters as "", "n" or "n;m" with decimal numbers; anything
// else (private markers, intermediates, more numbers) is no key of ours.
// An absent number is -1; an absent modifier is 1.
bool KeyDecoder::Parameters(int& first, int& modifier) const {
  first = -1;
  modifier = 1;
  int* target = &first;
  int fields = 1;
  for (std::size_t i = 0; i < paramCount_; ++i) {
    const char c = params_[i];
    if (c == ';') {
      if (++fields > 2) return false;
      target = &modifier;
      modifier = -1;
    } else if (c >= '0' && c <= '9') {
      if (*target < 0) *target = 0;
      if (*target < 100000) *target = *target * 10 + (c - '0');
    } else {
      return false;
    }
  }
  if (modifier < 0) modifier = 1;
  return true;
}

void KeyDecoder::FinishCsi(unsigned char final, std::vector<KeyEvent>& out) {
  int first, modifier;
  if (!Parameters(first, modifier)) return;
  if (final == '~') {
    switch (first) {
      case 1:
      case 7:
        return WithCtrl(out, modifier, kScanHome, kScanCtrlHome);
      case 4:
      case 8:
        return WithCtrl(out, modifier, kScanEnd, kScanCtrlEnd);
      case 2:
        return Extended(out, kScanInsert);
      case 3:
        return Extended(out, kScanDelete);
      case 5:
        return WithCtrl(out, modifier, kScanPageUp, kScanCtrlPageUp);
      case 6:
        return WithCtrl(out, modifier, kScanPageDown, kScanCtrlPageDown);
      case 11:
      case 12:
      case 13:
      case 14:
      case 15:
        return FunctionKey(out, first - 10, modifier);
      case 17:
      case 18:
      case 19:
      case 20:
      case 21:
        return FunctionKey(out, first - 11, modifier);
      case 23:
      case 24:
        return FunctionKey(out, first - 12, modifier);
      default:
        return;  // bracketed-paste markers (200, 201) among them
    }
  }
  // The letter forms carry no number but an optional "1;" before a modifier;
  // a number there would be a report (the cursor position's, say).
  if (first != -1 && first != 1) return;
  if (final == 'Z') return Extended(out, kScanShiftTab);
  if (final == 'M' && paramCount_ == 0) {
    // An old-style mouse report: three raw bytes follow.
    state_ = State::MouseBytes;
    pendingBytes_ = 3;
    return;
  }
  LetterKey(final, modifier, out);  // and focus reports, among others, drop here
}

void KeyDecoder::FinishSs3(unsigned char final, std::vector<KeyEvent>& out) {
  int first, modifier;
  if (!Parameters(first, modifier)) return;
  // Some terminals send the modifier alone, as in SS3 5 P.
  if (modifier == 1 && first > 1) modifier = first;
  if (LetterKey(final, modifier, out)) return;
  if (final == 'M') return Key(out, '\r');  // the keypad's Enter
  if (final == 'X') return Key(out, '=');
  if (final >= 'j' && final <= 'y') return Key(out, kKeypad[final - 'j']);
}

}  // namespace vorlix
