// The report of one run as a document to keep: plain UTF-8 text in lines of
// at most 80 characters with no control characters but the line end, or
// the same content as one JSON object.
//
// Both are built from what the run computed and from the same page table
// that the report page draws: the pattern is classified again from the
// levels with the program's own cascade, and every page text is the stored
// one. The text report holds the pattern's title (or a note that no
// pattern matched), the four factors with their counts, differences,
// levels and a bar, the pattern page's description and attribute lines,
// the 24 answers in the answer-list notation and a word on what the
// result is.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "scoring/pattern.h"
#include "state/profile_state.h"

namespace vorlix {

// `state` as a run (or ScoreAnswers) leaves it: tallies, differences,
// levels and the 24 answers filled in.
std::string TextReport(const ProfileState& state);
std::string JsonReport(const ProfileState& state);

// What the reports call a factor: "D", "Dominance" and a short line on it.
struct FactorWords {
  std::string_view letter;
  std::string_view name;
  std::string_view explanation;
};
const FactorWords& FactorWordsOf(Factor f);

inline constexpr std::size_t kReportWidth = 80;

// Appends `text` in lines of at most kReportWidth characters, each after
// `indent` blanks, broken only at blanks: for texts of single-column
// characters.
void AddWrapped(std::string& out, std::string_view text, std::size_t indent);

// A pattern as the reports name it: its page's title, or "no pattern".
std::string PatternTitle(PatternId pattern);

// The report's "why this pattern" in brief, for a screen with little room
// (the page's end page): the same working in fewer lines, each a text of
// its own to lay out or to say.
struct WhyBrief {
  std::array<std::string, 4> bands;  // D, I, S, C: "D: difference 5, level 4 (1 to 7)"
  std::string decision;              // the deciding rule, or none and the nearest
  std::string nearness;              // how many one-choice changes give another pattern,
  std::vector<std::string> nearby;   // and the first of them, "screen 2, 14 instead of 34: ..."
};
WhyBrief BriefWhy(const ProfileState& state);

}  // namespace vorlix
