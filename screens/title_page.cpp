#include "screens/title_page.h"

#include <string>

#include "app/program.h"
#include "screens/shadowed_box.h"

namespace vorlix {

void ShowTitlePage(Console& console, ProfileState& state) {
  const ColourSet& colours = state.colours;
  console.SetColour(colours.brightWhite, colours.lightGreen, colours.lightRed);
  console.ClearScreen();

  DrawShadowedBox(console, state, colours.lightGreen, 16, 33);

  console.SetCursor(5, 10);
  console.WriteLine("The");
  console.SetCursor(7, 15);
  console.WriteLine("V O R L I X");
  console.SetCursor(9, 25);
  console.WriteLine("F A C T O R.");
  console.SetCursor(11, 14);
  console.SetColour(colours.lightCyan, colours.lightGreen);
  console.WriteLine("Personality Profiler.");
  console.SetColour(colours.brightWhite, colours.lightGreen);
  console.SetCursor(15, 7);
  console.WriteLine(kTitleNotice);

  console.Pause(5000);

  console.SetCursor(4, 42);
  console.WriteLine("This program is a demonstration");
  console.SetCursor(5, 42);
  console.WriteLine("of a psychometric instrument");
  console.SetCursor(6, 42);
  console.WriteLine("based on the work of Marston (1928)");
  console.SetCursor(7, 42);
  console.WriteLine("which may be used to select effective");
  console.SetCursor(8, 42);
  console.WriteLine("people for a particular job.");

  console.SetCursor(10, 48);
  console.SetColour(colours.lightRed, colours.lightGreen);
  console.WriteLine("  ****  CAUTION  ****");
  console.SetColour(colours.brightWhite, colours.lightGreen);

  console.SetCursor(12, 42);
  console.WriteLine("This set of programs is for ");
  console.SetCursor(13, 42);
  console.SetColour(colours.lightRed, colours.lightGreen);
  console.WriteText("DEMONSTRATION ONLY");
  console.SetColour(colours.brightWhite, colours.lightGreen);
  console.WriteLine(" as it contains a");
  console.SetCursor(14, 42);
  console.WriteLine("very reduced set of profiles and,");
  console.SetCursor(15, 42);
  console.WriteLine("while the program works, it may NOT");
  console.SetCursor(16, 42);
  console.WriteLine("produce very accurate results.");

  console.SetCursor(22, 1);
  console.WriteText(kTitlePrompt);
  WaitKeyEcho(console, state);
}

}  // namespace vorlix
