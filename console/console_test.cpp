/*
 * Drives a Console over a HeadlessBackend and checks the cells, the cursor and the handler runs
 * that result. The writing tests set a position, write, and read the console's own frame. The key
 * tests feed the back end's KeyInput and then let a read, a poll, a pause or a key wait make the
 * event check. Each fixture test gets a fresh console, but the cases of a table mostly share one,
 * so a case has to set the cursor and colours it relies on.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "console/headless_backend.h"
#include "console/testing/screen.h"

namespace vorlix {
namespace {

using testsupport::CellAt;
using testsupport::RowText;
using testsupport::TextAt;

struct ConsoleTest : testing::Test {
  // Declared before console, whose constructor calls Input() on it and keeps references to both;
  // the other order would use a back end not yet built.
  HeadlessBackend backend;
  Console console{backend};

  // Goes through SetCursor, so it makes an event check and throws outside the screen. Column 81
  // can be reached only by writing up to the end of a row.
  void At(int row, int column) { console.SetCursor(float(row), float(column)); }
};

TEST_F(ConsoleTest, FitRuleMovesAStringThatDoesNotFitToTheNextRow) {
  // The room left is 81 minus the column. At 75 it is 6, too little for 10 characters, so they
  // start on row 4 and end at column 11. At 71 it is exactly 10, and the cursor rests at 81
  // without wrapping. From column 1, 80 of the 85 characters fill row 3 and the other 5 wrap,
  // leaving column 6.
  struct Case {
    int column;
    int length;
    int startRow, startColumn;  // where the first character lands
    int endRow, endColumn;      // cursor afterwards
  } cases[] = {
      {75, 10, 4, 1, 4, 11},   // does not fit: line end first
      {71, 10, 3, 71, 3, 81},  // exactly fits, ends at column 80
      {1, 85, 3, 1, 4, 6},     // from column 1: no extra line end, wraps
      {80, 0, 3, 80, 3, 80},   // the empty string fits anywhere
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << " length " << c.length);
    // Only the first of these calls resets anything. Later cases find the earlier text still on
    // the screen, so the cell checked to the left of a string must be one that no earlier case
    // wrote.
    console.SetTextMode();
    At(3, c.column);
    console.WriteText(std::string(static_cast<std::size_t>(c.length), 'a'));
    EXPECT_EQ(console.cursorRow(), c.endRow);
    EXPECT_EQ(console.cursorColumn(), c.endColumn);
    if (c.length > 0) {
      EXPECT_EQ(CellAt(console.frame(), c.startRow, c.startColumn).ch, 'a');
      if (c.startColumn > 1) {
        EXPECT_EQ(CellAt(console.frame(), c.startRow, c.startColumn - 1).ch, ' ');
      }
    }
  }
}

TEST_F(ConsoleTest, AFullRowAndItsLineEndMoveDownOneRow) {
  At(5, 1);
  // The 80th character leaves the cursor at column 81 with the wrap still to come, so the line end
  // moves down once, to row 6. A wrap made at once would end on row 7.
  console.WriteLine(std::string(80, '#'));
  EXPECT_EQ(console.cursorRow(), 6);
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_EQ(RowText(console.frame(), 5), std::string(80, '#'));
  EXPECT_EQ(RowText(console.frame(), 6), std::string(80, ' '));
}

TEST_F(ConsoleTest, LineEndsOnRows24And25ScrollRows1To24Only) {
  for (int startRow : {24, 25}) {
    SCOPED_TRACE(startRow);
    // The pass before this one left 15 on 12 as the current colours, and ClearScreen fills with
    // whatever is current.
    console.SetColour(7, 0);
    console.ClearScreen();
    for (int r = 1; r <= 25; ++r) {
      At(r, 1);
      // Even row 25 is filled without scrolling, because the text makes no line end and stops well
      // short of column 80.
      console.WriteText("row " + std::to_string(r));
    }
    console.SetColour(15, 12);  // the new row 24 takes the current colours
    At(startRow, 10);
    console.WriteLine("x");
    EXPECT_EQ(console.cursorRow(), 24);
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(TextAt(console.frame(), 1, 1, 5), "row 2");
    // When the line end comes from row 24, the x written there scrolls up to row 23 too; it stands
    // at column 10, outside the six cells compared.
    EXPECT_EQ(TextAt(console.frame(), 23, 1, 6), "row 24");
    EXPECT_EQ(RowText(console.frame(), 24), std::string(80, ' '));
    // Background 12 is stored in the cell as 12 % 8 = 4.
    EXPECT_EQ(CellAt(console.frame(), 24, 1).bg, 4);
    EXPECT_EQ(TextAt(console.frame(), 25, 1, 6), "row 25");
    if (startRow == 25) {
      EXPECT_EQ(CellAt(console.frame(), 25, 10).ch, 'x');
    }
  }
}

// A cell keeps the foreground modulo 16 and the background modulo 8, and a foreground of 16 or
// more blinks: 20 on 8 becomes a blinking 4 on 0.
TEST_F(ConsoleTest, ColourNumbersMapToCellColours) {
  struct Case {
    float fg, bg;
    int cellFg, cellBg;
    bool blink;
  } cases[] = {
      {15, 10, 15, 2, false}, {14, 9, 14, 1, false}, {7, 0, 7, 0, false},
      {9, 15, 9, 7, false},   {20, 8, 4, 0, true},   {31, 7, 15, 7, true},
  };
  for (const Case& c : cases) {
    console.SetColour(c.fg, c.bg);
    console.ClearScreen();
    // The last cell of row 25 shows that ClearScreen covers that row as well, which a form feed
    // leaves alone.
    const Cell& cell = CellAt(console.frame(), 25, 80);
    EXPECT_EQ(cell.fg, c.cellFg);
    EXPECT_EQ(cell.bg, c.cellBg);
    EXPECT_EQ(cell.blink, c.blink);
  }
}

// Whole values below 1e7 take the integer path, so 9999999 keeps its seven digits while 10000000
// goes to the exponent form. Negative zero gets a blank for its sign because the sign is shown
// only for values other than zero.
TEST(NumberTextTest, SignDigitsAndATrailingBlank) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {1, " 1 "},
      {24, " 24 "},
      {-3, "-3 "},
      {0, " 0 "},
      {-0.0f, " 0 "},
      {1234567, " 1234567 "},
      {0.5f, " .5 "},
      {-2.25f, "-2.25 "},
      {12345678, " 1.234568E+07 "},
      {9999999, " 9999999 "},
      {10000000, " 1E+07 "},
      {-7654321, "-7654321 "},
  };
  for (const Case& c : cases) EXPECT_EQ(Console::NumberText(c.value), c.text) << c.value;
}

TEST(NumberTextTest, OtherValuesAreTheCLibrarysSevenSignificantDigits) {
  // Every power of two and its neighbours, ties of the seventh digit,
  // and a sweep of bit patterns through every exponent (the tiny
  // subnormals too), against printf's "%.7G".
  std::vector<float> values = {1234567.5f, 1234568.5f, 0.125f,        9999999.5f, 0.00001f,
                               0.0001f,    99999.995f, 3.4028235e38f, 1e-45f,     1.17549435e-38f};
  // -149 is the exponent of the smallest subnormal float and 127 that of the largest power of two.
  // The neighbour below 2^-149 is zero, which the check for whole values skips.
  for (int e = -149; e < 128; ++e) {
    const float p = std::ldexp(1.0f, e);
    values.insert(values.end(), {p, std::nextafter(p, 0.0f),
                                 std::nextafter(p, std::numeric_limits<float>::infinity())});
  }
  // These are the positive finite patterns; 0x7F800000 is infinity. Each exponent spans 8388608
  // patterns and the step is 1000003, so every exponent is hit at least eight times.
  for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 0x000F4243u) {
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
  }
  for (const float v : values) {
    if (v == std::floor(v) && v < 1e7f) continue;  // whole values have their own digits
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.7G", static_cast<double>(v));
    std::string want = expected;
    // The console drops the zero before the point, so printf's 0.5 must become .5 before
    // comparing. A text such as 1E-05 has no such zero and stays whole.
    if (want.rfind("0.", 0) == 0) want.erase(0, 1);
    EXPECT_EQ(Console::NumberText(v), " " + want + " ") << std::hexfloat << v;
  }
  EXPECT_EQ(Console::NumberText(std::numeric_limits<float>::infinity()), " INF ");
}

TEST_F(ConsoleTest, ScreenCounterHasTwoBlanksBeforeOf) {
  At(4, 55);
  console.WriteText("Screen");
  console.WriteNumber(1);
  console.WriteText(" of 24.");
  // The number's trailing blank and the blank that starts the next string make the two. The text
  // is 16 characters long; the 17th cell compared is the untouched blank after it.
  EXPECT_EQ(TextAt(console.frame(), 4, 55, 17), "Screen 1  of 24. ");
}

TEST_F(ConsoleTest, ControlCharactersActInsteadOfShowing) {
  struct Case {
    int row, column;
    // A tab moves at least one column, so from column 9, already a stop, it goes on to 17. The
    // zero character needs the count constructor, since a plain literal would end at it and give
    // an empty string.
    std::string text;
    int endRow, endColumn;
  } cases[] = {
      {3, 1, "\t", 3, 9},       {3, 9, "\t", 3, 17},    {3, 5, "ab\r", 4, 1},
      {3, 5, "\n", 4, 1},       {3, 5, "\v", 1, 1},     {3, 80, "\x1c", 4, 1},
      {24, 80, "\x1c", 24, 80}, {3, 1, "\x1d", 2, 80},  {1, 1, "\x1d", 1, 1},
      {1, 5, "\x1e", 1, 5},     {25, 5, "\x1e", 25, 5}, {24, 5, "\x1f", 24, 5},
      {3, 5, "\x1f", 4, 5},     {3, 5, "\b", 3, 6},     {3, 5, std::string(1, '\0'), 3, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << int(static_cast<unsigned char>(c.text.back())));
    At(c.row, c.column);
    console.WriteText(c.text);
    EXPECT_EQ(console.cursorRow(), c.endRow);
    EXPECT_EQ(console.cursorColumn(), c.endColumn);
  }
  At(3, 5);
  console.WriteText("\b\x1b");
  EXPECT_EQ(CellAt(console.frame(), 3, 5).ch, 8);  // shown as its glyph
  EXPECT_EQ(CellAt(console.frame(), 3, 6).ch, 27);
  console.WriteText("\a");
  EXPECT_EQ(backend.bells, 1);
  // ActsOn names exactly the codes that do not show as themselves.
  for (int code = 0; code < 256; ++code) {
    At(12, 40);
    console.WriteText(std::string(1, static_cast<char>(code)));
    const bool shown = CellAt(console.frame(), 12, 40).ch == code && console.cursorRow() == 12 &&
                       console.cursorColumn() == 41;
    EXPECT_EQ(Console::ActsOn(static_cast<unsigned char>(code)), !shown) << "code " << code;
  }
}

TEST_F(ConsoleTest, FormFeedClearsRows1To24InTheCurrentColours) {
  for (int r = 1; r <= 25; ++r) {
    At(r, 1);
    console.WriteText("text");
  }
  console.SetColour(15, 9);
  At(10, 10);
  console.WriteText("\f");
  EXPECT_EQ(console.cursorRow(), 1);
  EXPECT_EQ(console.cursorColumn(), 1);
  // Background 9 is stored as 9 % 8 = 1.
  EXPECT_TRUE(testsupport::AreaIs(console.frame(), 1, 1, 24, 80, 15, 1, ' '));
  EXPECT_EQ(TextAt(console.frame(), 25, 1, 4), "text");
}

TEST_F(ConsoleTest, FloatArgumentsRoundToNearestEven) {
  // Both ties are needed: 2.5 goes down to 2 and 3.5 up to 4, which neither rounding halves up nor
  // cutting off the fraction would give.
  console.SetCursor(2.5f, 3.5f);
  EXPECT_EQ(console.cursorRow(), 2);
  EXPECT_EQ(console.cursorColumn(), 4);
  console.SetCursor(24.5f, 79.5f);
  EXPECT_EQ(console.cursorRow(), 24);
  EXPECT_EQ(console.cursorColumn(), 80);
  console.SetColour(14.5f, 9.5f);
  EXPECT_EQ(console.foreground(), 14);
  // The getter returns the colour number as set, 10; the reduction to 2 happens only when a cell
  // is made.
  EXPECT_EQ(console.background(), 10);
}

TEST_F(ConsoleTest, OutOfRangeValuesAreAnIllegalFunctionCall) {
  // The range is tested after rounding, so 0.4 fails as 0 and 80.6 as 81. NaN is refused before it
  // is rounded.
  const std::function<void()> calls[] = {
      [&] { console.SetCursor(0, 1); },
      [&] { console.SetCursor(26, 1); },
      [&] { console.SetCursor(1, 0); },
      [&] { console.SetCursor(1, 81); },
      [&] { console.SetCursor(0.4f, 1); },
      [&] { console.SetCursor(1, 80.6f); },
      [&] { console.SetColour(32, 0); },
      [&] { console.SetColour(-1, 0); },
      [&] { console.SetColour(7, 16); },
      [&] { console.SetColour(7, 0, 16); },
      [&] { console.SetCursor(std::nanf(""), 1); },
  };
  for (const auto& call : calls) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const IllegalFunctionCall& e) {
      EXPECT_STREQ(e.what(), "Illegal function call");
    }
  }
  console.SetCursor(25.4f, 0.5f + 0.5f);  // 25 and 1 are fine
}

TEST_F(ConsoleTest, SetTextModeResetsOnceAndThenChangesNothing) {
  console.SetColour(15, 10, 12);
  console.SetTextMode();
  EXPECT_EQ(console.foreground(), 7);
  EXPECT_EQ(console.frame().border, 0);
  console.SetColour(15, 10, 12);
  console.ClearScreen();
  console.SetTextMode();
  EXPECT_EQ(console.foreground(), 15);
  EXPECT_EQ(console.frame().border, 12);
  // Background 10 gives 2 in the cell. A second reset would have cleared the screen to background
  // 0.
  EXPECT_EQ(CellAt(console.frame(), 1, 1).bg, 2);
}

// ---- Keys and cursor-key events ---------------------------------------------

TEST_F(ConsoleTest, CursorKeysAreOrdinaryKeysUntilArmed) {
  EXPECT_EQ(console.ReadKey(), "");
  backend.Input().PressCursorKey(CursorKey::Left);
  // The length is given because the text starts with a zero character, where a plain literal would
  // end.
  EXPECT_EQ(console.ReadKey(), std::string("\0K", 2));
  console.ArmCursorKey(CursorKey::Left);
  int runs = 0;
  console.SetCursorKeyHandler(CursorKey::Left, [&] { ++runs; });
  backend.Input().PressCursorKey(CursorKey::Left);
  backend.Input().PushKey("a");
  // The read makes its event check first, so the handler runs before the a is taken; the armed
  // press leaves no key behind it.
  EXPECT_EQ(console.ReadKey(), "a");
  EXPECT_EQ(console.ReadKey(), "");
  EXPECT_EQ(runs, 1);
  backend.Input().PressCursorKey(CursorKey::Up);  // not armed
  EXPECT_EQ(console.ReadKey(), std::string("\0H", 2));
}

TEST_F(ConsoleTest, OneCheckRunsMarkedKeysUpLeftRightDownWhateverThePressOrder) {
  // Handlers write 0 for Up, 1 Left, 2 Right, 3 Down.
  const struct {
    // A press only sets a bit for its key, so neither the order nor a repeat survives until the
    // check.
    std::vector<CursorKey> pressed;  // before one check, in this order
    const char* runs;
  } cases[] = {
      {{CursorKey::Down, CursorKey::Right, CursorKey::Up, CursorKey::Down}, "023"},
      {{CursorKey::Down, CursorKey::Right, CursorKey::Left, CursorKey::Up}, "0123"},
      {{CursorKey::Left, CursorKey::Up}, "01"},
      {{CursorKey::Right, CursorKey::Left}, "12"},
      {{CursorKey::Down, CursorKey::Right}, "23"},
      {{CursorKey::Down, CursorKey::Left}, "13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.runs);
    // A new pair for each case keeps marks, queued events and handlers from passing to the next.
    HeadlessBackend fresh;
    Console events(fresh);
    std::string order;
    // The handlers are set in an order unlike the one they run in, so the result cannot come from
    // the order of registration.
    for (CursorKey key : {CursorKey::Down, CursorKey::Up, CursorKey::Right, CursorKey::Left}) {
      events.SetCursorKeyHandler(key, [&order, key] { order += "0123"[int(key) - 11]; });
      events.ArmCursorKey(key);
    }
    for (CursorKey key : c.pressed) fresh.Input().PressCursorKey(key);  // a key twice counts once
    // The first check queues all the marked keys, but a check starts at most one handler, so four
    // keys need four checks within the pause.
    events.Pause(10);
    EXPECT_EQ(order, c.runs);
  }
}

TEST_F(ConsoleTest, PressesOfAKeyWhileItsHandlerRunsGiveOneMoreRun) {
  int runs = 0;
  console.SetCursorKeyHandler(CursorKey::Left, [&] {
    ++runs;
    // Pressing again in every run would earn a further run each time.
    if (runs == 1) {
      // The check inside SetCursor turns the mark into a pending event. The event is held while
      // its handler runs, so it is queued once, after the handler returns, and the three presses
      // give one run.
      for (int i = 0; i < 3; ++i) backend.Input().PressCursorKey(CursorKey::Left);
      console.SetCursor(1, 1);  // a check inside the handler starts nothing
      console.PollEvents();
      EXPECT_EQ(runs, 1);
    }
  });
  console.ArmCursorKey(CursorKey::Left);
  backend.Input().PressCursorKey(CursorKey::Left);
  console.Pause(20);
  EXPECT_EQ(runs, 2);
}

TEST_F(ConsoleTest, AHandlerNeverRunsBetweenAPositioningAndItsWrite) {
  console.SetCursorKeyHandler(CursorKey::Down, [&] {
    console.SetCursor(10, 10);
    console.WriteLine("X");
  });
  console.ArmCursorKey(CursorKey::Down);
  console.SetCursor(2, 5);
  // Pressed after the positioning, whose own check would otherwise have run the handler before the
  // cursor was set.
  backend.Input().PressCursorKey(CursorKey::Down);
  console.WriteText("word");  // not a check that starts handlers
  EXPECT_EQ(TextAt(console.frame(), 2, 5, 4), "word");
  EXPECT_EQ(CellAt(console.frame(), 10, 10).ch, ' ');
  console.PollEvents();
  EXPECT_EQ(CellAt(console.frame(), 10, 10).ch, 'X');
}

TEST_F(ConsoleTest, KeyWaitsPresentAndRunHandlersWhileWaiting) {
  int runs = 0;
  console.SetCursorKeyHandler(CursorKey::Right, [&] { ++runs; });
  console.ArmCursorKey(CursorKey::Right);
  At(1, 1);
  console.WriteText("prompt");
  // WaitKey presents the changed frame before it blocks, so the prompt is already on the device
  // here.
  backend.Then([&] { EXPECT_EQ(TextAt(backend.shown, 1, 1, 6), "prompt"); });
  backend.Press(CursorKey::Right);
  backend.Press(CursorKey::Right);
  backend.Key("\r");
  EXPECT_EQ(console.WaitKey(), "\r");
  // Two runs need a check between the presses, since two presses before the same check share one
  // mark.
  EXPECT_EQ(runs, 2);
  EXPECT_THROW(console.WaitKey(), InputExhausted);
}

TEST_F(ConsoleTest, AKeyWaitThatStartsWithEventsPendingRunsThemAllBeforeItBlocks) {
  std::string order;
  for (CursorKey key : {CursorKey::Up, CursorKey::Down}) {
    console.SetCursorKeyHandler(key, [&order, key] { order += "0123"[int(key) - 11]; });
    console.ArmCursorKey(key);
  }
  // The first read runs Up and leaves Down queued. WaitKey sees the queue is not empty and reads
  // again instead of blocking, which runs Down.
  backend.Input().PressCursorKey(CursorKey::Down);
  backend.Input().PressCursorKey(CursorKey::Up);
  backend.onKeyWait = [&] { EXPECT_EQ(order, "03") << "a handler left for after the block"; };
  EXPECT_THROW(console.WaitKey(), InputExhausted);
  EXPECT_EQ(order, "03");
  EXPECT_EQ(backend.keyWaits, 1);
}

// ---- Keys offered in a batch --------------------------------------------------

struct OfferedKeysTest : ConsoleTest {
  std::string runs;  // "U" or "D" for each handler run

  OfferedKeysTest() {
    for (CursorKey key : {CursorKey::Up, CursorKey::Down}) {
      console.SetCursorKeyHandler(key, [this, key] {
        runs += key == CursorKey::Up ? 'U' : 'D';
        console.SetCursor(1, 1);  // a check inside the handler sees no later key
      });
      console.ArmCursorKey(key);
    }
  }
  void Offer(std::initializer_list<KeyEvent> keys) {
    // A refused offer would drop a key without notice and make the later checks misleading.
    for (const KeyEvent& key : keys) EXPECT_TRUE(backend.Input().Offer(key));
  }
};

// A typed key carries its text and no cursor key; a press carries an empty text and the cursor
// key.
const KeyEvent kEnter{"\r", {}}, kDown{"", CursorKey::Down}, kUp{"", CursorKey::Up};

TEST_F(OfferedKeysTest, AKeyThenAPressKeepTheirOrder) {
  Offer({kEnter, kDown, {"a", {}}});
  EXPECT_EQ(console.ReadKey(), "\r");
  EXPECT_EQ(runs, "");  // Down is not handled before the Enter typed first is read
  // One read does both: its check runs Down's handler, and with no event left the a is handed over
  // in time to be popped.
  EXPECT_EQ(console.ReadKey(), "a");
  EXPECT_EQ(runs, "D");
  EXPECT_EQ(console.ReadKey(), "");
}

TEST_F(OfferedKeysTest, PressesOfOneBatchEachRunTheirHandlerInTheOrderTyped) {
  // Pressed directly, these four would merge into two marks and run as UD. Offered, each press
  // waits until the one before it has been handled.
  Offer({kDown, kDown, kUp, kDown});
  backend.Key("\r");
  EXPECT_EQ(console.WaitKey(), "\r");
  EXPECT_EQ(runs, "DDUD");
  EXPECT_EQ(backend.keyWaits, 1);  // all four ran before the wait blocked
}

TEST_F(OfferedKeysTest, APauseHandlesOnePressAtATime) {
  Offer({kUp, kDown, kDown});
  // Two passes allow at most two checks, so the third press is still waiting when the pause ends.
  console.Pause(2);
  EXPECT_EQ(runs, "UD");
  console.Pause(5);
  EXPECT_EQ(runs, "UDD");
}

TEST_F(OfferedKeysTest, AnUnarmedCursorKeyIsTypedWhenItsTurnComes) {
  Offer({{"x", {}}, {"", CursorKey::Left}});
  console.ArmCursorKey(CursorKey::Left);  // armed before the key reaches the program
  int lefts = 0;
  console.SetCursorKeyHandler(CursorKey::Left, [&] { ++lefts; });
  EXPECT_EQ(console.ReadKey(), "x");
  // The read of x made its check before taking the key, when Left had not yet had its turn, so
  // another check is needed.
  console.PollEvents();
  EXPECT_EQ(lefts, 1);
  Offer({{"", CursorKey::Right}});
  EXPECT_EQ(console.ReadKey(), std::string("\0M", 2));
}

TEST_F(OfferedKeysTest, AHoldKeepsEveryKeyAndPressFromTheProgramUntilItEnds) {
  Offer({kDown, {"a", {}}, kUp});
  // Down was offered before the hold began, and the hold withholds it all the same.
  backend.Input().Hold(true);
  console.Pause(3);
  EXPECT_EQ(console.ReadKey(), "");
  EXPECT_FALSE(backend.Input().HasInput());
  EXPECT_TRUE(backend.Input().Offer({"b", {}}));  // waits behind the others
  EXPECT_EQ(runs, "");
  backend.Input().Hold(false);
  // After the hold the order typed still rules: this read runs Down and returns a, Up waits for
  // the next check, and b comes last.
  EXPECT_EQ(console.ReadKey(), "a");
  EXPECT_EQ(runs, "D");
  console.PollEvents();
  EXPECT_EQ(runs, "DU");
  EXPECT_EQ(console.ReadKey(), "b");
}

TEST(KeyInputTest, OfferedKeysWaitingCountTowardsTheBound) {
  KeyInput input;
  EXPECT_TRUE(input.PushKey("a"));
  // Starts at 1 because the pushed a already takes one place of the capacity.
  for (std::size_t i = 1; i < KeyInput::kCapacity; ++i) EXPECT_TRUE(input.Offer({"b", {}}));
  EXPECT_EQ(input.PendingOffers(), KeyInput::kCapacity - 1);
  EXPECT_FALSE(input.Offer({"c", {}}));
  EXPECT_FALSE(input.PushKey("c"));
  // Taking one key frees one place, which the next offer fills behind all the waiting ones.
  EXPECT_EQ(input.PopKey(), "a");
  EXPECT_TRUE(input.Offer({"d", {}}));
  std::string rest;
  while (input.HasKey()) rest += input.PopKey();
  EXPECT_EQ(rest, std::string(KeyInput::kCapacity - 1, 'b') + "d");
}

TEST(KeyInputTest, TypeAheadHoldsFifteenKeysOldestFirst) {
  KeyInput input;
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(input.PushKey(std::string(1, char('a' + i))));
  // The newest key is refused when the buffer is full; the fifteen already typed, a to o, stay as
  // they are.
  EXPECT_FALSE(input.PushKey("z"));
  EXPECT_EQ(input.PopKey(), "a");
  EXPECT_TRUE(input.PushKey("z"));
  std::string rest;
  while (input.HasKey()) rest += input.PopKey();
  EXPECT_EQ(rest, "bcdefghijklmnoz");
}

}  // namespace
}  // namespace vorlix
