// The page's last screen: the result of the run (or of a shared code) and
// what can be done with it, drawn on the console in the program's own
// colours and glyphs.
//
// The page lays a real button over each action's line and finds it by its
// label, so the labels here and the page's buttons go together: each
// action's line is its key letter, two blanks, then the label.
#pragma once

#include <array>
#include <string>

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
};

// The line shown when the answers match no pattern.
inline constexpr const char* kNoPattern = "No pattern matched these answers";

void DrawEndPage(Console& console, const EndPage& page);

}  // namespace vorlix::web
