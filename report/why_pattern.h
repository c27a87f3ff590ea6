// Why a set of answers gives its pattern: the working behind the result,
// from the same tables that produced it.
//
// - Each factor's difference, its level, and the band of differences that
//   gives that level.
// - The rule of the cascade that decided, with its condition in words
//   ("D above 3; I, S and C each below 4"), written from the rule table;
//   or, when no rule holds, the rule that came nearest (fewest conditions
//   failed, the earlier on a tie) and the conditions it fails.
// - Nearby results: of the 96 answer sets that differ in one choice (one
//   screen's MOST or LEAST moved to another slot, the pair still two
//   different slots), those whose pattern differs, the first few in the
//   order of screen and then the new pair.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "scoring/factor_levels.h"
#include "scoring/pattern.h"
#include "state/profile_state.h"

namespace vorlix {

inline constexpr std::size_t kMostNearby = 5;
// One-choice changes of a whole answer set: four a screen.
inline constexpr int kOneChoiceChanges = 96;

struct FactorWorking {
  Factor factor;
  int difference;
  int level;
  LevelBand band;
};

struct NearbyResult {
  int screen;          // 1..24
  std::string answer;  // the changed pair in the answer-list notation: "23"
  std::string was;     // that screen's pair as answered
  PatternId pattern;
};

struct PatternWorking {
  std::array<FactorWorking, 4> factors;
  std::optional<int> rule;           // the deciding rule's place, 1..18
  std::optional<int> nearest;        // when none decides: the nearest rule
  std::string condition;             // the deciding or nearest rule's condition
  std::string failing;               // the nearest rule's conditions that fail
  std::vector<NearbyResult> nearby;  // the first kMostNearby of them
  int changing = 0;                  // how many of the kOneChoiceChanges give another pattern
};

// `state` as ScoreAnswers leaves it, with its 24 answers.
PatternWorking ExplainPattern(const ProfileState& state);

// "D: difference 5, level 4 (1 to 7)".
std::string WorkingText(const FactorWorking& working);

// Conditions in words, apart by "; ", neighbours of one form merged
// ("I, S and C each below 4").
std::string ConditionText(std::span<const RuleCondition> conditions);

}  // namespace vorlix
