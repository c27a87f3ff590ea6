// One whole run of the program, measured: what its screens cost in bytes on
// the wire, how soon the first picture stands, how much memory it takes and
// how little CPU it uses while it waits at a prompt.
//
// Every run answers the same way (tests/e2e/whole_run.h). The bytes come from
// the program run in process on a back end that takes
// its keys from that script, lets pauses pass at once and hands every
// present to a real ScreenRenderer for an 80 x 25 terminal, in each colour
// mode, with bce (erased cells take the current background, as in xterm)
// and without (tmux, screen), with repeats and without. Against them stands a lower bound: for
// each present, the UTF-8 bytes of the glyphs of the cells that look
// different from what the terminal showed, with no cursor move and no
// colour. Before the first present the terminal shows none of the picture
// (only its own default background), so all 2000 cells count then.
//
// The other figures come from the real binary in a pseudo-terminal whose
// output a terminal emulator reads. Each key is typed only once the screen
// shows that the one before it took effect, as a user would. Every wait has
// a timeout, and a child still running at the end is killed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/label.h"
#include "bench/process_stats.h"
#include "bench/title_frame.h"
#include "console/backend.h"
#include "console/headless_backend.h"
#include "questionnaire/questionnaire_screen.h"
#include "screens/closing.h"
#include "screens/title_page.h"
#include "terminal/escape.h"
#include "terminal/glyphs.h"
#include "terminal/screen_renderer.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/whole_run.h"

namespace vorlix {
namespace {

using bench::CpuNanoseconds;
using bench::Fixed;
using bench::StatusKb;

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr ColourMode kModes[] = {ColourMode::Ansi16, ColourMode::Xterm256, ColourMode::TrueColour};

// ---- In process: the bytes of a whole run ----------------------------------

// A cell as a terminal shows it: colour -1 is the terminal's default.
struct Look {
  std::string_view glyph = " ";
  int fg = -1;
  int bg = -1;
  bool blink = false;
};

// The headless back end's script and virtual time, with every present
// handed to a real renderer and measured.
class MeasuringBackend final : public HeadlessBackend {
 public:
  explicit MeasuringBackend(const RenderOptions& options) : renderer_(options) {
    testsupport::TypeWholeRun(*this);
  }

  void Present(const Frame& frame) override {
    out_.clear();
    renderer_.Render(frame, out_);
    bytes += out_.size();
    ++presents;
    for (std::size_t i = 0; i < frame.cells.size(); ++i) {
      const Cell& cell = frame.cells[i];
      const Look want{Cp437Glyph(cell.ch, true), cell.fg, cell.bg, cell.blink};
      Look& have = shown_[i];
      // A blank shows no foreground, blinking or not.
      const bool same = want.glyph == have.glyph && want.bg == have.bg &&
                        (want.glyph == " " || (want.fg == have.fg && want.blink == have.blink));
      if (same) continue;
      bound += want.glyph.size();
      have = want;
    }
  }

  void Bell() override {
    out_.clear();
    esc::Bell(out_);
    bytes += out_.size();
  }

  std::size_t bytes = 0;
  std::size_t bound = 0;
  std::size_t presents = 0;

 private:
  ScreenRenderer renderer_;
  std::array<Look, kRows * kColumns> shown_{};
  std::string out_;
};

// The terminals the whole run is measured on: without bce, as screen's
// terminfo entry describes it (no bce, no repeat, a scroll region); with
// bce but without repeats, as the renderer saw xterm before it took them;
// and xterm's entry (bce, repeats, a scroll region).
RenderOptions Terminal(ColourMode mode, int kind) {
  switch (kind) {
    case 0:
      return {mode, true, false, false, true, true, true};
    case 1:
      return {mode, true, true};
    default:
      return {mode, true, true, true, true, true, true};
  }
}

void BM_WholeRunBytes(benchmark::State& state) {
  const RenderOptions options = Terminal(kModes[state.range(0)], static_cast<int>(state.range(1)));
  std::size_t bytes = 0, bound = 0, presents = 0;
  for (auto _ : state) {
    MeasuringBackend backend(options);
    if (const char* error = e2e::RunScript(backend)) {
      state.SkipWithError(error);
      break;
    }
    bytes = backend.bytes;
    bound = backend.bound;
    presents = backend.presents;
  }
  if (bound == 0) return;
  const double ratio = static_cast<double>(bytes) / static_cast<double>(bound);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["bound"] = static_cast<double>(bound);
  state.counters["ratio"] = ratio;
  state.counters["presents"] = static_cast<double>(presents);
  state.SetLabel(std::string(ColourModeName(options.colours)) +
                 (options.bce ? ", bce" : ", no bce") + (options.repeat ? ", rep: " : ": ") +
                 std::to_string(bytes) + " bytes, bound " + std::to_string(bound) + ", ratio " +
                 Fixed(ratio, 3));
}
BENCHMARK(BM_WholeRunBytes)->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// ---- The real binary in a pseudo-terminal -----------------------------------

// The program in an 80 x 25 terminal with the environment that selects
// `mode`, its output read into an emulator.
e2e::PtyOptions OptionsFor(ColourMode mode) {
  e2e::PtyOptions options = e2e::Sized(kRows, kColumns);
  options.term = mode == ColourMode::Ansi16 ? "xterm" : "xterm-256color";
  if (mode == ColourMode::TrueColour) options.colorterm = "truecolor";
  return options;
}

void BM_FirstFrame(benchmark::State& state) {
  const ColourMode mode = kModes[state.range(0)];
  const Frame title = TitleFrame();
  std::vector<double> samples;
  for (auto _ : state) {
    const auto started = Clock::now();
    e2e::PtySession run(OptionsFor(mode), VORLIX_BINARY);
    if (run.process().pid() <= 0) {
      state.SkipWithError("could not start the program in a pseudo-terminal");
      break;
    }
    if (!run.WaitFor([&] { return TitleFrameComplete(run.screen(), title, mode); }, 5s)) {
      state.SkipWithError("the title page did not appear within 5 s");
      break;
    }
    const std::chrono::duration<double> took = Clock::now() - started;
    state.SetIterationTime(took.count());
    samples.push_back(took.count() * 1e3);
  }
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  const double median = samples[samples.size() / 2];
  state.counters["median_ms"] = median;
  state.counters["max_ms"] = samples.back();
  state.SetLabel(std::string(ColourModeName(mode)) + ": median " + Fixed(median, 2) +
                 " ms, fastest " + Fixed(samples.front(), 2) + " ms, slowest " +
                 Fixed(samples.back(), 2) + " ms");
}
BENCHMARK(BM_FirstFrame)
    ->DenseRange(0, 2)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The whole run of the real program, with 10 s at the title page's prompt
// for the CPU used while it waits, and the memory peak read at the last
// prompt (VmHWM: the exit status's ru_maxrss would also count the pages of
// this process that the child held between fork and exec).
void BM_WholeRunReal(benchmark::State& state) {
  constexpr auto kIdle = 10s;
  constexpr auto kPageWait = 10s;  // the title page and closing page one pause 5 s
  constexpr auto kStepWait = 5s;
  for (auto _ : state) {
    e2e::PtySession run(OptionsFor(ColourMode::Ansi16), VORLIX_BINARY);
    auto fail = [&](const std::string& where) { state.SkipWithError(("stuck " + where).c_str()); };
    auto waitShows = [&](int row, int column, std::string_view text, Clock::duration timeout) {
      return run.WaitFor([&] { return run.Shows(row, column, text); },
                         std::chrono::duration_cast<std::chrono::milliseconds>(timeout));
    };
    if (run.process().pid() <= 0) return fail("starting the program");
    if (!waitShows(22, 1, kTitlePrompt, kPageWait)) return fail("waiting for the title prompt");

    const long long cpuBefore = CpuNanoseconds(run.process().pid());
    const auto idleFrom = Clock::now();
    run.WaitFor([] { return false; }, kIdle);  // reads whatever comes, for kIdle
    const long long cpuAfter = CpuNanoseconds(run.process().pid());
    const std::chrono::duration<double, std::nano> idled = Clock::now() - idleFrom;
    if (cpuBefore < 0 || cpuAfter < 0) return fail("reading the CPU time");
    const double idlePercent = 100.0 * static_cast<double>(cpuAfter - cpuBefore) / idled.count();

    run.Send("x");
    for (int k = 1; k <= 24; ++k) {
      const std::string where = " on screen " + std::to_string(k);
      if (!waitShows(4, 55, ScreenCounter(static_cast<float>(k)), kStepWait))
        return fail("waiting for the counter" + where);
      if (!waitShows(6, 21, "X", kStepWait)) return fail("waiting for the MOST X" + where);
      run.Send("\r");
      if (!waitShows(6, 27, "X", kStepWait)) return fail("waiting for the LEAST X" + where);
      run.Send("\x1b[B");
      if (!waitShows(10, 27, "X", kStepWait)) return fail("waiting for the X to move" + where);
      run.Send("\r");
    }

    if (!waitShows(23, 1, kContinuePrompt, kStepWait)) return fail("waiting for the report");
    run.Send("c");
    if (!run.WaitFor(
            [&] { return run.Shows(22, 1, kContinuePrompt) && !run.Shows(23, 1, kContinuePrompt); },
            kPageWait)) {
      return fail("waiting for closing page one");
    }
    run.Send("c");
    if (!run.WaitFor(
            [&] { return run.Shows(5, 7, kPageTwoNameLead) && run.Shows(22, 1, kContinuePrompt); },
            kStepWait)) {
      return fail("waiting for closing page two");
    }
    const long peakKb = StatusKb(run.process().pid(), "VmHWM:");
    run.Send("c");
    const auto status = run.WaitExit(kStepWait);
    if (status != e2e::ExitStatus{0, 0}) return fail("waiting for the exit with status 0");
    if (peakKb < 0) return fail("reading the memory peak");

    // Beside it, the least any C++ program holds (bench/peers/empty_main.cpp).
    e2e::PtySession empty(OptionsFor(ColourMode::Ansi16), VORLIX_EMPTY);
    if (!empty.WaitFor([&] { return empty.Shows(1, 1, "ready"); }, kStepWait)) {
      return fail("waiting for the empty program");
    }
    const long floorKb = StatusKb(empty.process().pid(), "VmHWM:");

    state.counters["idle_cpu_percent"] = idlePercent;
    state.counters["peak_kB"] = static_cast<double>(peakKb);
    state.counters["floor_peak_kB"] = static_cast<double>(floorKb);
    state.SetLabel("16 colours: peak " + std::to_string(peakKb) + " kB (an empty C++ program " +
                   std::to_string(floorKb) + " kB); " + std::to_string(cpuAfter - cpuBefore) +
                   " ns of CPU in " + Fixed(idled.count() / 1e9, 2) + " s at the title prompt, " +
                   Fixed(idlePercent, 4) + " % of a core (" + std::to_string(cpuBefore) +
                   " ns to reach it)");
  }
}
BENCHMARK(BM_WholeRunReal)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vorlix
