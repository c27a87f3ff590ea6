// How the reports name the four factors: the letter, the name and a one-line
// explanation of what the factor is about.
#pragma once

#include <string_view>

#include "state/profile_state.h"

namespace vorlix {

struct FactorName {
  std::string_view letter;
  std::string_view name;
  std::string_view explanation;
};

const FactorName& NameOf(Factor f);

}  // namespace vorlix
