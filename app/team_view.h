// A team report shown on the console a page at a time, for a program whose
// only way to show text is the screen (the page).
//
// Each page holds up to kTeamPageLines lines of the report from row 1,
// bright white on blue in a light green border, as the closing pages are
// drawn; row kTeamPromptRow asks for C as the closing pages do (and takes
// Escape too, to leave the report), with "page N of M" at its right (from
// there an echoed Enter never scrolls). The report's lines are UTF-8; each
// character shows as its code page 437 code, and one that the code page
// lacks (or whose code the console takes for a control) as one "?" for each
// column it takes, so that the table's columns stay in line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "state/profile_state.h"

namespace vorlix {

inline constexpr int kTeamPageLines = 20;
inline constexpr int kTeamPromptRow = 22;

// The report's lines, as many pages as it needs (at least one).
std::vector<std::vector<std::string>> TeamPages(std::string_view report);

// A page's lines as said: without the bars and the underline, which are
// drawing, and with the blanks that align the columns as one.
std::string SpokenTeamPage(const std::vector<std::string>& lines);

// One line of the report as the screen's codes.
std::string ScreenCodes(std::string_view line);

// Shows `report` page by page; each C goes on, and the last returns true.
// Escape at a prompt leaves the report there, unechoed, and returns false.
// Throws IllegalFunctionCall as RunProgram does.
bool ShowTeamReport(ConsoleBackend& backend, ProfileState& state, std::string_view report);

}  // namespace vorlix
