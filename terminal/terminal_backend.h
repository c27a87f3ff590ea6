// The console on a real terminal.
//
// A TerminalBackend owns one terminal session on the descriptors it is
// given: it saves the terminal's settings, switches echo and line editing
// off (Ctrl+C and Ctrl+Z keep their meaning; Ctrl+\ becomes a key like the
// others), takes the alternate screen and hides the cursor (those two go out
// ahead of the first thing written, the first frame in the same write; a
// session that writes nothing leaves the screen as it was). Restore() puts
// all of that back, once, whichever way the program ends: from main, from
// the destructor, at exit, on a signal that ends the program (exit status
// 128 + the signal), on a crash (then the signal's default action). A stop
// by Ctrl+Z leaves the modes the same way first and, when the program goes
// on, enters them again and repaints. A terminal that goes away ends the
// program at once with status 129, as a hang-up would, and nothing more is
// written to it.
//
// One thread does everything. The terminal is read only inside the back
// end's own waits (a key wait, a pause): one poll on the terminal and on a
// self-pipe that the signal handlers write to, with the end of the pause or
// the decoder's escape limit as its timeout. Decoded keys are offered to the
// KeyInput, which hands them to the program one at a time. A pause is one
// timed wait, cut short only by a cursor-key press; one pass is kPausePass.
//
// While the window is too small for the picture (the renderer shows its
// notice instead) the program is held still: keys typed then are discarded,
// those typed before wait (KeyInput::Hold), and a pause stops counting until
// the picture fits again.
//
// An end signal that comes while a write to the terminal is stuck (a
// terminal that stopped reading) ends the program from the handler: the
// unsent output is discarded and the leave sequence is written with a time
// limit. A stop (SIGTSTP) in the same place stops it from the handler in
// the same way, and a repaint follows the continue. Every other signal is
// acted on in the waits; an end signal that comes during Restore() still
// ends the program.
//
// With Output::Lines the session draws nothing: no alternate screen, no
// cursor or colour sequence, output post-processing left as it was; the
// narration goes out instead, one line per announcement, and the output may
// be a pipe or a file (the keys still come from the terminal on inFd, in
// the same modes, restored the same ways).
//
// Only one session may be live at a time: signals reach it through
// process-wide handlers.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/bell_limit.h"
#include "console/key_input.h"
#include "terminal/key_decoder.h"
#include "terminal/screen_renderer.h"

namespace vorlix {

class TerminalBackend : public ConsoleBackend {
 public:
  // How long one pause pass lasts: 5000 passes make about 5 s.
  static constexpr std::chrono::microseconds kPausePass{1000};

  // How long the leave sequence may take to write; a terminal that takes
  // nothing for this long is stalled: what it did not read is discarded,
  // and the sequence gets as long again.
  static constexpr std::chrono::milliseconds kLeaveTimeLimit{200};

  // Exit status when the terminal goes away under the program.
  static constexpr int kHangUpStatus = 128 + 1;

  // Empty when the program may start on these descriptors; otherwise the
  // one line (without its newline) that says what it needs.
  static std::string StartProblem(int inFd, int outFd, const char* term);

  // What the session writes: the picture, or the narration as lines.
  enum class Output { Screen, Lines };

  // Enters the session. Throws std::system_error if the terminal's settings
  // cannot be read or set; then the terminal is as it was.
  TerminalBackend(int inFd, int outFd, const RenderOptions& options,
                  Output output = Output::Screen);
  ~TerminalBackend() override;

  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  KeyInput& Input() override { return input_; }
  void Present(const Frame& frame) override;
  void Bell() override;
  void WaitForInput(const Frame& frame) override;
  long PausePasses(long passes, const Frame& frame) override;
  void Announce(std::string_view text) override;

  // Leaves the session: the saved settings back, the cursor shown, the main
  // screen back, attributes reset. True when all of that took (the settings
  // read back as saved, the sequence written). Idempotent: later calls give
  // the first call's answer; nothing is written to the terminal afterwards.
  // An end signal that came at any time and was not acted on yet ends the
  // program here, with 128 + the signal, once the terminal is back.
  bool Restore();

 private:
  using Clock = std::chrono::steady_clock;

  // One wait for the terminal or a signal, until `deadline` at the latest
  // (Clock::time_point::max() for none); takes whatever came.
  void Await(Clock::time_point deadline, const Frame& frame);
  void ReadKeys();
  void SettleHeldKeys();
  void OfferKeys();
  void HandleSignals(const Frame& frame);
  void Suspend();
  // Puts the modes back after a continue and the size after a resize, and
  // shows `frame` again whole if either was needed.
  void Refresh(const Frame& frame);
  bool NoticeShown() const { return screen_ && !renderer_.layout().fits; }

  // Each false when the terminal did not take it all.
  bool EnterModes(std::string& out);
  bool LeaveModes();
  void Resize();
  void Write(const std::string& bytes);
  // Sends the enter sequence if it still waits for the first frame.
  void SendPendingEnter();
  [[noreturn]] void TerminalGone();

  const int inFd_;
  const int outFd_;
  const bool screen_;   // Output::Screen
  const bool bellOut_;  // the bell may go to the output (a terminal)
  KeyInput input_;
  ScreenRenderer renderer_;
  KeyDecoder decoder_;
  std::vector<KeyEvent> keys_;  // decoded, reused
  int pipeRead_ = -1;           // the self-pipe that signals write to
  std::string out_;             // the present buffer, reused
  // The session's enter sequence waits in out_ to go out with the first
  // frame, in one write.
  bool enterPending_ = false;
  bool finished_ = false;  // Restore() has run
  bool restored_ = true;   // and what it gave

  // Asked for by signals, done by the next present or wait.
  bool modesAsked_ = false;
  bool resizeAsked_ = false;

  BellLimit bell_;
};

}  // namespace vorlix
