#include "questionnaire/adjective_list.h"

namespace vorlix {

void BuildAdjectiveList(ProfileState&) {}

}  // namespace vorlix
