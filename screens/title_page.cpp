#include "screens/title_page.h"

#include <string>

#include "console/print.h"
#include "interaction/key_echo.h"
#include "screens/shadowed_box.h"

namespace vorlix {

namespace {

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

  DrawShadowedBox(console, state, colours.lightGreen, 16, 33);

  PrintLine(console, 5, 10, "The");
  PrintLine(console, 7, 15, "V O R L I X");
  PrintLine(console, 9, 25, "F A C T O R.");
  console.SetCursor(11, 14);
  console.SetColour(colours.lightCyan, colours.lightGreen);
  console.WriteLine("Personality Profiler.");
  console.SetColour(colours.brightWhite, colours.lightGreen);
  PrintLine(console, 15, 7, kTitleNotice);

  console.Pause(5000);

  PrintLines(console, 4, 42, kIntroduction);

  console.SetCursor(10, 48);
  console.SetColour(colours.lightRed, colours.lightGreen);
  console.WriteLine("  ****  CAUTION  ****");
  console.SetColour(colours.brightWhite, colours.lightGreen);

  PrintLine(console, 12, 42, "This set of programs is for ");
  console.SetCursor(13, 42);
  console.SetColour(colours.lightRed, colours.lightGreen);
  console.WriteText("DEMONSTRATION ONLY");
  console.SetColour(colours.brightWhite, colours.lightGreen);
  console.WriteLine(" as it contains a");
  PrintLines(console, 14, 42, kCautionEnd);

  console.SetCursor(22, 1);
  console.WriteText(kTitlePrompt);
  WaitKeyEcho(console, state);
}

}  // namespace vorlix
