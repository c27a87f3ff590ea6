#include "console/console.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "console/rounding.h"

namespace vorlix {

namespace {

// A float argument as the integer it stands for, which must lie in
// [low, high]. Anything not finite, or far out of every range, is illegal
// before it is even rounded.
int InRange(float value, int low, int high) {
  if (!std::isfinite(value) || std::fabs(value) > 1e6f) throw IllegalFunctionCall();
  const int n = ToIndex(value);
  if (n < low || n > high) throw IllegalFunctionCall();
  return n;
}

// What "%.7G" gives for a positive float, worked out here because the C
// library's formatting code would be most of what the page's program adds
// to it: the float's exact decimal digits (its 24-bit mantissa times a
// power of two, as a decimal big number), rounded to seven significant
// ones, half to even, as the C library rounds.
std::string SevenSignificant(float magnitude) {
  if (std::isnan(magnitude)) return "NAN";
  if (std::isinf(magnitude)) return "INF";
  int exponent = 0;
  const float fraction = std::frexp(magnitude, &exponent);
  const auto mantissa = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
  const int shift = exponent - 24;  // magnitude = mantissa * 2^shift
  // In limbs of nine decimal digits, least significant first: mantissa
  // times 2^shift, or times 5^-shift and then 10^shift.
  std::vector<std::uint32_t> limbs{mantissa};
  const std::uint32_t factor = shift >= 0 ? 2 : 5;
  for (int i = 0; i < std::abs(shift); ++i) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % 1000000000);
      carry = product / 1000000000;
    }
    if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
  }
  std::string digits = std::to_string(limbs.back());
  for (std::size_t i = limbs.size() - 1; i-- > 0;) {
    const std::string limb = std::to_string(limbs[i]);
    digits.append(9 - limb.size(), '0');
    digits += limb;
  }
  // The power of ten of the first digit.
  int power = static_cast<int>(digits.size()) - 1 + std::min(shift, 0);
  if (digits.size() > 7) {
    const std::string_view rest = std::string_view(digits).substr(7);
    const bool half = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string_view::npos;
    const bool up = rest[0] > '5' || (rest[0] == '5' && (!half || (digits[6] - '0') % 2 == 1));
    digits.resize(7);
    if (up) {
      std::size_t at = 7;
      while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
      if (at == 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++power;
      } else {
        ++digits[at - 1];
      }
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  if (power >= -4 && power < 7) {
    if (power < 0) return "0." + std::string(static_cast<std::size_t>(-power - 1), '0') + digits;
    const auto whole = static_cast<std::size_t>(power) + 1;
    if (digits.size() <= whole) return digits + std::string(whole - digits.size(), '0');
    return digits.substr(0, whole) + "." + digits.substr(whole);
  }
  std::string text = digits.substr(0, 1);
  if (digits.size() > 1) text += "." + digits.substr(1);
  const int size = std::abs(power);
  return text + (power < 0 ? "E-" : "E+") + (size < 10 ? "0" : "") + std::to_string(size);
}

constexpr CursorKey kCheckOrder[] = {CursorKey::Up, CursorKey::Left, CursorKey::Right,
                                     CursorKey::Down};

}  // namespace

Console::Console(ConsoleBackend& backend) : backend_(backend), input_(backend.Input()) {}

// ---- Colours, cursor, modes ----------------------------------------------

void Console::SetTextMode() {
  if (textMode_) return;
  textMode_ = true;
  foreground_ = 7;
  background_ = 0;
  frame_.border = 0;
  row_ = 1;
  column_ = 1;
  ClearRows(1, kRows);
}

void Console::SetColour(float foreground, float background) {
  const int fg = InRange(foreground, 0, 31);
  const int bg = InRange(background, 0, 15);
  foreground_ = fg;
  background_ = bg;
}

void Console::SetColour(float foreground, float background, float border) {
  const int fg = InRange(foreground, 0, 31);
  const int bg = InRange(background, 0, 15);
  const int bd = InRange(border, 0, 15);
  foreground_ = fg;
  background_ = bg;
  if (frame_.border != bd) {
    frame_.border = static_cast<std::uint8_t>(bd);
    dirty_ = true;
  }
}

void Console::SetCursor(float row, float column) {
  SetCursorLive(row, column);
}

void Console::SetCursorLive(const float& row, const float& column) {
  Check(true);  // before the positioning, never between it and its write
  const int r = InRange(row, 1, kRows);
  const int c = InRange(column, 1, kColumns);
  row_ = r;
  column_ = c;
}

void Console::ClearScreen() {
  ClearRows(1, kRows);
  row_ = 1;
  column_ = 1;
}

void Console::SoundBell() {
  backend_.Bell();
}

// ---- Writing --------------------------------------------------------------

Cell Console::CurrentBlank() const {
  return Cell{32, static_cast<std::uint8_t>(foreground_ % 16),
              static_cast<std::uint8_t>(background_ % 8), foreground_ >= 16};
}

void Console::ClearRows(int firstRow, int lastRow) {
  const Cell blank = CurrentBlank();
  for (int r = firstRow - 1; r < lastRow; ++r)
    for (int c = 0; c < kColumns; ++c) frame_.at(r, c) = blank;
  dirty_ = true;
}

void Console::ScrollUp() {
  // Rows 1..24 scroll; row 25 never moves.
  for (int r = 0; r < kRows - 2; ++r)
    for (int c = 0; c < kColumns; ++c) frame_.at(r, c) = frame_.at(r + 1, c);
  ClearRows(kRows - 1, kRows - 1);
}

void Console::LineEnd() {
  if (row_ >= kRows - 1) {
    ScrollUp();
    row_ = kRows - 1;
  } else {
    ++row_;
  }
  column_ = 1;
}

void Console::PutChar(unsigned char ch) {
  if (column_ > kColumns) LineEnd();
  Cell cell = CurrentBlank();
  cell.ch = ch;
  frame_.at(row_ - 1, column_ - 1) = cell;
  ++column_;
  dirty_ = true;
}

void Console::Write(std::string_view text) {
  // Fit rule: a string that does not fit in the rest of the row starts on
  // the next one, unless it is written from column 1.
  if (text.size() > static_cast<std::size_t>(kColumns + 1 - column_) && column_ != 1) LineEnd();
  for (const char c : text) {
    const auto ch = static_cast<unsigned char>(c);
    switch (ch) {
      case 7:  // bell
        backend_.Bell();
        break;
      case 9:  // tab: blanks up to the next column 9, 17, 25, ...
        do PutChar(32);
        while ((column_ - 1) % 8 != 0);
        break;
      case 10:  // line feed and carriage return: a line end
      case 13:
        LineEnd();
        break;
      case 11:  // home
        row_ = 1;
        column_ = 1;
        break;
      case 12:  // form feed: clears the scrolling area, row 25 stays
        ClearRows(1, kRows - 1);
        row_ = 1;
        column_ = 1;
        break;
      case 28:  // right; wraps to the next row except on rows 24 and 25
        if (column_ < kColumns) {
          ++column_;
        } else if (row_ < kRows - 1) {
          ++row_;
          column_ = 1;
        }
        break;
      case 29:  // left; wraps to the row above except on rows 1 and 25
        if (column_ > kColumns) {
          column_ = kColumns;
        } else if (column_ > 1) {
          --column_;
        } else if (row_ > 1 && row_ < kRows) {
          --row_;
          column_ = kColumns;
        }
        break;
      case 30:  // up, except on rows 1 and 25
        if (row_ > 1 && row_ < kRows) --row_;
        break;
      case 31:  // down, except on rows 24 and 25
        if (row_ < kRows - 1) ++row_;
        break;
      default:
        PutChar(ch);
    }
  }
}

void Console::WriteText(std::string_view text) {
  Write(text);
}

void Console::WriteLine(std::string_view text) {
  Write(text);
  LineEnd();
}

void Console::WriteNumber(float value) {
  Write(NumberText(value));
}

std::string Console::NumberText(float value) {
  // A sign position (blank or "-"), up to seven significant digits with no
  // leading zeros and no decimal point for whole values, one trailing blank.
  std::string text(1, std::signbit(value) && value != 0 ? '-' : ' ');
  const float magnitude = std::fabs(value);
  char digits[32];
  if (magnitude == std::floor(magnitude) && magnitude < 1e7f) {
    // Whole values are the common case (the screen counter); their digits
    // need no floating-point formatting, whose code is a tenth of the
    // program's memory once touched.
    auto whole = static_cast<long>(magnitude);
    char* start = digits + sizeof digits;
    *--start = '\0';
    do {
      *--start = static_cast<char>('0' + whole % 10);
      whole /= 10;
    } while (whole != 0);
    text += start;
    text += ' ';
    return text;
  }
  const std::string formatted = SevenSignificant(magnitude);
  std::string_view d = formatted;
  if (d.size() > 1 && d[0] == '0' && d[1] == '.') d.remove_prefix(1);
  text += d;
  text += ' ';
  return text;
}

// ---- Keys and events ------------------------------------------------------

std::string Console::ReadKey() {
  Check(true);
  return input_.PopKey();
}

void Console::SetCursorKeyHandler(CursorKey key, std::function<void()> handler) {
  EventFor(key).handler = std::move(handler);
}

void Console::ArmCursorKey(CursorKey key) {
  input_.Arm(key);
}

void Console::CheckSlow(bool mayStartHandler) {
  const unsigned marks = input_.TakeMarks();
  for (const CursorKey key : kCheckOrder) {
    if ((marks & CursorKeyBit(key)) == 0) continue;
    Event& event = EventFor(key);
    event.pending = true;
    if (!event.held && !event.queued && event.handler) Enqueue(key);
  }
  if (!mayStartHandler || inHandler_ || queueSize_ == 0) {
    EventsMayBeDone();
    return;
  }

  const CursorKey key = queue_[queueHead_];
  queueHead_ = static_cast<std::uint8_t>((queueHead_ + 1) % queue_.size());
  --queueSize_;
  Event& event = EventFor(key);
  event.queued = false;
  event.pending = false;
  event.held = true;
  inHandler_ = true;
  event.handler();
  inHandler_ = false;
  event.held = false;
  // Pressed again while it ran: one more run, at the next check.
  if (event.pending && !event.queued) Enqueue(key);
  EventsMayBeDone();
}

void Console::EventsMayBeDone() {
  // Nothing queued and nothing running: the keyboard side may hand over the
  // next press.
  if (queueSize_ == 0 && !inHandler_) input_.EventsDone();
}

void Console::Enqueue(CursorKey key) {
  EventFor(key).queued = true;
  queue_[(queueHead_ + queueSize_) % queue_.size()] = key;
  ++queueSize_;
}

// ---- Waiting --------------------------------------------------------------

void Console::Present() {
  if (!dirty_) return;
  dirty_ = false;
  backend_.Present(frame_);
}

void Console::Announce(std::string_view text) {
  if (text.empty()) return;
  if (!announcement_.empty()) {
    if (std::string_view(".!?:;,").find(announcement_.back()) == std::string_view::npos)
      announcement_ += '.';
    announcement_ += ' ';
  }
  announcement_ += text;
}

void Console::Say() {
  if (announcement_.empty()) return;
  backend_.Announce(announcement_);
  announcement_.clear();
}

void Console::Pause(float passes) {
  // Each pass is an event check; passes with nothing to check go by in one
  // wait of the back end's.
  long left = passes >= 1 ? static_cast<long>(std::floor(passes)) : 0;
  while (left > 0) {
    Check(true);
    Present();
    Say();
    left -= backend_.PausePasses(left, frame_);
  }
}

std::string Console::WaitKey() {
  for (;;) {
    std::string key = ReadKey();
    if (!key.empty()) {
      Say();
      return key;
    }
    // A handler still to run, or a press already marked: read again first.
    if (queueSize_ != 0 || input_.PeekMarks() != 0) continue;
    Present();
    Say();
    backend_.WaitForInput(frame_);
  }
}

}  // namespace vorlix
