// The first frame the program presents: the title page's box, before its
// pause; drawn by the program's own code on the headless back end.
#pragma once

#include "console/frame.h"

namespace vorlix {

Frame TitleFrame();

}  // namespace vorlix
