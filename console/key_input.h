// Keys on their way from the keyboard to the program.
//
// The only state that the keyboard side shares with the program: the
// type-ahead (keys pressed and not yet read, oldest first) and the pressed
// marks of the four cursor keys. The keyboard side may run on its own thread;
// everything here is safe to call from it while the program reads.
//
// A cursor key whose event is armed is only marked; otherwise it goes to the
// type-ahead as character 0 and its scan code, like any key without a
// character.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

#include "console/cursor_key.h"

namespace vorlix {

class KeyInput {
 public:
  // Room for this many keys, as on a PC keyboard buffer.
  static constexpr std::size_t kCapacity = 15;

  // Keyboard side. A key is one character, or two for a key with an
  // extended code. Returns false when the type-ahead is full and the key was
  // dropped.
  bool PushKey(std::string_view key);
  // Marks an armed cursor key as pressed, or types its two-character key.
  // Returns false when it was typed and found the type-ahead full.
  bool PressCursorKey(CursorKey key);
  // Wakes a waiting program without any key, for example after a resize.
  void Wake();

  // Program side.
  std::string PopKey();  // oldest key, or "" when there is none
  bool HasKey() const;
  void Arm(CursorKey key) { armed_.fetch_or(CursorKeyBit(key), std::memory_order_relaxed); }
  bool IsArmed(CursorKey key) const {
    return (armed_.load(std::memory_order_relaxed) & CursorKeyBit(key)) != 0;
  }
  // Pressed marks, as CursorKeyBit values. Peeking is one relaxed load.
  unsigned PeekMarks() const { return marks_.load(std::memory_order_relaxed); }
  // Reads and clears all marks in one indivisible step.
  unsigned TakeMarks() { return marks_.exchange(0, std::memory_order_acquire); }

  // Blocks until a key or a mark is there, a Wake() comes, or the deadline
  // passes. May return early; callers look again.
  void WaitUntil(std::chrono::steady_clock::time_point deadline);
  void Wait();

 private:
  bool ReadyLocked() const;

  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::array<std::string, kCapacity> ring_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  bool woken_ = false;
  std::atomic<unsigned> marks_{0};
  std::atomic<unsigned> armed_{0};
};

}  // namespace vorlix
