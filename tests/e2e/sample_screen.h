// A real screen of the program for renderer tests and benchmarks: the first
// questionnaire screen, drawn by the program's own code on the headless back
// end, with the X at row 6, column 21 and the LEAST box beside it empty.
#pragma once

#include "console/frame.h"

namespace vorlix::e2e {

Frame FirstQuestionnaireScreen();

}  // namespace vorlix::e2e
