// What only a device can do for the console.
//
// The console model keeps the cells itself; a back end shows them, sounds
// the bell, delivers keys (through its KeyInput) and does the waiting. The
// terminal back end realises this on a real terminal; the headless one runs
// the program in virtual time for the tests.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "console/frame.h"
#include "console/key_input.h"

namespace vorlix {

// A device that cannot be used: no terminal, or one that cannot be set up.
// what() is the one line that tells the user, without its newline.
class BackendUnavailable : public std::runtime_error {
 public:
  explicit BackendUnavailable(const std::string& line) : std::runtime_error(line) {}
};

// What a host gives, in place of the run's status 0, when the run went
// through to its end but the device could not then be given back as it was
// (a terminal whose settings or screen did not come back). The run's
// results stand; the program ends with status 1. No exit status is this.
inline constexpr int kEndedNotRestored = 256;

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;

  // Where the keyboard side puts keys and cursor-key presses. A back end
  // that receives keys several at a time (a terminal read, a paste) offers
  // them with KeyInput::Offer, which hands them to the program one at a
  // time, in order; the keyboard side runs on the program's thread, inside
  // the back end's waits.
  virtual KeyInput& Input() = 0;

  // Shows `frame`: every cell and the border colour.
  virtual void Present(const Frame& frame) = 0;

  // Sounds the bell once.
  virtual void Bell() = 0;

  // A key wait found nothing to read: block until a key or a cursor-key
  // press may have arrived. May return early; the caller reads again.
  // `frame` is what the screen shows now, for a back end that must repaint
  // while it waits.
  virtual void WaitForInput(const Frame& frame) = 0;

  // Part of a pause, the only place where the program lets time go by: lets
  // up to `passes` passes go by (passes > 0) and returns how many did, at
  // least one. Returns sooner when a key or a cursor-key press may have
  // arrived, so that the console makes its event check before the rest. A
  // real device waits once for all of them, not once per pass.
  virtual long PausePasses(long passes, const Frame& frame) = 0;

  // Says `text` to a listener: one announcement, in words, of what the
  // screen now shows or what just changed (never escapes or drawing
  // characters). It is a companion to the picture, never a part of it: a
  // back end that shows only the picture leaves it unsaid.
  virtual void Announce(std::string_view text) { (void)text; }
};

}  // namespace vorlix
