#include "terminal/screen_renderer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>

#include "terminal/glyphs.h"

namespace vorlix {
namespace {

// Rows of cells are compared as bytes.
static_assert(std::has_unique_object_representations_v<Cell>);

int Digits(int n) {
  int digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

// Lengths of what the esc helpers write, to choose a move before writing it.
int CountedLength(int count) {
  return 3 + (count != 1 ? Digits(count) : 0);
}
int CursorToLength(int row, int column) {
  return 3 + (row != 1 ? Digits(row) : 0) + (column != 1 ? 1 + Digits(column) : 0);
}

// Splits a paragraph into lines of at most `width` characters, at blanks
// where it can, cutting a word only when it is longer than a line.
void Wrap(std::string_view text, int width, std::vector<std::string>& lines) {
  const auto limit = static_cast<std::size_t>(width);
  std::string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(pos, end - pos);
    pos = end + 1;
    while (!word.empty()) {
      const std::size_t needed = line.empty() ? word.size() : line.size() + 1 + word.size();
      if (needed <= limit) {
        if (!line.empty()) line += ' ';
        line += word;
        word = {};
      } else if (!line.empty()) {
        lines.push_back(std::move(line));
        line.clear();
      } else {
        lines.emplace_back(word.substr(0, limit));
        word.remove_prefix(limit);
      }
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
}

}  // namespace

ScreenRenderer::ScreenRenderer(RenderOptions options) : options_(options) {
  // Codes whose glyphs are the same text are one glyph to the terminal: a
  // cell that goes from one to the other needs nothing sent. In UTF-8 only
  // the blanks coincide; the ASCII stand-ins share characters a lot.
  int firstWith[128];
  std::fill(std::begin(firstWith), std::end(firstWith), -1);
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    const std::string_view glyph = Cp437Glyph(c, options_.utf8);
    std::uint8_t first = c;
    if (glyph == " ") {
      first = 32;
    } else if (glyph.size() == 1) {
      int& seen = firstWith[static_cast<unsigned char>(glyph[0]) & 127];
      if (seen < 0) seen = code;
      first = static_cast<std::uint8_t>(seen);
    }
    canonical_[code] = first;
  }
  Resize(kRows, kColumns);
}

void ScreenRenderer::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  layout_ = {};
  layout_.fits = rows >= kRows && columns >= kColumns;
  if (layout_.fits) {
    layout_.top = (rows - kRows) / 2;
    layout_.left = (columns - kColumns) / 2;
    layout_.borderRows = rows >= kRows + 2 ? 1 : 0;
    layout_.borderColumns = columns >= kColumns + 4 ? 2 : 0;
    areaTop_ = layout_.top - layout_.borderRows;
    areaLeft_ = layout_.left - layout_.borderColumns;
    areaRows_ = kRows + 2 * layout_.borderRows;
    areaColumns_ = kColumns + 2 * layout_.borderColumns;
  } else {
    areaTop_ = areaLeft_ = areaRows_ = areaColumns_ = 0;
  }
  valid_ = false;
}

void ScreenRenderer::Invalidate() {
  valid_ = false;
}

void ScreenRenderer::Render(const Frame& frame, std::string& out) {
  body_.clear();
  const bool full = !valid_;
  if (full) {
    Repaint(body_);
    valid_ = true;
  }
  if (layout_.fits) Update(frame, body_);
  if (body_.empty()) return;
  const bool wrap = full || body_.size() > kSynchronizeAbove;
  if (wrap) esc::SynchronizedOutput(out, true);
  out += body_;
  if (wrap) esc::SynchronizedOutput(out, false);
}

// --- Full repaint ----------------------------------------------------------

void ScreenRenderer::Repaint(std::string& out) {
  esc::ResetAttributes(out);
  esc::EraseScreen(out);
  pen_ = {};
  // Erasing leaves the cursor where it was, which we may not know.
  cursorRow_ = cursorColumn_ = -1;
  shown_.assign(static_cast<std::size_t>(areaRows_ * areaColumns_), Shown{});
  lastValid_ = false;
  if (!layout_.fits) WriteNotice(out);
}

void ScreenRenderer::WriteNotice(std::string& out) {
  if (rows_ < 1 || columns_ < 1) return;
  std::vector<std::string> lines;
  Wrap("vorlix needs a window of at least 80 x 25.", columns_, lines);
  Wrap("Please make this one (" + std::to_string(columns_) + " x " + std::to_string(rows_) +
           ") larger.",
       columns_, lines);
  if (lines.size() > static_cast<std::size_t>(rows_)) lines.resize(static_cast<std::size_t>(rows_));
  const int count = static_cast<int>(lines.size());
  const int top = (rows_ - count) / 2;
  for (int i = 0; i < count; ++i) {
    const int length = static_cast<int>(lines[static_cast<std::size_t>(i)].size());
    esc::CursorTo(out, top + i + 1, (columns_ - length) / 2 + 1);
    out += lines[static_cast<std::size_t>(i)];
  }
}

// --- Difference ------------------------------------------------------------

ScreenRenderer::Shown ScreenRenderer::Wanted(const Frame& frame, int y, int x) const {
  const int row = y - layout_.borderRows;
  const int column = x - layout_.borderColumns;
  if (row >= 0 && row < kRows && column >= 0 && column < kColumns) {
    const Cell& cell = frame.at(row, column);
    return {canonical_[cell.ch], static_cast<std::int8_t>(cell.fg & 15),
            static_cast<std::int8_t>(cell.bg & 7), cell.blink};
  }
  return {32, -1, static_cast<std::int8_t>(frame.border & 15), false};
}

void ScreenRenderer::Update(const Frame& frame, std::string& out) {
  auto visit = [&](int y, int x) {
    const Shown want = Wanted(frame, y, x);
    const Shown& have = shown_[static_cast<std::size_t>(y * areaColumns_ + x)];
    // A blank looks the same in any foreground and with or without blink.
    const bool same = want.ch == have.ch && want.bg == have.bg &&
                      (Blank(want.ch) || (want.fg == have.fg && want.blink == have.blink));
    if (!same) WriteCell(y, x, want, out);
  };
  // The border first and the picture after it, so that the colours left set
  // at the end are the picture's, which the next small change most likely
  // needs. What did not change since the last update is not looked at again:
  // the terminal shows it already.
  const int top = layout_.borderRows, left = layout_.borderColumns;
  if (!lastValid_ || frame.border != last_.border) {
    for (int y = 0; y < areaRows_; ++y) {
      const bool borderRow = y < top || y >= top + kRows;
      for (int x = 0; x < areaColumns_; ++x) {
        if (!borderRow && x == left) x += kColumns;  // the picture comes after
        if (x < areaColumns_) visit(y, x);
      }
    }
  }
  for (int row = 0; row < kRows; ++row) {
    const std::size_t first = static_cast<std::size_t>(row * kColumns);
    if (lastValid_ &&
        std::memcmp(&frame.cells[first], &last_.cells[first], sizeof(Cell) * kColumns) == 0) {
      continue;
    }
    for (int x = left; x < left + kColumns; ++x) visit(top + row, x);
  }
  last_ = frame;
  lastValid_ = true;
}

void ScreenRenderer::WriteCell(int y, int x, const Shown& want, std::string& out) {
  const int row = areaTop_ + y;
  const int column = areaLeft_ + x;
  if (row != cursorRow_ || column != cursorColumn_) MoveTo(row, column, y, out);
  SetPen(want, out);
  out += Cp437Glyph(want.ch, options_.utf8);
  shown_[static_cast<std::size_t>(y * areaColumns_ + x)] = {want.ch, pen_.fg, pen_.bg, pen_.blink};
  // After the last column the terminal holds the cursor there until the next
  // character wraps it, and terminals disagree on how relative moves treat
  // that state: only an absolute column is trusted next.
  cursorColumn_ = column + 1 < columns_ ? column + 1 : -1;
}

void ScreenRenderer::MoveTo(int row, int column, int y, std::string& out) {
  enum class Vertical { None, Up, Down, LineFeed };
  enum class Horizontal { None, Forward, Back, Rewrite, Return, Column };
  struct Move {
    Vertical v = Vertical::None;
    Horizontal h = Horizontal::None;
    int cost = 0;
  };
  Move best;
  bool absolute = true;  // CUP
  best.cost = CursorToLength(row + 1, column + 1);

  if (cursorRow_ >= 0) {
    const int dr = row - cursorRow_;
    struct Option {
      Vertical v;
      int cost;
    } verticals[2];
    int count = 0;
    if (dr == 0) {
      verticals[count++] = {Vertical::None, 0};
    } else if (dr > 0) {
      verticals[count++] = {Vertical::Down, CountedLength(dr)};
      // A line feed may also return the carriage (the tty's output
      // processing), so only an absolute column may follow it.
      if (dr == 1) verticals[count++] = {Vertical::LineFeed, 1};
    } else {
      verticals[count++] = {Vertical::Up, CountedLength(-dr)};
    }
    for (int i = 0; i < count; ++i) {
      const Option& v = verticals[i];
      auto consider = [&](Horizontal h, int cost) {
        if (v.cost + cost < best.cost) {
          best = {v.v, h, v.cost + cost};
          absolute = false;
        }
      };
      if (v.v != Vertical::LineFeed && cursorColumn_ >= 0) {
        const int dc = column - cursorColumn_;
        if (dc == 0) {
          consider(Horizontal::None, 0);
        } else if (dc > 0) {
          consider(Horizontal::Forward, CountedLength(dc));
          if (v.v == Vertical::None && cursorColumn_ >= areaLeft_) {
            const int cost =
                GapRewriteCost(y, cursorColumn_ - areaLeft_, column - areaLeft_, best.cost);
            if (cost >= 0) consider(Horizontal::Rewrite, cost);
          }
        } else {
          consider(Horizontal::Back, CountedLength(-dc));
        }
      }
      if (column == 0) {
        consider(Horizontal::Return, 1);
      } else {
        consider(Horizontal::Column, CountedLength(column + 1));
      }
    }
  }

  if (absolute) {
    esc::CursorTo(out, row + 1, column + 1);
  } else {
    const int dr = row - cursorRow_;
    switch (best.v) {
      case Vertical::None:
        break;
      case Vertical::Up:
        esc::CursorUp(out, -dr);
        break;
      case Vertical::Down:
        esc::CursorDown(out, dr);
        break;
      case Vertical::LineFeed:
        esc::LineFeed(out);
        break;
    }
    switch (best.h) {
      case Horizontal::None:
        break;
      case Horizontal::Forward:
        esc::CursorForward(out, column - cursorColumn_);
        break;
      case Horizontal::Back:
        esc::CursorBack(out, cursorColumn_ - column);
        break;
      case Horizontal::Return:
        esc::CarriageReturn(out);
        break;
      case Horizontal::Column:
        esc::CursorColumn(out, column + 1);
        break;
      case Horizontal::Rewrite:
        for (int x = cursorColumn_ - areaLeft_; x < column - areaLeft_; ++x) {
          Shown& cell = shown_[static_cast<std::size_t>(y * areaColumns_ + x)];
          out += Cp437Glyph(cell.ch, options_.utf8);
          cell.fg = pen_.fg;  // only ever a blank's, which does not show
        }
        break;
    }
  }
  cursorRow_ = row;
  cursorColumn_ = column;
}

// The bytes needed to write the cells [fromX, toX) of area row y again as
// they are, in the current pen; -1 when a cell needs another pen or the
// cost reaches `limit`.
int ScreenRenderer::GapRewriteCost(int y, int fromX, int toX, int limit) const {
  int cost = 0;
  for (int x = fromX; x < toX; ++x) {
    const Shown& cell = shown_[static_cast<std::size_t>(y * areaColumns_ + x)];
    if (cell.bg != pen_.bg) return -1;
    if (!Blank(cell.ch) && (cell.fg != pen_.fg || cell.blink != pen_.blink)) return -1;
    cost += static_cast<int>(Cp437Glyph(cell.ch, options_.utf8).size());
    if (cost >= limit) return -1;
  }
  return cost;
}

void ScreenRenderer::SetPen(const Shown& want, std::string& out) {
  esc::Sgr sgr(out, options_.colours);
  if (want.bg != pen_.bg) {
    if (want.bg < 0) {
      sgr.DefaultBackground();
    } else {
      sgr.Background(want.bg);
    }
    pen_.bg = want.bg;
  }
  if (Blank(want.ch)) return;
  if (want.fg != pen_.fg) {
    if (want.fg < 0) {
      sgr.DefaultForeground();
    } else {
      sgr.Foreground(want.fg);
    }
    pen_.fg = want.fg;
  }
  if (want.blink != pen_.blink) {
    sgr.Blink(want.blink);
    pen_.blink = want.blink;
  }
}

}  // namespace vorlix
