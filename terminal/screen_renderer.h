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
  // Columns [first, end) of one area row.
  struct Span {
    int first = 0;
    int end = 0;
  };
  // What an update may change: the cells shown, the pen and the cursor.
  struct Terminal {
    std::vector<Shown> shown;  // the framed area (picture and border)
    Pen pen;
    CursorPlace cursor;
    // Per area row, where the terminal may still differ from the frame
    // being drawn: outside it the cells show that frame already.
    std::vector<Span> stale;
  };

  // The part of a Terminal that drawing the area rows `rows` may change.
  struct Saved {
    Pen pen;
    CursorPlace cursor;
    std::vector<Span> stale;
    std::vector<Shown> shown;  // those rows, one after the other
  };
  void Save(const std::vector<int>& rows, Saved& saved) const;
  void Restore(const std::vector<int>& rows, const Saved& saved);

  void Repaint(std::string& out);
  void WriteNotice(std::string& out);
  void Update(const Frame& frame, std::string& out);
  void CollectRows(const Frame& frame);
  std::array<int, 16> ChangedBackgrounds(const Frame& frame, const std::vector<int>& rows) const;
  void DrawTopDown(const Frame& frame, std::string& out);
  void DrawNearestFirst(const Frame& frame, std::string& out);
  void DrawByBackground(const Frame& frame, const std::vector<int>& rows,
                        const std::array<int, 16>& counts, std::string& out);
  static constexpr int kAnyBackground = -3;
  void UpdateRow(const Frame& frame, int y, int bg, std::string& out);
  int EraseRun(const Frame& frame, int y, int x, const Shown& want, std::string& out);
  void ClearArea(const Frame& frame, std::string& out);
  Shown Wanted(const Frame& frame, int y, int x) const;
  bool Changed(const Frame& frame, int y, int x) const;
  int NextChange(const Frame& frame, int y, int x, int bg) const;
  void WriteCell(int y, int x, const Shown& want, std::string& out);
  void MoveTo(int y, int x, bool glyphNext, std::string& out);
  bool GapRewrite(int y, int fromX, int toX, std::size_t limit);
  void SetPen(const Shown& want, std::string& out);
  int RowsNeeded(const Frame& frame) const;
  bool PictureFits() const { return columns_ >= kColumns && rows_ >= std::max(1, rowsNeeded_); }
  void Place();
  bool AreaFillsTerminal() const {
    return areaTop_ == 0 && areaLeft_ == 0 && areaRows_ == rows_ && areaColumns_ == columns_;
  }
  Shown& ShownAt(int y, int x) {
    return term_.shown[static_cast<std::size_t>(y * areaColumns_ + x)];
  }
  const Shown& ShownAt(int y, int x) const {
    return term_.shown[static_cast<std::size_t>(y * areaColumns_ + x)];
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

  bool valid_ = false;  // the terminal shows what term_ says
  Frame last_;          // the frame of the last update, which term_ now matches
  bool lastValid_ = false;
  std::vector<int> visit_;    // the area rows an update looks at
  std::vector<int> allRows_;  // 0, 1, ... up to the area's last row
  std::string body_;          // one update, before it is wrapped
  std::string other_;         // another way to write it, to compare
  Saved before_, kept_;       // the terminal before the update, and after the best way yet
  std::string rewrite_;       // the cells a move would write again
};

}  // namespace vorlix
