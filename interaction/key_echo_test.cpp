/*
 * Each test queues its keys in a headless back end before the wait, then checks what the wait
 * leaves in the record, the cursor or the screen.
 */
#include "interaction/key_echo.h"

#include <gtest/gtest.h>

#include "console/headless_backend.h"
#include "console/testing/screen.h"

namespace vorlix {
namespace {

using testsupport::TextAt;

// The console is built on `backend`, so the back end must be declared first.
struct WaitKeyEchoTest : testing::Test {
  HeadlessBackend backend;
  Console console{backend};
  ProfileState state;
};

TEST_F(WaitKeyEchoTest, EchoesTheKeyAndEndsTheLine) {
  struct Case {
    std::string key;
    int row, column;  // cursor afterwards, from (22, 29)
    std::string shown;
  } cases[] = {
      {"c", 23, 1, "c"},
      {"\r", 24, 1, " "},                    // Enter: a line end of its own, then the echo's
      {std::string("\0;", 2), 23, 1, " ;"},  // F1: a blank and the scan code
  };
  for (const Case& c : cases) {
    // The cases share one console, and an earlier echo left at (22, 29) could pass for this one.
    console.ClearScreen();
    console.SetCursor(22, 29);
    backend.Key(c.key);
    WaitKeyEcho(console, state);
    EXPECT_EQ(state.lastKey, c.key);
    EXPECT_EQ(console.cursorRow(), c.row);
    EXPECT_EQ(console.cursorColumn(), c.column);
    EXPECT_EQ(TextAt(console.frame(), 22, 29, static_cast<int>(c.shown.size())), c.shown);
  }
}

TEST_F(WaitKeyEchoTest, FormFeedEchoClearsTheScrollingArea) {
  console.SetCursor(25, 1);
  console.WriteText("bottom");
  console.SetCursor(3, 1);
  console.WriteText("top");
  console.SetCursor(22, 29);
  backend.Key("\f");
  WaitKeyEcho(console, state);
  EXPECT_EQ(TextAt(console.frame(), 3, 1, 3), "   ");
  EXPECT_EQ(TextAt(console.frame(), 25, 1, 6), "bottom");
  // The clear takes the cursor to row 1, and the line end after the echo moves it to row 2.
  EXPECT_EQ(console.cursorRow(), 2);
}

TEST_F(WaitKeyEchoTest, CursorKeysDoNotEndTheWaitOnceArmed) {
  int runs = 0;
  console.SetCursorKeyHandler(CursorKey::Up, [&] { ++runs; });
  // Unarmed, the Up press would be typed as a two-character key and end the wait before "x".
  console.ArmCursorKey(CursorKey::Up);
  backend.Press(CursorKey::Up);
  backend.Key("x");
  WaitKeyEcho(console, state);
  EXPECT_EQ(state.lastKey, "x");
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace vorlix
