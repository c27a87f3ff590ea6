// What the browser tests should see for a run answered with a given list:
// the texts of the pages on the way, and the report that the answers lead
// to, worked out by the program's own scoring, title and text report.
// Prints one JSON object.
//
//   vorlix_web_expect ML ML ... (the answer list: 24 pairs of slots 1..4,
//                                MOST, then LEAST)
#include <cstdio>
#include <string>
#include <string_view>

#include "console/console.h"
#include "questionnaire/adjective_list.h"
#include "report/answer_list.h"
#include "report/json_writer.h"
#include "report/pattern_pages.h"
#include "report/text_report.h"
#include "scoring/pattern.h"
#include "screens/closing.h"
#include "screens/title_page.h"
#include "state/profile_state.h"

int main(int argc, char** argv) {
  using namespace vorlix;
  std::string list;
  for (int i = 1; i < argc; ++i) list += std::string(argv[i]) + ' ';
  ParsedAnswers parsed = ParseAnswerList(list);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: screen %d %s\n", argv[0], parsed.screen, parsed.error.c_str());
    return 2;
  }
  ProfileState state;
  ScoreAnswers(state, std::move(parsed.answers));
  const PatternId pattern = ClassifyPattern(state);

  JsonWriter json;
  json.BeginObject();
  json.Key("titleNotice").String(kTitleNotice);
  json.Key("titlePrompt").String(kTitlePrompt);
  json.Key("counters").BeginArray();
  for (int k = 1; k <= kScreenCount; ++k) {
    json.String("Screen" + Console::NumberText(float(k)) + " of 24.");
  }
  json.EndArray();
  json.Key("reportTitle").String(pattern == PatternId::None ? "" : PageFor(pattern).title);
  json.Key("levels").BeginArray();
  for (const float level : state.levels.values) json.Number(static_cast<long>(level));
  json.EndArray();
  json.Key("continuePrompt").String(kContinuePrompt);
  json.Key("pageOne").String(kPageOneSignOff);
  json.Key("pageOneNote").String(kPageOneNote.front());
  json.Key("pageTwo").String(kPageTwoNameLead);
  json.Key("textReport").String(TextReport(state));
  // For what is said: the factors' names and levels, and the 96 words.
  json.Key("factors").BeginArray();
  for (const Factor f : kFactors) {
    json.BeginObject();
    json.Key("name").String(FactorWordsOf(f).name);
    json.Key("level").Number(ToIndex(state.levels[f]));
    json.EndObject();
  }
  json.EndArray();
  BuildAdjectiveList(state);
  json.Key("words").BeginArray();
  for (const std::string& word : state.words.entries) json.String(word);
  json.EndArray();
  json.EndObject();
  std::fputs(json.Text().c_str(), stdout);
  return 0;
}
