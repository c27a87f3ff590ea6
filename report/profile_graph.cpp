#include "report/profile_graph.h"

#include <string>

namespace vorlix {

namespace {

// One 21-character line of the box, in code page 437 codes: an end, four
// cells of `fill` parted by `divider`, the other end.
std::string BoxLine(int left, int fill, int divider, int right) {
  std::string line(1, static_cast<char>(left));
  for (int cell = 0; cell < 4; ++cell) {
    if (cell > 0) line += static_cast<char>(divider);
    line.append(4, static_cast<char>(fill));
  }
  line += static_cast<char>(right);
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

  console.SetCursor(1, 2);
  console.WriteLine(BoxLine(201, 205, 209, 187));
  const std::string inside = BoxLine(186, ' ', 179, 186);
  for (float row = 2; row <= 13; row += 1) {
    console.SetCursor(row, 2);
    console.WriteLine(inside);
  }
  console.SetCursor(14, 2);
  console.WriteLine(BoxLine(200, 205, 207, 188));
  // Drawn over the inside line that row 8 already has.
  console.SetCursor(8, 2);
  console.WriteLine(BoxLine(199, 196, 197, 182));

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
