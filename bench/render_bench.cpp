// What the terminal renderer writes and how long it takes: one marker move,
// a first full frame, and a full repaint after a resize, in each colour
// mode. The "bytes" counter is the bytes written per present.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "terminal/screen_renderer.h"
#include "tests/e2e/sample_screen.h"

namespace vorlix {
namespace {

ColourMode ModeOf(const benchmark::State& state) {
  constexpr ColourMode kModes[] = {ColourMode::Ansi16, ColourMode::Xterm256,
                                   ColourMode::TrueColour};
  return kModes[state.range(0)];
}

// One cell blanked and an X written six columns along the same row, after
// the marker has been drawn once.
void BM_MarkerMove(benchmark::State& state) {
  ScreenRenderer renderer({ModeOf(state), true});
  renderer.Resize(40, 120);
  Frame frame = e2e::FirstQuestionnaireScreen();
  std::string out;
  renderer.Render(frame, out);
  int from = 20;
  auto move = [&] {
    frame.at(5, from).ch = 32;
    from = 46 - from;
    frame.at(5, from).ch = 'X';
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
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  state.SetLabel(ColourModeName(ModeOf(state)));
}
BENCHMARK(BM_MarkerMove)->DenseRange(0, 2);

// The first present of a fresh renderer in a bordered terminal.
void BM_FirstFullFrame(benchmark::State& state) {
  const Frame frame = e2e::FirstQuestionnaireScreen();
  std::string out;
  std::size_t bytes = 0;
  for (auto _ : state) {
    ScreenRenderer renderer({ModeOf(state), true});
    renderer.Resize(40, 120);
    out.clear();
    renderer.Render(frame, out);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  state.SetLabel(ColourModeName(ModeOf(state)));
}
BENCHMARK(BM_FirstFullFrame)->DenseRange(0, 2);

// A full repaint after the window changed size, alternating two sizes.
void BM_RepaintAfterResize(benchmark::State& state) {
  ScreenRenderer renderer({ModeOf(state), true});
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
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  state.SetLabel(ColourModeName(ModeOf(state)));
}
BENCHMARK(BM_RepaintAfterResize)->DenseRange(0, 2);

}  // namespace
}  // namespace vorlix
