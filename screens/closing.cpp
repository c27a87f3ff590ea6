#include "screens/closing.h"

namespace vorlix {

void RunClosingSequence(Console& console, ProfileState&) { console.EndProgram(0); }

}  // namespace vorlix
