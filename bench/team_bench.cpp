// The team report of a large group: 1,000 people, a third each given as a
// share code, a link and an answer list, read and reported as text and as
// JSON. The goal is well under a second for the whole step.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "report/answer_list.h"
#include "report/share_code.h"
#include "report/team_report.h"

namespace vorlix {
namespace {

std::string TeamFile(int people) {
  std::mt19937 random(1000);
  std::string file = "# a large group\n";
  for (int n = 0; n < people; ++n) {
    std::string list;
    for (int k = 0; k < 24; ++k) {
      const int most = static_cast<int>(random() % 4) + 1;
      int least = static_cast<int>(random() % 3) + 1;
      if (least >= most) ++least;
      if (k > 0) list += ' ';
      list += static_cast<char>('0' + most);
      list += static_cast<char>('0' + least);
    }
    const std::string code = ShareCode(ParseAnswerList(list).answers);
    const std::string name = "Person " + std::to_string(n + 1) + ": ";
    switch (n % 3) {
      case 0:
        file += name + code + "\n";
        break;
      case 1:
        file += name + "https://example.test/vorlix.html#" + code + "\n";
        break;
      default:
        file += name + list + "\n";
    }
  }
  return file;
}

void BM_TeamReport(benchmark::State& state) {
  const std::string file = TeamFile(static_cast<int>(state.range(0)));
  const bool json = state.range(1) != 0;
  for (auto _ : state) {
    const TeamOutcome outcome = TeamReportFor(file, json);
    if (!outcome.error.empty()) state.SkipWithError(outcome.error.c_str());
    benchmark::DoNotOptimize(outcome.report.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel(json ? "JSON" : "text");
}
BENCHMARK(BM_TeamReport)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlix
