#include "screens/closing.h"

#include <string>

#include "console/print.h"
#include "console/spoken.h"
#include "interaction/key_echo.h"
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

}  // namespace

void PromptContinue(Console& console, ProfileState& state, float row) {
  do {
    console.SetCursor(row, 1);
    console.WriteText(kContinuePrompt);
    console.Announce(SpokenPrompt(kContinuePrompt));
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
  PrintLines(console, 6, 7, kPageOneAdvert);

  console.SetCursor(9, 7);
  console.SetColour(colours.lightRed, colours.lightBlue);
  console.WriteLine(std::string(Prefix(state.blankLine, 7)) + std::string(kPublisherName));
  console.SetColour(colours.brightWhite, colours.lightBlue);
  PrintLines(console, 10, 7, kPageOneAddress);

  PrintLine(console, 16, 7, kPageOneSignOff);

  console.Announce(std::string(kPublisherName) + std::string(kPageOneNameTail) + " " +
                   SpokenLines(kPageOneAdvert));
  console.Announce(kPublisherName);
  // One address line after another: commas, as on an envelope read out.
  console.Announce(SpokenLines(std::span(kPageOneAddress).first(4), ", "));
  console.Announce(kPageOneAddress.back());
  console.Announce(kPageOneSignOff);

  console.Pause(5000);

  // The row-11 line fills its row to column 80; a string that fits needs no
  // extra line end, so its own line end takes the cursor to row 12 only.
  PrintLines(console, 5, 45, kPageOneNote);
  console.Announce(SpokenLines(kPageOneNote));
}

void ShowClosingPageTwo(Console& console, const ProfileState& state) {
  const ColourSet& colours = state.colours;
  DrawPageBox(console, state, 40);

  console.SetCursor(5, 7);
  console.WriteText(kPageTwoNameLead);
  console.SetColour(colours.lightRed, colours.lightBlue);
  console.WriteLine(' ' + std::string(kPublisherShortName));
  console.SetColour(colours.brightWhite, colours.lightBlue);

  PrintLines(console, 6, 7, kPageTwoUpper);
  PrintLines(console, 13, 7, kPageTwoLower);
  console.Announce(std::string(kPageTwoNameLead) + " " + std::string(kPublisherShortName));
  console.Announce(SpokenLines(kPageTwoUpper));
  console.Announce(SpokenLines(kPageTwoLower));
}

void RunClosingSequence(Console& console, ProfileState& state) {
  PromptContinue(console, state, 23);
  ShowClosingPageOne(console, state);
  PromptContinue(console, state, 22);
  ShowClosingPageTwo(console, state);
  PromptContinue(console, state, 22);
  console.ClearScreen();
  console.Present();
}

}  // namespace vorlix
