/*
 * Shows a UTF-8 report on the console one page at a time, drawn and spoken. ShowTeamReport splits
 * the text with TeamPages, then for each page draws the lines through ScreenCodes, announces the
 * same lines through SpokenTeamPage and blocks in PromptOrLeave until C or Escape.
 * PrepareSharedState runs before the colours in the state are used.
 */
#include "app/team_view.h"

#include <algorithm>
#include <optional>

#include "console/console.h"
#include "console/cp437.h"
#include "console/pc_keys.h"
#include "console/print.h"
#include "console/spoken.h"
#include "console/utf8.h"
#include "report/team_report.h"
#include "screens/closing.h"

namespace vorlix {

namespace {

// The continue prompt, which also takes Escape: false for Escape.
bool PromptOrLeave(Console& console, ProfileState& state) {
  do {
    console.SetCursor(kTeamPromptRow, 1);
    console.WriteText(kContinuePrompt);
    console.Announce(SpokenPrompt(kContinuePrompt));
    const std::string key = console.WaitKey();
    // Tested before the key is stored or echoed, so Escape leaves lastKey and the prompt row as
    // they were.
    if (key == std::string(1, kEscapeKey)) return false;
    state.lastKey = key;
    console.WriteLine(key);
  } while (state.lastKey != "C" && state.lastKey != "c");
  return true;
}

}  // namespace

std::string SpokenTeamPage(const std::vector<std::string>& lines) {
  std::vector<std::string> words;
  for (const std::string& line : lines) {
    // The bars and the title's underline are drawing, not words.
    std::string kept;
    for (const char c : line) {
      if (c != '#' && c != '=') kept += c;
    }
    words.push_back(std::move(kept));
  }
  // The views point into `words`, so they are made only once it has stopped growing.
  const std::vector<std::string_view> views(words.begin(), words.end());
  return SpokenLines(views);
}

std::vector<std::vector<std::string>> TeamPages(std::string_view report) {
  std::vector<std::vector<std::string>> pages(1);
  while (!report.empty()) {
    const std::size_t end = report.find('\n');
    const std::string_view line = report.substr(0, end);
    // Without the npos case, end + 1 would wrap to 0 and the last line would repeat forever.
    report = end == std::string_view::npos ? std::string_view() : report.substr(end + 1);
    // A page opens only when a line needs it: 20 lines make one page, 21 make two.
    if (pages.back().size() == kTeamPageLines) pages.emplace_back();
    pages.back().emplace_back(line);
  }
  return pages;
}

std::string ScreenCodes(std::string_view line) {
  std::string codes;
  for (std::size_t at = 0; at < line.size();) {
    // A byte that starts no character (the report escapes them all) is one
    // that the screen lacks.
    const Utf8Char c = DecodeUtf8At(line, at);
    // A size of 0 still takes one byte, or the loop would never end.
    const std::string_view bytes = line.substr(at, std::max<std::size_t>(c.size, 1));
    at += bytes.size();
    const std::optional<std::uint8_t> code =
        c.size == 0 ? std::nullopt : cp437::FromCodePoint(c.cp);
    if (code && !Console::ActsOn(*code)) {
      codes += static_cast<char>(*code);
    } else {
      codes.append(DisplayColumns(bytes), '?');
    }
  }
  return codes;
}

bool ShowTeamReport(ConsoleBackend& backend, ProfileState& state, std::string_view report) {
  Console console(backend);
  PrepareSharedState(state);
  const ColourSet& colours = state.colours;
  const std::vector<std::vector<std::string>> pages = TeamPages(report);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    console.SetColour(colours.brightWhite, colours.lightBlue, colours.lightGreen);
    console.ClearScreen();
    for (std::size_t l = 0; l < pages[p].size(); ++l) {
      PrintLine(console, static_cast<float>(l + 1), 1, ScreenCodes(pages[p][l]));
    }
    const std::string where =
        "page " + std::to_string(p + 1) + " of " + std::to_string(pages.size());
    // "page 1 of 3" has 11 characters, so it starts at column 70 and ends at column 80.
    console.SetCursor(kTeamPromptRow, static_cast<float>(81 - where.size()));
    console.WriteText(where);
    console.Announce("Team report, " + where);
    // Takes the UTF-8 lines, not the screen codes, so names drawn as "?" are still said.
    console.Announce(SpokenTeamPage(pages[p]));
    if (!PromptOrLeave(console, state)) return false;
  }
  return true;
}

}  // namespace vorlix
