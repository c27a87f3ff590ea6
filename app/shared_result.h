// A result passed on as its answers (a share code), shown without the
// questionnaire: nothing is asked but the report page's own prompt.
#pragma once

#include <vector>

#include "console/backend.h"
#include "report/answer_list.h"
#include "state/profile_state.h"

namespace vorlix {

// Scores `answers` into the fresh record `state` and, when they match a
// pattern, shows its report page as a run draws it and waits at its
// prompt for C; for no pattern it shows nothing. The closing pages belong
// to a run that was taken, so it returns here instead. Throws
// IllegalFunctionCall as RunProgram does.
void ShowSharedResult(ConsoleBackend& backend, ProfileState& state,
                      std::vector<ScreenAnswer> answers);

}  // namespace vorlix
