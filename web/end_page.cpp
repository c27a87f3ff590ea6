#include "web/end_page.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/print.h"

namespace vorlix::web {

namespace {

// The text colours by number.
constexpr float kBlue = 1;
constexpr float kLightCyan = 11;
constexpr float kYellow = 14;
constexpr float kBrightWhite = 15;

constexpr float kLeft = 5;

struct Action {
  char key;
  std::string_view label;
};

constexpr Action kActions[] = {
    {'A', "Start again"},
    {'S', "Save the report"},
    {'P', "Print"},
    {'L', "Copy the link to this result"},
    {'T', "Copy the screen as text"},
    {'I', "Save that screen as a picture"},
};

constexpr std::string_view kFactorNames[] = {"D  Dominance", "I  Influence", "S  Steadiness",
                                             "C  Conscientiousness"};

constexpr char kFull = static_cast<char>(254);   // ■
constexpr char kLight = static_cast<char>(250);  // ·

std::string Padded(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

// Lines of at most `width` characters, broken at blanks; at most four.
std::vector<std::string> Wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < 4) {
    std::size_t cut = text.size() <= width ? text.size() : text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = std::min(width, text.size());
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  return lines;
}

void Heading(Console& console, std::string_view text) {
  console.SetColour(kBrightWhite, kBlue);
  PrintLine(console, 2, kLeft, text);
  console.SetColour(kLightCyan, kBlue);
  PrintLine(console, 3, kLeft, std::string(71, cp437::kDoubleHorizontal));
}

void Actions(Console& console, float firstRow, bool all) {
  float row = firstRow;
  for (const Action& action : kActions) {
    if (!all && action.key != 'A') continue;
    console.SetColour(kYellow, kBlue);
    PrintLine(console, row, kLeft + 2, std::string(1, action.key));
    console.SetColour(kBrightWhite, kBlue);
    PrintLine(console, row, kLeft + 5, action.label);
    ++row;
  }
  console.SetColour(kLightCyan, kBlue);
  PrintLine(console, row + 1, kLeft,
            "Press a letter, or pick an action with the arrow keys and Enter.");
}

}  // namespace

void DrawEndPage(Console& console, const EndPage& page) {
  console.SetTextMode();
  console.SetColour(kBrightWhite, kBlue, kBlue);
  console.ClearScreen();

  if (page.kind == EndPage::Kind::BadCode) {
    Heading(console, "vorlix: a shared result");
    console.SetColour(kYellow, kBlue);
    PrintLine(console, 5, kLeft, "The result code in this page's address cannot be read:");
    console.SetColour(kBrightWhite, kBlue);
    float row = 6;
    for (const std::string& line : Wrapped(page.problem, 70))
      PrintLine(console, row++, kLeft + 2, line);
    PrintLine(console, row + 1, kLeft,
              "Check the link you were given, or take the questionnaire yourself.");
    Actions(console, row + 3, false);
    console.Present();
    return;
  }

  Heading(console,
          page.kind == EndPage::Kind::Shared ? "vorlix: a shared result" : "vorlix: your result");
  console.SetColour(kYellow, kBlue);
  PrintLine(console, 5, kLeft, page.title.empty() ? kNoPattern : page.title);
  for (std::size_t f = 0; f < 4; ++f) {
    const int level = page.levels[f];
    const float row = 7 + static_cast<float>(f);
    console.SetColour(kBrightWhite, kBlue);
    PrintLine(console, row, kLeft + 2,
              Padded(kFactorNames[f], 22) + "level " + std::to_string(level) + "  ");
    console.SetColour(kLightCyan, kBlue);
    const int full = level < 0 ? 0 : level > 6 ? 6 : level;
    PrintLine(console, row, kLeft + 33,
              std::string(static_cast<std::size_t>(full), kFull) +
                  std::string(static_cast<std::size_t>(6 - full), kLight));
  }
  Actions(console, 13, true);
  if (page.kind == EndPage::Kind::Shared) {
    console.SetColour(kBrightWhite, kBlue);
    PrintLine(console, 23, kLeft,
              "A shared result, opened from its link: no questionnaire was taken here.");
  }
  console.Present();
}

}  // namespace vorlix::web
