#include "console/key_input.h"

namespace vorlix {

bool KeyInput::PushKey(std::string_view key) {
  if (count_ + waitingCount_ >= kCapacity) return false;
  ring_[(head_ + count_) % kCapacity].assign(key);
  ++count_;
  return true;
}

bool KeyInput::PressCursorKey(CursorKey key) {
  if (IsArmed(key)) {
    (held_ ? heldMarks_ : marks_) |= CursorKeyBit(key);
    return true;
  }
  const char typed[2] = {'\0', CursorKeyScanCode(key)};
  return PushKey(std::string_view(typed, 2));
}

bool KeyInput::Offer(const KeyEvent& key) {
  if (count_ + waitingCount_ >= kCapacity) return false;
  waiting_[(waitingHead_ + waitingCount_) % kCapacity] = key;
  ++waitingCount_;
  HandOver();
  return true;
}

void KeyInput::Hold(bool hold) {
  if (hold == held_) return;
  held_ = hold;
  if (hold) {
    heldMarks_ = marks_;
    marks_ = 0;
  } else {
    marks_ |= heldMarks_;
    heldMarks_ = 0;
    HandOver();
  }
}

std::string KeyInput::PopKey() {
  if (!HasKey()) return {};
  std::string key = std::move(ring_[head_]);
  head_ = (head_ + 1) % kCapacity;
  --count_;
  HandOver();
  return key;
}

void KeyInput::EventsDone() {
  pressHandedOver_ = false;
  HandOver();
}

void KeyInput::HandOver() {
  // Only when the program has taken everything handed over before: no key
  // unread, no mark untaken, no press whose event still runs.
  if (held_ || waitingCount_ == 0 || count_ != 0 || marks_ != 0 || pressHandedOver_) return;
  KeyEvent& next = waiting_[waitingHead_];
  waitingHead_ = (waitingHead_ + 1) % kCapacity;
  --waitingCount_;
  // Whether a cursor key is an event is decided now, when it reaches the
  // program, not when it was offered.
  if (next.cursor && IsArmed(*next.cursor)) {
    marks_ |= CursorKeyBit(*next.cursor);
    pressHandedOver_ = true;
  } else if (next.cursor) {
    const char typed[2] = {'\0', CursorKeyScanCode(*next.cursor)};
    ring_[(head_ + count_) % kCapacity].assign(typed, 2);
    ++count_;
  } else {
    ring_[(head_ + count_) % kCapacity] = std::move(next.key);
    ++count_;
  }
}

}  // namespace vorlix
