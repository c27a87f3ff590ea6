#include "report/pattern_pages.h"

namespace vorlix {

void ShowPatternPage(Console&, const ProfileState&, PatternId) {}

}  // namespace vorlix
