#include "console/key_input.h"

namespace vorlix {

bool KeyInput::PushKey(std::string_view key) {
  {
    std::lock_guard lock(mutex_);
    if (count_ == kCapacity) return false;
    ring_[(head_ + count_) % kCapacity].assign(key);
    ++count_;
  }
  ready_.notify_one();
  return true;
}

bool KeyInput::PressCursorKey(CursorKey key) {
  if (IsArmed(key)) {
    {
      // The lock orders the mark against a waiter that is about to sleep.
      std::lock_guard lock(mutex_);
      marks_.fetch_or(CursorKeyBit(key), std::memory_order_release);
    }
    ready_.notify_one();
    return true;
  }
  const char typed[2] = {'\0', CursorKeyScanCode(key)};
  return PushKey(std::string_view(typed, 2));
}

void KeyInput::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  ready_.notify_one();
}

std::string KeyInput::PopKey() {
  std::lock_guard lock(mutex_);
  if (count_ == 0) return {};
  std::string key = std::move(ring_[head_]);
  head_ = (head_ + 1) % kCapacity;
  --count_;
  return key;
}

bool KeyInput::HasKey() const {
  std::lock_guard lock(mutex_);
  return count_ > 0;
}

bool KeyInput::ReadyLocked() const {
  return count_ > 0 || woken_ || marks_.load(std::memory_order_relaxed) != 0;
}

void KeyInput::WaitUntil(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  ready_.wait_until(lock, deadline, [this] { return ReadyLocked(); });
  woken_ = false;
}

void KeyInput::Wait() {
  std::unique_lock lock(mutex_);
  ready_.wait(lock, [this] { return ReadyLocked(); });
  woken_ = false;
}

}  // namespace vorlix
