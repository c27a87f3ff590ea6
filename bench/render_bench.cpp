// What the terminal renderer writes and how long it takes: one marker move,
// a first full frame, and a full repaint after a resize, in each colour
// mode. The "bytes" counter is the bytes written per present.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "console/screen_renderer.h"

namespace vorlix {
namespace {

ColourMode ModeOf(const benchmark::State& state) {
  constexpr ColourMode kModes[] = {ColourMode::Ansi16, ColourMode::Xterm256,
                                   ColourMode::TrueColour};
  return kModes[state.range(0)];
}

void Write(Frame& frame, int row, int column, std::string_view text, std::uint8_t fg) {
  for (char c : text) frame.at(row, column++) = {static_cast<std::uint8_t>(c), fg, 2, false};
}

// A screen like the questionnaire's: green, a double frame, boxes, words.
Frame QuestionnaireLike() {
  Frame frame;
  frame.border = 10;
  for (Cell& cell : frame.cells) cell = {32, 15, 2, false};
  for (int c = 5; c < 75; ++c) frame.at(2, c) = frame.at(21, c) = {205, 14, 2, false};
  for (int r = 3; r < 21; ++r) frame.at(r, 4) = frame.at(r, 75) = {186, 14, 2, false};
  frame.at(2, 4) = {201, 14, 2, false};
  frame.at(2, 75) = {187, 14, 2, false};
  frame.at(21, 4) = {200, 14, 2, false};
  frame.at(21, 75) = {188, 14, 2, false};
  Write(frame, 1, 30, "Screen  1  of 24.", 15);
  Write(frame, 3, 18, "MOST  LEAST", 11);
  const char* words[] = {"CAUTIOUS", "LIVELY", "STEADY", "FORCEFUL"};
  for (int i = 0; i < 4; ++i) {
    const int row = 5 + 4 * i;
    Write(frame, row, 19, "\xB3 \xB3   \xB3 \xB3", 15);
    Write(frame, row, 32, words[i], 15);
  }
  Write(frame, 23, 6, "Move the X with the cursor keys; any other key chooses.", 14);
  frame.at(5, 20).ch = 'X';
  return frame;
}

// One cell blanked and an X written six columns along the same row, after
// the marker has been drawn once.
void BM_MarkerMove(benchmark::State& state) {
  ScreenRenderer renderer({ModeOf(state), true});
  renderer.Resize(40, 120);
  Frame frame = QuestionnaireLike();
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
  const Frame frame = QuestionnaireLike();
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
  const Frame frame = QuestionnaireLike();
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
