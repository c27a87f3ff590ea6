// How often a back end sounds the bell: at most once in kInterval, whatever
// asks for it (the edge beeps of a held-down key and the beeps for dropped
// keys alike), so that a burst stays one short beep.
#pragma once

#include <chrono>

namespace vorlix {

class BellLimit {
 public:
  static constexpr std::chrono::milliseconds kInterval{100};

  // Whether a bell asked for at `now`, on the back end's own steady clock,
  // may sound; if so, it counts as sounded.
  bool Allow(std::chrono::milliseconds now) {
    if (sounded_ && now - last_ < kInterval) return false;
    sounded_ = true;
    last_ = now;
    return true;
  }

 private:
  bool sounded_ = false;
  std::chrono::milliseconds last_{};
};

}  // namespace vorlix
