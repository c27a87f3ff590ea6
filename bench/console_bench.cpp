// The console model's hot paths: the event check that runs between steps
// and on every pause pass, and writing a full row.
#include <benchmark/benchmark.h>

#include <string>

#include "console/console.h"
#include "console/headless_backend.h"

namespace vorlix {
namespace {

void BM_IdleEventCheck(benchmark::State& state) {
  HeadlessBackend backend;
  Console console(backend);
  for (auto _ : state) {
    console.PollEvents();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_IdleEventCheck);

void BM_WriteLine80(benchmark::State& state) {
  HeadlessBackend backend;
  Console console(backend);
  const std::string line(80, 'x');
  for (auto _ : state) {
    console.SetCursor(5, 1);
    console.WriteLine(line);
    benchmark::DoNotOptimize(console.frame());
  }
}
BENCHMARK(BM_WriteLine80);

void BM_PausePassIdle(benchmark::State& state) {
  HeadlessBackend backend;
  Console console(backend);
  for (auto _ : state) console.Pause(1000);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PausePassIdle);

}  // namespace
}  // namespace vorlix
