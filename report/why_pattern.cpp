/*
 * Turns a scored answer set into the working behind its pattern. ExplainPattern first records each
 * factor's difference, level and band, then asks the cascade for the deciding rule, or measures
 * every rule by its failed conditions when none decides. ConditionText puts the chosen conditions
 * into words, straight from the rule table. Last, Nearby rescores each one-choice variant of the
 * answers and keeps those that land on another pattern. The state passed in is only read.
 */
#include "report/why_pattern.h"

#include <algorithm>

#include "report/answer_list.h"

namespace vorlix {

namespace {

// Indexed by the numeric value of Factor, so the order here must follow that enum.
constexpr std::array<char, 4> kLetters = {'D', 'I', 'S', 'C'};

char LetterOf(Factor f) {
  return kLetters[static_cast<std::size_t>(f)];
}

std::string TermText(const LevelTerm& term) {
  if (!term.factor) return std::to_string(term.add);
  std::string text(1, LetterOf(*term.factor));
  if (term.add > 0) text += " + " + std::to_string(term.add);
  // The sign is written apart from the number, hence the negation: S with add -1 reads "S - 1",
  // not "S + -1".
  if (term.add < 0) text += " - " + std::to_string(-term.add);
  return text;
}

// What follows the left side: "above 3", "equal to I", "at 4 or 5".
std::string PredicateText(const RuleCondition& c) {
  const std::string right = TermText(c.right);
  switch (c.relation) {
    case Relation::Equal:
      // Only Equal words a factor and a number differently: "D equal to I", but "D at 5".
      return (c.right.factor ? "equal to " : "at ") + right;
    case Relation::Greater:
      return "above " + right;
    case Relation::Less:
      return "below " + right;
    case Relation::AtLeast:
      return "at least " + right;
    case Relation::AtMost:
      return "at most " + right;
    case Relation::EqualEither:
      return "at " + right + " or " + TermText(c.alt);
  }
  return right;
}

// Two empty factors compare equal, so the unused `alt` of ordinary conditions never keeps them
// from merging.
bool SameTerm(const LevelTerm& a, const LevelTerm& b) {
  return a.factor == b.factor && a.add == b.add;
}

// Two neighbouring conditions say the same of different plain factors.
bool Mergeable(const RuleCondition& a, const RuleCondition& b) {
  // A merged run prints bare letters, so a left side with an offset, such as S + 1, has to stay
  // out or the offset would be lost.
  return a.left.factor && b.left.factor && a.left.add == 0 && b.left.add == 0 &&
         a.relation == b.relation && SameTerm(a.right, b.right) && SameTerm(a.alt, b.alt);
}

std::string ListText(const std::vector<char>& letters) {
  std::string text;
  for (std::size_t n = 0; n < letters.size(); ++n) {
    // The last letter is joined by "and", earlier ones by commas: "D and I", "I, S and C".
    if (n > 0) text += n + 1 == letters.size() ? " and " : ", ";
    text += letters[n];
  }
  return text;
}

// Slots 1 to 4 become rows 6, 10, 14 and 18; RowSlot undoes this, (14 - 2) / 4 = 3.
float SlotRow(int slot) {
  return static_cast<float>(4 * slot + 2);
}

int RowSlot(float row) {
  return (ToIndex(row) - 2) / 4;
}

// The braces build a string of two characters; each slot must be a single digit.
std::string PairText(int most, int least) {
  return {static_cast<char>('0' + most), static_cast<char>('0' + least)};
}

// Fills `working.nearby` and counts every change that gives another pattern.
void Nearby(const ProfileState& state, PatternId pattern, PatternWorking& working) {
  std::vector<NearbyResult>& found = working.nearby;
  // Reused for every variant, so ScoreAnswers must replace all the levels that ClassifyPattern
  // reads.
  ProfileState trial;
  for (std::size_t k = 0; k < state.answers.size(); ++k) {
    const int most = RowSlot(state.answers[k].mostRow);
    const int least = RowSlot(state.answers[k].leastRow);
    // The four one-choice changes of this screen, in the order of the new pair.
    std::vector<std::pair<int, int>> pairs;
    for (int slot = 1; slot <= 4; ++slot) {
      if (slot != most && slot != least) {
        pairs.emplace_back(slot, least);
        pairs.emplace_back(most, slot);
      }
    }
    // For the pair 34 the loop yields 14, 31, 24, 32; sorted, 14, 24, 31, 32. The order decides
    // which results make the capped list.
    std::sort(pairs.begin(), pairs.end());
    for (const auto& [m, l] : pairs) {
      // Starts from the original answers each time, so changes never add up across variants.
      std::vector<ScreenAnswer> changed = state.answers;
      changed[k] = {SlotRow(m), SlotRow(l)};
      ScoreAnswers(trial, std::move(changed));
      const PatternId now = ClassifyPattern(trial);
      if (now == pattern) continue;
      // Counted ahead of the size check, so the total goes on growing once the list is full.
      ++working.changing;
      if (found.size() < kMostNearby)
        found.push_back({static_cast<int>(k + 1), PairText(m, l), PairText(most, least), now});
    }
  }
}

}  // namespace

std::string ConditionText(std::span<const RuleCondition> conditions) {
  std::string text;
  for (std::size_t n = 0; n < conditions.size();) {
    // Extends the run while conditions match its first one. In rule 9, "D above 3" stands alone,
    // then I, S and C form one run from n = 1 to end = 4.
    std::size_t end = n + 1;
    while (end < conditions.size() && Mergeable(conditions[n], conditions[end])) ++end;
    if (!text.empty()) text += "; ";
    if (end - n == 1) {
      text += TermText(conditions[n].left) + " " + PredicateText(conditions[n]);
    } else {
      std::vector<char> letters;
      // Mergeable has required a factor on every left side in a run, which is what allows the
      // dereference.
      for (std::size_t m = n; m < end; ++m) letters.push_back(LetterOf(*conditions[m].left.factor));
      text += ListText(letters) + " each " + PredicateText(conditions[n]);
    }
    n = end;
  }
  return text;
}

std::string WorkingText(const FactorWorking& w) {
  std::string band;
  // Level 1 has no lowest and level 6 no highest: for D, "-9 or less" and "12 or more". At least
  // one end must be set.
  if (!w.band.lowest) {
    band = std::to_string(*w.band.highest) + " or less";
  } else if (!w.band.highest) {
    band = std::to_string(*w.band.lowest) + " or more";
  } else {
    band = std::to_string(*w.band.lowest) + " to " + std::to_string(*w.band.highest);
  }
  return std::string(1, LetterOf(w.factor)) + ": difference " + std::to_string(w.difference) +
         ", level " + std::to_string(w.level) + " (" + band + ")";
}

PatternWorking ExplainPattern(const ProfileState& state) {
  PatternWorking working;
  for (const Factor f : kFactors) {
    const int level = ToIndex(state.levels[f]);
    working.factors[static_cast<std::size_t>(f)] = {f, ToIndex(state.differences[f]), level,
                                                    BandOf(f, level)};
  }
  const std::span<const PatternRule> rules = PatternRules();
  working.rule = DecidingRule(state.levels);
  if (working.rule) {
    working.condition =
        ConditionText(rules[static_cast<std::size_t>(*working.rule - 1)].conditions());
  } else {
    // One more than a rule can fail, so the first rule is always taken and `nearest` is set before
    // it is dereferenced below.
    std::size_t fewest = kMostConditions + 1;
    std::vector<RuleCondition> failing;
    for (std::size_t n = 0; n < rules.size(); ++n) {
      std::vector<RuleCondition> fails;
      for (const RuleCondition& c : rules[n].conditions()) {
        if (!Holds(c, state.levels)) fails.push_back(c);
      }
      // Strictly fewer, so an earlier rule keeps its place on a tie: levels 3, 5, 3, 3 fail one
      // condition of rule 8 and one of rule 10, and 8 stays.
      if (fails.size() < fewest) {
        // The size is read before the move empties `fails`.
        fewest = fails.size();
        failing = std::move(fails);
        working.nearest = static_cast<int>(n + 1);
      }
    }
    working.condition =
        ConditionText(rules[static_cast<std::size_t>(*working.nearest - 1)].conditions());
    working.failing = ConditionText(failing);
  }
  // With no deciding rule the pattern is None, and every variant that reaches a real pattern
  // counts. A state without answers gives no nearby results.
  Nearby(state, ClassifyPattern(state), working);
  return working;
}

}  // namespace vorlix
