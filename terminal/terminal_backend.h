// The console on a real terminal.
//
// A TerminalBackend owns one terminal session on the descriptors it is
// given: it saves the terminal's settings, switches echo and line editing
// off (the signal keys stay on, so Ctrl+C, Ctrl+\ and Ctrl+Z keep their
// meaning), takes the alternate screen and hides the cursor. Restore() puts
// all of that back, once, whichever way the program ends: from main, from
// the destructor, at exit, on a terminating signal (exit status 128 + the
// signal), on a crash (then the signal's default action). A stop by Ctrl+Z
// leaves the modes the same way first and, when the program goes on, enters
// them again and repaints. A terminal that goes away ends the program at
// once with status 129, as a hang-up would, and nothing more is written
// to it.
//
// The screen is drawn by difference, each present in one write. A reader
// thread decodes the keyboard into the KeyInput; key waits block on it and
// each pause pass sleeps for kPausePass on an absolute schedule.
//
// Only one session may be live at a time: signals reach it through
// process-wide handlers.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/backend.h"
#include "console/key_input.h"
#include "terminal/key_decoder.h"
#include "terminal/screen_renderer.h"

namespace vorlix {

class TerminalBackend : public ConsoleBackend {
 public:
  // How long one pause pass lasts: 5000 passes make about 5 s.
  static constexpr std::chrono::microseconds kPausePass{1000};

  // Exit status when the terminal goes away under the program.
  static constexpr int kHangUpStatus = 128 + 1;

  // Empty when the program may start on these descriptors; otherwise the
  // one line (without its newline) that says what it needs.
  static std::string StartProblem(int inFd, int outFd, const char* term);

  // Enters the session. Throws std::system_error if the terminal's settings
  // cannot be read; then nothing has been changed.
  TerminalBackend(int inFd, int outFd, const RenderOptions& options);
  ~TerminalBackend() override;

  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  KeyInput& Input() override { return input_; }
  void Present(const Frame& frame) override;
  void Bell() override;
  void WaitForInput(const Frame& frame) override;
  long PausePasses(long passes, const Frame& frame) override;

  // Leaves the session: the reader thread stopped, the saved settings back,
  // the cursor shown, the main screen back, attributes reset. Idempotent;
  // nothing is written to the terminal afterwards.
  void Restore();

 private:
  void ReadLoop();
  // Returns false when the reader has been asked to stop.
  bool HandleSignals();
  void Deliver(std::vector<KeyEvent>& keys);
  void DropBeep();
  void Suspend();
  [[noreturn]] void EndSession(int status);
  [[noreturn]] void TerminalGone();

  // All of these run with writeMutex_ held.
  void EnterModesLocked(std::string& out);
  void LeaveModesLocked();
  void ResizeLocked();
  void WriteLocked(const std::string& bytes);
  void PresentLocked(const Frame& frame);

  bool RefreshAsked() const { return modesAsked_.load() || resizeAsked_.load(); }
  void StopReader();

  const int inFd_;
  const int outFd_;
  KeyInput input_;
  ScreenRenderer renderer_;
  KeyDecoder decoder_;  // reader thread only
  int pipeRead_ = -1;   // the self-pipe that signals write to

  // Everything written to the terminal goes out under this lock.
  std::timed_mutex writeMutex_;
  std::string out_;                    // the present buffer, reused
  std::atomic<bool> finished_{false};  // Restore() has run, or the session is ending

  // Asked for by signals, done by the next present or wait.
  std::atomic<bool> modesAsked_{false};
  std::atomic<bool> resizeAsked_{false};

  // Pause schedule (program thread).
  std::chrono::steady_clock::time_point nextPass_{};
  bool scheduleIdle_ = true;

  std::chrono::steady_clock::time_point lastDropBeep_{};  // reader thread
  std::thread reader_;
};

}  // namespace vorlix
