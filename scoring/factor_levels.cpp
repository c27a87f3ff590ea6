#include "scoring/factor_levels.h"

namespace vorlix {
namespace {

struct Rung {
  float level;
  PerFactor threshold;  // the difference must be greater than this, per factor
};

// From the top down.
// clang-format off
constexpr Rung kLadder[] = {
    //     D    I    S    C
    {6, {{ 11,   5,   6,   3}}},
    {5, {{  7,   2,   2,   0}}},
    {4, {{  0,  -1,  -2,  -3}}},
    {3, {{ -4,  -4,  -5,  -6}}},
    {2, {{ -9,  -8,  -8,  -9}}},
};
// clang-format on

float LevelFor(Factor factor, float difference) {
  for (const Rung& rung : kLadder) {
    if (difference > rung.threshold[factor]) return rung.level;
  }
  return 1;
}

}  // namespace

LevelBand BandOf(Factor factor, int level) {
  LevelBand band;
  for (const Rung& rung : kLadder) {
    const int threshold = ToIndex(rung.threshold[factor]);
    if (ToIndex(rung.level) == level) band.lowest = threshold + 1;
    if (ToIndex(rung.level) == level + 1) band.highest = threshold;
  }
  return band;
}

void ComputeLevels(ProfileState& state) {
  for (Factor f : kFactors) {
    state.differences[f] = state.tallies.most(f) - state.tallies.least(f);
  }
  for (Factor f : kFactors) {
    state.levels[f] = LevelFor(f, state.differences[f]);
  }
}

}  // namespace vorlix
