#include "questionnaire/questionnaire_screen.h"

#include <cmath>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/print.h"
#include "console/spoken.h"
#include "scoring/tallies.h"

namespace vorlix {

namespace {

constexpr float kMostColumn = 21;
constexpr float kLeastColumn = 27;
constexpr float kTopRow = 6;
constexpr float kBottomRow = 18;
constexpr float kWordColumn = 32;
constexpr float kSlotRows[] = {6, 10, 14, 18};

using namespace cp437;  // the line glyphs

struct Line {
  float row;
  const char* text;
};

constexpr Line kInstructions[] = {
    {6, "Select the word"},  {7, "MOST like you by"},  {8, "moving the X up"},
    {9, "or down using"},    {10, "using the Cursor"}, {11, "keys and then"},
    {12, "press <RETURN>"},  {13, "to select."},       {14, "Repeat for the"},
    {15, "word LEAST like"}, {16, "you in the"},       {17, "Right column."},
};

constexpr const char* kRefusalTop = "You may not select the same word";
constexpr const char* kRefusalBottom = "for both MOST and LEAST like.";

constexpr std::string_view kRefusalLines[] = {kRefusalTop, kRefusalBottom};

// What the words say about the grid while the screen shows them.
bool InQuestionnaire(const ProfileState& state) {
  return state.wordIndex >= 1 && state.wordIndex <= 96;
}

const std::string& WordAt(const ProfileState& state, float row) {
  return state.words[state.wordIndex + (row - kTopRow) / 4];
}

// The column and the word under the X: "MOST: Humble".
void SayMarker(Console& console, const ProfileState& state) {
  const MarkerX& m = state.marker;
  console.Announce((m.column == kMostColumn ? "MOST: " : "LEAST: ") + WordAt(state, m.row));
}

// A recorded choice, by the column it was made in: "Most like you: Humble".
void SayChoice(Console& console, const ProfileState& state, const MarkerX& where) {
  console.Announce((where.column == kMostColumn ? "Most like you: " : "Least like you: ") +
                   WordAt(state, where.row));
}

// Writes at wherever the marker stands when the write happens: a handler
// that runs in the check before the positioning may move the marker, and
// the write must follow it.
void PrintAtMarker(Console& console, const MarkerX& marker, std::string_view text) {
  console.SetCursorLive(marker.row, marker.column);
  console.WriteLine(text);
}

bool ShowsX(const Console& console, const MarkerX& where) {
  return console.frame().at(ToIndex(where.row) - 1, ToIndex(where.column) - 1).ch == 'X';
}

// The body shared by the four handlers once the edge test has passed.
// After the questionnaire the X is the screen's own business: nothing is
// said of it.
template <typename Update>
void MoveMarker(Console& console, ProfileState& state, Update update) {
  MarkerX& marker = state.marker;
  PrintLine(console, marker.row, marker.column, " ");
  update(marker);
  PrintLine(console, marker.row, marker.column, "X");
  if (InQuestionnaire(state)) SayMarker(console, state);
}

// The beep, the message for the whole pause, and the erase of the message
// and of the X at the marker's position at that moment. What is said comes
// with the message, the new start of the second choice with it, so that the
// key that was refused brings one announcement. What is asked again is the
// choice still missing: after a LEAST first it is the MOST one, for which
// the X, back at the top of LEAST, must go left. Returns whether the X was
// moved during the pause, so that its new start must be said again.
bool RefuseSecondChoice(Console& console, ProfileState& state, const MarkerX& first) {
  console.SoundBell();
  PrintLine(console, 20, 40, kRefusalTop);
  PrintLine(console, 21, 40, kRefusalBottom);
  console.Announce(SpokenLines(kRefusalLines));
  console.Announce(first.column == kMostColumn
                       ? "Choose the word least like you again"
                       : "Choose the word most like you again, in the MOST column on the left");
  console.Announce("LEAST: " + WordAt(state, kTopRow));
  const MarkerX shown = state.marker;
  console.Pause(2000);
  const bool moved = shown.column != state.marker.column || shown.row != state.marker.row;
  PrintLine(console, 20, 40, Prefix(state.blankLine, 35));
  PrintLine(console, 21, 40, Prefix(state.blankLine, 35));
  PrintAtMarker(console, state.marker, " ");
  return moved;
}

void RunScreen(Console& console, ProfileState& state) {
  const ColourSet& c = state.colours;
  const float k = std::floor(state.wordIndex / 4) + 1;

  PrintLine(console, 4, 55, ScreenCounter(k));
  state.marker = {kMostColumn, kTopRow};
  for (const float topRow : {5.f, 9.f, 13.f, 17.f}) DrawSlotBoxes(console, topRow);
  for (float j = 0; j < 4; ++j) {
    PrintLine(console, kSlotRows[ToIndex(j)], kWordColumn, state.words[state.wordIndex + j]);
  }
  PrintLine(console, 4, 19, "Most");
  PrintLine(console, 4, 25, "Least");
  PrintAtMarker(console, state.marker, "X");
  std::string words;
  for (float j = 0; j < 4; ++j) words += (j == 0 ? "" : ", ") + state.words[state.wordIndex + j];
  console.Announce("Screen " + std::to_string(ToIndex(k)) +
                   " of 24. Choose the word most like you, and the word least like you: " + words +
                   ".");
  SayMarker(console, state);

  state.lastKey = console.WaitKey();
  const MarkerX first = state.marker;
  SayChoice(console, state, first);
  if (first.column == kMostColumn) {
    state.mostRow = first.row;
  } else {
    state.leastRow = first.row;
  }

  MarkerX second{};
  for (bool said = false;;) {
    state.marker = {kLeastColumn, kTopRow};
    // Said before the X is drawn: a cursor key typed ahead is handled as it
    // is drawn, and says its move from this start.
    if (!said) SayMarker(console, state);
    PrintAtMarker(console, state.marker, "X");
    state.lastKey = console.WaitKey();
    second = state.marker;
    const float column = second.column;
    float& recorded = column == kLeastColumn ? state.leastRow : state.mostRow;
    const float before = recorded;
    recorded = state.marker.row;
    // Two confirmations in one column would leave the other row from an
    // earlier screen (or 0), a choice never made here: refused like one word
    // chosen twice.
    if (state.mostRow != state.leastRow && column != first.column) break;

    said = !RefuseSecondChoice(console, state, first);
    recorded = before;
    // The marker blanks each cell it leaves, so its way here may have taken
    // the first choice's X with it.
    if (!ShowsX(console, first)) PrintLine(console, first.row, first.column, "X");
  }

  state.answers.push_back({state.mostRow, state.leastRow});
  ScoreScreen(state, k, state.mostRow, state.leastRow);

  // The flash: letters in the background's own colour over the four words.
  console.SetColour(c.lightGreen, c.lightGreen);
  PrintLine(console, 6, kWordColumn, "  V O R L I X ");
  PrintLine(console, 10, kWordColumn, "  V O R L I X ");
  PrintLine(console, 14, kWordColumn, " V O R L I X ");
  PrintLine(console, 18, kWordColumn, " V O R L I X ");
  console.SetColour(c.brightWhite, c.lightGreen);
  console.Pause(15);
  for (const float row : kSlotRows)
    PrintLine(console, row, kWordColumn, Prefix(state.blankLine, 20));
  // Said after the flash, with the next screen: one announcement for the key.
  SayChoice(console, state, second);
}

}  // namespace

void DrawQuestionnaireFrame(Console& console, ProfileState& state) {
  const ColourSet& c = state.colours;
  console.SetTextMode();
  console.SetColour(c.brightWhite, c.lightGreen, c.lightRed);
  console.ClearScreen();

  console.SetColour(c.brightWhite, c.black);
  for (float row = 4; row <= 23; ++row) PrintLine(console, row, 6, Prefix(state.blankLine, 72));

  console.SetColour(c.brightWhite, c.lightGreen);
  PrintLine(console, 3, 5, state.frameTop);
  const std::string side =
      kDoubleVertical + std::string(Prefix(state.blankLine, 70)) + kDoubleVertical;
  for (float row = 4; row <= 21; ++row) PrintLine(console, row, 5, side);
  PrintLine(console, 22, 5, state.frameBottom);

  console.SetColour(c.brightWhite, c.black);
  for (float row = 7; row <= 19; ++row) PrintLine(console, row, 54, Prefix(state.blankLine, 22));

  console.SetColour(c.brightWhite, c.lightBlue);
  const std::string rule(Prefix(state.doubleRule, 20));
  PrintLine(console, 5, 52, kDoubleTopLeft + rule + kDoubleTopRight);
  const std::string panelSide =
      kDoubleVertical + std::string(Prefix(state.blankLine, 20)) + kDoubleVertical;
  for (float row = 6; row <= 17; ++row) PrintLine(console, row, 52, panelSide);
  PrintLine(console, 18, 52, kDoubleBottomLeft + rule + kDoubleBottomRight);
  for (const Line& line : kInstructions) PrintLine(console, line.row, 54, line.text);

  console.SetColour(c.brightWhite, c.lightGreen);
}

std::string ScreenCounter(float k) {
  return "Screen" + Console::NumberText(k) + " of 24.";
}

void DrawSlotBoxes(Console& console, float topRow) {
  const std::string top{kSingleTopLeft, kSingleHorizontal, kSingleTopRight, ' ', ' ', ' ',
                        kSingleTopLeft, kSingleHorizontal, kSingleTopRight};
  const std::string middle{kSingleVertical, ' ', kSingleVertical, ' ', ' ', ' ',
                           kSingleVertical, ' ', kSingleVertical};
  const std::string bottom{kSingleBottomLeft, kSingleHorizontal, kSingleBottomRight, ' ', ' ', ' ',
                           kSingleBottomLeft, kSingleHorizontal, kSingleBottomRight};
  PrintLine(console, topRow, 20, top);
  PrintLine(console, topRow + 1, 20, middle);
  PrintLine(console, topRow + 2, 20, bottom);
}

void RunQuestionnaire(Console& console, ProfileState& state) {
  state.marker = {kMostColumn, kTopRow};
  console.SetCursorKeyHandler(CursorKey::Left, [&console, &state] { MarkerLeft(console, state); });
  console.SetCursorKeyHandler(CursorKey::Up, [&console, &state] { MarkerUp(console, state); });
  console.SetCursorKeyHandler(CursorKey::Right,
                              [&console, &state] { MarkerRight(console, state); });
  console.SetCursorKeyHandler(CursorKey::Down, [&console, &state] { MarkerDown(console, state); });
  console.ArmCursorKey(CursorKey::Up);
  console.ArmCursorKey(CursorKey::Left);
  console.ArmCursorKey(CursorKey::Right);
  console.ArmCursorKey(CursorKey::Down);

  for (state.wordIndex = 1; state.wordIndex <= 96; state.wordIndex += 4) RunScreen(console, state);
}

void MarkerLeft(Console& console, ProfileState& state) {
  if (state.marker.column == kMostColumn) {
    console.SoundBell();
    return;
  }
  MoveMarker(console, state, [](MarkerX& m) { m.column = kMostColumn; });
}

void MarkerRight(Console& console, ProfileState& state) {
  if (state.marker.column == kLeastColumn) {
    console.SoundBell();
    return;
  }
  MoveMarker(console, state, [](MarkerX& m) { m.column = kLeastColumn; });
}

void MarkerUp(Console& console, ProfileState& state) {
  if (state.marker.row <= kTopRow) {
    console.SoundBell();
    return;
  }
  MoveMarker(console, state, [](MarkerX& m) { m.row = m.row - 4; });
}

void MarkerDown(Console& console, ProfileState& state) {
  if (state.marker.row >= kBottomRow) {
    console.SoundBell();
    return;
  }
  MoveMarker(console, state, [](MarkerX& m) { m.row = m.row + 4; });
}

}  // namespace vorlix
