// The team report: many people's results side by side, from their share
// codes, links to a result or answer lists, one person a line.
//
// Pure functions from text to text, so that every front end (the command
// line, the page) gives the same report for the same lines.
//
// A team file holds one person a line: an optional name and a colon, then
// a share code, a link whose address ends in "#CODE", or an answer list in
// the --answers notation. Blank lines and lines whose first non-blank
// character is '#' are skipped; a line may end in CR LF. A colon directly
// followed by "//" belongs to a link, not to a name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/profile_state.h"

namespace vorlix {

struct TeamMember {
  int line = 0;                     // 1-based, in the file
  std::optional<std::string> name;  // escaped, as EscapedText gives it; whole
  std::vector<ScreenAnswer> answers;
};

// The people; or none, and the number of the first line that cannot be
// read with what is wrong with it (line 0: the file as a whole).
struct TeamParse {
  std::vector<TeamMember> people;
  int line = 0;
  std::string error;
};
TeamParse ParseTeam(std::string_view text);

// The 80-column text report, and the same as one JSON object.
std::string TeamTextReport(const std::vector<TeamMember>& people);
std::string TeamJsonReport(const std::vector<TeamMember>& people);

// The whole step: the team file's text in, the report or one line saying
// what is wrong ("line 3: ...") out.
struct TeamOutcome {
  std::string report;
  std::string error;  // empty when the report was made
};
TeamOutcome TeamReportFor(std::string_view text, bool json);

// `text` safe to show: printable characters as they are, and each control
// character, invalid UTF-8 byte and direction override as an escape
// ("\x1B", "\u202E"); a backslash becomes "\\", so each backslash that
// remains begins an escape.
std::string EscapedText(std::string_view text);

// The columns an escaped text takes on a terminal: wide East Asian
// characters two, combining marks none.
std::size_t DisplayColumns(std::string_view escaped);

// An escaped text cut to at most `columns`, ending in "~" when cut. Never
// cuts inside a character or an escape.
std::string FitColumns(std::string_view escaped, std::size_t columns);

}  // namespace vorlix
