// The whole run's frames (tests/e2e/whole_run.h) drawn by ncurses as well as by
// our renderer, for the bytes each writes to an 80 x 25 terminal with bce
// (and repeats and a scroll region, which both entries declare):
// ncurses on xterm's terminfo entry for 16 colours (the entry has 8, so
// ncurses draws the light foregrounds bold, as xterm shows bold) and on
// xterm-256color's for 256.
//
// So that both draw the same pictures, ncurses' output goes to a terminal
// emulator too, and after each frame it must show every cell's glyph and
// background, and the foreground and blinking of every cell with a glyph.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench/curses_draw.h"
#include "bench/label.h"
#include "console/frame.h"
#include "terminal/escape.h"
#include "terminal/glyphs.h"
#include "terminal/screen_renderer.h"
#include "tests/e2e/vterm_screen.h"
#include "tests/e2e/whole_run.h"

namespace vorlix {
namespace {

using bench::CursesPicture;

// The code point of a glyph's UTF-8 text (1 to 3 bytes).
char32_t CodePoint(std::string_view utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  char32_t cp = utf8.size() == 1 ? lead : lead & (0xFFu >> (utf8.size() + 1));
  for (std::size_t i = 1; i < utf8.size(); ++i) cp = cp << 6 | (utf8[i] & 0x3F);
  return cp;
}

CursesPicture Picture(const Frame& frame, ColourMode mode) {
  auto number = [mode](int colour) -> short {
    const TerminalColour& c = kTerminalColours[colour];
    return mode == ColourMode::Ansi16 ? c.ansi : c.xterm;
  };
  CursesPicture picture;
  for (const Cell& cell : frame.cells) {
    picture.push_back(
        {CodePoint(Cp437Utf8(cell.ch)), number(cell.fg), number(cell.bg), cell.blink});
  }
  return picture;
}

// Whether the emulator shows the picture as ncurses was asked to draw it.
bool Shows(const e2e::VtermScreen& screen, const CursesPicture& picture, int colours) {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const bench::CursesCell& want = picture[static_cast<std::size_t>(row * kColumns + column)];
      const char32_t shown = screen.CharAt(row, column);
      if ((shown == 0 ? U' ' : shown) != want.glyph) return false;
      const e2e::TermColour bg = screen.Background(row, column);
      if (bg.isDefault || bg.index != want.bg) return false;
      if (want.glyph == U' ') continue;
      const e2e::TermColour fg = screen.Foreground(row, column);
      if (fg.isDefault || fg.index != (want.fg < colours ? want.fg : want.fg - 8)) return false;
      if (screen.Blink(row, column) != want.blink) return false;
    }
  }
  return true;
}

void BM_WholeRunBytesNcurses(benchmark::State& state) {
  const ColourMode mode = state.range(0) == 0 ? ColourMode::Ansi16 : ColourMode::Xterm256;
  const std::vector<Frame> frames = e2e::WholeRunFrames();
  if (frames.empty()) return state.SkipWithError("the scripted run went wrong");
  std::vector<CursesPicture> pictures;
  std::size_t ours = 0;
  ScreenRenderer renderer({mode, true, true, true, true, true, true});  // as xterm's entries say
  std::string out;
  for (const Frame& frame : frames) {
    pictures.push_back(Picture(frame, mode));
    out.clear();
    renderer.Render(frame, out);
    ours += out.size();
  }

  std::size_t theirs = 0;
  for (auto _ : state) {
    const bench::CursesRun run =
        bench::CursesDraw(mode == ColourMode::Ansi16 ? "xterm" : "xterm-256color", pictures);
    if (!run.error.empty()) return state.SkipWithError(run.error.c_str());
    e2e::VtermScreen screen(kRows, kColumns);
    theirs = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      theirs += run.writes[i].size();
      screen.Feed(run.writes[i]);
      if (!Shows(screen, pictures[i], run.colours)) {
        const std::string error = "ncurses' frame " + std::to_string(i) + " shows otherwise";
        return state.SkipWithError(error.c_str());
      }
    }
  }
  const double ratio = static_cast<double>(ours) / static_cast<double>(theirs);
  state.counters["ncurses_bytes"] = static_cast<double>(theirs);
  state.counters["bytes"] = static_cast<double>(ours);
  state.counters["ratio"] = ratio;
  state.SetLabel(std::string(ColourModeName(mode)) + ", bce: " + std::to_string(ours) +
                 " bytes, ncurses " + std::to_string(theirs) + ", ratio " + bench::Fixed(ratio, 3));
}
BENCHMARK(BM_WholeRunBytesNcurses)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// One Enter at the report page's prompt, which scrolls rows 1 to 24 up one
// and asks again on row 24: the bytes of that one frame, ours and ncurses'
// (with its scrolling optimisation, idlok), after the same run up to it.
// Terminals: xterm's entry (16 colours, bce, rep, a scroll region and SU),
// screen's (no bce, no rep, the same scrolling) and, for the way it was
// drawn before, xterm's without repeats or scrolling.
void BM_ReportScroll(benchmark::State& state) {
  struct Kind {
    const char* term;
    RenderOptions options;
  };
  const Kind kinds[] = {
      {"xterm", {ColourMode::Ansi16, true, true, true, true, true, true}},
      {"screen", {ColourMode::Ansi16, true, false, false, true, true, true}},
      {"xterm, no rep or scrolling", {ColourMode::Ansi16, true, true}},
  };
  const Kind& kind = kinds[state.range(0)];
  const std::vector<Frame> plain = e2e::WholeRunFrames(), frames = e2e::WholeRunFrames(1);
  if (plain.empty() || frames.size() != plain.size() + 1) {
    return state.SkipWithError("the scripted runs went wrong");
  }
  std::size_t enter = 0;  // the first frame that differs: the one after Enter
  while (enter < plain.size() && plain[enter].cells == frames[enter].cells) ++enter;
  std::vector<CursesPicture> pictures;
  for (std::size_t i = 0; i <= enter; ++i)
    pictures.push_back(Picture(frames[i], ColourMode::Ansi16));

  std::size_t ours = 0, theirs = 0;
  for (auto _ : state) {
    ScreenRenderer renderer(kind.options);
    std::string out;
    for (std::size_t i = 0; i <= enter; ++i) {
      out.clear();
      renderer.Render(frames[i], out);
    }
    ours = out.size();
  }
  const char* term = state.range(0) == 1 ? "screen" : "xterm";
  const bench::CursesRun run = bench::CursesDraw(term, pictures, state.range(0) != 2);
  if (!run.error.empty()) return state.SkipWithError(run.error.c_str());
  e2e::VtermScreen screen(kRows, kColumns);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    screen.Feed(run.writes[i]);
    if (!Shows(screen, pictures[i], run.colours)) {
      const std::string error = "ncurses' frame " + std::to_string(i) + " shows otherwise";
      return state.SkipWithError(error.c_str());
    }
  }
  theirs = run.writes[enter].size();
  state.counters["bytes"] = static_cast<double>(ours);
  state.counters["ncurses_bytes"] = static_cast<double>(theirs);
  state.SetLabel(std::string(kind.term) + ": " + std::to_string(ours) + " bytes, ncurses " +
                 std::to_string(theirs) + (state.range(0) == 2 ? " (no idlok)" : ""));
}
BENCHMARK(BM_ReportScroll)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorlix
