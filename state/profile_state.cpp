/*
 * Fills the colour numbers and shared strings; the rule comes before the two frame lines because
 * they are built from it.
 */
#include "state/profile_state.h"

#include "console/cp437.h"

namespace vorlix {

void PrepareSharedState(ProfileState& state) {
  ColourSet& c = state.colours;
  c.black = 0;
  c.lightBlue = 9;
  c.lightGreen = 10;
  c.lightCyan = 11;
  c.lightRed = 12;
  c.lightMagenta = 13;
  c.yellow = 14;
  c.brightWhite = 15;

  state.blankLine = std::string(80, ' ');
  state.doubleRule = std::string(70, cp437::kDoubleHorizontal);
  // A corner at each end of the 70-character rule makes 72 characters.
  state.frameTop = cp437::kDoubleTopLeft + state.doubleRule + cp437::kDoubleTopRight;
  state.frameBottom = cp437::kDoubleBottomLeft + state.doubleRule + cp437::kDoubleBottomRight;
}

}  // namespace vorlix
