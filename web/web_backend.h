// The console in a browser page.
//
// The program's own code runs as one synchronous sequence; the page's event
// loop gets its turn whenever the program waits (a key wait or a pause),
// where this back end suspends the compiled program until a key comes or
// the pause is over. Keys come in through one exported function, which the
// page's keydown handler calls at once, while the program may be waiting:
// it maps the key with the page's key table (PageKey) and offers it to the
// console's KeyInput, which hands keys to the program one at a time, in
// order, and drops (with a beep) what finds the type-ahead full, as the
// terminal does. The same call, which never waits, tells the handler
// whether the key was the program's, to keep it from the browser.
//
// Besides keys, the page may ask for its team view, or to leave it (a
// PageAsk), while no run is under way; the page's main waits for them
// (NextAsk) once a run has ended, or from the start on a page opened for
// the team view alone.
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
#include "console/bell_limit.h"
#include "console/key_input.h"
#include "web/screen_image.h"

namespace vorlix::web {

// What the page asks the program for besides keys, while no run is under
// way (at the end of a run, or on a page opened for the team view alone):
// the team view of the lines typed into it, or to go back from the team
// view to the end of the run.
struct PageAsk {
  enum class Kind { Team, Back };
  Kind kind = Kind::Back;
  std::string lines;  // for Team
};

class WebBackend : public ConsoleBackend {
 public:
  // The page's one back end: keys from the page go to the one made last.
  WebBackend();
  ~WebBackend() override;

  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  KeyInput& Input() override { return input_; }
  void Present(const Frame& frame) override;
  void Bell() override;
  void WaitForInput(const Frame& frame) override;
  // One pass a millisecond; returns early for a cursor-key press.
  long PausePasses(long passes, const Frame& frame) override;
  // To the page's polite live region, which holds the latest announcement.
  void Announce(std::string_view text) override;

  // A key from the page. Returns false, with a beep, when it found the
  // type-ahead full and was dropped.
  bool Key(const KeyEvent& key);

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
  // Whether the page was opened for the team view alone ("#team"): no run,
  // only the page's asks.
  bool TeamViewOnly();

  // ---- The team view -------------------------------------------------------
  // Waits, between flows, for the page's next ask. The type-ahead starts
  // empty for whatever comes next.
  PageAsk NextAsk();
  // The team view's report, which the page offers to save once shown.
  void TeamReport(std::string_view text);
  // The team view is over: the page shows its lines again, with `problem`
  // (what is wrong with a line) when there is one.
  void TeamViewDone(std::string_view problem);

 private:
  KeyInput input_;
  ScreenImage image_;
  std::array<std::string, kRows> rowTexts_;
  int border_ = -1;
  BellLimit bell_;
};

}  // namespace vorlix::web
