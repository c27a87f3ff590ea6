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

void HeadlessBackend::PausePass(const Frame&) {
  ++passes;
  if (onPausePass) onPausePass(passes);
}

}  // namespace vorlix
