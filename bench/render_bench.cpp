// What the terminal renderer writes and how long it takes, at the program's
// own 80 x 25, in each colour mode, on a terminal with bce (erased cells
// take the current background: xterm and most others; with repeats) and on
// one without (tmux, screen; no repeats). The "bytes" counter is the bytes
// written per present.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/title_frame.h"
#include "terminal/screen_renderer.h"
#include "tests/e2e/sample_screen.h"

namespace vorlix {
namespace {

RenderOptions OptionsOf(const benchmark::State& state) {
  constexpr ColourMode kModes[] = {ColourMode::Ansi16, ColourMode::Xterm256,
                                   ColourMode::TrueColour};
  // With bce as xterm's entry describes it (repeats and a scroll region
  // too); without, as screen's does (a scroll region, no repeats).
  const bool bce = state.range(1) != 0;
  return {kModes[state.range(0)], true, bce, bce, true, true, true};
}

void Report(benchmark::State& state, std::size_t bytes) {
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  const RenderOptions options = OptionsOf(state);
  state.SetLabel(std::string(ColourModeName(options.colours)) +
                 (options.bce ? ", bce" : ", no bce"));
}

// The questionnaire's X moving down one word and back up, as the Down and
// Up keys move it: from row 6 to row 10 of the MOST column and back.
void BM_MarkerMove(benchmark::State& state) {
  ScreenRenderer renderer(OptionsOf(state));
  Frame frame = e2e::FirstQuestionnaireScreen();
  std::string out;
  renderer.Render(frame, out);
  int row = 5;
  auto move = [&] {
    frame.at(row, 20).ch = 32;
    row = row == 5 ? 9 : 5;
    frame.at(row, 20).ch = 'X';
    out.clear();
    renderer.Render(frame, out);
  };
  move();
  std::size_t bytes = 0;
  for (auto _ : state) {
    move();
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, bytes);
}
BENCHMARK(BM_MarkerMove)->ArgsProduct({{0, 1, 2}, {0, 1}});

// The first present of a fresh renderer: the title page.
void BM_FirstFullFrame(benchmark::State& state) {
  const Frame frame = TitleFrame();
  std::string out;
  std::size_t bytes = 0;
  for (auto _ : state) {
    ScreenRenderer renderer(OptionsOf(state));
    out.clear();
    renderer.Render(frame, out);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, bytes);
}
BENCHMARK(BM_FirstFullFrame)->ArgsProduct({{0, 1, 2}, {0, 1}});

// A full repaint after the window changed size, alternating two framed
// sizes.
void BM_RepaintAfterResize(benchmark::State& state) {
  ScreenRenderer renderer(OptionsOf(state));
  const Frame frame = e2e::FirstQuestionnaireScreen();
  std::string out;
  std::size_t bytes = 0;
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    renderer.Resize(wide ? 50 : 30, wide ? 160 : 100);
    out.clear();
    renderer.Render(frame, out);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, bytes);
}
BENCHMARK(BM_RepaintAfterResize)->ArgsProduct({{0, 1, 2}, {0, 1}});

}  // namespace
}  // namespace vorlix
