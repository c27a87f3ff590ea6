// Running a program in a pseudo-terminal for the end-to-end tests.
//
// PtyProcess starts a binary as the session leader of a new pseudo-terminal
// of a chosen size, with a chosen TERM, COLORTERM and locale and nothing
// else of the test's environment (but the sanitizers' options). Everything
// the program writes is handed, in order, to a sink (a terminal emulator in
// the tests). Waits take a predicate and a timeout and read output while
// they wait; nothing here sleeps for a fixed time.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix::e2e {

using std::chrono::milliseconds;

struct PtyOptions {
  int rows = 25;
  int columns = 80;
  std::string term = "xterm-256color";  // empty: TERM unset
  std::string colorterm;                // empty: COLORTERM unset
  std::string locale = "C.UTF-8";       // LC_ALL and LANG; empty: both unset
  bool ignoreHangUp = false;            // start with SIGHUP ignored, as nohup does
  bool controlling = true;              // false: the terminal is not its controlling one,
                                        // so it sends no signals (no SIGINT, no SIGHUP)
  bool separateStderr = false;          // standard error into a pipe, not the terminal
  bool stdoutReadOnly = false;          // standard output the terminal opened for reading only
  std::vector<int> ignoredSignals;      // ignored when it starts
  std::vector<int> blockedSignals;      // blocked when it starts, as a careless parent leaves them
  std::vector<std::string> args;        // the arguments after the program's name
};

// How a process ended: an exit code, or the signal that killed it.
struct ExitStatus {
  int code = -1;  // -1 when killed by a signal
  int signal = 0;

  friend bool operator==(const ExitStatus&, const ExitStatus&) = default;
};

// Keeps gtest messages readable.
std::string Describe(const ExitStatus& status);

class PtyProcess {
 public:
  using Sink = std::function<void(std::string_view)>;

  // Starts `binary`; fails the calling test (and has no process) if that
  // cannot be done.
  PtyProcess(const std::string& binary, const PtyOptions& options, Sink sink);
  // Kills the program if it still runs, and reaps it.
  ~PtyProcess();

  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  pid_t pid() const { return pid_; }

  // The terminal settings the program started with, and those it has now
  // (as it left them, once it has ended).
  const termios& initialModes() const { return initialModes_; }
  termios CurrentModes() const;
  // Changes them from outside, as a shell does while the program is stopped.
  void SetModes(const termios& modes);

  // Types `bytes`, reading the program's output meanwhile so that neither
  // side can block the other. Throws std::runtime_error if the terminal
  // takes no more.
  void Send(std::string_view bytes);
  // Resizes the terminal; the program gets SIGWINCH.
  void Resize(int rows, int columns);
  // Closes the terminal's master side: the terminal goes away.
  void CloseTerminal();
  // Stops the terminal's output, as a terminal that takes nothing more
  // (writes to it block), or lets it go again.
  void StopOutput(bool stopped);
  // How many bytes the program has read so far, from anything: a sign that
  // it has taken in what was typed.
  long long BytesRead() const;
  // Waits, reading nothing, until the program has read `count` more bytes
  // than `before`.
  bool WaitForBytesRead(long long before, long long count, milliseconds timeout);

  // Reads output until `done()` holds (true) or `timeout` passes (false).
  bool WaitFor(const std::function<bool()>& done, milliseconds timeout);
  // Waits for the program to end, reading all it writes before it does;
  // or, with `readMeanwhile` false, reading nothing until it has ended, as
  // a terminal that has stopped reading.
  std::optional<ExitStatus> WaitExit(milliseconds timeout, bool readMeanwhile = true);

  // Everything the program wrote, as bytes.
  const std::string& transcript() const { return transcript_; }
  // What it wrote to standard error (with separateStderr).
  std::string StderrText();

 private:
  // Reads what is there, waiting at most `timeout`; false once the
  // terminal has nothing more to give.
  bool Pump(milliseconds timeout);
  void Take(std::string_view bytes);

  pid_t pid_ = -1;
  int master_ = -1;
  int stderrPipe_ = -1;
  bool reaped_ = false;
  termios initialModes_{};
  Sink sink_;
  std::string transcript_;
  std::string stderr_;
};

// The state letter of process `pid` ('S' sleeping, 'T' stopped, ...), or 0.
char ProcessState(pid_t pid);

// Waits, without reading anything, until `done()` holds (true) or
// `timeout` passes (false).
bool WaitQuietly(const std::function<bool()>& done, milliseconds timeout);

// Runs `binary` with no terminal at all: standard input from /dev/null,
// standard output and error into pipes.
struct DetachedRun {
  std::optional<ExitStatus> status;  // none if it did not end in time
  std::string out;
  std::string err;
};
DetachedRun RunWithoutTerminal(const std::string& binary, const std::string& term,
                               milliseconds timeout, const std::vector<std::string>& args = {});

}  // namespace vorlix::e2e
