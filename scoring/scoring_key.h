// The scoring key: for each of the 96 adjectives, the factor that choosing it
// MOST counts for and the factor that choosing it LEAST counts for, either of
// which may be none. Entry n - 1 belongs to word n of the adjective list and
// repeats that word, so the two tables can be checked against each other.
//
// The key is deliberately uneven (some words count for nothing, a few for two
// different factors, and two screens hold two words with the same LEAST
// factor). It is used exactly as it stands.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "state/profile_state.h"

namespace vorlix {

struct ScoringKeyEntry {
  std::string_view word;
  std::optional<Factor> most;
  std::optional<Factor> least;
};

extern const std::array<ScoringKeyEntry, 96> kScoringKey;

}  // namespace vorlix
