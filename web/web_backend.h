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
// hidden text copy of the rows whose text changed (for reading, not live);
// the page's background takes the border colour. The narration goes to the
// page's live region. A pause lasts one millisecond a pass, as in the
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
  // To the page's polite live region, which holds the latest announcement.
  void Announce(std::string_view text) override;

  // The run is over: the page keeps the last screen and offers to start
  // again. `message` (may be empty) says why it ended early.
  void Finish(std::string_view message);

  // The text of the result, offered by the page for saving as a file.
  void OfferResult(std::string_view text);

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
