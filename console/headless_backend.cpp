#include "console/headless_backend.h"

namespace vorlix {

void HeadlessBackend::Present(const Frame& frame) {
  shown = frame;
  ++presents;
}

void HeadlessBackend::WaitForInput(const Frame&) {
  ++keyWaits;
  if (onKeyWait) onKeyWait();
  auto ready = [this] { return input_.HasKey() || input_.PeekMarks() != 0; };
  while (!ready() && !script_.empty()) {
    Step step = std::move(script_.front());
    script_.pop_front();
    if (auto* key = std::get_if<std::string>(&step)) {
      input_.PushKey(*key);
    } else if (auto* cursor = std::get_if<CursorKey>(&step)) {
      input_.PressCursorKey(*cursor);
    } else {
      std::get<Action>(step)();
    }
  }
  if (!ready()) throw InputExhausted{};
}

long HeadlessBackend::PausePasses(long, const Frame&) {
  // One pass at a time, so that the hook sees every pass and whatever it
  // injects is checked before the next.
  ++passes;
  if (onPausePass) onPausePass(passes);
  return 1;
}

}  // namespace vorlix
