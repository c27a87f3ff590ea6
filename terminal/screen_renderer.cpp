#include "terminal/screen_renderer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <numeric>
#include <string_view>
#include <type_traits>
#include <utility>

#include "console/frame_diff.h"
#include "terminal/glyphs.h"

namespace vorlix {
namespace {

// Rows of cells are compared as bytes.
static_assert(std::has_unique_object_representations_v<Cell>);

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
  Place();
  valid_ = false;
}

void ScreenRenderer::Place() {
  layout_ = {};
  layout_.fits = PictureFits();
  if (!layout_.fits) {
    areaTop_ = areaLeft_ = areaRows_ = areaColumns_ = 0;
    allRows_.clear();
    return;
  }
  layout_.rows = std::min(kRows, rows_);
  layout_.top = std::max(0, (rows_ - kRows) / 2);
  layout_.left = (columns_ - kColumns) / 2;
  layout_.borderRows = rows_ >= kRows + 2 ? 1 : 0;
  layout_.borderColumns = columns_ >= kColumns + 4 ? 2 : 0;
  areaTop_ = layout_.top - layout_.borderRows;
  areaLeft_ = layout_.left - layout_.borderColumns;
  areaRows_ = layout_.rows + 2 * layout_.borderRows;
  areaColumns_ = kColumns + 2 * layout_.borderColumns;
  allRows_.resize(static_cast<std::size_t>(areaRows_));
  std::iota(allRows_.begin(), allRows_.end(), 0);
}

void ScreenRenderer::Invalidate() {
  valid_ = false;
}

// 1 + the last row that shows a glyph, 0 for a frame of blanks.
int ScreenRenderer::RowsNeeded(const Frame& frame) const {
  for (int row = kRows - 1; row >= 0; --row) {
    for (int column = 0; column < kColumns; ++column) {
      if (!Blank(canonical_[frame.at(row, column).ch])) return row + 1;
    }
  }
  return 0;
}

void ScreenRenderer::Render(const Frame& frame, std::string& out) {
  body_.clear();
  rowsNeeded_ = RowsNeeded(frame);
  if (PictureFits() != layout_.fits) {
    Place();
    valid_ = false;
  }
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
  term_.pen = {};
  term_.cursor = {};  // an erase leaves it where it was, which we may not know
  lastValid_ = false;
  const auto cells = static_cast<std::size_t>(areaRows_ * areaColumns_);
  if (layout_.fits && AreaFillsTerminal()) {
    // Every cell is written or erased anyway: what the screen held does not
    // matter. A background no cell wants marks them all as changed.
    term_.shown.assign(cells, Shown{32, -1, -2, false});
    return;
  }
  esc::EraseScreen(out);
  term_.shown.assign(cells, Shown{});
  if (!layout_.fits) WriteNotice(out);
}

void ScreenRenderer::WriteNotice(std::string& out) {
  if (rows_ < 1 || columns_ < 1) return;
  std::vector<std::string> lines;
  Wrap("vorlix needs a window of at least 80 x 25.", columns_, lines);
  Wrap("Please make this one (" + std::to_string(columns_) + " x " + std::to_string(rows_) +
           ") larger.",
       columns_, lines);
  Wrap("Keys typed now are not taken; Ctrl+C leaves.", columns_, lines);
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
  if (row >= 0 && row < layout_.rows && column >= 0 && column < kColumns) {
    const Cell& cell = frame.at(row, column);
    return {canonical_[cell.ch], static_cast<std::int8_t>(cell.fg & 15),
            static_cast<std::int8_t>(cell.bg & 7), cell.blink};
  }
  return {32, -1, static_cast<std::int8_t>(frame.border & 15), false};
}

bool ScreenRenderer::Changed(const Frame& frame, int y, int x) const {
  const Shown want = Wanted(frame, y, x);
  const Shown& have = ShownAt(y, x);
  // A blank looks the same in any foreground and with or without blink.
  return want.ch != have.ch || want.bg != have.bg ||
         (!Blank(want.ch) && (want.fg != have.fg || want.blink != have.blink));
}

// The first changed cell of area row y from x on that wants background
// `bg` (any with kAnyBackground), or -1.
int ScreenRenderer::NextChange(const Frame& frame, int y, int x, int bg) const {
  const Span& stale = term_.stale[static_cast<std::size_t>(y)];
  for (x = std::max(x, stale.first); x < stale.end; ++x) {
    if (Changed(frame, y, x) && (bg == kAnyBackground || Wanted(frame, y, x).bg == bg)) return x;
  }
  return -1;
}

void ScreenRenderer::Update(const Frame& frame, std::string& out) {
  CollectRows(frame);
  if (visit_.empty()) return;
  // Rows top to bottom is the plain way. Three others may be shorter, and
  // each that may be is tried, the shortest sent: a few rows nearest first
  // (an X moving up is blanked below before it is drawn above); a large
  // update one background after the other (cells on a background of their
  // own among others, such as a shadow or a box, cost two colour changes
  // each time inline, and one for them all afterwards); and where the
  // terminal has bce, much of a picture filling it as an erase of the whole
  // screen followed by the glyphs.
  const bool fewRows = visit_.size() >= 2 && visit_.size() <= 6 && term_.cursor.row >= 0;
  const bool clear =
      options_.bce && AreaFillsTerminal() && static_cast<int>(visit_.size()) * 3 >= layout_.rows;
  const std::array<int, 16> backgrounds = ChangedBackgrounds(frame, visit_);
  const bool byBackground =
      visit_.size() >= 3 && std::count_if(backgrounds.begin(), backgrounds.end(),
                                          [](int count) { return count > 0; }) > 1;
  if (!fewRows && !clear && !byBackground) {
    DrawTopDown(frame, out);
    return;
  }
  // Each way starts from the terminal as it was; only the rows it may write
  // (those it visits, or all after an erase of the whole screen) are saved.
  const std::vector<int>& touched = clear ? allRows_ : visit_;
  Save(touched, before_);
  const std::size_t start = out.size();
  DrawTopDown(frame, out);
  auto consider = [&](auto&& draw) {
    Save(touched, kept_);
    Restore(touched, before_);
    other_.clear();
    draw(other_);
    if (other_.size() < out.size() - start) {
      out.resize(start);
      out += other_;
    } else {
      Restore(touched, kept_);
    }
  };
  if (fewRows) consider([&](std::string& bytes) { DrawNearestFirst(frame, bytes); });
  if (byBackground) {
    consider([&](std::string& bytes) { DrawByBackground(frame, visit_, backgrounds, bytes); });
  }
  if (clear) {
    consider([&](std::string& bytes) {
      ClearArea(frame, bytes);
      for (int y : allRows_) UpdateRow(frame, y, kAnyBackground, bytes);
    });
    consider([&](std::string& bytes) {
      ClearArea(frame, bytes);
      DrawByBackground(frame, allRows_, ChangedBackgrounds(frame, allRows_), bytes);
    });
  }
}

void ScreenRenderer::Save(const std::vector<int>& rows, Saved& saved) const {
  saved.pen = term_.pen;
  saved.cursor = term_.cursor;
  saved.stale = term_.stale;
  saved.shown.resize(rows.size() * static_cast<std::size_t>(areaColumns_));
  auto to = saved.shown.begin();
  for (int y : rows) {
    const auto row = term_.shown.begin() + y * areaColumns_;
    to = std::copy(row, row + areaColumns_, to);
  }
}

void ScreenRenderer::Restore(const std::vector<int>& rows, const Saved& saved) {
  term_.pen = saved.pen;
  term_.cursor = saved.cursor;
  term_.stale = saved.stale;
  auto from = saved.shown.begin();
  for (int y : rows) {
    std::copy(from, from + areaColumns_, term_.shown.begin() + y * areaColumns_);
    from += areaColumns_;
  }
}

// The area rows that may have changed into visit_, and in each the columns
// that may have: border rows only with the border, picture rows where their
// cells differ from the last update's.
void ScreenRenderer::CollectRows(const Frame& frame) {
  const bool everyRow = !lastValid_ || frame.border != last_.border;
  visit_.clear();
  term_.stale.assign(static_cast<std::size_t>(areaRows_), Span{});
  if (everyRow) {
    std::fill(term_.stale.begin(), term_.stale.end(), Span{0, areaColumns_});
    visit_ = allRows_;
    last_ = frame;
    lastValid_ = true;
    return;
  }
  for (int row = 0; row < layout_.rows; ++row) {
    const auto [begin, end] = ChangedInRow(last_, frame, row);
    if (begin == end) continue;
    const std::size_t first = static_cast<std::size_t>(row * kColumns);
    std::copy(&frame.cells[first + begin], &frame.cells[first + end], &last_.cells[first + begin]);
    const int y = row + layout_.borderRows;
    term_.stale[static_cast<std::size_t>(y)] = {begin + layout_.borderColumns,
                                                end + layout_.borderColumns};
    visit_.push_back(y);
  }
}

// How many changed cells of the area rows `rows` want each background.
std::array<int, 16> ScreenRenderer::ChangedBackgrounds(const Frame& frame,
                                                       const std::vector<int>& rows) const {
  std::array<int, 16> counts{};
  for (int y : rows) {
    for (int x = NextChange(frame, y, 0, kAnyBackground); x >= 0;
         x = NextChange(frame, y, x + 1, kAnyBackground)) {
      ++counts[static_cast<std::size_t>(Wanted(frame, y, x).bg)];
    }
  }
  return counts;
}

void ScreenRenderer::DrawTopDown(const Frame& frame, std::string& out) {
  for (int y : visit_) UpdateRow(frame, y, kAnyBackground, out);
}

void ScreenRenderer::DrawNearestFirst(const Frame& frame, std::string& out) {
  std::vector<int> left = visit_;
  int at = term_.cursor.row - areaTop_;
  while (!left.empty()) {
    const auto nearest = std::min_element(left.begin(), left.end(), [at](int a, int b) {
      return std::abs(a - at) < std::abs(b - at);
    });
    at = *nearest;
    left.erase(nearest);
    UpdateRow(frame, at, kAnyBackground, out);
  }
}

// The commonest background's cells first, in each of the area rows `rows`,
// then the next one's.
void ScreenRenderer::DrawByBackground(const Frame& frame, const std::vector<int>& rows,
                                      const std::array<int, 16>& counts, std::string& out) {
  std::array<int, 16> order;
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&counts](int a, int b) {
    return counts[static_cast<std::size_t>(a)] > counts[static_cast<std::size_t>(b)];
  });
  for (int bg : order) {
    if (counts[static_cast<std::size_t>(bg)] == 0) break;
    for (int y : rows) UpdateRow(frame, y, bg, out);
  }
}

// Erases the whole screen in the background that most of the area's blanks
// want.
void ScreenRenderer::ClearArea(const Frame& frame, std::string& out) {
  int counts[16] = {};
  for (int y = 0; y < areaRows_; ++y) {
    for (int x = 0; x < areaColumns_; ++x) {
      const Shown want = Wanted(frame, y, x);
      if (Blank(want.ch)) ++counts[want.bg];
    }
  }
  const auto most = static_cast<std::int8_t>(
      std::max_element(std::begin(counts), std::end(counts)) - std::begin(counts));
  SetPen({32, -1, most, false}, out);
  esc::EraseScreen(out);
  std::fill(term_.shown.begin(), term_.shown.end(), Shown{32, -1, most, false});
  std::fill(term_.stale.begin(), term_.stale.end(), Span{0, areaColumns_});
}

void ScreenRenderer::UpdateRow(const Frame& frame, int y, int bg, std::string& out) {
  int x = NextChange(frame, y, 0, bg);
  while (x >= 0) {
    const Shown want = Wanted(frame, y, x);
    if (options_.bce && Blank(want.ch)) {
      const int after = EraseRun(frame, y, x, want, out);
      if (after >= 0) {
        x = NextChange(frame, y, after, bg);
        continue;
      }
    }
    WriteCell(y, x, want, out);
    x = NextChange(frame, y, x + 1, bg);
  }
}

// For the changed blank at (y, x): erases the run of blanks on its
// background that starts there, when that is shorter than writing it, and
// returns the first cell after what it erased; -1 when the run is better
// written.
int ScreenRenderer::EraseRun(const Frame& frame, int y, int x, const Shown& want,
                             std::string& out) {
  int end = x + 1, last = x;
  for (; end < areaColumns_; ++end) {
    const Shown next = Wanted(frame, y, end);
    if (!Blank(next.ch) || next.bg != want.bg) break;
    if (Changed(frame, y, end)) last = end;
  }
  const int row = areaTop_ + y;
  EraseCase run;
  run.bce = true;
  run.cells = last - x + 1;
  run.reachesRowEnd = end == areaColumns_ && areaLeft_ + areaColumns_ == columns_;
  const int next = NextChange(frame, y, end, want.bg);
  if (next >= 0) {
    const CursorPlace target{row, areaLeft_ + next};
    run.moveAfterWrite = PlanMove({row, areaLeft_ + last + 1}, target, nullptr).cost;
    run.moveAfterErase = PlanMove({row, areaLeft_ + x}, target, nullptr).cost;
  }
  const EraseChoice choice = ChooseErase(run);
  if (choice.kind == EraseKind::Write) return -1;

  if (term_.cursor != CursorPlace{row, areaLeft_ + x}) MoveTo(y, x, false, out);
  SetPen(want, out);
  int to = last + 1;
  if (choice.kind == EraseKind::Chars) {
    esc::EraseChars(out, run.cells);
  } else {
    esc::EraseLine(out);
    to = areaColumns_;
  }
  for (int i = x; i < to; ++i) ShownAt(y, i) = {32, term_.pen.fg, term_.pen.bg, false};
  return to;
}

void ScreenRenderer::WriteCell(int y, int x, const Shown& want, std::string& out) {
  const int row = areaTop_ + y;
  const int column = areaLeft_ + x;
  if (term_.cursor != CursorPlace{row, column}) MoveTo(y, x, true, out);
  SetPen(want, out);
  out += Cp437Glyph(want.ch, options_.utf8);
  ShownAt(y, x) = {want.ch, term_.pen.fg, term_.pen.bg, term_.pen.blink};
  // After the last column the terminal holds the cursor there until the next
  // character wraps it: its column is not known until an absolute move.
  term_.cursor = {row, column + 1 < columns_ ? column + 1 : -1};
}

void ScreenRenderer::MoveTo(int y, int x, bool glyphNext, std::string& out) {
  const CursorPlace from = term_.cursor;
  const CursorPlace to{areaTop_ + y, areaLeft_ + x};
  std::string_view rewrite;
  bool canRewrite = false;
  if (from.row == to.row && from.column >= areaLeft_ && from.column < to.column) {
    const auto limit = static_cast<std::size_t>(esc::CursorToLength(to.row + 1, to.column + 1));
    canRewrite = GapRewrite(y, from.column - areaLeft_, x, limit);
    rewrite = rewrite_;
  }
  const MovePlan plan = PlanMove(from, to, canRewrite ? &rewrite : nullptr, glyphNext);
  AppendMove(plan, rewrite, out);
  if (!plan.absolute && plan.horizontal == HorizontalMove::Rewrite) {
    // Only blanks can have had another foreground, which does not show.
    for (int i = from.column - areaLeft_; i < x; ++i) ShownAt(y, i).fg = term_.pen.fg;
  }
  term_.cursor = to;
}

// Puts into rewrite_ the bytes that write the cells [fromX, toX) of area row
// y again as they are, in the current pen; false when a cell needs another
// pen or the bytes reach `limit`.
bool ScreenRenderer::GapRewrite(int y, int fromX, int toX, std::size_t limit) {
  rewrite_.clear();
  const Pen& pen = term_.pen;
  for (int x = fromX; x < toX; ++x) {
    const Shown& cell = ShownAt(y, x);
    if (cell.bg != pen.bg) return false;
    if (!Blank(cell.ch) && (cell.fg != pen.fg || cell.blink != pen.blink)) return false;
    rewrite_ += Cp437Glyph(cell.ch, options_.utf8);
    if (rewrite_.size() >= limit) return false;
  }
  return true;
}

void ScreenRenderer::SetPen(const Shown& want, std::string& out) {
  Pen& pen = term_.pen;
  esc::Sgr sgr(out, options_.colours);
  if (want.bg != pen.bg) {
    if (want.bg < 0) {
      sgr.DefaultBackground();
    } else {
      sgr.Background(want.bg);
    }
    pen.bg = want.bg;
  }
  if (Blank(want.ch)) return;
  if (want.fg != pen.fg) {
    if (want.fg < 0) {
      sgr.DefaultForeground();
    } else {
      sgr.Foreground(want.fg);
    }
    pen.fg = want.fg;
  }
  if (want.blink != pen.blink) {
    sgr.Blink(want.blink);
    pen.blink = want.blink;
  }
}

}  // namespace vorlix
