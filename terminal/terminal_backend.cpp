#include "terminal/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>

#include "terminal/escape.h"

namespace vorlix {

namespace {

using Clock = std::chrono::steady_clock;

// Signals whose default action ends the process and that we turn into a
// normal end, with status 128 + the signal.
constexpr int kEndSignals[] = {
    SIGINT,    SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Signals that say the program itself went wrong (or ran out of a limit):
// the terminal is put back, then the default action goes ahead.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE,  SIGABRT, SIGILL,
                                 SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ};
// Signals that the session acts on and goes on.
constexpr int kSessionSignals[] = {SIGTSTP, SIGWINCH, SIGCONT};

// ---- What the signal handlers may touch -----------------------------------
//
// Plain values and lock-free atomics, all set before any handler is
// installed. `inModes` says the terminal is in the session's modes; whoever
// clears it first is the one that restores.

struct SignalSide {
  int pipeWrite = -1;
  int termFd = -1;
  int outFd = -1;
  termios saved{};
  termios session{};    // the modes the session runs in
  char enter[64] = {};  // what the terminal is sent when the session is entered again
  std::size_t enterLength = 0;
  char leave[64] = {};  // after the program's own output, which is whole
  std::size_t leaveLength = 0;
  char leaveCut[64] = {};  // after output cut short: ends a synchronized update too
  std::size_t leaveCutLength = 0;
  std::atomic<bool> inModes{false};
  // Something went to the terminal since the session began: the enter
  // sequence goes first, so only then is there a screen to leave.
  std::atomic<bool> entered{false};
  std::atomic<bool> terminalGone{false};
  std::atomic<bool> writing{false};  // the program is inside a write to the terminal
  std::atomic<int> endSignal{0};     // the first end signal that came
};

SignalSide g_side;
sigset_t g_endSet;  // the end signals whose handlers are installed
std::atomic<TerminalBackend*> g_active{nullptr};

struct sigaction g_oldActions[NSIG];
bool g_installed[NSIG] = {};

long long MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Writes what it can of `bytes` within `limit`, without ever blocking
// longer; true when all of it went. Async-signal-safe.
bool WriteWithLimit(int fd, const char* bytes, std::size_t length,
                    std::chrono::milliseconds limit) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  const long long deadline = MonotonicMs() + limit.count();
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = write(fd, bytes + done, length - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const long long left = deadline - MonotonicMs();
      if (left <= 0) break;
      pollfd out{fd, POLLOUT, 0};
      poll(&out, 1, static_cast<int>(left));
    } else {
      break;  // the terminal is gone: settings are all that is left
    }
  }
  if (flags >= 0) fcntl(fd, F_SETFL, flags);
  return done == length;
}

// Discards the output not sent yet and writes the leave sequence that also
// ends a synchronized update the discarded part would have ended; true when
// it went. Async-signal-safe.
bool LeaveCut() {
  tcflush(g_side.outFd, TCOFLUSH);
  return WriteWithLimit(g_side.outFd, g_side.leaveCut, g_side.leaveCutLength,
                        TerminalBackend::kLeaveTimeLimit);
}

// Puts the terminal back when a signal ends the program, whatever the
// output was doing. Between writes the leave sequence goes after the last
// frame, which is whole. In the middle of one, or when the terminal takes
// nothing for kLeaveTimeLimit, what was not sent yet is discarded, so the leave sequence
// cannot queue behind half a frame, and it also ends the synchronized update
// that the discarded part would have ended. Async-signal-safe.
void LeaveAfterSignal() {
  const int savedErrno = errno;
  if (g_side.inModes.exchange(false)) {
    if (!g_side.terminalGone.load() && g_side.entered.load()) {
      // A queue that is merely full (a busy reader) drains within the
      // limit; only a terminal that takes nothing for that long is stalled.
      const bool left =
          !g_side.writing.load() && WriteWithLimit(g_side.outFd, g_side.leave, g_side.leaveLength,
                                                   TerminalBackend::kLeaveTimeLimit);
      if (!left) LeaveCut();
    }
    tcsetattr(g_side.termFd, TCSANOW, &g_side.saved);
  }
  errno = savedErrno;
}

[[noreturn]] void EndBySignal(int signal) {
  LeaveAfterSignal();
  _exit(128 + signal);
}

void OnSignal(int signal) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t n = write(g_side.pipeWrite, &byte, 1);
  errno = savedErrno;
}

void OnEndSignal(int signal) {
  int none = 0;
  g_side.endSignal.compare_exchange_strong(none, signal);
  // A write that the terminal does not take may never return: end from
  // here. Anywhere else the next wait sees the pipe.
  if (g_side.writing.load()) EndBySignal(g_side.endSignal.load());
  OnSignal(signal);
}

// Stops as the shell expects: SIGTSTP's default action, taken once, and our
// handler back once the program goes on. The stop is raised while SIGTSTP
// is blocked, so it and any that came in the meantime (in our handler they
// wait, blocked) are one pending signal, taken when it is let through; a
// continue discards the rest. Raising it unblocked would stop a second time
// after the continue. Where there is no job control the kernel discards the
// stop and this returns at once; either way the session comes back.
// Async-signal-safe.
void StopByDefaultAction() {
  sigset_t stop, before;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_BLOCK, &stop, &before);
  struct sigaction ours {};
  struct sigaction deflt {};
  deflt.sa_handler = SIG_DFL;
  sigemptyset(&deflt.sa_mask);
  sigaction(SIGTSTP, &deflt, &ours);
  raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the stop
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

// A stop asked for while a write to the terminal is stuck: the write might
// not return for a long time, so the program stops from here, as an end
// signal ends it, and takes its modes back once it goes on; the next wait
// repaints. Anywhere else the next wait sees the pipe. Async-signal-safe.
void OnStop(int signal) {
  if (!g_side.writing.load() || !g_side.inModes.load()) return OnSignal(signal);
  const int savedErrno = errno;
  LeaveAfterSignal();
  StopByDefaultAction();
  if (!g_side.terminalGone.load()) {
    tcsetattr(g_side.termFd, TCSANOW, &g_side.session);
    g_side.inModes = true;
    // Ahead of the rest of the stuck frame, which then lands on the
    // program's own screen.
    WriteWithLimit(g_side.outFd, g_side.enter, g_side.enterLength,
                   TerminalBackend::kLeaveTimeLimit);
  }
  // Where there is no job control the stop was discarded and no continue
  // comes: ask for the repaint as one would.
  OnSignal(SIGCONT);
  errno = savedErrno;
}

void OnCrash(int signal) {
  // The program may have died anywhere, in the middle of a frame too.
  LeaveAfterSignal();
  // The handler was reset on entry (SA_RESETHAND), so the signal raised here
  // takes its default action, once this handler returns: the handler's full
  // mask keeps it pending until then.
  raise(signal);
}

// Installs `handler` and keeps the action it replaces. All signals are
// blocked meanwhile (InstallHandlers), so asking and replacing in one call
// is safe: a signal the caller chose to ignore (nohup, a background job)
// gets its SIG_IGN back before it could reach the handler, and setting
// SIG_IGN drops one that came in between. Resizes and continues are ours to
// see either way.
void Install(int signal, void (*handler)(int), int flags, sigset_t& installed) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigfillset(&action.sa_mask);
  struct sigaction& old = g_oldActions[signal];
  if (sigaction(signal, &action, &old) != 0) return;
  if (signal != SIGWINCH && signal != SIGCONT && old.sa_handler == SIG_IGN) {
    sigaction(signal, &old, nullptr);
    return;
  }
  g_installed[signal] = true;
  sigaddset(&installed, signal);
}

void InstallHandlers() {
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  sigset_t installed;
  sigemptyset(&installed);
  for (const int signal : kEndSignals) Install(signal, OnEndSignal, SA_RESTART, installed);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
    Install(signal, OnEndSignal, SA_RESTART, installed);
  g_endSet = installed;
  for (const int signal : kSessionSignals)
    Install(signal, signal == SIGTSTP ? OnStop : OnSignal, SA_RESTART, installed);
  for (const int signal : kCrashSignals) Install(signal, OnCrash, SA_RESETHAND, installed);
  // A mask inherited from the parent would keep them from ever arriving.
  for (int signal = 1; signal < NSIG; ++signal) {
    if (sigismember(&installed, signal) == 1) sigdelset(&before, signal);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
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

// The first end signal waiting in `set`, or 0.
int PendingIn(const sigset_t& set) {
  sigset_t pending;
  if (sigpending(&pending) != 0) return 0;
  for (int signal = 1; signal < NSIG; ++signal)
    if (sigismember(&set, signal) == 1 && sigismember(&pending, signal) == 1) return signal;
  return 0;
}

// Sets the terminal's modes and checks that they took: tcsetattr succeeds
// when any one of the changes could be made.
bool SetModes(int fd, const termios& want) {
  while (tcsetattr(fd, TCSANOW, &want) != 0) {
    if (errno != EINTR) return false;
  }
  termios now{};
  if (tcgetattr(fd, &now) != 0) return false;
  for (const int cc : {VMIN, VTIME, VINTR, VQUIT, VSUSP}) {
    if (now.c_cc[cc] != want.c_cc[cc]) return false;
  }
  return now.c_iflag == want.c_iflag && now.c_oflag == want.c_oflag && now.c_lflag == want.c_lflag;
}

[[noreturn]] void ThrowErrno(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

termios SessionModes(const termios& saved, bool screen) {
  termios modes = saved;
  // No echo and no line editing; ISIG stays, so Ctrl+C and Ctrl+Z keep
  // their meaning, but Ctrl+\ is a key of the console's (character 28)
  // rather than a way out. Flow control goes too: Ctrl+S and Ctrl+Q are keys like the
  // others, and a stray Ctrl+S cannot freeze the screen. Output goes out
  // byte for byte, as the renderer counted it (no newline translation).
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
  // Lines of narration keep the terminal's own line ends.
  if (screen) modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  return modes;
}

void Keep(const std::string& sequence, char (&into)[64], std::size_t& length) {
  length = std::min(sequence.size(), sizeof into);
  std::memcpy(into, sequence.data(), length);
}

}  // namespace

// ---- Environment and start ----------------------------------------------

std::string TerminalBackend::StartProblem(int inFd, int outFd, const char* term) {
  if (!isatty(inFd) || !isatty(outFd))
    return "vorlix: needs a terminal: standard input and output must both be one";
  if ((fcntl(outFd, F_GETFL) & O_ACCMODE) == O_RDONLY)
    return "vorlix: needs a terminal it can write to, and standard output is open for reading only";
  if ((fcntl(inFd, F_GETFL) & O_ACCMODE) == O_WRONLY)
    return "vorlix: needs a terminal it can read from, and standard input is open for writing only";
  if (term == nullptr || *term == '\0')
    return "vorlix: needs TERM set to a terminal that can move the cursor";
  if (std::string_view(term) == "dumb")
    return "vorlix: needs a terminal that can move the cursor, and TERM says \"dumb\"";
  return {};
}

TerminalBackend::TerminalBackend(int inFd, int outFd, const RenderOptions& options, Output output)
    : inFd_(inFd),
      outFd_(outFd),
      screen_(output == Output::Screen),
      bellOut_(screen_ || isatty(outFd) != 0),
      renderer_(options),
      decoder_(options.utf8) {
  termios saved{};
  if (tcgetattr(inFd_, &saved) != 0) ThrowErrno("reading the terminal settings");

  int pipeFds[2];
  // Non-blocking both ways: a handler must never wait on a full pipe, and
  // draining it must stop when it is empty.
  if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) ThrowErrno("creating the signal pipe");

  std::string leave;
  std::string leaveCut;
  if (screen_) {
    esc::ResetAttributes(leave);
    esc::CursorVisible(leave, true);
    esc::AlternateScreen(leave, false);
    esc::SynchronizedOutput(leaveCut, false);
    leaveCut += leave;
  }
  g_side.pipeWrite = pipeFds[1];
  g_side.termFd = inFd_;
  g_side.outFd = outFd_;
  g_side.saved = saved;
  g_side.session = SessionModes(saved, screen_);
  std::string enter;
  if (screen_) {
    esc::AlternateScreen(enter, true);
    esc::CursorVisible(enter, false);
  }
  Keep(enter, g_side.enter, g_side.enterLength);
  Keep(leave, g_side.leave, g_side.leaveLength);
  Keep(leaveCut, g_side.leaveCut, g_side.leaveCutLength);
  g_side.terminalGone = false;
  g_side.entered = false;
  g_side.writing = false;
  g_side.endSignal = 0;
  pipeRead_ = pipeFds[0];

  static const bool registered = std::atexit(RestoreAtExit) == 0;
  (void)registered;
  g_active = this;
  InstallHandlers();

  Resize();
  out_.clear();
  if (!EnterModes(out_)) {
    const int error = errno;
    Restore();
    g_active = nullptr;
    close(pipeRead_);
    close(g_side.pipeWrite);
    g_side.pipeWrite = -1;
    errno = error;
    ThrowErrno("setting the terminal's modes");
  }
  enterPending_ = !out_.empty();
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

bool TerminalBackend::EnterModes(std::string& out) {
  // Set before the modes: a signal from here on puts the saved ones back.
  g_side.inModes = true;
  if (!SetModes(inFd_, g_side.session)) return false;
  if (!screen_) return true;
  out.append(g_side.enter, g_side.enterLength);
  renderer_.Invalidate();
  return true;
}

bool TerminalBackend::LeaveModes() {
  if (!g_side.inModes.exchange(false)) return true;
  bool left = true;
  if (!g_side.terminalGone.load() && g_side.entered.load()) {
    // A terminal that takes nothing for the limit gets the cut sequence
    // instead, after the frame it did not read.
    left = WriteWithLimit(outFd_, g_side.leave, g_side.leaveLength, kLeaveTimeLimit) || LeaveCut();
  }
  return SetModes(inFd_, g_side.saved) && left;
}

bool TerminalBackend::Restore() {
  if (finished_) return restored_;
  finished_ = true;
  restored_ = LeaveModes();
  // From here the end signals take their own actions again. One that came
  // while the terminal was put back still ends the program as it would
  // have before; so does one that comes while the handlers go.
  sigset_t before;
  sigprocmask(SIG_BLOCK, &g_endSet, &before);
  UninstallHandlers();
  int signal = g_side.endSignal.load();
  if (signal == 0) signal = PendingIn(g_endSet);
  if (signal != 0) std::_Exit(128 + signal);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return restored_;
}

void TerminalBackend::TerminalGone() {
  g_side.terminalGone = true;
  finished_ = true;
  LeaveModes();
  std::_Exit(kHangUpStatus);
}

// ---- Screen --------------------------------------------------------------

void TerminalBackend::Resize() {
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

void TerminalBackend::Write(const std::string& bytes) {
  g_side.entered = true;
  g_side.writing = true;
  // An end signal that came just before: this write might never return.
  if (const int signal = g_side.endSignal.load()) EndBySignal(signal);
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
      g_side.writing = false;
      TerminalGone();
    }
  }
  g_side.writing = false;
}

void TerminalBackend::SendPendingEnter() {
  if (!enterPending_) return;
  enterPending_ = false;
  Write(out_);
  out_.clear();
}

void TerminalBackend::Present(const Frame& frame) {
  if (finished_) return;
  // The enter sequence still waiting goes out with this frame, unless the
  // modes are entered again anyway.
  if (!enterPending_ || modesAsked_) out_.clear();
  enterPending_ = false;
  // Modes that cannot be set any more: the terminal is as good as gone.
  if (modesAsked_ && !EnterModes(out_)) TerminalGone();
  if (resizeAsked_) Resize();
  modesAsked_ = resizeAsked_ = false;
  if (screen_) renderer_.Render(frame, out_);
  // A program that cannot be seen takes no key, not even one typed before.
  input_.Hold(NoticeShown());
  Write(out_);
}

void TerminalBackend::Refresh(const Frame& frame) {
  if (modesAsked_ || resizeAsked_) Present(frame);
}

void TerminalBackend::Bell() {
  if (finished_ || !g_side.inModes.load() || !bellOut_) return;
  if (!bell_.Allow(
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()))) {
    return;
  }
  SendPendingEnter();
  std::string bell;
  esc::Bell(bell);
  Write(bell);
}

void TerminalBackend::Announce(std::string_view text) {
  if (screen_ || finished_) return;
  // Our own words; all the same, nothing that could steer a terminal.
  std::string line;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    line += byte < 0x20 || byte == 0x7F ? ' ' : c;
  }
  line += '\n';
  SendPendingEnter();
  Write(line);
}

// ---- Waiting -------------------------------------------------------------

void TerminalBackend::WaitForInput(const Frame& frame) {
  Refresh(frame);
  while (!input_.HasInput()) Await(Clock::time_point::max(), frame);
}

long TerminalBackend::PausePasses(long passes, const Frame& frame) {
  Refresh(frame);
  const auto length = passes * kPausePass;
  auto start = Clock::now();
  for (;;) {
    if (NoticeShown()) {
      // No time passes for the program while it cannot be seen.
      const auto done = Clock::now() - start;
      while (NoticeShown()) Await(Clock::time_point::max(), frame);
      start = Clock::now() - done;
    }
    const auto elapsed = Clock::now() - start;
    if (elapsed >= length) return passes;
    if (input_.PeekMarks() != 0) {
      // A press: the console's event check comes before the rest.
      return std::clamp<long>(static_cast<long>(elapsed / kPausePass), 1, passes);
    }
    Await(start + length, frame);
  }
}

void TerminalBackend::Await(Clock::time_point deadline, const Frame& frame) {
  const auto now = Clock::now();
  deadline = std::min(deadline, decoder_.Deadline());
  int timeout = -1;
  if (deadline != Clock::time_point::max()) {
    // Rounded up: waking before the deadline would only wait again.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    timeout = static_cast<int>(std::clamp<long long>(left, 0, 24 * 3600 * 1000));
  }
  pollfd fds[2] = {{inFd_, POLLIN, 0}, {pipeRead_, POLLIN, 0}};
  if (poll(fds, 2, timeout) < 0) {
    if (errno != EINTR) TerminalGone();
    return;  // a signal: its byte is in the pipe for the next wait
  }
  // Keys first: what was typed before a resize that came in the same wake
  // was typed at the picture, and counts as it would have a moment earlier.
  if ((fds[0].revents & POLLIN) != 0) {
    ReadKeys();
  } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    // Hang-up with nothing left to read; retrying would spin for ever.
    TerminalGone();
  }
  if ((fds[1].revents & POLLIN) != 0) HandleSignals(frame);
  SettleHeldKeys();
  Refresh(frame);
}

// ---- Signals ---------------------------------------------------------------

void TerminalBackend::HandleSignals(const Frame& frame) {
  // One stop however many were asked for: the signals are read in one go,
  // and those that came before the stop are dropped after it.
  bool stop = false;
  auto drain = [&](bool stopsCount) {
    unsigned char signals[256];
    for (;;) {
      const ssize_t n = read(pipeRead_, signals, sizeof signals);
      if (n <= 0) break;
      for (ssize_t i = 0; i < n; ++i) {
        const int signal = signals[i];
        if (signal == SIGTSTP) {
          stop = stop || stopsCount;
        } else if (signal == SIGCONT) {
          // After a continue the shell may have changed the modes and drawn
          // on the screen: take both back.
          modesAsked_ = resizeAsked_ = true;
        } else if (signal == SIGWINCH) {
          resizeAsked_ = true;
        }
      }
    }
  };
  drain(true);
  if (const int signal = g_side.endSignal.load()) EndBySignal(signal);
  if (stop) {
    Suspend();
    drain(false);
    if (const int signal = g_side.endSignal.load()) EndBySignal(signal);
  }
  Refresh(frame);
}

void TerminalBackend::Suspend() {
  LeaveModes();
  StopByDefaultAction();
  modesAsked_ = resizeAsked_ = true;
}

// ---- Keyboard ------------------------------------------------------------

void TerminalBackend::ReadKeys() {
  char buffer[4096];
  const ssize_t n = read(inFd_, buffer, sizeof buffer);
  if (n > 0) {
    decoder_.Add(std::string_view(buffer, static_cast<std::size_t>(n)), Clock::now(), keys_);
    OfferKeys();
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    TerminalGone();  // end of file or EIO: the terminal has hung up
  }
}

void TerminalBackend::SettleHeldKeys() {
  if (!decoder_.HoldsPartialKey()) return;
  decoder_.Timeout(Clock::now(), keys_);
  OfferKeys();
}

void TerminalBackend::OfferKeys() {
  for (const KeyEvent& key : keys_) {
    // Keys typed at the notice would be answers given blind.
    if (NoticeShown()) continue;
    if (!input_.Offer(key)) Bell();
  }
  keys_.clear();
}

}  // namespace vorlix
