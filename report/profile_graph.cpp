#include "report/profile_graph.h"

#include <string>

#include "console/cp437.h"
#include "console/print.h"

namespace vorlix {

namespace {

using namespace cp437;  // the line glyphs

// One 21-character line of the box: an end, four cells of `fill` parted by
// `divider`, the other end.
std::string BoxLine(char left, char fill, char divider, char right) {
  std::string line(1, left);
  for (int cell = 0; cell < 4; ++cell) {
    if (cell > 0) line += divider;
    line.append(4, fill);
  }
  line += right;
  return line;
}

struct Bar {
  Factor factor;
  float ColourSet::*colour;
  float column;  // the first of its two columns
};

constexpr Bar kBars[] = {
    {Factor::D, &ColourSet::lightRed, 4},
    {Factor::I, &ColourSet::lightCyan, 9},
    {Factor::S, &ColourSet::lightMagenta, 14},
    {Factor::C, &ColourSet::lightGreen, 19},
};

}  // namespace

void DrawProfileGraph(Console& console, const ProfileState& state) {
  const ColourSet& colours = state.colours;
  console.SetColour(colours.brightWhite, colours.lightBlue, colours.lightRed);
  console.ClearScreen();

  PrintLine(console, 1, 2,
            BoxLine(kDoubleTopLeft, kDoubleHorizontal, kDoubleDownSingle, kDoubleTopRight));
  const std::string inside = BoxLine(kDoubleVertical, ' ', kSingleVertical, kDoubleVertical);
  for (float row = 2; row <= 13; row += 1) {
    PrintLine(console, row, 2, inside);
  }
  PrintLine(console, 14, 2,
            BoxLine(kDoubleBottomLeft, kDoubleHorizontal, kDoubleUpSingle, kDoubleBottomRight));
  // Drawn over the inside line that row 8 already has.
  PrintLine(console, 8, 2,
            BoxLine(kDoubleVerticalSingleRight, kSingleHorizontal, kSingleCross,
                    kDoubleVerticalSingleLeft));

  for (const Bar& bar : kBars) {
    // Only blanks are written, so the foreground never shows.
    console.SetColour(colours.lightBlue, colours.*bar.colour);
    const float top = 14 - 2 * state.levels[bar.factor];
    for (float row = 13; row >= top; row -= 1) {
      console.SetCursor(row, bar.column);
      console.WriteText("  ");
    }
  }

  console.SetColour(colours.yellow, colours.lightBlue);
}

}  // namespace vorlix
