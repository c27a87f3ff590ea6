// Time on a real terminal: what the title page's 5 s pause costs the real
// program in CPU and wake-ups, and how soon a Down key shows on the screen,
// side by side with the least a program can do for a key (a raw-mode
// read and write, bench/raw_keys) in the same kind of pseudo-terminal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/process_stats.h"
#include "screens/title_page.h"
#include "tests/e2e/pty_session.h"

namespace vorlix {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string Fixed(double value, int decimals) {
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(decimals);
  text << value;
  return text.str();
}

bool Shows(const e2e::PtySession& run, int row, int column, std::string_view text) {
  return run.TextAt(row, column, static_cast<int>(text.size())) == text;
}

// From the first frame of the title page (the pause begins right after it)
// to its prompt (the pause is over).
void BM_TitlePauseCost(benchmark::State& state) {
  for (auto _ : state) {
    e2e::PtySession run(e2e::Sized(25, 80), VORLIX_BINARY);
    const pid_t pid = run.process().pid();
    if (pid <= 0 || !run.WaitFor([&] { return Shows(run, 15, 7, kTitleNotice); }, 5s)) {
      state.SkipWithError("the title page did not appear");
      return;
    }
    const long long cpuBefore = bench::CpuNanoseconds(pid);
    const long long switchesBefore = bench::ContextSwitches(pid);
    const auto from = Clock::now();
    if (!run.WaitFor([&] { return Shows(run, 22, 1, kTitlePrompt); }, 10s)) {
      state.SkipWithError("the title prompt did not appear");
      return;
    }
    const std::chrono::duration<double> took = Clock::now() - from;
    // The prompt's own present is in these figures too.
    const long long cpu = bench::CpuNanoseconds(pid) - cpuBefore;
    const long long switches = bench::ContextSwitches(pid) - switchesBefore;
    state.SetIterationTime(took.count());
    state.counters["cpu_ms"] = static_cast<double>(cpu) / 1e6;
    state.counters["wakeups"] = static_cast<double>(switches);
    state.SetLabel("5000 passes took " + Fixed(took.count(), 3) + " s, " +
                   Fixed(static_cast<double>(cpu) / 1e6, 3) + " ms of CPU, " +
                   std::to_string(switches) + " context switches");
  }
}
BENCHMARK(BM_TitlePauseCost)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

// Down and Up in turn, each sent once the one before shows: the time from
// the write of the key to the moment the moved X stands in the emulator.
std::vector<double> MoveLatencies(e2e::PtySession& run, int moves) {
  std::vector<double> samples;
  for (int i = 0; i < moves; ++i) {
    const bool down = i % 2 == 0;
    const int to = down ? 10 : 6;
    const int from = down ? 6 : 10;
    const auto sent = Clock::now();
    run.Send(down ? "\x1b[B" : "\x1b[A");
    if (!run.WaitFor([&] { return Shows(run, to, 21, "X") && Shows(run, from, 21, " "); }, 2s))
      return {};
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
  }
  return samples;
}

void BM_KeyToScreen(benchmark::State& state) {
  const bool floor = state.range(0) == 1;
  constexpr int kMoves = 400;
  for (auto _ : state) {
    e2e::PtySession run(e2e::Sized(25, 80), floor ? VORLIX_RAW_KEYS : VORLIX_BINARY);
    if (floor) {
      if (!run.WaitFor([&] { return Shows(run, 25, 1, "ready"); }, 5s)) {
        state.SkipWithError("the raw-mode program did not start");
        return;
      }
    } else {
      if (!run.WaitFor([&] { return Shows(run, 22, 1, kTitlePrompt); }, 10s)) {
        state.SkipWithError("the title prompt did not appear");
        return;
      }
      run.Send("x");
    }
    if (!run.WaitFor([&] { return Shows(run, 6, 21, "X"); }, 5s)) {
      state.SkipWithError("no X to move");
      return;
    }
    std::vector<double> samples = MoveLatencies(run, kMoves);
    if (samples.empty()) {
      state.SkipWithError("a move did not show");
      return;
    }
    std::sort(samples.begin(), samples.end());
    const double median = samples[samples.size() / 2];
    const double p90 = samples[samples.size() * 9 / 10];
    state.SetIterationTime(median / 1e3);
    state.counters["median_ms"] = median;
    state.counters["p90_ms"] = p90;
    state.SetLabel(std::string(floor ? "raw-mode floor" : "vorlix") + ": median " +
                   Fixed(median, 3) + " ms, 90th percentile " + Fixed(p90, 3) + " ms of " +
                   std::to_string(samples.size()) + " moves");
  }
}
BENCHMARK(BM_KeyToScreen)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlix
