#include "app/shared_result.h"

#include <utility>

#include "console/console.h"
#include "report/pattern_pages.h"
#include "scoring/pattern.h"
#include "screens/closing.h"
#include "state/profile_state.h"

namespace vorlix {

void ShowSharedResult(ConsoleBackend& backend, ProfileState& state,
                      std::vector<ScreenAnswer> answers) {
  Console console(backend);
  PrepareSharedState(state);
  ScoreAnswers(state, std::move(answers));
  const PatternId pattern = ClassifyPattern(state);
  if (pattern == PatternId::None) return;
  // The colours and border a run leaves before its report page.
  const ColourSet& c = state.colours;
  console.SetTextMode();
  console.SetColour(c.brightWhite, c.lightGreen, c.lightRed);
  // Said first: no questionnaire came before this page.
  console.Announce("A shared result, opened from its link");
  ShowPatternPage(console, state, pattern);
  PromptContinue(console, state, 23);
}

}  // namespace vorlix
