#include "terminal/terminal_backend.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "console/console.h"
#include "terminal/escape.h"

namespace vorlix {

namespace {

using Clock = std::chrono::steady_clock;

// A dropped key beeps at most this often, however many keys are dropped.
constexpr auto kDropBeepInterval = std::chrono::milliseconds(250);
// A pass that starts this late after the one before begins a new schedule:
// the program did something else in between.
constexpr auto kScheduleSlack = std::chrono::milliseconds(20);
// How long an ending session waits for a present in progress.
constexpr auto kEndLockWait = std::chrono::milliseconds(500);

// The byte on the self-pipe that asks the reader thread to stop; signals
// send their own number.
constexpr unsigned char kStopByte = 0;

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT};
constexpr int kSessionSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGWINCH, SIGCONT};

// ---- What the signal handlers may touch -----------------------------------
//
// Plain values, all set before any handler is installed. `inModes` says the
// terminal is in the session's modes; whoever clears it first (Restore or a
// crash handler) is the one that restores.

struct SignalSide {
  int pipeWrite = -1;
  int termFd = -1;
  int outFd = -1;
  termios saved{};
  char leave[64] = {};
  std::size_t leaveLength = 0;
  std::atomic<bool> inModes{false};
  std::atomic<bool> terminalGone{false};
};

SignalSide g_side;
std::atomic<TerminalBackend*> g_active{nullptr};

struct sigaction g_oldActions[NSIG];
bool g_installed[NSIG] = {};

void OnSignal(int signal) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t n = write(g_side.pipeWrite, &byte, 1);
  errno = savedErrno;
}

void OnCrash(int signal) {
  // Async-signal-safe calls only: the program may have died anywhere.
  if (g_side.inModes.exchange(false)) {
    if (!g_side.terminalGone.load()) {
      [[maybe_unused]] const ssize_t n = write(g_side.outFd, g_side.leave, g_side.leaveLength);
    }
    tcsetattr(g_side.termFd, TCSANOW, &g_side.saved);
  }
  // The handler was reset on entry (SA_RESETHAND): this is the default action.
  raise(signal);
}

void Install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, &g_oldActions[signal]);
  g_installed[signal] = true;
}

bool IgnoredAtStart(int signal) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

void InstallHandlers() {
  for (const int signal : kSessionSignals) {
    // A signal the caller chose to ignore (nohup, a background job) stays
    // ignored; resizes and continues are ours to see.
    if (signal != SIGWINCH && signal != SIGCONT && IgnoredAtStart(signal)) continue;
    Install(signal, OnSignal, SA_RESTART);
  }
  for (const int signal : kCrashSignals) Install(signal, OnCrash, SA_RESETHAND | SA_NODEFER);
}

void UninstallHandlers() {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (!g_installed[signal]) continue;
    sigaction(signal, &g_oldActions[signal], nullptr);
    g_installed[signal] = false;
  }
}

void RestoreAtExit() {
  if (TerminalBackend* backend = g_active.load()) backend->Restore();
}

bool IsEndSignal(int signal) {
  for (const int s : kEndSignals)
    if (s == signal) return true;
  return false;
}

[[noreturn]] void ThrowErrno(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

termios SessionModes(const termios& saved) {
  termios modes = saved;
  // No echo and no line editing; ISIG stays, so the signal keys keep their
  // meaning. Flow control goes too: Ctrl+S and Ctrl+Q are keys like the
  // others, and a stray Ctrl+S cannot freeze the screen. Output goes out
  // byte for byte, as the renderer counted it (no newline translation).
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

}  // namespace

// ---- Environment and start ----------------------------------------------

std::string TerminalBackend::StartProblem(int inFd, int outFd, const char* term) {
  if (!isatty(inFd) || !isatty(outFd))
    return "vorlix: needs a terminal: standard input and output must both be one";
  if (term == nullptr || *term == '\0')
    return "vorlix: needs TERM set to a terminal that can move the cursor";
  if (std::string_view(term) == "dumb")
    return "vorlix: needs a terminal that can move the cursor, and TERM says \"dumb\"";
  return {};
}

TerminalBackend::TerminalBackend(int inFd, int outFd, const RenderOptions& options)
    : inFd_(inFd), outFd_(outFd), renderer_(options), decoder_(options.utf8) {
  termios saved{};
  if (tcgetattr(inFd_, &saved) != 0) ThrowErrno("reading the terminal settings");

  int pipeFds[2];
  if (pipe(pipeFds) != 0) ThrowErrno("creating the signal pipe");
  for (const int fd : pipeFds) {
    // Non-blocking both ways: a handler must never wait on a full pipe.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }

  // A crash may come in the middle of a present: end its synchronized
  // update before anything else.
  std::string leave;
  esc::SynchronizedOutput(leave, false);
  esc::ResetAttributes(leave);
  esc::CursorVisible(leave, true);
  esc::AlternateScreen(leave, false);
  g_side.pipeWrite = pipeFds[1];
  g_side.termFd = inFd_;
  g_side.outFd = outFd_;
  g_side.saved = saved;
  g_side.leaveLength = std::min(leave.size(), sizeof g_side.leave);
  std::memcpy(g_side.leave, leave.data(), g_side.leaveLength);
  g_side.terminalGone = false;
  pipeRead_ = pipeFds[0];

  static const bool registered = std::atexit(RestoreAtExit) == 0;
  (void)registered;
  g_active = this;
  InstallHandlers();
  try {
    reader_ = std::thread([this] { ReadLoop(); });
  } catch (...) {
    UninstallHandlers();
    g_active = nullptr;
    close(pipeFds[0]);
    close(pipeFds[1]);
    throw;
  }

  std::lock_guard lock(writeMutex_);
  ResizeLocked();
  out_.clear();
  EnterModesLocked(out_);
  WriteLocked(out_);
}

TerminalBackend::~TerminalBackend() {
  Restore();
  TerminalBackend* self = this;
  g_active.compare_exchange_strong(self, nullptr);
  close(pipeRead_);
  close(g_side.pipeWrite);
  g_side.pipeWrite = -1;
}

// ---- Modes ---------------------------------------------------------------

void TerminalBackend::EnterModesLocked(std::string& out) {
  const termios modes = SessionModes(g_side.saved);
  tcsetattr(inFd_, TCSANOW, &modes);
  g_side.inModes = true;
  esc::AlternateScreen(out, true);
  esc::CursorVisible(out, false);
  renderer_.Invalidate();
}

void TerminalBackend::LeaveModesLocked() {
  if (!g_side.inModes.exchange(false)) return;
  if (!g_side.terminalGone.load()) {
    std::string_view leave(g_side.leave, g_side.leaveLength);
    std::size_t done = 0;
    while (done < leave.size()) {
      const ssize_t n = write(outFd_, leave.data() + done, leave.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;  // the terminal is gone or stuck: settings are all that is left
      }
    }
  }
  tcsetattr(inFd_, TCSANOW, &g_side.saved);
}

void TerminalBackend::Restore() {
  StopReader();
  std::unique_lock lock(writeMutex_);
  if (finished_) return;
  finished_ = true;
  LeaveModesLocked();
  UninstallHandlers();
}

void TerminalBackend::StopReader() {
  if (!reader_.joinable() || reader_.get_id() == std::this_thread::get_id()) return;
  const unsigned char stop = kStopByte;
  while (write(g_side.pipeWrite, &stop, 1) < 0 && errno == EINTR) {
  }
  reader_.join();
}

void TerminalBackend::EndSession(int status) {
  // Whoever is presenting gets a moment to finish; a present stuck on a
  // terminal that reads nothing does not keep the program alive.
  std::unique_lock lock(writeMutex_, kEndLockWait);
  if (!lock.owns_lock()) g_side.terminalGone = true;
  finished_ = true;
  LeaveModesLocked();
  std::_Exit(status);
}

void TerminalBackend::TerminalGone() {
  g_side.terminalGone = true;
  EndSession(kHangUpStatus);
}

// ---- Screen --------------------------------------------------------------

void TerminalBackend::ResizeLocked() {
  winsize size{};
  int rows = kRows;
  int columns = kColumns;
  if (ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    columns = size.ws_col;
  }
  renderer_.Resize(rows, columns);
  renderer_.Invalidate();
}

void TerminalBackend::WriteLocked(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(outFd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);  // a partial write: send the rest
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Someone left the descriptor non-blocking: wait until it drains.
      pollfd out{outFd_, POLLOUT, 0};
      poll(&out, 1, -1);
    } else {
      g_side.terminalGone = true;
      finished_ = true;
      LeaveModesLocked();
      std::_Exit(kHangUpStatus);
    }
  }
}

void TerminalBackend::PresentLocked(const Frame& frame) {
  if (finished_) return;
  out_.clear();
  if (modesAsked_.exchange(false)) EnterModesLocked(out_);
  if (resizeAsked_.exchange(false)) ResizeLocked();
  renderer_.Render(frame, out_);
  WriteLocked(out_);
}

void TerminalBackend::Present(const Frame& frame) {
  std::lock_guard lock(writeMutex_);
  PresentLocked(frame);
}

void TerminalBackend::Bell() {
  std::lock_guard lock(writeMutex_);
  if (finished_ || !g_side.inModes.load()) return;
  out_.clear();
  esc::Bell(out_);
  WriteLocked(out_);
}

// ---- Waiting -------------------------------------------------------------

void TerminalBackend::WaitForInput(const Frame& frame) {
  scheduleIdle_ = true;
  if (RefreshAsked()) {
    // A resize or a continue came in: show the whole screen again and let
    // the caller look for keys before it blocks.
    Present(frame);
    return;
  }
  input_.Wait();
}

long TerminalBackend::PausePasses(long, const Frame& frame) {
  if (RefreshAsked()) Present(frame);
  const auto now = Clock::now();
  if (scheduleIdle_ || now > nextPass_ + kScheduleSlack) nextPass_ = now;
  scheduleIdle_ = false;
  // Absolute deadlines: a pass that wakes late is made up by the next.
  nextPass_ += kPausePass;
  std::this_thread::sleep_until(nextPass_);
  return 1;
}

// ---- Keyboard ------------------------------------------------------------

void TerminalBackend::ReadLoop() {
  std::vector<KeyEvent> keys;
  char buffer[4096];
  Clock::time_point escapeDeadline{};
  for (;;) {
    int timeout = -1;
    if (decoder_.Waiting()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(escapeDeadline - Clock::now());
      timeout = static_cast<int>(std::max<long long>(0, left.count()));
    }
    pollfd fds[2] = {{inFd_, POLLIN, 0}, {pipeRead_, POLLIN, 0}};
    if (poll(fds, 2, timeout) < 0) {
      if (errno == EINTR) continue;
      TerminalGone();
    }
    if ((fds[1].revents & POLLIN) != 0 && !HandleSignals()) return;
    if ((fds[0].revents & POLLIN) != 0) {
      const ssize_t n = read(inFd_, buffer, sizeof buffer);
      if (n > 0) {
        decoder_.Add(std::string_view(buffer, static_cast<std::size_t>(n)), keys);
        if (decoder_.Waiting()) escapeDeadline = Clock::now() + KeyDecoder::kEscapeTimeout;
        Deliver(keys);
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        TerminalGone();  // end of file or EIO: the terminal has hung up
      }
    } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      // Hang-up with nothing left to read; retrying would spin for ever.
      TerminalGone();
    }
    if (decoder_.Waiting() && Clock::now() >= escapeDeadline) {
      decoder_.Timeout(keys);
      Deliver(keys);
    }
  }
}

bool TerminalBackend::HandleSignals() {
  unsigned char signals[64];
  const ssize_t n = read(pipeRead_, signals, sizeof signals);
  for (ssize_t i = 0; i < n; ++i) {
    const int signal = signals[i];
    if (signal == kStopByte) return false;
    if (IsEndSignal(signal)) EndSession(128 + signal);
    if (signal == SIGTSTP) {
      Suspend();
    } else if (signal == SIGWINCH || signal == SIGCONT) {
      // After a continue the shell may have changed the modes and drawn on
      // the screen: take both back.
      if (signal == SIGCONT) modesAsked_ = true;
      resizeAsked_ = true;
      input_.Wake();
    }
  }
  return true;
}

void TerminalBackend::Suspend() {
  std::unique_lock lock(writeMutex_);
  if (finished_) return;
  LeaveModesLocked();
  // Stop as the shell expects: the default action of the same signal. The
  // lock is held across the stop, so nothing is drawn on the shell's screen.
  // Where there is no job control the kernel discards the stop and raise()
  // returns at once; either way the session comes back.
  struct sigaction ours {};
  struct sigaction deflt {};
  deflt.sa_handler = SIG_DFL;
  sigemptyset(&deflt.sa_mask);
  sigaction(SIGTSTP, &deflt, &ours);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  modesAsked_ = true;
  resizeAsked_ = true;
  lock.unlock();
  input_.Wake();
}

void TerminalBackend::Deliver(std::vector<KeyEvent>& keys) {
  for (const KeyEvent& key : keys) {
    const bool taken = key.cursor ? input_.PressCursorKey(*key.cursor) : input_.PushKey(key.key);
    if (!taken) DropBeep();
  }
  keys.clear();
}

void TerminalBackend::DropBeep() {
  const auto now = Clock::now();
  if (now - lastDropBeep_ < kDropBeepInterval) return;
  // Never wait for a present here: the keyboard must keep draining.
  std::unique_lock lock(writeMutex_, std::try_to_lock);
  if (!lock.owns_lock() || finished_ || !g_side.inModes.load()) return;
  lastDropBeep_ = now;
  out_.clear();
  esc::Bell(out_);
  WriteLocked(out_);
}

}  // namespace vorlix
