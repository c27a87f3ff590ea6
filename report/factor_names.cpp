/*
 * Looks up the letter, name and explanation of a factor in a constant table.
 */
#include "report/factor_names.h"

#include <array>
#include <cstddef>

namespace vorlix {

namespace {

// In Factor order.
constexpr std::array<FactorName, 4> kFactorNames = {{
    {"D", "Dominance", "taking charge: direct, decisive, drawn to challenge"},
    {"I", "Influence", "reaching people: outgoing, persuasive, optimistic"},
    {"S", "Steadiness", "keeping things even: patient, loyal, a good listener"},
    {"C", "Conscientiousness", "getting it right: careful, precise, keen on standards"},
}};

}  // namespace

const FactorName& NameOf(Factor f) {
  // No range check is made: f must be one of the four factors the table lists.
  return kFactorNames[static_cast<std::size_t>(f)];
}

}  // namespace vorlix
