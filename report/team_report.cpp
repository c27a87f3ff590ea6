/*
 * Turns a team's lines of text into people, scores them, and writes the result as a text or a JSON
 * report. TeamReportFor runs the whole path: ParseTeam either gives all the people or stops at the
 * first fault, and then one of the two report functions runs. Both reports go through Scored,
 * CountLevels, CountPatterns and Reading, so their figures and sentences agree. Names are escaped
 * once, while parsing; the column functions then rely on that form to measure and cut them. The
 * scored people point back into the caller's members, which must stay in place until the report is
 * done.
 */
#include "report/team_report.h"

#include <algorithm>
#include <array>
#include <map>

#include "console/utf8.h"
#include "report/answer_list.h"
#include "report/json_writer.h"
#include "report/share_code.h"
#include "report/text_report.h"
#include "scoring/pattern.h"

namespace vorlix {

namespace {

// ---- Names: escaping and display columns ----

// Characters a name may not carry as they are: C0 and C1 controls, DEL,
// the line and paragraph separators and the direction controls (the marks,
// the Arabic letter mark among them, the embeddings, overrides and
// isolates), which can reorder what a terminal shows around them.
bool Unsafe(char32_t cp) {
  // Tab and line feed fall in the first range, so a tab inside a name is escaped too. The
  // backslash is not listed here; EscapedText doubles it in a branch of its own.
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || cp == 0x061C ||
         (cp >= 0x200E && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

// Both ends belong to the range.
struct Range {
  char32_t first, last;
};

// Marks that join the character before them.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A},   {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},   {0x200B, 0x200D},
    {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF},
};

// East Asian wide and full-width characters, and the emoji blocks.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Looks through the whole table, so the ranges need no order, and N follows from the array when a
// row is added.
template <std::size_t N>
bool In(const Range (&ranges)[N], char32_t cp) {
  for (const Range& r : ranges) {
    if (cp >= r.first && cp <= r.last) return true;
  }
  return false;
}

// A combining accent such as U+0301 gives 0, U+4E2D gives 2 and a plain letter gives 1.
std::size_t ColumnsOf(char32_t cp) {
  if (In(kZeroWidth, cp)) return 0;
  return In(kWide, cp) ? 2 : 1;
}

// The unit of an escaped text at `at`: an escape, or one character.
struct Unit {
  // Bytes in the text, which differ from columns for anything outside ASCII: U+4E2D takes 3 bytes
  // and 2 columns.
  std::size_t size;
  std::size_t columns;
};
// Needs `at` inside the text and at the start of a unit. It can take a backslash as the start of
// an escape because EscapedText doubles the literal ones; on raw text it would misread them.
Unit UnitAt(std::string_view escaped, std::size_t at) {
  if (escaped[at] == '\\' && at + 1 < escaped.size()) {
    const char kind = escaped[at + 1];
    const std::size_t size = kind == 'x' ? 4 : kind == 'u' ? 6 : 2;
    // An escape cut short by the end of the text takes just what is left, so a caller's position
    // stays within the text.
    const std::size_t n = std::min(size, escaped.size() - at);
    return {n, n};
  }
  const Utf8Char d = DecodeUtf8At(escaped, at);
  // A byte that does not decode still counts as one byte and one column; a size of 0 would keep
  // the callers' loops from moving on.
  return d.size == 0 ? Unit{1, 1} : Unit{d.size, ColumnsOf(d.cp)};
}

// Takes off spaces and tabs but no carriage return, which ParseTeam removes first. A text of
// blanks alone gives an empty string.
std::string Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const std::size_t end = text.find_last_not_of(" \t");
  return std::string(text.substr(start, end - start + 1));
}

// ---- Reading the lines ----

// A piece of a line as a message quotes it: escaped, in single quotes, and
// cut to a few words' width, so that a line of any length gives one short
// line on the terminal.
std::string QuotedPiece(std::string_view piece) {
  // Escaping comes before the cut, as FitColumns measures escaped text. The limit leaves out the
  // two quotes, so a piece takes at most 42 columns.
  constexpr std::size_t kWidest = 40;
  return "'" + FitColumns(EscapedText(piece), kWidest) + "'";
}

// The answers of a line's value (after any name), or what is wrong with it.
ParsedAnswers ReadValue(const std::string& value, std::string& error) {
  // A '#' marks a link, and what follows the last one is read as the code. This comes before the
  // other notations, so a value with a '#' is not tried as a list.
  const std::size_t hash = value.rfind('#');
  if (hash != std::string::npos) {
    const std::string code = value.substr(hash + 1);
    ReadCode read = ReadShareCode(code);
    ParsedAnswers parsed;
    parsed.answers = std::move(read.answers);
    if (!read.error.empty()) {
      error = "the link's code " + QuotedPiece(code) + " " + read.error;
    }
    return parsed;
  }
  ParsedAnswers parsed = ParseAnswersOrCode(value);
  if (parsed.error.empty()) return parsed;
  // Three kinds of fault arrive in one struct. A screen number means a bad pair within a list;
  // screen 0 with a pair means a bad code, held in `pair`; neither means the list as a whole. The
  // middle case gives a message like "'ABC' has 3 characters; a share code has 16".
  if (parsed.screen != 0) {
    error = "screen " + std::to_string(parsed.screen) + ": " + QuotedPiece(parsed.pair) + " " +
            parsed.error;
  } else if (!parsed.pair.empty()) {
    error = QuotedPiece(parsed.pair) + " " + parsed.error;
  } else {
    error = "the answer list: " + parsed.error;
  }
  return parsed;
}

// ---- The report ----

struct Person {
  // Not owned: points at an element of the vector given to Scored.
  const TeamMember* member;
  ProfileState state;
  PatternId pattern;
};

// Keeps the order of the input, so a person's index here is also their place in the team. The
// input must not be changed or destroyed while the result is in use.
std::vector<Person> Scored(const std::vector<TeamMember>& people) {
  std::vector<Person> scored;
  scored.reserve(people.size());
  for (const TeamMember& m : people) {
    Person p{&m, {}, PatternId::None};
    // Scoring has to come first, since the pattern is classified from the state it fills.
    ScoreAnswers(p.state, m.answers);
    p.pattern = ClassifyPattern(p.state);
    scored.push_back(std::move(p));
  }
  return scored;
}

std::string ShownName(const Person& p, std::size_t index) {
  return p.member->name ? *p.member->name : "(person " + std::to_string(index + 1) + ")";
}

// Per factor, how many people stand at each level 1..6.
using LevelCounts = std::array<int, 6>;
// Adds one to each factor's row for each person, so a row sums to the number of people. Level 1
// goes to slot 0 and level 6 to slot 5; the levels must lie in 1..6.
std::array<LevelCounts, 4> CountLevels(const std::vector<Person>& people) {
  std::array<LevelCounts, 4> counts{};
  for (const Person& p : people) {
    for (const Factor f : kFactors) {
      ++counts[static_cast<std::size_t>(f)]
              [static_cast<std::size_t>(ToIndex(p.state.levels[f]) - 1)];
    }
  }
  return counts;
}

// Counts of {0, 0, 3, 1, 0, 0} give 3 here and 4 from Highest. Both give 0 when nobody is counted.
int Lowest(const LevelCounts& c) {
  for (int l = 1; l <= 6; ++l) {
    if (c[static_cast<std::size_t>(l - 1)] > 0) return l;
  }
  return 0;
}
int Highest(const LevelCounts& c) {
  for (int l = 6; l >= 1; --l) {
    if (c[static_cast<std::size_t>(l - 1)] > 0) return l;
  }
  return 0;
}

// Patterns with their counts, the most shared first, then in the order
// of the pattern list; no pattern last.
std::vector<std::pair<PatternId, int>> CountPatterns(const std::vector<Person>& people) {
  // The map sorts by pattern id, and the stable sort below keeps that order among equal counts.
  std::map<PatternId, int> counts;
  for (const Person& p : people) ++counts[p.pattern];
  std::vector<std::pair<PatternId, int>> sorted(counts.begin(), counts.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    // Decides before the counts do: with one pattern held by 1 person, another by 3 and none by 4,
    // the order is 3, 1, then the 4 without a pattern. Reading relies on this when it takes the
    // front entry.
    if ((a.first == PatternId::None) != (b.first == PatternId::None)) {
      return b.first == PatternId::None;
    }
    return a.second > b.second;
  });
  return sorted;
}

// Pads by columns and not bytes, so names with accents or wide characters still line up. A longer
// text comes back uncut, which is why names go through FitColumns first.
std::string Padded(std::string text, std::size_t columns) {
  const std::size_t used = DisplayColumns(text);
  if (used < columns) text.append(columns - used, ' ');
  return text;
}

// n squared times the variance of the levels, a whole number: ranks how
// widely a factor spreads without fractions.
long SpreadScore(const LevelCounts& c) {
  // Two people at levels 2 and 4 give n = 2, sum = 6 and squares = 20, so 2 * 20 - 36 = 4; a group
  // all at one level gives 0. Scores compare fairly between factors because n is the same for all
  // four.
  long n = 0, sum = 0, squares = 0;
  for (std::size_t l = 0; l < 6; ++l) {
    const long level = static_cast<long>(l + 1);
    n += c[l];
    sum += c[l] * level;
    squares += c[l] * level * level;
  }
  return n * squares - sum * sum;
}

// The mean level in tenths, rounded to the nearest.
long MeanTenths(const LevelCounts& c) {
  long n = 0, sum = 0;
  for (std::size_t l = 0; l < 6; ++l) {
    n += c[l];
    sum += c[l] * static_cast<long>(l + 1);
  }
  // Ten times the mean plus one half, in whole numbers. Levels 2, 3 and 3 give (8 * 20 + 3) / 6 =
  // 27, shown as 2.7. Needs at least one person, or it would divide by zero.
  return (sum * 20 + n) / (2 * n);
}

std::string Mean(const LevelCounts& c) {
  const long tenths = MeanTenths(c);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string FactorLabel(Factor f) {
  const FactorWords& w = FactorWordsOf(f);
  return std::string(w.letter) + " (" + std::string(w.name) + ", " + std::string(w.explanation) +
         ")";
}

constexpr std::string_view kWhatItIsNot =
    "This reading comes from fixed rules applied to the levels alone. It is not a measure of "
    "how well the group works together, not a ranking of its members, and not advice on whom "
    "to choose for anything; each person's own report says more about them than any summary.";

// The plain-language reading: fixed rules over the counts.
std::vector<std::string> Reading(const std::vector<Person>& people,
                                 const std::array<LevelCounts, 4>& counts,
                                 const std::vector<std::pair<PatternId, int>>& patterns) {
  std::vector<std::string> reading;
  const std::size_t total = people.size();
  // Also keeps the means from dividing by zero and `patterns.front()` from reading an empty list
  // in the branch below.
  if (total < 2) {
    reading.push_back("With one person there is no spread to read; their own report says more.");
  } else {
    // Every factor that shares the extreme is named: a tie is said as one.
    auto extremes = [&counts](auto score, bool lowest) {
      std::vector<Factor> found;
      for (const Factor f : kFactors) {
        const long value = score(counts[static_cast<std::size_t>(f)]);
        // All factors in `found` share one score, so the first can stand for the best so far.
        // Looking for the lowest in 4, 0, 0, 9, the second factor replaces the first, the third
        // joins it and the fourth is passed over.
        const long best = found.empty() ? value : score(counts[static_cast<std::size_t>(found[0])]);
        if (found.empty() || value == best) {
          found.push_back(f);
        } else if (lowest ? value < best : value > best) {
          found = {f};
        }
      }
      return found;
    };
    auto named = [](const std::vector<Factor>& factors) {
      // A single factor gets its full label with the explanation; several get letter and name,
      // which keeps the sentence short.
      if (factors.size() == 1) return FactorLabel(factors[0]);
      std::string text;
      for (std::size_t n = 0; n < factors.size(); ++n) {
        if (n > 0) text += n + 1 == factors.size() ? " and " : ", ";
        const FactorWords& w = FactorWordsOf(factors[n]);
        text += std::string(w.letter) + " (" + std::string(w.name) + ")";
      }
      return text;
    };
    auto range = [&counts](Factor f) {
      const LevelCounts& c = counts[static_cast<std::size_t>(f)];
      return Lowest(c) == Highest(c)
                 ? "everyone is at level " + std::to_string(Lowest(c))
                 : "from level " + std::to_string(Lowest(c)) + " to " + std::to_string(Highest(c));
    };
    const auto alike = extremes(SpreadScore, true);
    const auto widest = extremes(SpreadScore, false);
    // When all four tie, the lowest and the highest are the same set, and the two sentences below
    // would contradict each other. Equal spread does not mean equal levels: everyone at 2 and
    // everyone at 5 both score 0.
    if (alike.size() == 4) {
      reading.push_back("The group spreads equally on all four factors.");
    } else {
      reading.push_back("The group is most alike in " + named(alike) +
                        (alike.size() == 1 ? ": " + range(alike[0]) : "") + ".");
      reading.push_back("It spreads widest in " + named(widest) +
                        (widest.size() == 1 ? ": " + range(widest[0]) : "") + ".");
    }
    // Means are compared as rounded tenths, the figures the reader sees, so two factors that both
    // show 3.3 count as tied.
    const auto high = extremes(MeanTenths, false);
    const auto low = extremes(MeanTenths, true);
    auto letters = [](const std::vector<Factor>& factors) {
      std::string text;
      for (std::size_t n = 0; n < factors.size(); ++n) {
        if (n > 0) text += n + 1 == factors.size() ? " and " : ", ";
        text += FactorWordsOf(factors[n]).letter;
      }
      return text;
    };
    // If all four means tie there is no highest or lowest to name, and the sentence is left out.
    if (high.size() < 4) {
      reading.push_back("On average it stands highest in " + letters(high) + " (mean level " +
                        Mean(counts[static_cast<std::size_t>(high[0])]) + ") and lowest in " +
                        letters(low) + " (" + Mean(counts[static_cast<std::size_t>(low[0])]) +
                        ").");
    }
    // Patterns come sorted with no pattern last, so None in front means that nobody has one, and
    // neither sentence is added. A front count of 1 means no pattern is shared.
    const auto& [top, topCount] = patterns.front();
    if (top != PatternId::None && topCount > 1) {
      reading.push_back("The most shared pattern, " + std::to_string(topCount) + " of " +
                        std::to_string(total) + ": " + PatternTitle(top));
    } else if (top != PatternId::None) {
      reading.push_back("No two people share a pattern.");
    }
  }
  reading.push_back(std::string(kWhatItIsNot));
  return reading;
}

// With a title that fits its column, a table row takes 20 + 2 + 22 + 1 + 4 * 3 + 2 + 16 = 75
// columns, within the 80 of the report.
constexpr std::size_t kNameColumns = 20;
constexpr std::size_t kPatternColumns = 22;
constexpr int kLongestBar = 30;

std::string Bar(int count, int most) {
  if (count == 0 || most == 0) return "";
  // Scales to the fullest level and rounds to the nearest cell: 1 of 4 gives (30 + 2) / 4 = 8. A
  // level with anyone in it keeps one cell, as 1 against 100 would round to 0.
  const int cells = std::max(1, (count * kLongestBar + most / 2) / most);
  return std::string(static_cast<std::size_t>(std::min(cells, kLongestBar)), '#');
}

}  // namespace

// To be applied once: a second pass would double the backslashes of the escapes it made.
std::string EscapedText(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char d = DecodeUtf8At(text, at);
    if (d.size == 0) {
      // The cast keeps a byte above 0x7F from turning negative where char is signed. One byte is
      // taken at a time, so decoding can start again at the next.
      out += HexEscape("\\x", static_cast<unsigned char>(text[at]), 2);
      ++at;
      continue;
    }
    if (d.cp == '\\') {
      out += "\\\\";
    } else if (Unsafe(d.cp)) {
      // The highest character Unsafe accepts is U+2069, so four digits are enough, and UnitAt
      // counts on that length.
      out += d.cp < 0x80 ? HexEscape("\\x", static_cast<unsigned>(d.cp), 2)
                         : HexEscape("\\u", static_cast<unsigned>(d.cp), 4);
    } else {
      out += text.substr(at, d.size);
    }
    at += d.size;
  }
  return out;
}

std::size_t DisplayColumns(std::string_view escaped) {
  std::size_t columns = 0;
  for (std::size_t at = 0; at < escaped.size();) {
    const Unit u = UnitAt(escaped, at);
    columns += u.columns;
    at += u.size;
  }
  return columns;
}

std::string FitColumns(std::string_view escaped, std::size_t columns) {
  // A text that fits is returned whole, so "~" can stand for a cut.
  if (DisplayColumns(escaped) <= columns) return std::string(escaped);
  std::string out;
  std::size_t used = 0;
  for (std::size_t at = 0; at < escaped.size();) {
    const Unit u = UnitAt(escaped, at);
    // "abcdef" cut to 4 gives "abc~". Three wide characters cut to 4 keep just one, as a second
    // would need 2 + 2 + 1 = 5. A combining mark adds no columns, so it stays with the character
    // before it. Needs `columns` of at least 1, the width of the "~" itself.
    if (used + u.columns + 1 > columns) break;  // room for the "~"
    out += escaped.substr(at, u.size);
    used += u.columns;
    at += u.size;
  }
  return out + "~";
}

TeamParse ParseTeam(std::string_view text) {
  TeamParse parsed;
  // Some editors begin a UTF-8 file with a byte order mark: unseen, it is
  // no part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // Counts skipped lines as well, so that the number in a message is the one an editor shows.
  int number = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(at, end - at);
    // Steps over the line feed. A file that ends in one leaves `at` at the end, so no empty last
    // line is counted.
    at = end + 1;
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string line = Trimmed(raw);
    if (line.empty() || line.front() == '#') continue;

    TeamMember member;
    member.line = number;
    std::string value = line;
    const std::size_t colon = line.find(':');
    // Looks at the first colon alone. In a named link that is the one after the name, and the
    // link's own colon stays in the value; in a bare link it is followed by "//", so the whole
    // line is the value. A colon at the very end of the line compares as different and ends a
    // name.
    if (colon != std::string::npos && line.compare(colon + 1, 2, "//") != 0) {
      const std::string name = Trimmed(line.substr(0, colon));
      // A line that starts with a colon leaves the name unset, and the reports treat the person as
      // unnamed.
      if (!name.empty()) member.name = EscapedText(name);
      value = Trimmed(line.substr(colon + 1));
    }
    std::string error;
    if (value.empty()) {
      error = "no share code, link or answer list after the name";
    } else {
      member.answers = ReadValue(value, error).answers;
    }
    if (!error.empty()) {
      // Drops the people read so far: one bad line gives no team, and not a smaller one that could
      // pass for whole.
      parsed.people.clear();
      parsed.line = number;
      parsed.error = std::move(error);
      return parsed;
    }
    parsed.people.push_back(std::move(member));
  }
  // The line stays 0 here, which tells TeamReportFor to leave out the line number.
  if (parsed.people.empty()) {
    parsed.error = "no people in it: put one share code, link or answer list on each line";
  }
  return parsed;
}

std::string TeamTextReport(const std::vector<TeamMember>& members) {
  const std::vector<Person> people = Scored(members);
  const std::array<LevelCounts, 4> counts = CountLevels(people);
  const auto patterns = CountPatterns(people);
  int withPattern = 0;
  // The comparison adds 1 or 0.
  for (const Person& p : people) withPattern += p.pattern != PatternId::None;

  std::string out = "vorlix team report\n==================\n\n";
  out += std::to_string(people.size()) + (people.size() == 1 ? " person, " : " people, ") +
         std::to_string(withPattern) + " with a pattern.\n\n";

  out += Padded("Name", kNameColumns) + "  " + Padded("Pattern", kPatternColumns) +
         "   D  I  S  C  Share code\n";
  for (std::size_t n = 0; n < people.size(); ++n) {
    const Person& p = people[n];
    // Cut first, then padded, so both long and short names fill exactly the name column.
    std::string row = Padded(FitColumns(ShownName(p, n), kNameColumns), kNameColumns) + "  " +
                      Padded(PatternTitle(p.pattern), kPatternColumns) + " ";
    for (const Factor f : kFactors)
      row += AlignRight(std::to_string(ToIndex(p.state.levels[f])), 3);
    // Made anew from the answers, so a person given as an answer list gets a code too.
    row += "  " + ShareCode(p.member->answers);
    out += row + "\n";
  }

  out += "\nHow many people stand at each level, per factor:\n";
  for (const Factor f : kFactors) {
    const LevelCounts& c = counts[static_cast<std::size_t>(f)];
    const FactorWords& w = FactorWordsOf(f);
    out += "\n" + Padded(std::string(w.letter) + "  " + std::string(w.name), 22) + "lowest " +
           std::to_string(Lowest(c)) + ", highest " + std::to_string(Highest(c)) + "\n";
    // Taken per factor, so bar lengths compare levels within one factor and not between factors.
    const int most = *std::max_element(c.begin(), c.end());
    for (int l = 1; l <= 6; ++l) {
      const int count = c[static_cast<std::size_t>(l - 1)];
      std::string line = "  level " + std::to_string(l) + AlignRight(std::to_string(count), 7);
      const std::string bar = Bar(count, most);
      // An empty level ends after its count, without trailing blanks.
      if (!bar.empty()) line += "  " + bar;
      out += line + "\n";
    }
  }

  out += "\nPatterns:\n";
  for (const auto& [pattern, count] : patterns) {
    out += AlignRight(std::to_string(count), 6) + "  " + PatternTitle(pattern) + "\n";
  }

  out += "\nReading:\n";
  for (const std::string& paragraph : Reading(people, counts, patterns)) {
    AddWrapped(out, paragraph, 2);
  }
  return out;
}

std::string TeamJsonReport(const std::vector<TeamMember>& members) {
  const std::vector<Person> people = Scored(members);
  const std::array<LevelCounts, 4> counts = CountLevels(people);
  const auto patterns = CountPatterns(people);
  auto title = [](JsonWriter& json, PatternId p) {
    // No pattern is null in the data, where the text report prints a title for it.
    if (p == PatternId::None) {
      json.Null();
    } else {
      json.String(PatternTitle(p));
    }
  };
  // `value` is called once per factor, and the factor's letter is the key, the same keys as under
  // "factors".
  auto perFactor = [](JsonWriter& json, std::string_view key, auto value) {
    json.Key(key).BeginObject();
    for (const Factor f : kFactors) json.Key(FactorWordsOf(f).letter).Number(value(f));
    json.EndObject();
  };

  JsonWriter json;
  json.BeginObject();
  json.Key("people").BeginArray();
  for (const Person& p : people) {
    json.BeginObject();
    json.Key("line").Number(p.member->line);
    json.Key("name");
    if (p.member->name) {
      // The name goes in whole, in the escaped form ParseTeam stored; the text report cuts it to
      // its column.
      json.String(*p.member->name);
    } else {
      json.Null();
    }
    json.Key("code").String(ShareCode(p.member->answers));
    json.Key("pattern");
    title(json, p.pattern);
    perFactor(json, "levels", [&](Factor f) { return long{ToIndex(p.state.levels[f])}; });
    perFactor(json, "most", [&](Factor f) { return long{ToIndex(p.state.tallies.most(f))}; });
    perFactor(json, "least", [&](Factor f) { return long{ToIndex(p.state.tallies.least(f))}; });
    perFactor(json, "difference", [&](Factor f) { return long{ToIndex(p.state.differences[f])}; });
    json.EndObject();
  }
  json.EndArray();

  json.Key("factors").BeginObject();
  for (const Factor f : kFactors) {
    const LevelCounts& c = counts[static_cast<std::size_t>(f)];
    json.Key(FactorWordsOf(f).letter).BeginObject();
    json.Key("counts").BeginArray();
    // Six numbers, with level 1 first.
    for (const int n : c) json.Number(n);
    json.EndArray();
    json.Key("lowest").Number(Lowest(c));
    json.Key("highest").Number(Highest(c));
    json.EndObject();
  }
  json.EndObject();

  json.Key("patterns").BeginArray();
  for (const auto& [pattern, count] : patterns) {
    json.BeginObject();
    json.Key("pattern");
    title(json, pattern);
    json.Key("count").Number(count);
    json.EndObject();
  }
  json.EndArray();

  json.Key("reading").BeginArray();
  for (const std::string& paragraph : Reading(people, counts, patterns)) json.String(paragraph);
  json.EndArray();
  json.EndObject();
  return json.Text();
}

// Fills either the report or the error and leaves the other empty, so a caller can tell the
// outcome by testing `error`.
TeamOutcome TeamReportFor(std::string_view text, bool json) {
  const TeamParse parsed = ParseTeam(text);
  if (!parsed.error.empty()) {
    return {"", parsed.line == 0 ? parsed.error
                                 : "line " + std::to_string(parsed.line) + ": " + parsed.error};
  }
  return {json ? TeamJsonReport(parsed.people) : TeamTextReport(parsed.people), ""};
}

}  // namespace vorlix
