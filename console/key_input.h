// Keys on their way from the keyboard to the program.
//
// What the keyboard side shares with the program: the type-ahead (keys
// pressed and not yet read, oldest first) and the pressed marks of the four
// cursor keys. A cursor key whose event is armed is only marked; otherwise
// it goes to the type-ahead as character 0 and its scan code, like any key
// without a character. Everything runs on the program's one thread: a back
// end delivers keys from inside its own waits.
//
// Two ways in:
// - PushKey and PressCursorKey act at once, as a key pressed at that instant
//   does. The console's rules for keys that are pressed together (marks of
//   one key count once, marks are taken Up, Left, Right, Down) apply to
//   what comes in this way.
// - Offer is for a back end that receives keys in batches (a terminal read
//   that holds several keys, a paste). Offered keys wait here, in order,
//   and are handed over one at a time: the next only once the program has
//   taken the one before, by reading it from the type-ahead or by finishing
//   the event of its press (EventsDone). So keys typed one after the other
//   keep their order and their count however they travelled.
//
// The type-ahead holds kCapacity keys, and offered keys still waiting count
// towards that bound: a key that finds it full is dropped.
//
// Hold() keeps everything from the program for a while (a back end whose
// screen cannot be seen): no key to read, no press to handle, nothing
// handed over; all of it is there again once the hold ends.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/cursor_key.h"

namespace vorlix {

// One key as a back end receives it: one of the four cursor keys, or a key
// of one character (two for a key with an extended code: character 0, then
// the scan code).
struct KeyEvent {
  std::string key;
  std::optional<CursorKey> cursor;

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

class KeyInput {
 public:
  // Room for this many keys, as on a PC keyboard buffer.
  static constexpr std::size_t kCapacity = 15;

  // ---- Keys pressed at this instant --------------------------------------
  // A key is one character, or two for a key with an extended code. Returns
  // false when the type-ahead is full and the key was dropped.
  bool PushKey(std::string_view key);
  // Marks an armed cursor key as pressed, or types its two-character key.
  // Returns false when it was typed and found the type-ahead full.
  bool PressCursorKey(CursorKey key);

  // ---- Keys from a batch, handed over one at a time -----------------------
  // Queues `key` behind those offered before it. Returns false, dropping
  // it, when the type-ahead and the keys waiting here already make
  // kCapacity.
  bool Offer(const KeyEvent& key);
  // Offered keys not yet handed over.
  std::size_t PendingOffers() const { return waitingCount_; }
  // Starts or ends a hold.
  void Hold(bool hold);

  // ---- The program's side --------------------------------------------------
  std::string PopKey();  // oldest key, or "" when there is none
  bool HasKey() const { return count_ > 0 && !held_; }
  // A key to read or a press to handle.
  bool HasInput() const { return HasKey() || marks_ != 0; }
  void Arm(CursorKey key) { armed_ |= CursorKeyBit(key); }
  bool IsArmed(CursorKey key) const { return (armed_ & CursorKeyBit(key)) != 0; }
  // Pressed marks, as CursorKeyBit values. One load: marks are kept apart
  // during a hold, not hidden behind a test.
  unsigned PeekMarks() const { return marks_; }
  unsigned TakeMarks() {
    const unsigned marks = marks_;
    marks_ = 0;
    return marks;
  }
  // The console has run every event it took and runs none now: the press
  // handed over last is done with, and the next offered key may follow.
  void EventsDone();

 private:
  void HandOver();

  std::array<std::string, kCapacity> ring_{};  // the type-ahead
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::array<KeyEvent, kCapacity> waiting_{};  // offered, not yet handed over
  std::size_t waitingHead_ = 0;
  std::size_t waitingCount_ = 0;
  bool pressHandedOver_ = false;  // an offered press whose event is not done
  unsigned marks_ = 0;
  unsigned heldMarks_ = 0;  // the marks during a hold
  bool held_ = false;
  unsigned armed_ = 0;
};

}  // namespace vorlix
