// What the browser tests should see for a run answered with a given script:
// the texts of the pages on the way, and the report that the answers lead
// to, worked out by the program's own scoring. Prints one JSON object.
//
//   vorlix_web_expect ML ML ... (24 pairs of slots 1..4: MOST, then LEAST)
#include <cstdio>
#include <string>
#include <string_view>

#include "console/console.h"
#include "report/pattern_pages.h"
#include "scoring/factor_levels.h"
#include "scoring/pattern.h"
#include "scoring/tallies.h"
#include "screens/closing.h"
#include "screens/title_page.h"
#include "state/profile_state.h"

namespace {

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vorlix;
  if (argc != 25) {
    std::fprintf(stderr, "usage: %s ML ML ... (24 pairs of slots 1..4)\n", argv[0]);
    return 2;
  }
  ProfileState state;
  ResetTallies(state);
  std::string counters;
  for (int k = 1; k <= 24; ++k) {
    const std::string_view pair = argv[k];
    if (pair.size() != 2 || pair[0] < '1' || pair[0] > '4' || pair[1] < '1' || pair[1] > '4' ||
        pair[0] == pair[1]) {
      std::fprintf(stderr, "%s: not a pair of two different slots 1..4\n", argv[k]);
      return 2;
    }
    // Slot s shows its word on row 4 s + 2.
    const auto row = [](char slot) { return float(4 * (slot - '0') + 2); };
    ScoreScreen(state, float(k), row(pair[0]), row(pair[1]));
    counters += (k > 1 ? ", " : "") + Quoted("Screen" + Console::NumberText(float(k)) + " of 24.");
  }
  ComputeLevels(state);
  const PatternId pattern = ClassifyPattern(state);
  const std::string_view report = pattern == PatternId::None ? "" : PageFor(pattern).title;

  std::printf("{\"titleNotice\": %s, \"titlePrompt\": %s, \"counters\": [%s],\n",
              Quoted(kTitleNotice).c_str(), Quoted(kTitlePrompt).c_str(), counters.c_str());
  std::printf(" \"reportTitle\": %s, \"continuePrompt\": %s,\n", Quoted(report).c_str(),
              Quoted(kContinuePrompt).c_str());
  std::printf(" \"pageOne\": %s, \"pageOneNote\": %s, \"pageTwo\": %s}\n",
              Quoted(kPageOneSignOff).c_str(), Quoted(kPageOneNote.front()).c_str(),
              Quoted(kPageTwoNameLead).c_str());
  return 0;
}
