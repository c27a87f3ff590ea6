/*
 * Holds the rule cascade as a compile-time table and evaluates it against the four factor levels.
 * Small constexpr builders make the table read like the rules themselves. ClassifyPattern asks
 * DecidingRule for the first rule that holds, which tests each rule condition by condition through
 * Holds and ValueOf. PatternRules hands out the same table, so the explanation in words follows
 * any edit made here.
 */
#include "scoring/pattern.h"

#include <algorithm>
#include <initializer_list>

namespace vorlix {
namespace {

// An offset is added to the factor's level: L(S, 1) stands for S + 1, as the ObjectiveThinker rule
// uses it.
constexpr LevelTerm L(Factor f, int add = 0) {
  return {f, add};
}
// With no factor, ValueOf yields just the number.
constexpr LevelTerm N(int n) {
  return {std::nullopt, n};
}

constexpr Factor D = Factor::D;
constexpr Factor I = Factor::I;
constexpr Factor S = Factor::S;
constexpr Factor C = Factor::C;

// `alt` stays empty: Holds reads it only for EqualEither, but merging conditions into words
// compares it, so it must be alike in all ordinary conditions.
constexpr RuleCondition Is(LevelTerm left, Relation relation, LevelTerm right) {
  return {left, relation, right, {}};
}
// Overloads on the right side let the table compare a factor with a number or with another factor
// in the same form.
constexpr RuleCondition Is(Factor left, Relation relation, int right) {
  return Is(L(left), relation, N(right));
}
constexpr RuleCondition Is(Factor left, Relation relation, Factor right) {
  return Is(L(left), relation, L(right));
}
constexpr RuleCondition EitherOf(Factor left, int one, int other) {
  return {L(left), Relation::EqualEither, N(one), N(other)};
}

// Storage has room for kMostConditions entries, and a longer list fails to compile because the
// table is constexpr. `count` marks how many are real; the rest are empty filler.
constexpr PatternRule Rule(PatternId pattern, std::initializer_list<RuleCondition> conditions) {
  PatternRule rule{pattern, {}, conditions.size()};
  std::copy(conditions.begin(), conditions.end(), rule.storage.begin());
  return rule;
}

using enum Relation;
using P = PatternId;

// A rule's position is its number, so inserting or moving one renumbers those after it and can
// change results. Within a rule the order of conditions affects only the wording: Developer's I, S
// and C limits stand side by side so that they merge into "I, S and C each below 4".
constexpr PatternRule kCascade[] = {
    Rule(P::Tight, {Is(D, Equal, 5), Is(I, Equal, 5), Is(S, Equal, 5), Is(C, Equal, 5)}),
    Rule(P::OverShift,
         {Is(D, Greater, 4), Is(I, Greater, 4), Is(S, Greater, 4), Is(C, Greater, 4)}),
    Rule(P::Inspirational, {Is(D, Greater, C), Is(D, Equal, I), Is(D, Greater, 3)}),
    Rule(P::Perfectionist,
         {Is(D, Less, 6), Is(I, Less, 5), Is(S, Greater, 3), Is(C, Greater, 3), Is(S, AtMost, C)}),
    Rule(P::Creative, {Is(D, Greater, 3), Is(D, Greater, I), Is(I, Greater, 3), Is(S, AtMost, C),
                       Is(C, Greater, 4)}),
    Rule(P::Creative, {Is(D, Greater, 3), Is(D, Greater, I), Is(I, Less, 4), Is(S, AtMost, C),
                       Is(C, Greater, 3)}),
    Rule(P::Achiever, {Is(D, Greater, I), Is(D, Greater, 3), Is(I, Less, S), Is(S, Greater, C)}),
    Rule(P::ResultOrientated,
         {Is(D, Greater, I), Is(I, Greater, 3), Is(S, Less, 6), Is(C, AtMost, 4)}),
    Rule(P::Developer, {Is(D, Greater, 3), Is(I, Less, 4), Is(S, Less, 4), Is(C, Less, 4)}),
    Rule(P::Appraiser, {Is(D, AtMost, I), Is(I, Greater, S), Is(C, Greater, 4), Is(I, Greater, 3)}),
    Rule(P::Appraiser, {Is(D, AtMost, I), Is(I, Greater, S), Is(D, Less, 5), Is(C, AtLeast, 4),
                        Is(I, Greater, 3)}),
    Rule(P::Persuader, {Is(D, Less, I), Is(D, Greater, 3), Is(I, Greater, 3)}),
    Rule(P::Agent, {Is(D, Less, 5), EitherOf(I, 4, 5), Is(S, Greater, 4), Is(C, Less, 4)}),
    Rule(P::Counselor, {Is(D, AtMost, 4), Is(I, Greater, 3), Is(S, Greater, 3), Is(C, Greater, 3)}),
    Rule(P::Specialist, {Is(D, Less, 4), Is(I, Less, 4), Is(S, Greater, 3)}),
    Rule(P::ObjectiveThinker,
         {Is(D, Less, 4), Is(I, Less, 4), Is(C, AtLeast, 4), Is(L(S, 1), Less, L(C))}),
    Rule(P::Investigator, {Is(D, Greater, 2), Is(D, Less, 6), Is(I, Less, 5), Is(S, Greater, 3),
                           Is(C, AtLeast, 3), Is(C, Less, 6)}),
    Rule(P::UnderShift, {Is(D, Less, 4), Is(I, Less, 4), Is(S, Less, 4), Is(C, Less, 4)}),
};
// Stops the build when a rule is added or dropped, since the documented places run 1 to 18.
static_assert(std::size(kCascade) == 18);

// For S at 3, L(S, 1) gives 4, so "S + 1 below C" fails at C 4 and holds at C 5.
float ValueOf(const LevelTerm& term, const PerFactor& levels) {
  return (term.factor ? levels[*term.factor] : 0.0f) + static_cast<float>(term.add);
}

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const PatternRule> PatternRules() {
  return kCascade;
}

// Exact float comparison works because levels are whole numbers from 1 to 6 and offsets are whole
// too.
bool Holds(const RuleCondition& condition, const PerFactor& levels) {
  const float left = ValueOf(condition.left, levels);
  const float right = ValueOf(condition.right, levels);
  switch (condition.relation) {
    case Equal:
      return left == right;
    case Greater:
      return left > right;
    case Less:
      return left < right;
    case AtLeast:
      return left >= right;
    case AtMost:
      return left <= right;
    case EqualEither:
      return left == right || left == ValueOf(condition.alt, levels);
  }
  return false;
}

// Stops at the first failure, so it can't tell how many conditions fail; ExplainPattern tests them
// singly for that. A rule without conditions would always hold.
bool Holds(const PatternRule& rule, const PerFactor& levels) {
  for (const RuleCondition& condition : rule.conditions()) {
    if (!Holds(condition, levels)) return false;
  }
  return true;
}

// Places count from 1, so callers subtract 1 to index the table. Levels 5, 5, 5, 5 return 1
// although rule 2 holds as well.
std::optional<int> DecidingRule(const PerFactor& levels) {
  for (std::size_t n = 0; n < std::size(kCascade); ++n) {
    if (Holds(kCascade[n], levels)) return static_cast<int>(n + 1);
  }
  return std::nullopt;
}

// Reads nothing but `levels`, which must be filled beforehand; tallies and differences are not
// consulted.
PatternId ClassifyPattern(const ProfileState& state) {
  const std::optional<int> rule = DecidingRule(state.levels);
  return rule ? kCascade[static_cast<std::size_t>(*rule - 1)].pattern : PatternId::None;
}

}  // namespace vorlix
