/*
 * Checks in one test that preparing a fresh state gives the exact colour numbers and strings.
 */
#include "state/profile_state.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "console/testing/screen.h"

namespace vorlix {
namespace {

using testsupport::Glyphs;

TEST(ProfileStateTest, ColoursAndStringsAreBuiltAtStart) {
  ProfileState state;
  PrepareSharedState(state);
  const ColourSet& c = state.colours;
  // Compares all eight colours at once, in the order of the struct's fields. The extra parentheses
  // keep the macro from splitting its argument at the commas inside the braces.
  EXPECT_EQ((std::array{c.black, c.lightBlue, c.lightGreen, c.lightCyan, c.lightRed, c.lightMagenta,
                        c.yellow, c.brightWhite}),
            (std::array<float, 8>{0, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(state.blankLine, std::string(80, ' '));
  EXPECT_EQ(state.doubleRule, std::string(70, cp437::kDoubleHorizontal));
  // Uses the state's own rule, whose content the check above has already covered.
  EXPECT_EQ(state.frameTop,
            Glyphs({cp437::kDoubleTopLeft}) + state.doubleRule + Glyphs({cp437::kDoubleTopRight}));
  EXPECT_EQ(state.frameBottom, Glyphs({cp437::kDoubleBottomLeft}) + state.doubleRule +
                                   Glyphs({cp437::kDoubleBottomRight}));
}

}  // namespace
}  // namespace vorlix
