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
// Layout: the picture is centred; where there is room it is framed in the
// border colour, one row above and below and two columns left and right
// (rows and columns are judged apart, so a terminal of exactly 25 rows still
// gets the side columns). Everything outside is the terminal's default
// background. A terminal of fewer than 25 rows shows the picture's top rows
// from its first row on, for as long as every cut-off row shows no glyph: a
// blank is any cell that shows none, whatever its colours, so rows of
// blanks on a colour of their own may be cut off too. A terminal of fewer
// than 80 columns, or one that would cut off a glyph, shows a short centred
// notice asking for a larger window instead of the picture; which of the two
// a frame gets is decided afresh for each frame.
//
// The first Render, and the first after Resize, Invalidate or a change
// between picture and notice, repaints the whole terminal: it resets the
// attributes and writes every cell of the picture and border (after erasing
// the screen first, where the outside must take the default background).
//
// Erasing: on terminals that fill erased cells with the current background
// (`bce` in RenderOptions), runs of blanks are erased where that is shorter
// than writing them (ECH inside a row, EL to its end), and an update that
// changes most of a picture filling the whole terminal may begin by erasing
// the screen in the picture's commonest background. Elsewhere (tmux and
// screen give erased cells the default background) every cell with a
// background of its own is written.
//
// Repeating: where the terminal repeats the glyph just written (REP), a run
// of cells that look the same is sent as its first glyph and a repeat,
// where that is shorter.
//
// Scrolling: where the console scrolled rows up (the frame shows rows of the
// last one higher up), and the terminal can scroll exactly those rows (a
// scroll region, or the whole screen when the picture fills it), the
// terminal is scrolled and only what is new is drawn. The scrolled-in rows
// are taken to show the current background with bce and to show nothing
// known without it; where the terminal is wider than the framed area the
// background is the default first, so the cells outside stay as they are.
//
// How an update is drawn is chosen by Draw, a function of what the terminal
// shows and the frame alone; Render keeps the record of the first and
// passes it the second.
//
// Repaints and other large updates are wrapped in synchronized output, so a
// terminal that knows it shows them at once; small updates are not, to keep
// them small.
//
// The cursor is left wherever the last write put it; the back end keeps it
// hidden.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/frame.h"
#include "terminal/escape.h"
#include "terminal/render_plan.h"

namespace vorlix {

struct RenderOptions {
  ColourMode colours = ColourMode::Ansi16;
  bool utf8 = true;  // glyphs as UTF-8; otherwise ASCII stand-ins
  bool bce = false;  // erased cells take the current background
  // REP (CSI n b): the last glyph written, n times more.
  bool repeat = false;
  // DECSTBM (CSI top ; bottom r) sets the rows that scroll, and homes the
  // cursor; CSI r gives the whole screen back.
  bool scrollRegion = false;
  // SU (CSI n S) scrolls the scroll region up n rows, wherever the cursor is.
  bool scrollUp = false;
  // A line feed on the scroll region's last row scrolls it up a row.
  bool lineFeedScrolls = false;
};

// Where the picture goes in the terminal, 0-based.
struct RenderLayout {
  // Whether the terminal shows the picture of the last frame rendered (after
  // a Resize, of the last frame seen; before any frame, of a blank one);
  // otherwise it shows the notice.
  bool fits = true;
  int top = 0;  // the picture's first row and column
  int left = 0;
  int borderRows = 0;     // 1 when there is a border row above and below
  int borderColumns = 0;  // 2 when there are two border columns on each side
  int rows = kRows;       // the picture's rows on the terminal (fewer in a short one)
};

// The ways an update may be drawn; see ScreenRenderer::Draw.
enum class DrawWay : std::uint8_t {
  TopDown,            // the changed rows top to bottom
  NearestFirst,       // a few rows, each next the nearest to the cursor
  ByBackground,       // the commonest background's cells first, then the next one's
  ClearThenRows,      // the whole screen erased, then every row top to bottom
  ClearByBackground,  // the whole screen erased, then by background
};

// Picture rows [top, bottom] of one frame that show those of the frame
// before, `count` rows lower: the console scrolled them up.
struct ScrollHint {
  int top = 0;
  int bottom = -1;
  int count = 0;
};

// Finds the longest run of rows that `now` shows scrolled up from `before`
// (count 0 when there is none worth taking).
ScrollHint FindScroll(const Frame& before, const Frame& now);

class ScreenRenderer {
 public:
  // Updates of more bytes than this are wrapped in synchronized output.
  static constexpr std::size_t kSynchronizeAbove = 256;

  // A cell as the terminal shows it. Colours -1 are the terminal's defaults
  // (-2: not known); `ch` is the smallest code with the same glyph, so codes
  // that look the same compare equal.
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
  // Columns [first, end) of one area row.
  struct Span {
    int first = 0;
    int end = 0;
  };
  // All an update depends on besides the frame: the cells of the framed
  // area (picture and border) as the terminal shows them, row by row, its
  // pen and its cursor.
  struct Terminal {
    std::vector<Shown> shown;
    Pen pen;
    CursorPlace cursor;
  };
  // One way of drawing an update, and the terminal as it leaves it.
  struct Drawing {
    DrawWay way = DrawWay::TopDown;
    bool scrolled = false;  // began by scrolling the terminal
    std::string bytes;
    Terminal after;
  };

  // Starts out for an 80 x 25 terminal.
  explicit ScreenRenderer(RenderOptions options);

  // The terminal's size; the next Render repaints fully.
  void Resize(int rows, int columns);
  // Forget what the terminal shows; the next Render repaints fully.
  void Invalidate();
  // Appends the bytes that bring the terminal from what it shows to `frame`.
  void Render(const Frame& frame, std::string& out);

  const RenderLayout& layout() const { return layout_; }

  // The shortest drawing that brings the terminal from `now` to `frame`,
  // for the current size, the picture fitting. Only the cells inside
  // `stale` (one span per area row) may differ; outside them the terminal
  // shows the frame already. With a scroll hint, the drawings that begin by
  // scrolling the terminal (where it can, and where that is exact) are
  // weighed beside the others. Pure: it changes nothing.
  //
  // Rows top to bottom is the plain way. Three others may be shorter, and
  // each that may be is tried: a few rows nearest first (an X moving up is
  // blanked below before it is drawn above); a large update one background
  // after the other (cells on a background of their own among others, such
  // as a shadow or a box, cost two colour changes each time inline, and one
  // for them all afterwards); and where the terminal has bce, much of a
  // picture filling it as an erase of the whole screen followed by the
  // glyphs.
  Drawing Draw(const Terminal& now, const Frame& frame, const std::vector<Span>& stale,
               const ScrollHint& scroll = {}) const;

  // What the renderer believes the terminal shows (valid after a Render
  // that fitted).
  const Terminal& terminal() const { return term_; }

 private:
  class Painter;
  struct Chosen;
  // `wanted` is room for the frame's area, which the painters read.
  void Choose(const Terminal& now, const Frame& frame, const std::vector<Span>& stale,
              const ScrollHint& scroll, std::vector<Shown>& wanted, Chosen& best) const;

  void Repaint(std::string& out);
  void WriteNotice(std::string& out);
  void Update(const Frame& frame, std::string& out);
  std::vector<Span> CollectRows(const Frame& frame) const;
  bool ScrollTerminal(const Terminal& now, const ScrollHint& hint, Terminal& after,
                      std::string& bytes, std::vector<Span>& stale) const;
  // Area row y's cells as `frame` wants them shown.
  void WantedRow(const Frame& frame, int y, Shown* out) const;
  int RowsNeeded(const Frame& frame) const;
  bool PictureFits() const { return columns_ >= kColumns && rows_ >= std::max(1, rowsNeeded_); }
  void Place();
  bool AreaFillsTerminal() const {
    return areaTop_ == 0 && areaLeft_ == 0 && areaRows_ == rows_ && areaColumns_ == columns_;
  }

  bool Blank(std::uint8_t canonical) const { return canonical == 32; }

  RenderOptions options_;
  std::uint8_t canonical_[256];
  int rows_ = kRows;
  int columns_ = kColumns;
  int rowsNeeded_ = 0;  // of the last frame seen
  RenderLayout layout_;

  // The framed area (picture and border) as the terminal shows it.
  int areaTop_ = 0, areaLeft_ = 0, areaRows_ = 0, areaColumns_ = 0;
  Terminal term_;

  bool valid_ = false;         // the terminal shows what term_ says
  Frame last_;                 // the frame of the last update, which term_ now matches
  std::vector<Shown> wanted_;  // room for Choose, kept from one update to the next
  bool lastValid_ = false;
};

}  // namespace vorlix
