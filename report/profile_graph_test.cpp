#include "report/profile_graph.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "console/headless_backend.h"
#include "console/testing/screen.h"
#include "state/profile_state.h"

namespace vorlix {
namespace {

using testsupport::AreaIs;
using testsupport::CellAt;
using testsupport::FillScreen;
using testsupport::ShowsText;

// ASCII stand-ins for the box's code page 437 characters.
constexpr struct {
  char ascii;
  int code;
} kStandIns[] = {
    {'[', 201},  // double top-left corner
    {']', 187},  // double top-right corner
    {'{', 200},  // double bottom-left corner
    {'}', 188},  // double bottom-right corner
    {'=', 205},  // double horizontal
    {'T', 209},  // double horizontal, single down
    {'^', 207},  // double horizontal, single up
    {'H', 186},  // double vertical
    {'|', 179},  // single vertical
    {'<', 199},  // double vertical, single right
    {'>', 182},  // double vertical, single left
    {'-', 196},  // single horizontal
    {'+', 197},  // single cross
};

// A box line drawn with the stand-ins.
std::string Glyphs(std::string_view picture) {
  std::string line;
  for (const char c : picture) {
    char glyph = c;
    for (const auto& s : kStandIns) {
      if (s.ascii == c) glyph = static_cast<char>(s.code);
    }
    line += glyph;
  }
  return line;
}

struct ProfileGraphTest : testing::Test {
  HeadlessBackend backend;
  Console console{backend};
  ProfileState state;

  void SetUp() override {
    PrepareSharedState(state);
    FillScreen(console);
  }

  void Draw(std::array<float, 4> levels) {
    state.levels.values = levels;
    DrawProfileGraph(console, state);
  }
};

TEST_F(ProfileGraphTest, DrawsTheBoxWithTheCentreLineOverRowEight) {
  Draw({1, 1, 1, 1});  // bars of blanks on rows 12-13 leave the characters as they are
  const std::string inside = Glyphs("H    |    |    |    H");
  EXPECT_TRUE(ShowsText(console.frame(), {
                                             {1, 2, Glyphs("[====T====T====T====]")},
                                             {2, 2, inside},
                                             {7, 2, inside},
                                             {8, 2, Glyphs("<----+----+----+---->")},
                                             {9, 2, inside},
                                             {13, 2, inside},
                                             {14, 2, Glyphs("{====^====^====^====}")},
                                         }));
  EXPECT_TRUE(AreaIs(console.frame(), 1, 2, 11, 22, 15, 1));  // bright white on light blue
}

TEST_F(ProfileGraphTest, BarsRiseFromRowThirteenTwoRowsPerLevel) {
  struct Case {
    std::array<float, 4> levels;
    std::array<int, 4> tops;
    std::string_view centre;  // row 8 from column 2
  } cases[] = {
      {{1, 1, 1, 1}, {12, 12, 12, 12}, "<----+----+----+---->"},
      {{6, 6, 6, 6}, {2, 2, 2, 2}, "<-  -+-  -+-  -+-  ->"},
      {{6, 1, 3, 4}, {2, 12, 8, 6}, "<-  -+----+-  -+-  ->"},
      {{2, 5, 1, 3}, {10, 4, 12, 8}, "<----+-  -+----+-  ->"},
  };
  // D, I, S, C: first bar column and background as a cell shows it.
  constexpr int kBarColumn[] = {4, 9, 14, 19};
  constexpr int kBarBackground[] = {12 % 8, 11 % 8, 13 % 8, 10 % 8};

  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "levels " << c.levels[0] << " " << c.levels[1] << " "
                                    << c.levels[2] << " " << c.levels[3]);
    FillScreen(console);
    Draw(c.levels);
    const Frame& frame = console.frame();
    EXPECT_TRUE(ShowsText(frame, {{8, 2, Glyphs(c.centre)}}));

    for (int f = 0; f < 4; ++f) {
      for (int row = 2; row <= 13; ++row) {
        for (int column : {kBarColumn[f], kBarColumn[f] + 1}) {
          const Cell& cell = CellAt(frame, row, column);
          SCOPED_TRACE(testing::Message() << "cell (" << row << ", " << column << ")");
          if (row >= c.tops[f]) {
            EXPECT_EQ(cell.bg, kBarBackground[f]);
            EXPECT_EQ(cell.ch, ' ');
          } else {
            EXPECT_EQ(cell.bg, 1);
            EXPECT_EQ(cell.ch, row == 8 ? 196 : ' ');
          }
        }
      }
    }
    // The box beside the bars, and everything outside it, keeps bright
    // white on light blue.
    for (int column : {2, 3, 6, 7, 8, 11, 12, 13, 16, 17, 18, 21, 22}) {
      EXPECT_TRUE(AreaIs(frame, 1, column, 14, column, 15, 1)) << "column " << column;
    }
    EXPECT_TRUE(AreaIs(frame, 1, 1, 14, 1, 15, 1, ' '));
    EXPECT_TRUE(AreaIs(frame, 1, 23, 14, 80, 15, 1, ' '));
    EXPECT_TRUE(AreaIs(frame, 15, 1, 25, 80, 15, 1, ' '));

    // The cursor stands just after the last cell of the C bar, its top.
    EXPECT_EQ(console.cursorRow(), c.tops[3]);
    EXPECT_EQ(console.cursorColumn(), 21);
  }
}

TEST_F(ProfileGraphTest, LeavesYellowOnLightBlueWithALightRedBorder) {
  Draw({3, 4, 5, 6});
  EXPECT_EQ(console.foreground(), 14);
  EXPECT_EQ(console.background(), 9);
  EXPECT_EQ(console.frame().border, 12);

  console.SetCursor(15, 3);
  console.WriteText("Goal");
  EXPECT_TRUE(AreaIs(console.frame(), 15, 3, 15, 6, 14, 1));
}

}  // namespace
}  // namespace vorlix
