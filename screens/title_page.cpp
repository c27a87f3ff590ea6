#include "screens/title_page.h"

namespace vorlix {

void ShowTitlePage(Console&, ProfileState&) {}

}  // namespace vorlix
