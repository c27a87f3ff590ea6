// The page's last screen: the result of the run (or of a shared code) and
// what can be done with it, drawn on the console in the program's own
// colours and glyphs.
//
// The page lays a real button over each action's line and finds it by its
// label, so the labels here and the page's buttons go together: each
// action's line is its key letter, two blanks, then the label.
//
// A result comes with the working behind it, as the flow words it: each
// factor's difference and band beside its bar, then the deciding rule and
// how near another result is, in at most four rows above the actions.
// Drawing also says the page in words (the console's narration): the
// result, the factors, the working, the actions.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/console.h"

namespace vorlix::web {

struct EndPage {
  enum class Kind { Run, Shared, BadCode };
  Kind kind = Kind::Run;
  // The pattern's title; empty when no pattern matched.
  std::string title;
  // D, I, S, C: levels 1..6.
  std::array<int, 4> levels{};
  // For BadCode: what is wrong with the code.
  std::string problem;
  // For Run and Shared: why the answers give the result.
  struct Why {
    std::array<std::string, 4> bands;  // D, I, S, C: each one row's text
    std::string decision;              // the rule that decided; at most two rows
    std::string nearness;              // one row
    std::vector<std::string> nearby;   // the first one or two are shown
  } why;
};

// The line shown when the answers match no pattern.
inline constexpr const char* kNoPattern = "No pattern matched these answers";

void DrawEndPage(Console& console, const EndPage& page);

}  // namespace vorlix::web
