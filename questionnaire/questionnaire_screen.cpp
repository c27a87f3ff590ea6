#include "questionnaire/questionnaire_screen.h"

namespace vorlix {

void DrawQuestionnaireFrame(Console&, ProfileState&) {}

void RunQuestionnaire(Console&, ProfileState&) {}

}  // namespace vorlix
