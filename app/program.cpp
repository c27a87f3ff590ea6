#include "app/program.h"

#include "questionnaire/adjective_list.h"
#include "questionnaire/questionnaire_screen.h"
#include "report/pattern_pages.h"
#include "scoring/factor_levels.h"
#include "scoring/pattern.h"
#include "scoring/tallies.h"
#include "screens/closing.h"
#include "screens/title_page.h"

namespace vorlix {

void PrepareSharedState(ProfileState& state) {
  ColourSet& c = state.colours;
  c.black = 0;
  c.lightBlue = 9;
  c.lightGreen = 10;
  c.lightCyan = 11;
  c.lightRed = 12;
  c.lightMagenta = 13;
  c.yellow = 14;
  c.brightWhite = 15;

  state.blankLine = std::string(80, ' ');
  state.doubleRule = std::string(70, static_cast<char>(205));
  state.frameTop = static_cast<char>(201) + state.doubleRule + static_cast<char>(187);
  state.frameBottom = static_cast<char>(200) + state.doubleRule + static_cast<char>(188);
}

void PrintLine(Console& console, float row, float column, std::string_view text) {
  console.SetCursor(row, column);
  console.WriteLine(text);
}

void PrintLines(Console& console, float firstRow, float column,
                std::span<const std::string_view> lines) {
  float row = firstRow;
  for (const std::string_view line : lines) PrintLine(console, row++, column, line);
}

void WaitKeyEcho(Console& console, ProfileState& state) {
  state.lastKey = console.WaitKey();
  console.WriteLine(state.lastKey);
}

int RunProgram(ConsoleBackend& backend) {
  Console console(backend);
  ProfileState state;
  try {
    PrepareSharedState(state);
    ShowTitlePage(console, state);
    ResetTallies(state);
    BuildAdjectiveList(state);
    DrawQuestionnaireFrame(console, state);
    RunQuestionnaire(console, state);
    ComputeLevels(state);
    const PatternId pattern = ClassifyPattern(state);
    if (pattern != PatternId::None) ShowPatternPage(console, state, pattern);
    RunClosingSequence(console, state);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace vorlix
