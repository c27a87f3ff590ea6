/*
 * Lays out the closing screen and builds its narration from the same content. DrawEndPage clears
 * the screen and leaves early for an unreadable code; otherwise it works downwards from the
 * heading through the title, the factor bars and the working to the actions. The larger helpers
 * print and announce together, so the order of calls is also the order in which a listener hears
 * the page. Colour is console state, set before each group of prints, and Present comes last on
 * both paths.
 */
#include "web/end_page.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/print.h"
#include "console/spoken.h"

namespace vorlix::web {

namespace {

// The text colours by number.
constexpr float kBlue = 1;
constexpr float kLightCyan = 11;
constexpr float kYellow = 14;
constexpr float kBrightWhite = 15;

constexpr float kLeft = 5;
// Texts run from kLeft to column 78.
constexpr std::size_t kWidth = 74;
// The rows of a result's page.
constexpr float kTitleRow = 5;
constexpr float kFactorRow = 7;
constexpr float kWhyRow = 12;
// Rows 12 to 15, which leaves row 16 blank above the actions.
constexpr std::size_t kWhyRows = 4;
// Six actions fill rows 17 to 22 and the prompt goes to row 24; a seventh would push the prompt
// onto row 25, where a shared result has its note.
constexpr float kActionRow = 17;

struct Action {
  char key;
  std::string_view label;
};

// Actions picks out the key A when only a fresh start is offered, so one entry must keep that key.
constexpr Action kActions[] = {
    {'A', "Start again"},
    {'S', "Save the report"},
    {'P', "Print"},
    {'L', "Copy the link to this result"},
    {'T', "Copy the screen as text"},
    {'I', "Save that screen as a picture"},
};

struct FactorName {
  std::string_view letter;
  std::string_view name;
};
// In the order of EndPage's levels and bands, which share the index.
constexpr FactorName kFactorNames[] = {
    {"D", "Dominance"}, {"I", "Influence"}, {"S", "Steadiness"}, {"C", "Conscientiousness"}};

constexpr std::string_view kPrompt =
    "Press a letter, or pick an action with the arrow keys and Enter.";
constexpr std::string_view kSharedNote =
    "A shared result, opened from its link: no questionnaire was taken here.";

constexpr char kFull = static_cast<char>(254);   // ■
constexpr char kLight = static_cast<char>(250);  // ·

std::string Padded(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

// Lines of at most `width` characters, broken at blanks; at most `most`.
std::vector<std::string> Wrapped(std::string_view text, std::size_t width, std::size_t most = 4) {
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < most) {
    // The search starts at index width, so a line may fill the width exactly: at width 5, "hello
    // you" gives "hello" and then "you".
    std::size_t cut = text.size() <= width ? text.size() : text.rfind(' ', width);
    // A word longer than the width is split, as it has no blank to break at; the cut is then at
    // least one character, so the loop moves on.
    if (cut == std::string_view::npos || cut == 0) cut = std::min(width, text.size());
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  return lines;
}

// A text without the line end that PrintLine gives, which from row 24
// would scroll the screen.
void PlaceText(Console& console, float row, float column, std::string_view text) {
  console.SetCursor(row, column);
  console.WriteText(text);
}

void Heading(Console& console, std::string_view text) {
  console.SetColour(kBrightWhite, kBlue);
  PrintLine(console, 2, kLeft, text);
  console.SetColour(kLightCyan, kBlue);
  PrintLine(console, 3, kLeft, std::string(71, cp437::kDoubleHorizontal));
  console.Announce(text);
}

void Actions(Console& console, float firstRow, bool all) {
  float row = firstRow;
  std::string said = "Actions: ";
  for (const Action& action : kActions) {
    if (!all && action.key != 'A') continue;
    console.SetColour(kYellow, kBlue);
    PrintLine(console, row, kLeft + 2, std::string(1, action.key));
    console.SetColour(kBrightWhite, kBlue);
    PrintLine(console, row, kLeft + 5, action.label);
    if (row != firstRow) said += "; ";
    said += std::string(1, action.key) + ", " + std::string(action.label);
    ++row;
  }
  console.SetColour(kLightCyan, kBlue);
  PlaceText(console, row + 1, kLeft, kPrompt);
  console.Announce(said);
  console.Announce(kPrompt);
}

// The decision, then the nearness with the first one or two nearby
// results that fit, in the kWhyRows rows from kWhyRow.
void Working(Console& console, const EndPage::Why& why) {
  float row = kWhyRow;
  const std::vector<std::string> decision = Wrapped(why.decision, kWidth, kWhyRows);
  console.SetColour(kBrightWhite, kBlue);
  for (const std::string& line : decision) PrintLine(console, row++, kLeft, line);
  // Cannot wrap below zero, as Wrapped gave at most kWhyRows lines; a decision of two rows leaves
  // two.
  const std::size_t rowsLeft = kWhyRows - decision.size();
  std::string nearness = why.nearness;
  for (std::size_t n = 0; n < why.nearby.size() && n < 2; ++n) {
    std::string longer = nearness + (n == 0 ? " " : "; ") + why.nearby[n];
    // Wrapped drops what does not fit without a sign, hence the request for one line more than
    // there is room for: with two rows left, a third line means the text is too long. The first
    // result that does not fit ends the list.
    if (Wrapped(longer, kWidth, rowsLeft + 1).size() > rowsLeft) break;
    nearness = std::move(longer);
  }
  console.SetColour(kLightCyan, kBlue);
  for (const std::string& line : Wrapped(nearness, kWidth, rowsLeft))
    PrintLine(console, row++, kLeft, line);
  console.Announce(why.decision);
  console.Announce(nearness);
}

}  // namespace

void DrawEndPage(Console& console, const EndPage& page) {
  console.SetTextMode();
  console.SetColour(kBrightWhite, kBlue, kBlue);
  console.ClearScreen();

  if (page.kind == EndPage::Kind::BadCode) {
    Heading(console, "vorlix: a shared result");
    constexpr std::string_view kCannotRead =
        "The result code in this page's address cannot be read:";
    console.SetColour(kYellow, kBlue);
    PrintLine(console, 5, kLeft, kCannotRead);
    console.SetColour(kBrightWhite, kBlue);
    // The rest of the page follows the length of the reason: two lines leave row at 8, so the
    // advice goes to row 9 and the action to row 11.
    float row = 6;
    for (const std::string& line : Wrapped(page.problem, 70))
      PrintLine(console, row++, kLeft + 2, line);
    constexpr std::string_view kAdvice =
        "Check the link you were given, or take the questionnaire yourself.";
    PrintLine(console, row + 1, kLeft, kAdvice);
    console.Announce(std::string(kCannotRead) + " " + Spoken(page.problem));
    console.Announce(kAdvice);
    Actions(console, row + 3, false);
    console.Present();
    return;
  }

  Heading(console,
          page.kind == EndPage::Kind::Shared ? "vorlix: a shared result" : "vorlix: your result");
  const std::string title = page.title.empty() ? kNoPattern : page.title;
  console.SetColour(kYellow, kBlue);
  PrintLine(console, kTitleRow, kLeft, title);
  console.Announce(Spoken(title));
  for (std::size_t f = 0; f < 4; ++f) {
    const int level = page.levels[f];
    const float row = kFactorRow + static_cast<float>(f);
    const FactorName& name = kFactorNames[f];
    console.SetColour(kBrightWhite, kBlue);
    PrintLine(console, row, kLeft + 2,
              Padded(std::string(name.letter) + "  " + std::string(name.name), 22));
    console.SetColour(kLightCyan, kBlue);
    // Keeps both counts within 0 to 6, as a negative one would become a huge string length. Level
    // 4 draws four full cells and two light ones; the narration says the level as given.
    const int full = level < 0 ? 0 : level > 6 ? 6 : level;
    PrintLine(console, row, kLeft + 24,
              std::string(static_cast<std::size_t>(full), kFull) +
                  std::string(static_cast<std::size_t>(6 - full), kLight));
    // The band's text names the level too.
    console.SetColour(kBrightWhite, kBlue);
    PrintLine(console, row, kLeft + 32, page.why.bands[f]);
    console.Announce(std::string(name.name) + " (" + std::string(name.letter) + "), level " +
                     std::to_string(level) + " of 6" +
                     (page.why.bands[f].empty() ? "" : ": " + page.why.bands[f]));
  }
  Working(console, page.why);
  // Said before the actions although it is drawn below them, so that the prompt is the last thing
  // heard.
  if (page.kind == EndPage::Kind::Shared) console.Announce(kSharedNote);
  Actions(console, kActionRow, true);
  if (page.kind == EndPage::Kind::Shared) {
    console.SetColour(kBrightWhite, kBlue);
    PlaceText(console, 25, kLeft, kSharedNote);
  }
  console.Present();
}

}  // namespace vorlix::web
