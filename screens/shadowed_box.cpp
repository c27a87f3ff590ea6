/*
 * Paints the shadow first and the box over it, so that only the shadow's last column and last row
 * stay visible. The fills are cut from strings that PrepareSharedState builds, so it must have run
 * before.
 */
#include "screens/shadowed_box.h"

#include <string>

#include "console/cp437.h"
#include "console/print.h"

namespace vorlix {

void DrawShadowedBox(Console& console, const ProfileState& state, float background, float bottomRow,
                     std::size_t inside) {
  const ColourSet& colours = state.colours;
  console.SetColour(colours.brightWhite, colours.black);
  const std::string_view shadow = Prefix(state.blankLine, inside + 2);
  for (float row = 4; row <= bottomRow + 1; row += 1) {
    PrintLine(console, row, 6, shadow);
  }

  console.SetColour(colours.brightWhite, background);
  const std::string rule(Prefix(state.doubleRule, inside));
  PrintLine(console, 3, 5, cp437::kDoubleTopLeft + rule + cp437::kDoubleTopRight);
  const std::string side = cp437::kDoubleVertical + std::string(Prefix(state.blankLine, inside)) +
                           cp437::kDoubleVertical;
  for (float row = 4; row <= bottomRow - 1; row += 1) {
    PrintLine(console, row, 5, side);
  }
  PrintLine(console, bottomRow, 5, cp437::kDoubleBottomLeft + rule + cp437::kDoubleBottomRight);
}

}  // namespace vorlix
