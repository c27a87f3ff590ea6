/*
 * Draws the first questionnaire screen on a headless console with no keys queued, and returns the
 * frame as it stands when the first wait for a key throws.
 */
#include "tests/e2e/sample_screen.h"

#include "console/headless_backend.h"
#include "questionnaire/adjective_list.h"
#include "questionnaire/questionnaire_screen.h"
#include "state/profile_state.h"

namespace vorlix::e2e {

Frame FirstQuestionnaireScreen() {
  HeadlessBackend backend;
  Console console(backend);
  ProfileState state;
  PrepareSharedState(state);
  BuildAdjectiveList(state);
  DrawQuestionnaireFrame(console, state);
  try {
    RunQuestionnaire(console, state);
  } catch (const InputExhausted&) {
    // The first key wait: the screen is complete.
  }
  return console.frame();
}

}  // namespace vorlix::e2e
