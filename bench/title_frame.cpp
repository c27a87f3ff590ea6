#include "bench/title_frame.h"

#include "app/program.h"
#include "console/headless_backend.h"

namespace vorlix {

Frame TitleFrame() {
  struct FirstFrame final : HeadlessBackend {
    struct Done {};
    Frame first;
    void Present(const Frame& frame) override {
      first = frame;
      throw Done{};
    }
  } backend;
  try {
    RunProgram(backend);
  } catch (const FirstFrame::Done&) {
    // The run stops at its first present.
  }
  return backend.first;
}

}  // namespace vorlix
