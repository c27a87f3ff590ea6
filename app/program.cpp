#include "app/program.h"

#include "console/console.h"
#include "questionnaire/adjective_list.h"
#include "questionnaire/questionnaire_screen.h"
#include "report/pattern_pages.h"
#include "scoring/factor_levels.h"
#include "scoring/pattern.h"
#include "scoring/tallies.h"
#include "screens/closing.h"
#include "screens/title_page.h"

namespace vorlix {

int RunProgram(ConsoleBackend& backend) {
  ProfileState state;
  return RunProgram(backend, state);
}

int RunProgram(ConsoleBackend& backend, ProfileState& state) {
  // The marker handlers keep references to the console and the record until
  // the run ends; the record, the caller's, outlives it.
  Console console(backend);
  PrepareSharedState(state);
  ShowTitlePage(console, state);
  ResetTallies(state);
  BuildAdjectiveList(state);
  DrawQuestionnaireFrame(console, state);
  RunQuestionnaire(console, state);
  ComputeLevels(state);
  const PatternId pattern = ClassifyPattern(state);
  if (pattern != PatternId::None) ShowPatternPage(console, state, pattern);
  RunClosingSequence(console, state);
  return kNormalEnd;
}

}  // namespace vorlix
