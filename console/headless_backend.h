// A back end with no device, for tests and benchmarks.
//
// Pauses run in virtual time (at once). Keys come from a script: at each key
// wait that finds nothing to read, the next steps of the script are taken
// until one of them delivers a key or a cursor-key press. A step may also be
// an action, which runs at that blocking point and can look at the screen or
// inject input itself. When the script is used up and nothing is waiting,
// the wait throws InputExhausted, which ends the run under test.
//
// Hooks run at every blocking point: `onKeyWait` at each key wait, before
// the script is consulted, and `onPausePass` with the running count of pause
// passes.
//
// Announcements are kept in order in `said`.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/backend.h"

namespace vorlix {

struct InputExhausted {};

class HeadlessBackend : public ConsoleBackend {
 public:
  using Action = std::function<void()>;
  using Step = std::variant<std::string, CursorKey, Action>;

  KeyInput& Input() override { return input_; }
  void Present(const Frame& frame) override;
  void Bell() override { ++bells; }
  void WaitForInput(const Frame& frame) override;
  long PausePasses(long passes, const Frame& frame) override;
  void Announce(std::string_view text) override { said.emplace_back(text); }

  // Script steps, taken in order at key waits.
  void Key(std::string key) { script_.emplace_back(std::move(key)); }
  void Keys(std::initializer_list<std::string> keys) {
    for (const auto& k : keys) Key(k);
  }
  void Press(CursorKey key) { script_.emplace_back(key); }
  void Then(Action action) { script_.emplace_back(std::move(action)); }
  bool ScriptDone() const { return script_.empty(); }

  std::function<void()> onKeyWait;
  std::function<void(long pass)> onPausePass;

  Frame shown{};  // what the last Present showed
  int presents = 0;
  int bells = 0;
  int keyWaits = 0;  // blocking key waits
  long passes = 0;   // pause passes, all pauses together
  std::vector<std::string> said;

 private:
  KeyInput input_;
  std::deque<Step> script_;
};

}  // namespace vorlix
