/*
 * Runs a program in a pseudo-terminal, or with none, and lets a test type to it, resize it, cut it
 * off and wait for it. The constructor forks and keeps the master side, which is non-blocking.
 * Output passes from DrainInto to Take, which adds it to the transcript and hands it to the sink.
 * No thread reads in the background: output moves while Pump, Send, WaitFor or WaitExit runs, so a
 * program that writes much can block between those calls. Every wait has a deadline, and the
 * destructor kills a child that was not reaped.
 */
#include "tests/e2e/pty_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorlix::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// How long one step of a wait may block before the predicate is looked at
// again; output wakes it sooner.
constexpr milliseconds kStep{10};

// Rounds up, so that 0.3 ms left gives a poll of 1 ms and not a busy loop of zero-length polls.
// With 25 ms left and a cap of 10 the result is 10; past the deadline it is 0.
int MillisecondsLeft(Clock::time_point deadline, milliseconds cap) {
  const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
  if (left.count() <= 0) return 0;
  return static_cast<int>(std::min(left, cap).count());
}

// The child's whole environment: only what the test chose, plus the
// sanitizers' options so that a run under them behaves as configured.
std::vector<std::string> ChildEnvironment(const std::string& term, const std::string& colorterm,
                                          const std::string& locale) {
  std::vector<std::string> environment;
  if (!term.empty()) environment.push_back("TERM=" + term);
  if (!colorterm.empty()) environment.push_back("COLORTERM=" + colorterm);
  if (!locale.empty()) {
    environment.push_back("LC_ALL=" + locale);
    environment.push_back("LANG=" + locale);
  }
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name))
      environment.push_back(std::string(name) + "=" + value);
  }
  return environment;
}

// The result points into `strings`, which must stay alive and unchanged until the exec. The
// closing null is how execve finds the end.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// A death by signal is given the code -1, which no real exit status can have; Describe tells the
// two cases apart by it.
ExitStatus FromWaitStatus(int status) {
  if (WIFEXITED(status)) return {WEXITSTATUS(status), 0};
  if (WIFSIGNALED(status)) return {-1, WTERMSIG(status)};
  return {};
}

// Reads everything available on `fd` into `out` without blocking; false at
// end of file or error.
bool DrainInto(int fd, std::string& out) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // EAGAIN means the descriptor is empty for now but still open. A read of 0 is the end, and
      // so is any other error, such as the EIO that Linux gives on a master once the slave side
      // has been closed. On a blocking descriptor this loop would hang instead of getting here.
      return n < 0 && errno == EAGAIN;
    }
  }
}

void SetNonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// The argument vector: the binary, then `args`. Made before the fork.
std::vector<char*> Arguments(const std::string& binary, std::vector<std::string>& args) {
  // The cast is needed because execve takes non-const pointers, though it does not write through
  // them.
  std::vector<char*> argv = {const_cast<char*>(binary.c_str())};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return argv;
}

[[noreturn]] void ExecChild(const std::string& binary, std::vector<char*>& argv,
                            std::vector<char*>& environment, const std::vector<int>& blocked = {}) {
  // Whatever the test runner did to its signals, the program starts as from
  // a shell, but for what the test asks to be blocked.
  sigset_t mask;
  // A signal mask survives execve, so without this the program would inherit whatever the test
  // runner had blocked.
  sigemptyset(&mask);
  for (const int signal : blocked) sigaddset(&mask, signal);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  // The crash tests kill it on purpose: no core files.
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  execve(binary.c_str(), argv.data(), environment.data());
  // Reached when execve fails. _exit skips the exit handlers and buffered output copied from the
  // test runner, which would otherwise run twice; 127 is the shell's status for a command not
  // found.
  _exit(127);
}

}  // namespace

std::string Describe(const ExitStatus& status) {
  if (status.code >= 0) return "exit status " + std::to_string(status.code);
  return "killed by signal " + std::to_string(status.signal);
}

// ---- PtyProcess -------------------------------------------------------------

PtyProcess::PtyProcess(const std::string& binary, const PtyOptions& options, Sink sink)
    : sink_(std::move(sink)) {
  // Everything the exec needs is built before the fork and held in this frame, as argv and
  // environment only point into these strings.
  std::vector<std::string> environmentStrings =
      ChildEnvironment(options.term, options.colorterm, options.locale);
  std::vector<char*> environment = Pointers(environmentStrings);
  std::vector<std::string> args = options.args;
  std::vector<char*> argv = Arguments(binary, args);

  // The kernel's own defaults for a new terminal, as a shell would find them.
  int scratchMaster = -1;
  int scratchSlave = -1;
  if (openpty(&scratchMaster, &scratchSlave, nullptr, nullptr, nullptr) != 0) {
    throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
  }
  // The modes are read from a throwaway terminal so that they are known before the program can
  // change any, and the real terminal is then started with them.
  tcgetattr(scratchSlave, &initialModes_);
  close(scratchSlave);
  close(scratchMaster);

  // The ends stay -1 when stderr is not separated; both processes test for that below.
  int errorPipe[2] = {-1, -1};
  if (options.separateStderr && pipe(errorPipe) != 0) {
    throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  }

  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  int slave = -1;
  // forkpty gives the child a new session with this terminal as its controlling one and as its
  // standard streams. The other branch does the steps by hand, and `slave` being set marks it for
  // both processes afterwards.
  if (options.controlling) {
    pid_ = forkpty(&master_, nullptr, &initialModes_, &size);
  } else if (openpty(&master_, &slave, nullptr, &initialModes_, &size) == 0) {
    pid_ = fork();
  }
  if (pid_ < 0) {
    throw std::runtime_error(std::string("starting in a terminal: ") + std::strerror(errno));
  }
  if (pid_ == 0) {
    if (slave >= 0) {
      // A session of its own that never takes the terminal as its
      // controlling one.
      setsid();
      for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(slave, fd);
      close(slave);
      close(master_);
    }
    // Ignored signals stay ignored across execve, while handlers are reset, so setting them here
    // reaches the program.
    if (options.ignoreHangUp) signal(SIGHUP, SIG_IGN);
    for (const int ignored : options.ignoredSignals) signal(ignored, SIG_IGN);
    if (options.stdoutReadOnly) {
      // stdout remains a terminal, but writes to it fail. The terminal is opened again by name
      // because a duplicate of the existing descriptor would be writable too.
      const int readOnly = open(ttyname(STDIN_FILENO), O_RDONLY);
      dup2(readOnly, STDOUT_FILENO);
      close(readOnly);
    }
    // Comes after the terminal has been put on the standard streams, so that the pipe replaces it
    // on stderr.
    if (errorPipe[1] >= 0) {
      dup2(errorPipe[1], STDERR_FILENO);
      close(errorPipe[0]);
      close(errorPipe[1]);
    }
    ExecChild(binary, argv, environment, options.blockedSignals);
  }
  // While the parent held a slave descriptor, the master would not report the end of output after
  // the program had gone.
  if (slave >= 0) close(slave);
  SetNonBlocking(master_);
  if (errorPipe[1] >= 0) {
    // With the write end closed here, the pipe ends when the child's side does.
    close(errorPipe[1]);
    stderrPipe_ = errorPipe[0];
    SetNonBlocking(stderrPipe_);
  }
}

PtyProcess::~PtyProcess() {
  // After a reap the process id may belong to another process, so it must not be signalled.
  // SIGKILL cannot be caught or ignored, which lets the wait below end.
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (master_ >= 0) close(master_);
  if (stderrPipe_ >= 0) close(stderrPipe_);
}

termios PtyProcess::CurrentModes() const {
  // On the master side this reads the terminal's settings, which outlive
  // the program.
  termios modes{};
  tcgetattr(master_, &modes);
  return modes;
}

void PtyProcess::SetModes(const termios& modes) {
  tcsetattr(master_, TCSANOW, &modes);
}

void PtyProcess::Take(std::string_view bytes) {
  transcript_.append(bytes);
  if (sink_) sink_(bytes);
}

// False means the terminal is closed or at its end; a timeout with nothing to read is still true.
// With no master it sleeps for the timeout, so that callers looping on it do not spin.
bool PtyProcess::Pump(milliseconds timeout) {
  if (master_ < 0) {
    poll(nullptr, 0, static_cast<int>(timeout.count()));
    return false;
  }
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, static_cast<int>(timeout.count())) <= 0) return true;
  std::string bytes;
  const bool more = DrainInto(master_, bytes);
  // Taken even when the stream has just ended, as the last output can come in the same drain.
  Take(bytes);
  return more;
}

// Reads while it writes: a program blocked on its own output would not read its input, and neither
// side would move. Writes are at most 4096 bytes and may be partial, so what was accepted is cut
// off the front. Whatever is left after 10 seconds or a hang-up is thrown as an error.
void PtyProcess::Send(std::string_view bytes) {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (!bytes.empty() && master_ >= 0 && Clock::now() < deadline) {
    pollfd fd{master_, POLLIN | POLLOUT, 0};
    if (poll(&fd, 1, MillisecondsLeft(deadline, kStep)) <= 0) continue;
    if ((fd.revents & POLLIN) != 0) {
      std::string output;
      DrainInto(master_, output);
      Take(output);
    }
    if ((fd.revents & POLLOUT) != 0) {
      const ssize_t n = write(master_, bytes.data(), std::min<std::size_t>(bytes.size(), 4096));
      if (n > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
      } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
        throw std::runtime_error(std::string("writing to the terminal: ") + std::strerror(errno));
      }
    }
    if ((fd.revents & (POLLHUP | POLLERR)) != 0 && (fd.revents & POLLOUT) == 0) break;
  }
  if (!bytes.empty())
    throw std::runtime_error(std::to_string(bytes.size()) + " bytes could not be typed");
}

void PtyProcess::Resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtyProcess::CloseTerminal() {
  if (master_ >= 0) close(master_);
  // The other methods take -1 as closed. Closing the master hangs up the terminal, which sends
  // SIGHUP to a program that has it as controlling terminal.
  master_ = -1;
}

void PtyProcess::StopOutput(bool stopped) {
  // Flow control is the terminal side's to set: through its slave.
  const char* name = master_ >= 0 ? ptsname(master_) : nullptr;
  if (name == nullptr) return;
  // O_NOCTTY keeps the test process from acquiring this terminal as its own controlling one.
  const int slave = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (slave < 0) return;
  tcflow(slave, stopped ? TCOOFF : TCOON);
  close(slave);
}

// rchar counts the bytes of all the process's reads, files included, so it is useful as a
// difference between two moments and not as a count of keys. The result is -1 when the figures
// cannot be read.
long long PtyProcess::BytesRead() const {
  std::ifstream io("/proc/" + std::to_string(pid_) + "/io");
  std::string name;
  long long value = 0;
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  return -1;
}

// Waits without draining the terminal, so output the program makes meanwhile stays unread.
bool PtyProcess::WaitForBytesRead(long long before, long long count, milliseconds timeout) {
  return WaitQuietly([&] { return BytesRead() >= before + count; }, timeout);
}

char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // "pid (name) S ...": the name may hold blanks and parentheses.
  const auto close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) return 0;
  return line[close + 2];
}

// The condition is tried before the clock, so it is looked at once even with a timeout of zero,
// and once more after the last sleep.
bool WaitQuietly(const std::function<bool()>& done, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    poll(nullptr, 0, 1);
  }
}

// Like WaitQuietly, but pumps output between tries, so the condition can depend on what the sink
// or the transcript has received.
bool PtyProcess::WaitFor(const std::function<bool()>& done, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    Pump(milliseconds(MillisecondsLeft(deadline, kStep)));
  }
}

// On a timeout the result is empty and the program runs on, so the wait can be repeated. Without
// readMeanwhile, output stays in the terminal until the exit, and a program that fills its buffer
// will block.
std::optional<ExitStatus> PtyProcess::WaitExit(milliseconds timeout, bool readMeanwhile) {
  if (pid_ <= 0) return std::nullopt;
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // Tells the destructor that this process id is no longer ours to kill.
      reaped_ = true;
      // What it wrote before it ended is still in the terminal.
      if (master_ >= 0) {
        std::string bytes;
        DrainInto(master_, bytes);
        Take(bytes);
      }
      return FromWaitStatus(status);
    }
    if (Clock::now() >= deadline) return std::nullopt;
    if (readMeanwhile) {
      Pump(milliseconds(MillisecondsLeft(deadline, kStep)));
    } else {
      poll(nullptr, 0, static_cast<int>(kStep.count()));
    }
  }
}

// Gathers what has arrived so far, so the text can grow from call to call; it does not wait for
// more.
std::string PtyProcess::StderrText() {
  if (stderrPipe_ >= 0) DrainInto(stderrPipe_, stderr_);
  return stderr_;
}

// ---- Without a terminal -----------------------------------------------------

DetachedRun RunWithoutTerminal(const std::string& binary, const std::string& term,
                               milliseconds timeout, const std::vector<std::string>& args) {
  DetachedRun run;
  std::vector<std::string> environmentStrings = ChildEnvironment(term, "", "C.UTF-8");
  std::vector<char*> environment = Pointers(environmentStrings);
  std::vector<std::string> argStrings = args;
  std::vector<char*> argv = Arguments(binary, argStrings);
  int outPipe[2];
  int errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
    throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  }
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    for (const int fd : {null, outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
    ExecChild(binary, argv, environment);
  }
  // The parent's copies of the write ends must go, or the reads below would never see the end of
  // either stream.
  close(outPipe[1]);
  close(errPipe[1]);
  SetNonBlocking(outPipe[0]);
  SetNonBlocking(errPipe[0]);

  const auto deadline = Clock::now() + timeout;
  bool outOpen = true;
  bool errOpen = true;
  while ((outOpen || errOpen) && Clock::now() < deadline) {
    // poll skips an entry whose descriptor is -1, so a stream that has ended does not wake the
    // loop again and again.
    pollfd fds[2] = {{outOpen ? outPipe[0] : -1, POLLIN, 0},
                     {errOpen ? errPipe[0] : -1, POLLIN, 0}};
    poll(fds, 2, MillisecondsLeft(deadline, kStep));
    if (outOpen && fds[0].revents != 0) outOpen = DrainInto(outPipe[0], run.out);
    if (errOpen && fds[1].revents != 0) errOpen = DrainInto(errPipe[0], run.err);
  }
  close(outPipe[0]);
  close(errPipe[0]);

  int status = 0;
  // Closed streams do not mean an ended process, so the exit is waited for with the time that
  // remains.
  while (Clock::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      run.status = FromWaitStatus(status);
      return run;
    }
    poll(nullptr, 0, static_cast<int>(kStep.count()));
  }
  // Out of time: the child is killed and reaped, and the run is returned with the output collected
  // so far and its status not filled in.
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return run;
}

}  // namespace vorlix::e2e
