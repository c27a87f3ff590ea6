#include "screens/closing.h"

#include <string>

#include "app/program.h"
#include "screens/shadowed_box.h"

namespace vorlix {

namespace {

// Both pages: a blue screen with a light green border and the shadowed box,
// rows 3 to 18, `inside` columns wide.
void DrawPageBox(Console& console, const ProfileState& state, std::size_t inside) {
  const ColourSet& colours = state.colours;
  console.SetColour(colours.brightWhite, colours.lightBlue, colours.lightGreen);
  console.ClearScreen();
  DrawShadowedBox(console, state, colours.lightBlue, 18, inside);
}

template <std::size_t N>
void WriteLines(Console& console, const std::array<std::string_view, N>& lines, float firstRow,
                float column) {
  float row = firstRow;
  for (const std::string_view line : lines) {
    console.SetCursor(row, column);
    console.WriteLine(line);
    row += 1;
  }
}

}  // namespace

void PromptContinue(Console& console, ProfileState& state, float row) {
  do {
    console.SetCursor(row, 1);
    console.WriteText(kContinuePrompt);
    WaitKeyEcho(console, state);
  } while (state.lastKey != "C" && state.lastKey != "c");
}

void ShowClosingPageOne(Console& console, const ProfileState& state) {
  const ColourSet& colours = state.colours;
  DrawPageBox(console, state, 36);

  console.SetCursor(5, 7);
  console.SetColour(colours.lightRed, colours.lightBlue);
  console.WriteText(kPublisherName);
  console.SetColour(colours.brightWhite, colours.lightBlue);
  console.WriteLine(kPageOneNameTail);
  WriteLines(console, kPageOneAdvert, 6, 7);

  console.SetCursor(9, 7);
  console.SetColour(colours.lightRed, colours.lightBlue);
  console.WriteLine(state.blankLine.substr(0, 7) + std::string(kPublisherName));
  console.SetColour(colours.brightWhite, colours.lightBlue);
  WriteLines(console, kPageOneAddress, 10, 7);

  console.SetCursor(16, 7);
  console.WriteLine(kPageOneSignOff);

  console.Pause(5000);

  // The row-11 line fills its row to column 80; a string that fits needs no
  // extra line end, so its own line end takes the cursor to row 12 only.
  WriteLines(console, kPageOneNote, 5, 45);
}

void ShowClosingPageTwo(Console& console, const ProfileState& state) {
  const ColourSet& colours = state.colours;
  DrawPageBox(console, state, 40);

  console.SetCursor(5, 7);
  console.WriteText(kPageTwoNameLead);
  console.SetColour(colours.lightRed, colours.lightBlue);
  console.WriteLine(' ' + std::string(kPublisherShortName));
  console.SetColour(colours.brightWhite, colours.lightBlue);

  WriteLines(console, kPageTwoUpper, 6, 7);
  WriteLines(console, kPageTwoLower, 13, 7);
}

void RunClosingSequence(Console& console, ProfileState& state) {
  PromptContinue(console, state, 23);
  ShowClosingPageOne(console, state);
  PromptContinue(console, state, 22);
  ShowClosingPageTwo(console, state);
  PromptContinue(console, state, 22);
  console.ClearScreen();
  console.EndProgram(0);
}

}  // namespace vorlix
