#include "scoring/pattern.h"

namespace vorlix {

PatternId ClassifyPattern(const ProfileState&) { return PatternId::None; }

}  // namespace vorlix
