/*
 * Plays a scripted run of the program in process and can record each frame it presents.
 */
#include "tests/e2e/whole_run.h"

#include <utility>

#include "app/program.h"

namespace vorlix::e2e {

const char* RunScript(HeadlessBackend& backend) {
  int status = -1;
  try {
    status = RunProgram(backend);
  } catch (const InputExhausted&) {
    return "the program wanted more keys than the script has";
  }
  // Ending early with status 0 while keys remain is also a failure.
  if (status != 0 || !backend.ScriptDone()) {
    return "the run did not end with status 0 after the whole script";
  }
  return nullptr;
}

std::vector<Frame> WholeRunFrames(int reportEnters) {
  struct Recorder final : HeadlessBackend {
    std::vector<Frame> frames;
    void Present(const Frame& frame) override {
      HeadlessBackend::Present(frame);
      frames.push_back(frame);
    }
  } backend;
  testsupport::TypeWholeRun(backend, reportEnters);
  if (RunScript(backend) != nullptr) return {};
  // The move must be spelled out, since a member of a local is not moved implicitly on return.
  return std::move(backend.frames);
}

}  // namespace vorlix::e2e
