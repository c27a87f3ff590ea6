#include "scoring/pattern.h"

namespace vorlix {
namespace {

// The rules, tried in order; the first that holds decides, so the order
// settles every overlap (all levels 5 would also pass the OverShift rule, all
// levels 4 the Counselor rule). Creative and Appraiser have two rules each.
PatternId FirstRuleThatHolds(float d, float i, float s, float c) {
  if (d == 5 && i == 5 && s == 5 && c == 5) return PatternId::Tight;
  if (d > 4 && i > 4 && s > 4 && c > 4) return PatternId::OverShift;
  if (d > c && d == i && d > 3) return PatternId::Inspirational;
  if (d < 6 && i < 5 && s > 3 && c > 3 && s <= c) return PatternId::Perfectionist;
  if (d > 3 && d > i && i > 3 && s <= c && c > 4) return PatternId::Creative;
  if (d > 3 && d > i && i < 4 && s <= c && c > 3) return PatternId::Creative;
  if (d > i && d > 3 && i < s && s > c) return PatternId::Achiever;
  if (d > i && i > 3 && s < 6 && c <= 4) return PatternId::ResultOrientated;
  if (d > 3 && i < 4 && s < 4 && c < 4) return PatternId::Developer;
  if (d <= i && i > s && c > 4 && i > 3) return PatternId::Appraiser;
  if (d <= i && i > s && d < 5 && c >= 4 && i > 3) return PatternId::Appraiser;
  if (d < i && d > 3 && i > 3) return PatternId::Persuader;
  if (d < 5 && (i == 4 || i == 5) && s > 4 && c < 4) return PatternId::Agent;
  if (d <= 4 && i > 3 && s > 3 && c > 3) return PatternId::Counselor;
  if (d < 4 && i < 4 && s > 3) return PatternId::Specialist;
  if (d < 4 && i < 4 && c >= 4 && s + 1 < c) return PatternId::ObjectiveThinker;
  if (d > 2 && d < 6 && i < 5 && s > 3 && c >= 3 && c < 6) return PatternId::Investigator;
  if (d < 4 && i < 4 && s < 4 && c < 4) return PatternId::UnderShift;
  return PatternId::None;
}

}  // namespace

PatternId ClassifyPattern(const ProfileState& state) {
  return FirstRuleThatHolds(state.levels[Factor::D], state.levels[Factor::I],
                            state.levels[Factor::S], state.levels[Factor::C]);
}

}  // namespace vorlix
