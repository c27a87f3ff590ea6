// The console in a browser page.
//
// The program's own code runs as one synchronous sequence; the page's event
// loop gets its turn whenever the program waits (a key wait or a pause),
// where this back end suspends the compiled program until a key comes or
// the pause is over. The browser's key handlers only put keys into the
// page's queue (page.js); this back end takes them from there in its waits,
// one at a time: the next key goes to the console only once the console has
// read the one before or, for a cursor key, taken its press, so the keys
// reach the program in the order typed, each counted. The keys waiting in
// the page's queue count towards the type-ahead's room; beyond it a key is
// dropped with a beep, as on a full PC keyboard buffer.
//
// Presents draw the changed cells into the page's canvas and update the
// hidden text copy of the rows whose text changed; the page's background
// takes the border colour. A pause lasts one millisecond a pass, as in the
// terminal, and uses no processor while it waits.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/key_input.h"
#include "web/screen_image.h"

namespace vorlix::web {

class WebBackend : public ConsoleBackend {
 public:
  WebBackend();

  KeyInput& Input() override { return input_; }
  void Present(const Frame& frame) override;
  void Bell() override;
  void WaitForInput(const Frame& frame) override;
  // One pass a millisecond; returns early when a key went to the console.
  long PausePasses(long passes, const Frame& frame) override;

  // The run is over: the page lays its end page's actions over the last
  // screen (see end_page.h) and offers to start again. `message` (may be
  // empty) says why it ended early.
  void Finish(std::string_view message);

  // The result, before Finish: the JSON report (for the page's own use:
  // the title and the code) and the text report, which the page saves,
  // prints and links to.
  void Result(std::string_view json, std::string_view text);

  // What the page was opened with after '#': a shared result's code, or
  // empty.
  std::string SharedCode();

 private:
  // Hands the console the page's oldest key, if the console has taken the
  // one before. Returns whether it did.
  bool DeliverKey();

  KeyInput input_;
  ScreenImage image_;
  std::array<std::string, kRows> rowTexts_;
  int border_ = -1;
};

}  // namespace vorlix::web
