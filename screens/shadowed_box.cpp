#include "screens/shadowed_box.h"

#include <string>

#include "app/program.h"

namespace vorlix {

void DrawShadowedBox(Console& console, const ProfileState& state, float background, float bottomRow,
                     std::size_t inside) {
  const ColourSet& colours = state.colours;
  console.SetColour(colours.brightWhite, colours.black);
  const std::string shadow = state.blankLine.substr(0, inside + 2);
  for (float row = 4; row <= bottomRow + 1; row += 1) {
    PrintLine(console, row, 6, shadow);
  }

  // Code page 437 double lines: corners 201, 187, 200, 188; sides 186.
  console.SetColour(colours.brightWhite, background);
  const std::string rule = state.doubleRule.substr(0, inside);
  PrintLine(console, 3, 5, '\xC9' + rule + '\xBB');
  const std::string side = '\xBA' + state.blankLine.substr(0, inside) + '\xBA';
  for (float row = 4; row <= bottomRow - 1; row += 1) {
    PrintLine(console, row, 5, side);
  }
  PrintLine(console, bottomRow, 5, '\xC8' + rule + '\xBC');
}

}  // namespace vorlix
