// A program in a pseudo-terminal whose output goes into a terminal emulator
// of the same size, with the checks the end-to-end tests share.
#pragma once

#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tests/e2e/pty_harness.h"
#include "tests/e2e/vterm_screen.h"

namespace vorlix::e2e {

// The longest any one wait may take before a test gives up.
inline constexpr std::chrono::seconds kWait{5};

std::string Utf8(char32_t c);

// The 16 text colours as a terminal must receive them in each colour mode:
// the ANSI index, the nearest of xterm's 256, the exact RGB. Written out
// here rather than taken from the program's tables, so that a wrong entry
// there shows.
struct ExpectedColour {
  int ansi;
  int xterm;
  std::uint32_t rgb;
};
extern const ExpectedColour kExpectedColours[16];

// Whether two sets of terminal settings are the same in every field.
bool SameModes(const termios& a, const termios& b);

// Whether the cursor was shown again after it was last hidden.
bool CursorShownAtEnd(const std::string& transcript);

PtyOptions Sized(int rows, int columns);

class PtySession {
 public:
  PtySession(const PtyOptions& options, const std::string& binary);

  VtermScreen& screen() { return screen_; }
  PtyProcess& process() { return process_; }

  void Send(std::string_view bytes) { process_.Send(bytes); }
  void Resize(int rows, int columns);
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = kWait) {
    return process_.WaitFor(done, timeout);
  }
  std::optional<ExitStatus> WaitExit(std::chrono::milliseconds timeout = kWait) {
    return process_.WaitExit(timeout);
  }

  // Where the 80 x 25 picture's first row and column are (0-based), centred.
  int top() const { return (screen_.rows() - 25) / 2; }
  int left() const { return (screen_.columns() - 80) / 2; }

  // `length` cells from the picture's (row, column), 1-based, as UTF-8.
  std::string TextAt(int row, int column, int length) const;
  // A row of the picture without its trailing blanks.
  std::string Row(int row) const;
  // Whether the picture shows `text` from (row, column), 1-based; and a
  // wait until it does.
  bool Shows(int row, int column, std::string_view text) const {
    return TextAt(row, column, static_cast<int>(text.size())) == text;
  }
  bool WaitForText(int row, int column, std::string_view text,
                   std::chrono::milliseconds timeout = kWait) {
    return WaitFor([&] { return Shows(row, column, text); }, timeout);
  }

 private:
  VtermScreen screen_;
  PtyProcess process_;
};

}  // namespace vorlix::e2e
