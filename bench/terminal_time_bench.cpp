// Time on a real terminal: what the title page's 5 s pause costs the real
// program in CPU and wake-ups, and how soon a Down key shows on the screen,
// side by side with the least a program can do for a key (a raw-mode
// read and write, bench/raw_keys) in the same kind of pseudo-terminal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "bench/label.h"
#include "bench/process_stats.h"
#include "screens/title_page.h"
#include "tests/e2e/pty_session.h"

namespace vorlix {
namespace {

using bench::Fixed;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// From the first frame of the title page (the pause begins right after it)
// to its prompt (the pause is over).
void BM_TitlePauseCost(benchmark::State& state) {
  for (auto _ : state) {
    e2e::PtySession run(e2e::Sized(25, 80), VORLIX_BINARY);
    const pid_t pid = run.process().pid();
    if (pid <= 0 || !run.WaitFor([&] { return run.Shows(15, 7, kTitleNotice); }, 5s)) {
      state.SkipWithError("the title page did not appear");
      return;
    }
    const long long cpuBefore = bench::CpuNanoseconds(pid);
    const long long switchesBefore = bench::ContextSwitches(pid);
    const auto from = Clock::now();
    if (!run.WaitFor([&] { return run.Shows(22, 1, kTitlePrompt); }, 10s)) {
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

// One Down or Up, sent once the one before shows: the time from the write
// of the key to the moment the moved X stands in the emulator; 0 if it never
// does.
double MoveLatency(e2e::PtySession& run, bool down) {
  const int to = down ? 10 : 6;
  const int from = down ? 6 : 10;
  const auto sent = Clock::now();
  run.Send(down ? "\x1b[B" : "\x1b[A");
  if (!run.WaitFor([&] { return run.Shows(to, 21, "X") && run.Shows(from, 21, " "); }, 2s))
    return 0;
  return std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
}

struct Figures {
  double median, p90, cpuMicroseconds;
};

Figures Summarise(std::vector<double> samples, long long cpuNanoseconds) {
  std::sort(samples.begin(), samples.end());
  return {samples[samples.size() / 2], samples[samples.size() * 9 / 10],
          static_cast<double>(cpuNanoseconds) / static_cast<double>(samples.size()) / 1e3};
}

// The program and the floor run at the same time, their moves taken in
// turn, so that both meet the same machine.
void BM_KeyToScreenSideBySide(benchmark::State& state) {
  constexpr int kMoves = 400;
  for (auto _ : state) {
    e2e::PtySession program(e2e::Sized(25, 80), VORLIX_BINARY);
    e2e::PtySession floor(e2e::Sized(25, 80), VORLIX_RAW_KEYS);
    if (!floor.WaitFor([&] { return floor.Shows(25, 1, "ready"); }, 5s) ||
        !program.WaitFor([&] { return program.Shows(22, 1, kTitlePrompt); }, 10s)) {
      state.SkipWithError("the programs did not start");
      return;
    }
    program.Send("x");
    if (!program.WaitFor([&] { return program.Shows(6, 21, "X"); }, 5s)) {
      state.SkipWithError("no questionnaire screen");
      return;
    }
    std::vector<double> programSamples, floorSamples;
    const long long programCpu = bench::CpuNanoseconds(program.process().pid());
    const long long floorCpu = bench::CpuNanoseconds(floor.process().pid());
    for (int i = 0; i < kMoves; ++i) {
      const double a = MoveLatency(program, i % 2 == 0);
      const double b = MoveLatency(floor, i % 2 == 0);
      if (a == 0 || b == 0) {
        state.SkipWithError("a move did not show");
        return;
      }
      programSamples.push_back(a);
      floorSamples.push_back(b);
    }
    const Figures p =
        Summarise(programSamples, bench::CpuNanoseconds(program.process().pid()) - programCpu);
    const Figures f =
        Summarise(floorSamples, bench::CpuNanoseconds(floor.process().pid()) - floorCpu);
    state.SetIterationTime(p.median / 1e3);
    state.counters["median_ms"] = p.median;
    state.counters["floor_median_ms"] = f.median;
    state.counters["ratio"] = p.median / f.median;
    state.SetLabel("median " + Fixed(p.median, 3) + " ms against " + Fixed(f.median, 3) + " ms (" +
                   Fixed(p.median / f.median, 2) + " times the floor); 90th percentile " +
                   Fixed(p.p90, 3) + " against " + Fixed(f.p90, 3) + " ms; CPU per key " +
                   Fixed(p.cpuMicroseconds, 1) + " against " + Fixed(f.cpuMicroseconds, 1) +
                   " us; " + std::to_string(kMoves) + " moves each");
  }
}
BENCHMARK(BM_KeyToScreenSideBySide)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlix
