#include "terminal/screen_renderer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <numeric>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "console/frame_diff.h"
#include "terminal/glyphs.h"

namespace vorlix {
namespace {

// Rows of cells are compared as bytes.
static_assert(std::has_unique_object_representations_v<Cell>);

// A colour of a cell the terminal may show anything in.
constexpr std::int8_t kUnknownColour = -2;

// Whether `more` copies of a glyph of `size` bytes are shorter as a repeat.
bool RepeatWorth(int more, std::size_t size) {
  return esc::CountedLength(more) < more * static_cast<int>(size);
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
  Place();
  valid_ = false;
}

void ScreenRenderer::Place() {
  layout_ = {};
  layout_.fits = PictureFits();
  if (!layout_.fits) {
    areaTop_ = areaLeft_ = areaRows_ = areaColumns_ = 0;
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
  std::string body;
  rowsNeeded_ = RowsNeeded(frame);
  if (PictureFits() != layout_.fits) {
    Place();
    valid_ = false;
  }
  const bool full = !valid_;
  if (full) {
    Repaint(body);
    valid_ = true;
  }
  if (layout_.fits) Update(frame, body);
  if (body.empty()) return;
  const bool wrap = full || body.size() > kSynchronizeAbove;
  if (wrap) esc::SynchronizedOutput(out, true);
  out += body;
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
    term_.shown.assign(cells, Shown{32, -1, kUnknownColour, false});
    return;
  }
  esc::EraseScreen(out);
  term_.shown.assign(cells, Shown{});
  if (!layout_.fits) WriteNotice(out);
}

void ScreenRenderer::WriteNotice(std::string& out) {
  if (rows_ < 1 || columns_ < 1) return;
  std::vector<std::string> lines;
  // What the window needs: every column, and the rows that hold glyphs;
  // the program's screens leave their last two rows blank, so 23 rows show
  // each of them whole.
  constexpr int kRowsOfEveryScreen = kRows - 2;
  const int rows = std::max(kRowsOfEveryScreen, rowsNeeded_);
  Wrap("vorlix needs a window of at least " + std::to_string(kColumns) + " x " +
           std::to_string(rows) + ".",
       columns_, lines);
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

void ScreenRenderer::WantedRow(const Frame& frame, int y, Shown* out) const {
  const int row = y - layout_.borderRows;
  const Shown border{32, -1, static_cast<std::int8_t>(frame.border & 15), false};
  if (row < 0 || row >= layout_.rows) {
    std::fill(out, out + areaColumns_, border);
    return;
  }
  std::fill(out, out + layout_.borderColumns, border);
  out += layout_.borderColumns;
  for (int column = 0; column < kColumns; ++column) {
    const Cell& cell = frame.at(row, column);
    out[column] = {canonical_[cell.ch], static_cast<std::int8_t>(cell.fg & 15),
                   static_cast<std::int8_t>(cell.bg & 7), cell.blink};
  }
  std::fill(out + kColumns, out + kColumns + layout_.borderColumns, border);
}

// One way of drawing an update, worked out on a terminal of its own: it
// reads what the terminal showed before from `base`, keeps the rows it
// changes, its pen and its cursor to itself, and appends its bytes to a
// buffer of its own, so that ways are tried side by side.
class ScreenRenderer::Painter {
 public:
  Painter(const ScreenRenderer& renderer, const std::vector<Shown>& wanted, const Terminal& base,
          const std::vector<Span>& stale)
      : r_(renderer),
        wanted_(wanted),
        base_(base.shown),
        term_{{}, base.pen, base.cursor},
        stale_(stale),
        slot_(static_cast<std::size_t>(renderer.areaRows_), -1) {
    // Room for every row it may change, taken at once rather than doubled
    // up to it row by row.
    const auto staleRows = std::count_if(stale.begin(), stale.end(),
                                         [](const Span& span) { return span.first < span.end; });
    own_.reserve(static_cast<std::size_t>(staleRows * renderer.areaColumns_));
  }

  std::string& bytes() { return out_; }

  // A way whose bytes reach `limit` cannot be chosen: it may stop there
  // (between rows), and Over() then says so.
  void Limit(std::size_t limit) { limit_ = limit; }
  bool Over() const { return out_.size() >= limit_; }

  // Makes `terminal`, which shows what base showed, show what this way
  // leaves.
  void ApplyTo(Terminal& terminal) const {
    const auto width = static_cast<std::ptrdiff_t>(r_.areaColumns_);
    for (std::size_t y = 0; y < slot_.size(); ++y) {
      if (slot_[y] < 0) continue;
      const auto from = own_.begin() + slot_[y] * width;
      std::copy(from, from + width,
                terminal.shown.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    terminal.pen = term_.pen;
    terminal.cursor = term_.cursor;
  }

  // The terminal as this way leaves it.
  Terminal Result() const {
    Terminal after{base_, term_.pen, term_.cursor};
    const auto width = static_cast<std::size_t>(r_.areaColumns_);
    for (std::size_t y = 0; y < slot_.size(); ++y) {
      if (slot_[y] < 0) continue;
      const auto from = own_.begin() + static_cast<std::ptrdiff_t>(slot_[y] * width);
      std::copy(from, from + static_cast<std::ptrdiff_t>(width),
                after.shown.begin() + static_cast<std::ptrdiff_t>(y * width));
    }
    return after;
  }

  // `counts`, where given, are ChangedBackgrounds of the stale rows.
  void Way(DrawWay way, const std::array<int, 16>* counts = nullptr) {
    std::vector<int> rows = Rows();
    switch (way) {
      case DrawWay::TopDown:
        for (int y : rows) {
          if (Over()) return;
          UpdateRow(y, kAnyBackground);
        }
        break;
      case DrawWay::NearestFirst:
        NearestFirst(std::move(rows));
        break;
      case DrawWay::ByBackground:
        ByBackground(rows, counts ? *counts : ChangedBackgrounds(rows));
        break;
      case DrawWay::ClearThenRows:
        ClearArea();
        for (int y = 0; y < r_.areaRows_ && !Over(); ++y) UpdateRow(y, kAnyBackground);
        break;
      case DrawWay::ClearByBackground: {
        ClearArea();
        rows = Rows();
        ByBackground(rows, ChangedBackgrounds(rows));
        break;
      }
    }
  }

  // The area rows with a stale span.
  std::vector<int> Rows() const {
    std::vector<int> rows;
    for (int y = 0; y < r_.areaRows_; ++y) {
      const Span span = StaleAt(y);
      if (span.first < span.end) rows.push_back(y);
    }
    return rows;
  }

  // How many changed cells of the area rows `rows` want each background.
  std::array<int, 16> ChangedBackgrounds(const std::vector<int>& rows) const {
    std::array<int, 16> counts{};
    for (int y : rows) {
      for (int x = NextChange(y, 0, kAnyBackground); x >= 0;
           x = NextChange(y, x + 1, kAnyBackground)) {
        ++counts[static_cast<std::size_t>(Wanted(y, x).bg)];
      }
    }
    return counts;
  }

  void SetPen(const Shown& want) {
    Pen& pen = term_.pen;
    esc::Sgr sgr(out_, r_.options_.colours);
    if (want.bg != pen.bg) {
      if (want.bg < 0) {
        sgr.DefaultBackground();
      } else {
        sgr.Background(want.bg);
      }
      pen.bg = want.bg;
    }
    if (r_.Blank(want.ch)) return;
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

 private:
  static constexpr int kAnyBackground = -3;

  // A cell of this way's own copy of row y, made when it first writes there.
  Shown& ShownAt(int y, int x) {
    const auto width = static_cast<std::size_t>(r_.areaColumns_);
    int& slot = slot_[static_cast<std::size_t>(y)];
    if (slot < 0) {
      slot = static_cast<int>(own_.size() / width);
      const auto row = base_.begin() + static_cast<std::ptrdiff_t>(y * r_.areaColumns_);
      own_.insert(own_.end(), row, row + r_.areaColumns_);
    }
    return own_[static_cast<std::size_t>(slot) * width + static_cast<std::size_t>(x)];
  }
  const Shown& ShownAt(int y, int x) const {
    const int slot = slot_[static_cast<std::size_t>(y)];
    if (slot < 0) return base_[static_cast<std::size_t>(y * r_.areaColumns_ + x)];
    return own_[static_cast<std::size_t>(slot * r_.areaColumns_ + x)];
  }
  const Shown& Wanted(int y, int x) const {
    return wanted_[static_cast<std::size_t>(y * r_.areaColumns_ + x)];
  }
  Span StaleAt(int y) const {
    return cleared_ ? Span{0, r_.areaColumns_} : stale_[static_cast<std::size_t>(y)];
  }

  // Whether cell (y, x) shows other than `want`; a blank looks the same in
  // any foreground and with or without blink.
  bool Differs(const Shown& want, const Shown& have) const {
    return want.ch != have.ch || want.bg != have.bg ||
           (!r_.Blank(want.ch) && (want.fg != have.fg || want.blink != have.blink));
  }
  bool Changed(int y, int x) const { return Differs(Wanted(y, x), ShownAt(y, x)); }

  // The first changed cell of area row y from x on that wants background
  // `bg` (any with kAnyBackground), or -1.
  int NextChange(int y, int x, int bg) const {
    const Span stale = StaleAt(y);
    for (x = std::max(x, stale.first); x < stale.end; ++x) {
      if (Changed(y, x) && (bg == kAnyBackground || Wanted(y, x).bg == bg)) return x;
    }
    return -1;
  }

  void NearestFirst(std::vector<int> left) {
    int at = term_.cursor.row - r_.areaTop_;
    while (!left.empty() && !Over()) {
      const auto nearest = std::min_element(left.begin(), left.end(), [at](int a, int b) {
        return std::abs(a - at) < std::abs(b - at);
      });
      at = *nearest;
      left.erase(nearest);
      UpdateRow(at, kAnyBackground);
    }
  }

  // The commonest background's cells first, in each of the area rows
  // `rows`, then the next one's.
  void ByBackground(const std::vector<int>& rows, const std::array<int, 16>& counts) {
    std::array<int, 16> order;
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&counts](int a, int b) {
      return counts[static_cast<std::size_t>(a)] > counts[static_cast<std::size_t>(b)];
    });
    for (int bg : order) {
      if (counts[static_cast<std::size_t>(bg)] == 0) break;
      for (int y : rows) {
        if (Over()) return;
        UpdateRow(y, bg);
      }
    }
  }

  // Erases the whole screen in the background that most of the area's
  // blanks want.
  void ClearArea() {
    int counts[16] = {};
    for (int y = 0; y < r_.areaRows_; ++y) {
      for (int x = 0; x < r_.areaColumns_; ++x) {
        const Shown want = Wanted(y, x);
        if (r_.Blank(want.ch)) ++counts[want.bg];
      }
    }
    const auto most = static_cast<std::int8_t>(
        std::max_element(std::begin(counts), std::end(counts)) - std::begin(counts));
    SetPen({32, -1, most, false});
    esc::EraseScreen(out_);
    own_.assign(base_.size(), Shown{32, -1, most, false});
    std::iota(slot_.begin(), slot_.end(), 0);
    cleared_ = true;
  }

  void UpdateRow(int y, int bg) {
    int x = NextChange(y, 0, bg);
    while (x >= 0) {
      const Shown want = Wanted(y, x);
      if (r_.options_.bce && r_.Blank(want.ch)) {
        const int after = EraseRun(y, x, want);
        if (after >= 0) {
          x = NextChange(y, after, bg);
          continue;
        }
      }
      x = WriteRun(y, x, want);
      x = NextChange(y, x, bg);
    }
  }

  // The cells from x on that look like `want`, up to the last changed one
  // among them: 1 + that cell's column.
  int SameRunEnd(int y, int x, const Shown& want) const {
    int end = x + 1;
    for (int i = x + 1; i < StaleAt(y).end; ++i) {
      if (Differs(want, Wanted(y, i))) break;
      if (Changed(y, i)) end = i + 1;
    }
    return end;
  }

  // For the changed blank at (y, x): erases the run of blanks on its
  // background that starts there, when that is shorter than writing it, and
  // returns the first cell after what it erased; -1 when the run is better
  // written.
  int EraseRun(int y, int x, const Shown& want) {
    const int columns = r_.areaColumns_;
    int end = x + 1, last = x;
    for (; end < columns; ++end) {
      const Shown next = Wanted(y, end);
      if (!r_.Blank(next.ch) || next.bg != want.bg) break;
      if (Changed(y, end)) last = end;
    }
    const int row = r_.areaTop_ + y;
    EraseCase run;
    run.bce = true;
    run.repeat = r_.options_.repeat;
    run.cells = last - x + 1;
    run.reachesRowEnd = end == columns && r_.areaLeft_ + columns == r_.columns_;
    const int next = NextChange(y, end, want.bg);
    if (next >= 0) {
      const CursorPlace target{row, r_.areaLeft_ + next};
      run.moveAfterWrite = PlanMove({row, r_.areaLeft_ + last + 1}, target, nullptr).cost;
      run.moveAfterErase = PlanMove({row, r_.areaLeft_ + x}, target, nullptr).cost;
    }
    const EraseChoice choice = ChooseErase(run);
    if (choice.kind == EraseKind::Write) return -1;

    if (term_.cursor != CursorPlace{row, r_.areaLeft_ + x}) MoveTo(y, x, false);
    SetPen(want);
    int to = last + 1;
    if (choice.kind == EraseKind::Chars) {
      esc::EraseChars(out_, run.cells);
    } else {
      esc::EraseLine(out_);
      to = columns;
    }
    for (int i = x; i < to; ++i) ShownAt(y, i) = {32, term_.pen.fg, term_.pen.bg, false};
    return to;
  }

  // Writes the changed cell (y, x), and with it, where the terminal can
  // repeat a glyph and that is shorter, the run of cells that look the same
  // after it; returns the column after what it wrote.
  int WriteRun(int y, int x, const Shown& want) {
    const int row = r_.areaTop_ + y;
    const int column = r_.areaLeft_ + x;
    if (term_.cursor != CursorPlace{row, column}) MoveTo(y, x, true);
    SetPen(want);
    const std::string_view glyph = Cp437Glyph(want.ch, r_.options_.utf8);
    out_ += glyph;
    int end = x + 1;
    if (r_.options_.repeat) {
      const int runEnd = SameRunEnd(y, x, want);
      // A repeat that stops on the last column leaves some emulators (libvterm
      // 0.1) waiting to wrap, as after a glyph written there: the run's last
      // glyph is written as such then.
      const bool beforeLast = r_.areaLeft_ + runEnd == r_.columns_ - 1;
      const int more = runEnd - end - (beforeLast ? 1 : 0);
      if (more > 0 && RepeatWorth(more, glyph.size())) {
        esc::Repeat(out_, more);
        end += more;
        if (beforeLast) {
          out_ += glyph;
          ++end;
        }
      }
    }
    for (int i = x; i < end; ++i) {
      ShownAt(y, i) = {want.ch, term_.pen.fg, term_.pen.bg, term_.pen.blink};
    }
    // After the last column the terminal holds the cursor there until the
    // next character wraps it: its column is not known until an absolute
    // move.
    const int after = r_.areaLeft_ + end;
    term_.cursor = {row, after < r_.columns_ ? after : -1};
    return end;
  }

  void MoveTo(int y, int x, bool glyphNext) {
    const CursorPlace from = term_.cursor;
    const CursorPlace to{r_.areaTop_ + y, r_.areaLeft_ + x};
    std::string_view rewrite;
    bool canRewrite = false;
    if (from.row == to.row && from.column >= r_.areaLeft_ && from.column < to.column) {
      const auto limit = static_cast<std::size_t>(esc::CursorToLength(to.row + 1, to.column + 1));
      canRewrite = GapRewrite(y, from.column - r_.areaLeft_, x, limit);
      rewrite = rewrite_;
    }
    const MovePlan plan = PlanMove(from, to, canRewrite ? &rewrite : nullptr, glyphNext);
    AppendMove(plan, rewrite, out_);
    if (!plan.absolute && plan.horizontal == HorizontalMove::Rewrite) {
      // Only blanks can have had another foreground, which does not show.
      for (int i = from.column - r_.areaLeft_; i < x; ++i) ShownAt(y, i).fg = term_.pen.fg;
    }
    term_.cursor = to;
  }

  // Puts into rewrite_ the bytes that write the cells [fromX, toX) of area
  // row y again as they are, in the current pen; false when a cell needs
  // another pen or the bytes reach `limit`.
  bool GapRewrite(int y, int fromX, int toX, std::size_t limit) {
    rewrite_.clear();
    const Pen& pen = term_.pen;
    for (int x = fromX; x < toX; ++x) {
      const Shown& cell = ShownAt(y, x);
      if (cell.bg != pen.bg) return false;
      if (!r_.Blank(cell.ch) && (cell.fg != pen.fg || cell.blink != pen.blink)) return false;
      rewrite_ += Cp437Glyph(cell.ch, r_.options_.utf8);
      if (rewrite_.size() >= limit) return false;
    }
    return true;
  }

  const ScreenRenderer& r_;
  const std::vector<Shown>& wanted_;  // the frame's area, as WantedGrid gives it
  const std::vector<Shown>& base_;
  Terminal term_;  // its pen and cursor (its cells are base_ and own_)
  // Per area row, where the terminal may still differ from the frame:
  // outside it the cells show the frame already.
  const std::vector<Span>& stale_;
  bool cleared_ = false;    // the screen was erased: every cell may differ
  std::vector<Shown> own_;  // the rows it changed, in the order it first did
  std::vector<int> slot_;   // per area row, its place in own_, or -1
  std::string out_;
  std::size_t limit_ = std::string::npos;
  std::string rewrite_;  // the cells a move would write again
};

struct ScreenRenderer::Chosen {
  std::optional<Painter> painter;  // the shortest way yet
  int rank = 0;                    // its place in the order of preference
  DrawWay way = DrawWay::TopDown;
  bool scrolled = false;
  std::string prefix;  // the scroll's bytes, before the painter's
  // The terminal after the scroll and where it may differ, which a painter
  // may read.
  Terminal scrolledBase;
  std::vector<Span> scrolledStale;
  std::string scrollBytes;
};

namespace {

// The area rows with a stale span.
std::vector<int> StaleRowsOf(const std::vector<ScreenRenderer::Span>& stale) {
  std::vector<int> rows;
  for (std::size_t y = 0; y < stale.size(); ++y) {
    if (stale[y].first < stale[y].end) rows.push_back(static_cast<int>(y));
  }
  return rows;
}

}  // namespace

void ScreenRenderer::Update(const Frame& frame, std::string& out) {
  const bool wasValid = lastValid_ && frame.border == last_.border;
  const std::vector<Span> stale = CollectRows(frame);
  const auto changed = std::count_if(stale.begin(), stale.end(),
                                     [](const Span& span) { return span.first < span.end; });
  // A scroll pays only where several rows changed.
  const ScrollHint scroll = wasValid && changed >= 3 ? FindScroll(last_, frame) : ScrollHint{};
  last_ = frame;
  lastValid_ = true;
  if (changed == 0) return;
  Chosen chosen;
  Choose(term_, frame, stale, scroll, wanted_, chosen);
  if (!chosen.painter) return;
  out += chosen.prefix;
  out += chosen.painter->bytes();
  // The winner's rows go straight into what the renderer keeps.
  if (chosen.scrolled) {
    term_ = chosen.painter->Result();
  } else {
    chosen.painter->ApplyTo(term_);
  }
}

void ScreenRenderer::Choose(const Terminal& now, const Frame& frame, const std::vector<Span>& stale,
                            const ScrollHint& scroll, std::vector<Shown>& wanted,
                            Chosen& best) const {
  // The painters read the frame's cells only in the rows they may change
  // (all of them after an erase of the screen): those rows are worked out
  // once, before the first painter starts.
  const auto width = static_cast<std::size_t>(areaColumns_);
  wanted.resize(static_cast<std::size_t>(areaRows_) * width);
  std::vector<bool> known(static_cast<std::size_t>(areaRows_), false);
  auto want = [&](int y) {
    if (known[static_cast<std::size_t>(y)]) return;
    known[static_cast<std::size_t>(y)] = true;
    WantedRow(frame, y, &wanted[static_cast<std::size_t>(y) * width]);
  };
  auto tryFrom = [&](const Terminal& start, const std::vector<Span>& spans, std::string_view prefix,
                     bool scrolled) {
    const std::vector<int> rows = StaleRowsOf(spans);
    if (rows.empty() && !scrolled) return;
    const bool fewRows = rows.size() >= 2 && rows.size() <= 6 && start.cursor.row >= 0;
    const bool clear =
        options_.bce && AreaFillsTerminal() && static_cast<int>(rows.size()) * 3 >= layout_.rows;
    if (clear) {
      for (int y = 0; y < areaRows_; ++y) want(y);
    } else {
      for (int y : rows) want(y);
    }
    // The changed cells' backgrounds, which only the ways that draw without
    // erasing the screen read: counted once, before the first of them.
    std::array<int, 16> backgrounds{};
    // The shortest way wins; of ways as short, the first in the order of
    // preference: the plain ways before the scrolled ones, and each kind in
    // the order of DrawWay. A way is given up as soon as it cannot win.
    auto consider = [&](DrawWay way) {
      constexpr int kWays = static_cast<int>(DrawWay::ClearByBackground) + 1;
      const int rank = (scrolled ? kWays : 0) + static_cast<int>(way);
      Painter painter(*this, wanted, start, spans);
      if (best.painter) {
        const std::size_t losing =
            best.prefix.size() + best.painter->bytes().size() + (rank < best.rank ? 1 : 0);
        if (prefix.size() >= losing) return;
        painter.Limit(losing - prefix.size());
      }
      painter.Way(way, &backgrounds);
      if (painter.Over()) return;
      best.rank = rank;
      best.way = way;
      best.scrolled = scrolled;
      best.prefix.assign(prefix);
      best.painter.reset();
      best.painter.emplace(std::move(painter));
    };
    // Where the screen may be erased first, those ways are usually the
    // shortest by far: tried first, they cut the others short. On a screen
    // that shows nothing known (a repaint) they are the only ones tried: the
    // others send every one of its cells, blanks and all, where an erase
    // leaves the commonest background's blanks for nothing.
    if (clear) {
      consider(DrawWay::ClearByBackground);
      consider(DrawWay::ClearThenRows);
      if (std::all_of(start.shown.begin(), start.shown.end(),
                      [](const Shown& cell) { return cell.bg == kUnknownColour; })) {
        return;
      }
    }
    if (rows.size() >= 3) {
      const Painter counter(*this, wanted, start, spans);
      backgrounds = counter.ChangedBackgrounds(rows);
    }
    const bool byBackground =
        rows.size() >= 3 &&
        std::count_if(backgrounds.begin(), backgrounds.end(), [](int n) { return n > 0; }) > 1;
    consider(DrawWay::TopDown);
    if (fewRows) consider(DrawWay::NearestFirst);
    if (byBackground) consider(DrawWay::ByBackground);
  };
  tryFrom(now, stale, {}, false);
  if (scroll.count > 0) {
    best.scrolledStale = stale;
    if (ScrollTerminal(now, scroll, best.scrolledBase, best.scrollBytes, best.scrolledStale)) {
      tryFrom(best.scrolledBase, best.scrolledStale, best.scrollBytes, true);
    }
  }
}

ScreenRenderer::Drawing ScreenRenderer::Draw(const Terminal& now, const Frame& frame,
                                             const std::vector<Span>& stale,
                                             const ScrollHint& scroll) const {
  std::vector<Shown> wanted;
  Chosen chosen;
  Choose(now, frame, stale, scroll, wanted, chosen);
  Drawing drawing;
  if (!chosen.painter) {
    drawing.after = now;
    return drawing;
  }
  drawing.way = chosen.way;
  drawing.scrolled = chosen.scrolled;
  drawing.bytes = chosen.prefix + chosen.painter->bytes();
  drawing.after = chosen.painter->Result();
  return drawing;
}

// The bytes that scroll the terminal as `hint` says the frame scrolled,
// and the terminal as they leave it (its new rows marked for drawing in
// `stale`); false where the terminal cannot scroll exactly those rows.
bool ScreenRenderer::ScrollTerminal(const Terminal& now, const ScrollHint& hint, Terminal& after,
                                    std::string& bytes, std::vector<Span>& stale) const {
  // The picture rows that scroll, as far as the terminal shows them.
  const int bottom = std::min(hint.bottom, layout_.rows - 1);
  const int count = hint.count;
  if (hint.top < 0 || bottom - hint.top + 1 <= count || now.cursor.row < -1) return false;
  const int top = layout_.top + hint.top;  // terminal rows
  const int last = layout_.top + bottom;
  const bool wholeScreen = top == 0 && last == rows_ - 1;
  // Scrolling the whole screen moves border and outside rows as well: only
  // where the picture fills the terminal and nothing else is there.
  const bool byRegion = options_.scrollRegion && (options_.scrollUp || options_.lineFeedScrolls);
  const bool byLineFeed = wholeScreen && options_.lineFeedScrolls && AreaFillsTerminal();
  if (!byRegion && !byLineFeed) return false;

  after = now;
  bytes.clear();
  // A new row takes the current background where the terminal erases in
  // it (and in some that do not say so); outside the area it must be the
  // default.
  if (areaColumns_ != columns_ && now.pen.bg != -1) {
    esc::Sgr sgr(bytes, options_.colours);
    sgr.DefaultBackground();
    after.pen.bg = -1;
  }
  if (wholeScreen && AreaFillsTerminal() && options_.scrollUp) {
    esc::ScrollUp(bytes, count);  // the cursor stays
  } else if (byLineFeed) {
    // A line feed on the last row; the tty's output processing may return
    // the carriage too, so the column is not known after.
    if (after.cursor.row != last)
      AppendMove(PlanMove(after.cursor, {last, 0}, nullptr, false), {}, bytes);
    for (int i = 0; i < count; ++i) esc::LineFeed(bytes);
    after.cursor = {last, -1};
  } else {
    // The region homes the cursor, and so does giving the whole screen back.
    esc::ScrollRegion(bytes, top + 1, last + 1, rows_);
    after.cursor = {0, 0};
    if (options_.scrollUp) {
      esc::ScrollUp(bytes, count);
    } else {
      AppendMove(PlanMove(after.cursor, {last, 0}, nullptr, false), {}, bytes);
      for (int i = 0; i < count; ++i) esc::LineFeed(bytes);
    }
    esc::ScrollRegion(bytes, 1, rows_, rows_);
  }

  // The model: area rows [y0, y1] move up `count`, the new ones blank.
  const int y0 = top - areaTop_, y1 = last - areaTop_;
  auto row = [&](int y) {
    return after.shown.begin() + static_cast<std::ptrdiff_t>(y * areaColumns_);
  };
  std::copy(row(y0 + count), row(y1 + 1), row(y0));
  const Shown fresh{32, -1, options_.bce ? after.pen.bg : kUnknownColour, false};
  std::fill(row(y1 + 1 - count), row(y1 + 1), fresh);
  for (int y = y0; y <= y1; ++y) stale[static_cast<std::size_t>(y)] = {0, areaColumns_};
  if (byLineFeed) {
    for (auto& span : stale) span = {0, areaColumns_};
  }
  return true;
}

// The area rows that may have changed, and in each the columns that may
// have: border rows only with the border, picture rows where their cells
// differ from the last update's.
std::vector<ScreenRenderer::Span> ScreenRenderer::CollectRows(const Frame& frame) const {
  std::vector<Span> stale(static_cast<std::size_t>(areaRows_), Span{});
  if (!lastValid_ || frame.border != last_.border) {
    std::fill(stale.begin(), stale.end(), Span{0, areaColumns_});
    return stale;
  }
  for (int row = 0; row < layout_.rows; ++row) {
    const auto [begin, end] = ChangedInRow(last_, frame, row);
    if (begin == end) continue;
    const int y = row + layout_.borderRows;
    stale[static_cast<std::size_t>(y)] = {begin + layout_.borderColumns,
                                          end + layout_.borderColumns};
  }
  return stale;
}

ScrollHint FindScroll(const Frame& before, const Frame& now) {
  auto same = [&](int row, int other) {
    return std::memcmp(&now.cells[static_cast<std::size_t>(row * kColumns)],
                       &before.cells[static_cast<std::size_t>(other * kColumns)],
                       sizeof(Cell) * kColumns) == 0;
  };
  // A scroll is worth looking for only where two rows or more changed; the
  // run of moved rows must hold the first of them.
  int first = -1, changed = 0;
  for (int row = 0; row < kRows; ++row) {
    if (same(row, row)) continue;
    if (first < 0) first = row;
    ++changed;
  }
  ScrollHint best;
  if (changed < 2) return best;
  int bestGain = 0;
  for (int count = 1; first + count < kRows; ++count) {
    if (!same(first, first + count)) continue;
    int top = first, end = first + 1;  // rows [top, end) show `count` rows lower
    while (top > 0 && same(top - 1, top - 1 + count)) --top;
    while (end + count < kRows && same(end, end + count)) ++end;
    int gain = 0;
    for (int row = first; row < end; ++row) gain += same(row, row) ? 0 : 1;
    if (end - top >= 2 && gain > bestGain) {
      bestGain = gain;
      best = {top, end - 1 + count, count};
    }
  }
  return best;
}

}  // namespace vorlix
