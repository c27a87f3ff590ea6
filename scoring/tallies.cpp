/*
 * Adds a screen's answer to the counters by turning screen and slot into a table index and
 * comparing rows.
 */
#include "scoring/tallies.h"

#include <cstddef>

#include "scoring/scoring_key.h"

namespace vorlix {

void ResetTallies(ProfileState& state) {
  state.tallies = FactorTallies{};
}

void ScoreScreen(ProfileState& state, float screen, float mostRow, float leastRow) {
  const int k = ToIndex(screen);
  if (k < 1 || k > 24) return;

  for (int slot = 1; slot <= 4; ++slot) {
    const ScoringKeyEntry& entry = kScoringKey[static_cast<std::size_t>(4 * (k - 1) + slot - 1)];
    // Slot 3 gives 14; such small whole numbers are exact in a float, so == can compare them.
    const float row = static_cast<float>(4 * slot + 2);
    if (entry.most && mostRow == row) state.tallies.most(*entry.most) += 1;
    if (entry.least && leastRow == row) state.tallies.least(*entry.least) += 1;
  }
}

}  // namespace vorlix
