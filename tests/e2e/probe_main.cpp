// A small program for the end-to-end tests: it draws a known picture
// through the console on the terminal and then echoes every key it reads,
// so that the tests can check glyphs, colours, keys and the session's ways
// out without depending on the real program's screens.
//
// The picture:
//   row 1   " vorlix probe " in bright white on blue; border light red
//   row 2   character 219 in each foreground 0..15 (columns 1..16)
//   row 3   a blank on each background 0..15 (columns 1..16)
//   row 4   kGlyphs in yellow
//   row 25  "key N:" and the codes of the Nth key read, in decimal
// Keys are echoed from row 6 on. A few keys act as well: "q" ends with
// status 0, "r" ends with status 0 at once (its echo never shown, so that
// nothing more is written before the terminal is restored), "x" makes an
// illegal call, "p" pauses kProbePause passes and
// then writes "pause over" on row 25, "e" arms the Up key, whose event
// writes "up event" on row 25.
#include <cstdio>
#include <string>

#include "app/flow.h"
#include "interaction/key_echo.h"
#include "terminal/run_on_terminal.h"

namespace vorlix {
namespace {

constexpr float kProbePause = 500;
const std::string kGlyphs = "\x01\x03\x7f\x81\xb0\xc9\xcd\xbb\xdb\xe0\xe3\xfb";

void Status(Console& console, const std::string& text) {
  const int row = console.cursorRow();
  const int column = console.cursorColumn();
  console.SetColour(7, 0);
  console.SetCursor(25, 1);
  console.WriteText(std::string(40, ' '));
  console.SetCursor(25, 1);
  console.WriteText(text);
  console.SetCursor(float(row), float(column));
}

std::string Codes(int count, const std::string& key) {
  std::string text = "key ";
  text += std::to_string(count);
  text += ':';
  for (const char c : key) {
    text += ' ';
    text += std::to_string(static_cast<unsigned char>(c));
  }
  return text;
}

int Probe(ConsoleBackend& backend) {
  Console console(backend);
  ProfileState state;
  console.SetTextMode();
  console.SetColour(15, 1, 12);
  console.SetCursor(1, 1);
  console.WriteText(" vorlix probe ");
  for (int colour = 0; colour < 16; ++colour) {
    console.SetColour(float(colour), 0);
    console.SetCursor(2, float(colour + 1));
    console.WriteText("\xdb");
    console.SetColour(7, float(colour));
    console.SetCursor(3, float(colour + 1));
    console.WriteText(" ");
  }
  console.SetColour(14, 0);
  console.SetCursor(4, 1);
  console.WriteText(kGlyphs);
  console.SetColour(7, 0);
  console.SetCursorKeyHandler(CursorKey::Up, [&console] { Status(console, "up event"); });
  console.SetCursor(6, 1);
  for (int count = 1;; ++count) {
    WaitKeyEcho(console, state);
    if (state.lastKey == "r") return 0;
    Status(console, Codes(count, state.lastKey));
    if (state.lastKey == "q") {
      console.Present();
      return 0;
    }
    if (state.lastKey == "x") console.SetCursor(0, 0);
    if (state.lastKey == "e") console.ArmCursorKey(CursorKey::Up);
    if (state.lastKey == "p") {
      console.Pause(kProbePause);
      Status(console, "pause over");
    }
  }
}

}  // namespace
}  // namespace vorlix

int main() {
  const vorlix::FlowOutcome outcome = vorlix::RunGuarded(vorlix::RunOnTerminal, vorlix::Probe);
  if (!outcome.message.empty()) std::fprintf(stderr, "%s\n", outcome.message.c_str());
  return outcome.status;
}
