#include "terminal/key_decoder.h"

#include "console/cp437.h"

namespace vorlix {
namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kBel = 0x07;
// Cancel and substitute abort a control string.
constexpr unsigned char kCan = 0x18, kSub = 0x1A;

void Key(std::vector<KeyEvent>& out, char ch) {
  out.push_back({std::string(1, ch), {}});
}
void Extended(std::vector<KeyEvent>& out, int scan) {
  out.push_back({std::string{'\0', static_cast<char>(scan)}, {}});
}

// Modifier parameter m of "CSI 1 ; m X": m - 1 holds Shift (1), Alt (2), Ctrl (4).
bool Ctrl(int m) {
  return m > 1 && ((m - 1) & 4) != 0;
}
// The column of kFunctionScan for modifier m.
int FunctionColumn(int m) {
  if (m <= 1) return 0;
  const int held = m - 1;
  return (held & 4) != 0 ? 2 : (held & 2) != 0 ? 3 : (held & 1) != 0 ? 1 : 0;
}

void Emit(const NamedKey& key, int modifier, std::vector<KeyEvent>& out) {
  switch (key.kind) {
    case NamedKey::Kind::Cursor:
      out.push_back({"", static_cast<CursorKey>(key.code)});
      return;
    case NamedKey::Kind::Scan:
      return Extended(out, Ctrl(modifier) ? key.withCtrl : key.code);
    case NamedKey::Kind::Function:
      return Extended(out, kFunctionScan[key.code - 1][FunctionColumn(modifier)]);
  }
}

// The key that `table` gives for `final`, or nullptr.
template <std::size_t N>
const NamedKey* Lookup(const FinalKey (&table)[N], unsigned char final) {
  for (const FinalKey& entry : table)
    if (static_cast<unsigned char>(entry.final) == final) return &entry.key;
  return nullptr;
}

}  // namespace

void KeyDecoder::Add(std::string_view bytes, Clock::time_point at, std::vector<KeyEvent>& out) {
  for (char c : bytes) {
    byteAt_ = at;
    Byte(static_cast<unsigned char>(c), out);
  }
}

KeyDecoder::Clock::time_point KeyDecoder::Deadline() const {
  switch (state_) {
    case State::Ground:
      return Clock::time_point::max();
    case State::String:
    case State::StringEscape:
      return stringStart_ + kEscapeTimeout;
    default:
      return lastByteAt_ + kEscapeTimeout;
  }
}

void KeyDecoder::Timeout(Clock::time_point now, std::vector<KeyEvent>& out) {
  // A string given up may leave its last bytes held again, with a deadline
  // of their own.
  while (state_ != State::Ground && now >= Deadline()) {
    if (state_ == State::String || state_ == State::StringEscape) {
      GiveUpString(out);
      continue;
    }
    if (state_ == State::Escape) {
      Key(out, static_cast<char>(kEsc));
    } else if (state_ == State::Ss3 && paramCount_ == 0) {
      Extended(out, kLetterScan['O' - 'A']);  // ESC O alone was Alt+O
    }
    state_ = State::Ground;
    afterCr_ = false;
  }
}

void KeyDecoder::StartSequence(State state) {
  state_ = state;
  paramCount_ = 0;
  overflow_ = false;
}

void KeyDecoder::StartString(bool endsAtBel, std::string_view opener, Clock::time_point start) {
  state_ = State::String;
  stringEndsAtBel_ = endsAtBel;
  stringStart_ = start;
  stringKept_ = true;
  string_.assign(opener);
  stringAt_.assign(opener.size(), byteAt_);
  stringAt_.front() = start;
}

void KeyDecoder::HoldStringByte(unsigned char b) {
  if (!stringKept_) return;
  if (string_.size() >= kMaxString) {
    // Nobody types this much this fast: a terminal's string after all.
    stringKept_ = false;
    string_.clear();
    string_.shrink_to_fit();
    std::vector<Clock::time_point>().swap(stringAt_);
    return;
  }
  string_.push_back(static_cast<char>(b));
  stringAt_.push_back(byteAt_);
}

void KeyDecoder::EndString() {
  state_ = State::Ground;
  string_.clear();
  stringAt_.clear();
}

// The string was typed: its opener becomes the Alt key it was, and the rest
// is decoded afresh, each byte with the time it came.
void KeyDecoder::GiveUpString(std::vector<KeyEvent>& out) {
  state_ = State::Ground;
  if (!stringKept_) return EndString();
  const std::string bytes = std::move(string_);
  const std::vector<Clock::time_point> times = std::move(stringAt_);
  EndString();
  std::size_t next = 1;
  if (static_cast<unsigned char>(bytes[0]) == kEsc) {
    byteAt_ = times[1];
    AltKey(static_cast<unsigned char>(bytes[1]), out);
    next = 2;
  } else {
    Character(static_cast<unsigned char>(bytes[0]), out);  // its 8-bit form
  }
  for (; next < bytes.size(); ++next) {
    byteAt_ = times[next];
    Byte(static_cast<unsigned char>(bytes[next]), out);
  }
}

void KeyDecoder::Escape(unsigned char b, std::vector<KeyEvent>& out) {
  state_ = State::Ground;
  switch (b) {
    case '[':
      return StartSequence(State::Csi);
    case 'O':
      return StartSequence(State::Ss3);
    case ']':  // OSC
      return StartString(true, "\x1b]", escapeAt_);
    case 'P':  // DCS
      return StartString(false, "\x1bP", escapeAt_);
    case kEsc:
      state_ = State::Escape;
      escapeAt_ = byteAt_;
      return Key(out, static_cast<char>(kEsc));  // and wait again
    default:
      return AltKey(b, out);
  }
}

// ESC and then `b`, which starts nothing: Alt and the key.
void KeyDecoder::AltKey(unsigned char b, std::vector<KeyEvent>& out) {
  if (const int letter = (b | 0x20) - 'a'; letter >= 0 && letter < 26) {
    return Extended(out, kLetterScan[letter]);  // either case: the same key
  }
  if (b >= '1' && b <= '9') return Extended(out, scan::kAlt1 + (b - '1'));
  if (b == '0') return Extended(out, scan::kAlt1 + 9);
  // Alt with anything else has no PC code: both keys as they are.
  Key(out, static_cast<char>(kEsc));
  Ground(b, out);
}

void KeyDecoder::Byte(unsigned char b, std::vector<KeyEvent>& out) {
  lastByteAt_ = byteAt_;
  switch (state_) {
    case State::Ground:
      return Ground(b, out);

    case State::Escape:
      return Escape(b, out);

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
      if (const NamedKey* key = Lookup(kLinuxFunctionKeys, b)) return Emit(*key, 1, out);
      if (b >= 0x20 && b <= 0x7E) return;
      return Ground(b, out);

    case State::String:
      HoldStringByte(b);
      if (b == kEsc) {
        state_ = State::StringEscape;
      } else if ((b == kBel && stringEndsAtBel_) || (!utf8_ && b == 0x9C)) {
        EndString();  // its end: a terminal's string, skipped whole
      } else if (b == kCan || b == kSub) {
        GiveUpString(out);  // broken off: no terminal sends these in one
      }
      return;

    case State::StringEscape:
      HoldStringByte(b);
      if (b == '\\') return EndString();  // ST
      if (stringKept_) return GiveUpString(out);
      // Too long to be typing: the string ends and the ESC starts afresh.
      EndString();
      escapeAt_ = byteAt_;
      return Escape(b, out);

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
    escapeAt_ = byteAt_;
  } else if (b == '\r') {
    Key(out, '\r');
    afterCr_ = true;
  } else if (b == '\n') {
    if (!afterCr) Key(out, '\r');
  } else if (b == 0x7F || b == 0x08) {
    Key(out, '\b');
  } else if (b == 0) {
    Extended(out, scan::kCtrlAt);
  } else if (b < 0x80) {
    Key(out, static_cast<char>(b));  // printable, Tab and the other controls
  } else if (!utf8_) {
    // Latin-1, where the 8-bit CSI and SS3 may also turn up.
    if (b == 0x9B) return StartSequence(State::Csi);
    if (b == 0x8F) return StartSequence(State::Ss3);
    if (b == 0x9D) return StartString(true, "\x9d", byteAt_);
    if (b == 0x90) return StartString(false, "\x90", byteAt_);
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
    for (const TildeKey& entry : kTildeKeys)
      if (entry.number == first) return Emit(entry.key, modifier, out);
    return;  // bracketed-paste markers (200, 201) among them
  }
  // The letter forms carry no number but an optional "1;" before a modifier;
  // a number there would be a report (the cursor position's, say).
  if (first != -1 && first != 1) return;
  if (final == 'M' && paramCount_ == 0) {
    // An old-style mouse report: three raw bytes follow.
    state_ = State::MouseBytes;
    pendingBytes_ = 3;
    return;
  }
  // Focus reports, among others, are in no table and drop here.
  if (const NamedKey* key = Lookup(kFinalKeys, final)) Emit(*key, modifier, out);
}

void KeyDecoder::FinishSs3(unsigned char final, std::vector<KeyEvent>& out) {
  int first, modifier;
  if (!Parameters(first, modifier)) return;
  // Some terminals send the modifier alone, as in SS3 5 P.
  if (modifier == 1 && first > 1) modifier = first;
  if (const NamedKey* key = Lookup(kFinalKeys, final)) return Emit(*key, modifier, out);
  for (const KeypadKey& entry : kKeypadKeys)
    if (static_cast<unsigned char>(entry.final) == final) return Key(out, entry.key);
}

}  // namespace vorlix
