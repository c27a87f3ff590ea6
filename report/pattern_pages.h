// The sixteen pattern report pages, one for every PatternId but None.
//
// A page is the profile graph in the top-left corner, the pattern's title on
// row 1 from column 35, its description on the rows below from column 25,
// one stored line per row, and on thirteen of the pages eight attribute
// lines on rows 15 to 22 from column 3. Every text is stored pre-broken and
// written as stored: a description line is at most 55 characters and an
// attribute line at most 77, so each one ends by column 79, nothing wraps or
// scrolls, and nothing overlaps the graph.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "scoring/pattern.h"
#include "state/profile_state.h"

namespace vorlix {

// One attribute line, written as `field` then `value`. The field is 23
// characters: the label padded with blanks to 21, then ": ", so every value
// starts in the same column. A value is at most 54 characters, and may be
// empty.
struct PatternAttribute {
  std::string_view field;
  std::string_view value;
};

struct PatternPage {
  std::string_view title;                     // 14 to 22 characters
  std::vector<std::string_view> description;  // 7 to 13 lines
  // Emotions, goal, how it judges others, how it influences others, its
  // value to an organisation, what it overuses, how it acts under pressure,
  // what it fears; in that order, on rows 15 to 22.
  std::optional<std::array<PatternAttribute, 8>> attributes;
};

// The page of `pattern`. Throws std::out_of_range for None, which has none.
const PatternPage& PageFor(PatternId pattern);

// Clears the screen, draws the profile graph and writes the page of
// `pattern`, which is never None. Leaves the colours the graph left (yellow
// on light blue) and the cursor at the start of the row below the last line.
void ShowPatternPage(Console& console, const ProfileState& state, PatternId pattern);

}  // namespace vorlix
