#include "scoring/factor_levels.h"

namespace vorlix {

void ComputeLevels(ProfileState&) {}

}  // namespace vorlix
