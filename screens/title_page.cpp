/*
 * Draws one page in two stages around a pause, then waits for a key. The first stage is the box
 * with its title lines, subtitle and notice; the second adds text beside it without clearing. Each
 * stage is also announced as speech, apart from the drawing calls. The colours and box strings
 * come from the state, which must be prepared first, and the key goes back into it.
 */
#include "screens/title_page.h"

#include <string>

#include "console/print.h"
#include "console/spoken.h"
#include "interaction/key_echo.h"
#include "screens/shadowed_box.h"

namespace vorlix {

namespace {

// The three title lines, at (5, 10), (7, 15) and (9, 25).
constexpr std::string_view kTitleLines[] = {"The", "V O R L I X", "F A C T O R."};
constexpr std::string_view kSubtitle = "Personality Profiler.";
constexpr std::string_view kCautionHeading = "  ****  CAUTION  ****";
// Row 13, in two colours, after the first caution row.
constexpr std::string_view kCautionStart = "This set of programs is for ";
// Kept apart from the text round it because it is written in its own colour.
constexpr std::string_view kCautionMarked = "DEMONSTRATION ONLY";
constexpr std::string_view kCautionMarkedTail = " as it contains a";

constexpr std::string_view kIntroduction[] = {
    "This program is a demonstration",     "of a psychometric instrument",
    "based on the work of Marston (1928)", "which may be used to select effective",
    "people for a particular job.",
};

// Rows 14 to 16 of the caution, after its light red row 13.
constexpr std::string_view kCautionEnd[] = {
    "very reduced set of profiles and,",
    "while the program works, it may NOT",
    "produce very accurate results.",
};

}  // namespace

void ShowTitlePage(Console& console, ProfileState& state) {
  const ColourSet& colours = state.colours;
  console.SetColour(colours.brightWhite, colours.lightGreen, colours.lightRed);
  console.ClearScreen();

  // With 33 columns inside, the box spans columns 5 to 39 and the shadow reaches column 40 and row
  // 17, so text starting at column 42 clears both.
  DrawShadowedBox(console, state, colours.lightGreen, 16, 33);

  PrintLine(console, 5, 10, kTitleLines[0]);
  PrintLine(console, 7, 15, kTitleLines[1]);
  PrintLine(console, 9, 25, kTitleLines[2]);
  console.SetCursor(11, 14);
  console.SetColour(colours.lightCyan, colours.lightGreen);
  console.WriteLine(kSubtitle);
  console.SetColour(colours.brightWhite, colours.lightGreen);
  PrintLine(console, 15, 7, kTitleNotice);
  // Announced before the pause, so that the speech belongs to what is already on show.
  console.Announce(SpokenLines(kTitleLines));
  console.Announce(kSubtitle);
  console.Announce(kTitleNotice);

  console.Pause(5000);

  PrintLines(console, 4, 42, kIntroduction);

  console.SetCursor(10, 48);
  console.SetColour(colours.lightRed, colours.lightGreen);
  console.WriteLine(kCautionHeading);
  console.SetColour(colours.brightWhite, colours.lightGreen);

  PrintLine(console, 12, 42, kCautionStart);
  console.SetCursor(13, 42);
  console.SetColour(colours.lightRed, colours.lightGreen);
  // WriteText does not end the line: 18 characters from column 42 leave the cursor at column 60,
  // where the tail goes on in white.
  console.WriteText(kCautionMarked);
  console.SetColour(colours.brightWhite, colours.lightGreen);
  console.WriteLine(kCautionMarkedTail);
  PrintLines(console, 14, 42, kCautionEnd);

  console.SetCursor(22, 1);
  // No line end here either: the 28 characters leave the cursor at column 29, where WaitKeyEcho
  // writes the key.
  console.WriteText(kTitlePrompt);

  // In reading order; the asterisks round the heading only adorn it.
  console.Announce(SpokenLines(kIntroduction));
  console.Announce("CAUTION");
  // The row split for its colours is joined again here, so that the caution is spoken as one text.
  const std::string_view caution[] = {kCautionStart, kCautionMarked, kCautionMarkedTail};
  console.Announce(SpokenLines(caution) + " " + SpokenLines(kCautionEnd));
  console.Announce(SpokenPrompt(kTitlePrompt));
  WaitKeyEcho(console, state);
}

}  // namespace vorlix
