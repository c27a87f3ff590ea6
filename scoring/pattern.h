// The profile patterns and the cascade of rules that picks one.
//
// The cascade is data: 18 rules, tried in order, each a pattern and the
// conditions over the four levels that must all hold for it. The first
// rule that holds decides, so the order settles every overlap (all levels 5
// would also pass the OverShift rule, all levels 4 the Counselor rule).
// Creative and Appraiser have two rules each. Whatever explains a result
// reads the same table that decides it.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "state/profile_state.h"

namespace vorlix {

enum class PatternId {
  Tight,
  OverShift,
  Inspirational,
  Perfectionist,
  Creative,
  Achiever,
  ResultOrientated,
  Developer,
  Appraiser,
  Persuader,
  Agent,
  Counselor,
  Specialist,
  ObjectiveThinker,
  Investigator,
  UnderShift,
  None,
};

// One side of a comparison: a factor's level plus a whole number, or (no
// factor) the number alone.
struct LevelTerm {
  std::optional<Factor> factor;
  int add = 0;
};

enum class Relation { Equal, Greater, Less, AtLeast, AtMost, EqualEither };

// `left relation right`; EqualEither holds when left equals right or `alt`.
struct RuleCondition {
  LevelTerm left;
  Relation relation;
  LevelTerm right;
  LevelTerm alt;
};

inline constexpr std::size_t kMostConditions = 6;

struct PatternRule {
  PatternId pattern;
  std::array<RuleCondition, kMostConditions> storage;
  std::size_t count;

  std::span<const RuleCondition> conditions() const { return {storage.data(), count}; }
};

// The cascade in the order it is tried; rule n is entry n - 1.
std::span<const PatternRule> PatternRules();

bool Holds(const RuleCondition& condition, const PerFactor& levels);
bool Holds(const PatternRule& rule, const PerFactor& levels);

// The place 1..18 of the first rule that holds for `levels`, or nothing.
std::optional<int> DecidingRule(const PerFactor& levels);

// Reads the four levels and tries the cascade; None if no rule holds (about
// one combination of levels in ten).
PatternId ClassifyPattern(const ProfileState& state);

}  // namespace vorlix
