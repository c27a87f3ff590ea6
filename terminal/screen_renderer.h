// Turning console frames into the bytes that show them on a terminal.
//
// The renderer touches no file descriptor: it remembers what the terminal
// shows and, for each new frame, appends the bytes that bring the terminal
// from that to the frame. Only the cells that changed are sent, with as few
// colour changes and cursor moves as it can find: an adjacent cell needs no
// move, an unchanged colour is not sent again, and a short relative move or
// a rewrite of a few unchanged cells replaces a full cursor jump where that
// is shorter. A blank's foreground cannot be seen, so a blank never costs a
// foreground change.
//
// Layout: in a terminal of at least 80 x 25 the picture is centred; where
// there is room it is framed in the border colour, one row above and below
// and two columns left and right (rows and columns are judged apart, so a
// terminal of exactly 25 rows still gets the side columns). Everything
// outside is the terminal's default background. In a smaller terminal a
// short centred notice asking for a larger window stands in for the picture.
//
// The first Render, and the first after Resize or Invalidate, repaints the
// whole terminal: it resets the attributes, erases the screen (which leaves
// the default background that the outside should have) and then writes every
// cell of the picture and border. Cells with a background of their own are
// always written, never left to an erase: some terminals (tmux, screen) fill
// erased cells with the default background whatever the current one is.
// Repaints and other large updates are wrapped in synchronized output, so a
// terminal that knows it shows them at once; small updates are not, to keep
// them small.
//
// The cursor is left wherever the last write put it; the back end keeps it
// hidden.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/frame.h"
#include "terminal/escape.h"

namespace vorlix {

struct RenderOptions {
  ColourMode colours = ColourMode::Ansi16;
  bool utf8 = true;  // glyphs as UTF-8; otherwise ASCII stand-ins
};

// Where the picture goes in the terminal, 0-based.
struct RenderLayout {
  bool fits = true;  // the terminal holds 80 x 25; otherwise the notice shows
  int top = 0;       // the picture's first row and column
  int left = 0;
  int borderRows = 0;     // 1 when there is a border row above and below
  int borderColumns = 0;  // 2 when there are two border columns on each side
};

class ScreenRenderer {
 public:
  // Updates of more bytes than this are wrapped in synchronized output.
  static constexpr std::size_t kSynchronizeAbove = 256;

  // Starts out for an 80 x 25 terminal.
  explicit ScreenRenderer(RenderOptions options);

  // The terminal's size; the next Render repaints fully.
  void Resize(int rows, int columns);
  // Forget what the terminal shows; the next Render repaints fully.
  void Invalidate();
  // Appends the bytes that bring the terminal from what it shows to `frame`.
  void Render(const Frame& frame, std::string& out);

  const RenderLayout& layout() const { return layout_; }
  const RenderOptions& options() const { return options_; }

 private:
  // A cell as the terminal shows it. Colours -1 are the terminal's defaults;
  // `ch` is the smallest code with the same glyph, so codes that look the
  // same compare equal.
  struct Shown {
    std::uint8_t ch = 32;
    std::int8_t fg = -1;
    std::int8_t bg = -1;
    bool blink = false;
  };
  struct Pen {
    std::int8_t fg = -1;
    std::int8_t bg = -1;
    bool blink = false;
  };

  void Repaint(std::string& out);
  void WriteNotice(std::string& out);
  void Update(const Frame& frame, std::string& out);
  Shown Wanted(const Frame& frame, int y, int x) const;
  void WriteCell(int y, int x, const Shown& want, std::string& out);
  void MoveTo(int row, int column, int y, std::string& out);
  int GapRewriteCost(int y, int fromX, int toX, int limit) const;
  void SetPen(const Shown& want, std::string& out);

  bool Blank(std::uint8_t canonical) const { return canonical == 32; }

  RenderOptions options_;
  std::uint8_t canonical_[256];
  int rows_ = kRows;
  int columns_ = kColumns;
  RenderLayout layout_;

  // The framed area (picture and border) as the terminal shows it.
  int areaTop_ = 0, areaLeft_ = 0, areaRows_ = 0, areaColumns_ = 0;
  std::vector<Shown> shown_;

  bool valid_ = false;  // the terminal shows what shown_ says
  Frame last_;          // the frame of the last update, which shown_ now matches
  bool lastValid_ = false;
  Pen pen_;
  int cursorRow_ = -1;  // -1: not known
  int cursorColumn_ = -1;
  std::string body_;  // one update, before it is wrapped
};

}  // namespace vorlix
