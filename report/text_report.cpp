/*
 * Turns one finished ProfileState into three forms: the text report, the JSON report and the brief
 * reasons for a small screen. The state is only read. PageTextFor classifies it and converts the
 * pattern's page to UTF-8, FiguresOf supplies the numbers of a factor, and ExplainPattern supplies
 * the working that AddWhy, AddJsonWhy and BriefWhy each word in their own way. Output is appended
 * in document order, so the order of the statements is the layout. A state without a pattern
 * travels as an empty optional and ends as a note in the text and as null or empty arrays in the
 * JSON.
 */
#include "report/text_report.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/utf8.h"
#include "report/answer_list.h"
#include "report/json_writer.h"
#include "report/pattern_pages.h"
#include "report/share_code.h"
#include "report/why_pattern.h"
#include "scoring/pattern.h"

namespace vorlix {

namespace {

// In Factor order.
constexpr std::array<FactorWords, 4> kFactorNames = {{
    {"D", "Dominance", "taking charge: direct, decisive, drawn to challenge"},
    {"I", "Influence", "reaching people: outgoing, persuasive, optimistic"},
    {"S", "Steadiness", "keeping things even: patient, loyal, a good listener"},
    {"C", "Conscientiousness", "getting it right: careful, precise, keen on standards"},
}};

constexpr std::string_view kHeading = "vorlix profile report";

// AddLines writes these texts as they stand, without wrapping, so each string has to keep within
// kReportWidth by itself. This note takes three lines where a title takes one, which moves the
// lines after it down by two.
constexpr std::array<std::string_view, 3> kNoPattern = {
    "Pattern: none. These answers match none of the sixteen patterns, so the",
    "program shows no report page for them: the four levels below are the whole",
    "result.",
};

constexpr std::array<std::string_view, 3> kAnswersNote = {
    "Answers, screens 1 to 24: for each, the word chosen MOST and the word chosen",
    "LEAST, as its place on the screen, 1 to 4 from the top. vorlix --answers",
    "followed by this list, in quotes, gives this report again.",
};

constexpr std::array<std::string_view, 1> kCodeNote = {
    "The same answers as a share code, which vorlix --answers takes as well:",
};

// The JSON report joins these lines with single blanks into one string, so a line must not end in
// a blank or in the middle of a word.
constexpr std::array<std::string_view, 4> kAbout = {
    "What this is: a description you gave of yourself, drawn from 24 choices",
    "between words on one occasion. It is not a test of ability, a diagnosis or",
    "a verdict on you, and another day may give another pattern. Read it as a",
    "starting point for thought and conversation.",
};

// One cell for each level from 1 to 6.
constexpr int kBarCells = 6;

// A stored screen text as the screen shows it, in UTF-8: each code as its
// glyph, code 0 as a blank, and no blanks at the end.
std::string ScreenText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // The cast matters where char is signed: codes above 127 would otherwise become negative
    // indexes. Trimming happens after the conversion, so codes 0 at the end, by then blanks, go as
    // well.
    const char32_t glyph = cp437::kCodePoints[static_cast<unsigned char>(c)];
    AppendUtf8(out, glyph == 0 ? U' ' : glyph);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The pattern page's description and its attribute lines, as shown.
struct PageText {
  std::string title;
  std::vector<std::string> description;
  std::vector<std::string> attributes;
};

// Gives nothing when no pattern matches, and returns before PageFor is asked for a page.
std::optional<PageText> PageTextFor(const ProfileState& state) {
  const PatternId pattern = ClassifyPattern(state);
  if (pattern == PatternId::None) return std::nullopt;
  const PatternPage& page = PageFor(pattern);
  PageText text{ScreenText(page.title), {}, {}};
  for (const std::string_view line : page.description) text.description.push_back(ScreenText(line));
  if (page.attributes) {
    for (const PatternAttribute& a : *page.attributes) {
      // Field and value are joined before the conversion because ScreenText trims the end.
      // Converted on its own, a field would lose the closing blanks that hold its value in place.
      text.attributes.push_back(ScreenText(std::string(a.field) + std::string(a.value)));
    }
  }
  return text;
}

struct FactorFigures {
  int most, least, difference, level;
};

// The difference is taken as stored in the state, not worked out again from the two counts.
FactorFigures FiguresOf(const ProfileState& state, Factor f) {
  return {ToIndex(state.tallies.most(f)), ToIndex(state.tallies.least(f)),
          ToIndex(state.differences[f]), ToIndex(state.levels[f])};
}

const FactorWords& NameOf(Factor f) {
  return FactorWordsOf(f);
}

// `text` right-aligned in `width` cells.
std::string Right(const std::string& text, std::size_t width) {
  // Text wider than the column is returned whole, never cut, and pushes the rest of the row to the
  // right. Width is counted in bytes, which suits the plain ASCII used here; the same goes for
  // Left.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Left(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

// The level as filled cells out of six, in plain ASCII so that it lines up
// in any font and survives any mail or printer: "[####..]".
std::string Bar(int level) {
  std::string bar = "[";
  for (int cell = 1; cell <= kBarCells; ++cell) bar += cell <= level ? '#' : '.';
  return bar + "]";
}

template <std::size_t N>
void AddLines(std::string& out, const std::array<std::string_view, N>& lines) {
  for (const std::string_view line : lines) {
    out += line;
    out += '\n';
  }
}

// Shared by AddWhy and BriefWhy, so that both say the same when there is nothing nearby.
constexpr std::string_view kNoNearby =
    "No single choice moved to another slot gives another pattern.";

std::string RuleText(int rule, const std::string& condition) {
  return "rule " + std::to_string(rule) + ": " + condition;
}

// The nearest rule by its place and the pattern it would name.
std::string NearestText(const PatternWorking& why) {
  // Call this only when no rule holds, since `nearest` must have a value. Places count from 1 and
  // the table from 0: place 8 reads entry 7 and gives "rule 8 (RESULT ORIENTATED.)".
  const PatternId nearest = PatternRules()[static_cast<std::size_t>(*why.nearest - 1)].pattern;
  return "rule " + std::to_string(*why.nearest) + " (" + PatternTitle(nearest) + ")";
}

// A move that ends without a pattern is worded as "no pattern" through PatternTitle.
std::string NearbyText(const NearbyResult& n) {
  return "screen " + std::to_string(n.screen) + ", " + n.answer + " instead of " + n.was + ": " +
         PatternTitle(n.pattern);
}

// `condition` belongs to the deciding rule when there is one and otherwise to the nearest rule;
// `failing` is then the part of it that the levels do not meet.
void AddWhy(std::string& out, const PatternWorking& why) {
  out += "Why this pattern: each factor's difference gives its level by the band it\n";
  out += "falls in, and the four levels go through " + std::to_string(PatternRules().size()) +
         " rules in order.\n";
  for (const FactorWorking& f : why.factors) out += "  " + WorkingText(f) + "\n";
  if (why.rule) {
    out += "The first rule that holds names the pattern:\n";
    AddWrapped(out, RuleText(*why.rule, why.condition), 2);
  } else {
    out += "No rule holds. The nearest, with the fewest conditions unmet, is\n";
    AddWrapped(out, NearestText(why) + ": " + why.condition, 2);
    out += "It fails on:\n";
    AddWrapped(out, why.failing, 2);
  }
  if (why.nearby.empty()) {
    out += std::string(kNoNearby) + "\n";
    // This leaves the function, so anything added after the nearby list would be missing from a
    // report that has none.
    return;
  }
  out += "One choice moved to another slot gives another pattern (at most " +
         std::to_string(kMostNearby) + ", by screen):\n";
  for (const NearbyResult& n : why.nearby) out += "  " + NearbyText(n) + "\n";
}

// Adds one "why" member to the object the caller has open, and closes whatever it opens itself.
void AddJsonWhy(JsonWriter& json, const PatternWorking& why) {
  // An absent number becomes null, so the key stays: a band without a limit on one side still has
  // both "lowest" and "highest".
  auto number = [&json](std::optional<int> n) {
    if (n) {
      json.Number(*n);
    } else {
      json.Null();
    }
  };
  json.Key("why").BeginObject();
  json.Key("bands").BeginArray();
  for (const FactorWorking& f : why.factors) {
    json.BeginObject();
    json.Key("factor").String(NameOf(f.factor).letter);
    json.Key("difference").Number(f.difference);
    json.Key("level").Number(f.level);
    json.Key("lowest");
    number(f.band.lowest);
    json.Key("highest");
    number(f.band.highest);
    json.Key("text").String(WorkingText(f));
    json.EndObject();
  }
  json.EndArray();
  json.Key("rule");
  number(why.rule);
  // Without a deciding rule this is a whole sentence on the nearest one. The same facts follow in
  // "nearest" and "failing", for readers that don't want to take the sentence apart.
  json.Key("condition")
      .String(why.rule ? why.condition
                       : "no rule holds; the nearest is rule " + std::to_string(*why.nearest) +
                             " (" + why.condition + "), which fails on: " + why.failing);
  json.Key("nearest");
  number(why.nearest);
  json.Key("failing").String(why.failing);
  json.Key("nearby").BeginArray();
  for (const NearbyResult& n : why.nearby) {
    json.BeginObject();
    json.Key("screen").Number(n.screen);
    json.Key("answer").String(n.answer);
    json.Key("pattern");
    if (n.pattern == PatternId::None) {
      json.Null();
    } else {
      json.String(PatternTitle(n.pattern));
    }
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

}  // namespace

const FactorWords& FactorWordsOf(Factor f) {
  // The enum value is the index, so the table must have an entry for every Factor, in the same
  // order. The reference is to a constant and stays valid.
  return kFactorNames[static_cast<std::size_t>(f)];
}

void AddWrapped(std::string& out, std::string_view text, std::size_t indent) {
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    // The 1 is the blank before the word: with an indent of 2 and 70 characters in the line, a
    // word of 7 makes 80 and fits, while one of 8 starts a new line. A word too long for any line
    // goes out uncut on a line of its own, and the test for an empty line keeps a blank line from
    // preceding it.
    if (!line.empty() && indent + line.size() + 1 + word.size() > kReportWidth) {
      out += std::string(indent, ' ') + line + "\n";
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    // After the last word this is past the end of the text, which ends the loop. Empty text adds
    // nothing at all.
    at = end + 1;
  }
  if (!line.empty()) out += std::string(indent, ' ') + line + "\n";
}

std::string PatternTitle(PatternId pattern) {
  return pattern == PatternId::None ? "no pattern" : ScreenText(PageFor(pattern).title);
}

std::string TextReport(const ProfileState& state) {
  const std::optional<PageText> page = PageTextFor(state);
  std::string out;
  out += kHeading;
  out += '\n';
  out += std::string(kHeading.size(), '=') + "\n\n";

  if (page) {
    out += "Pattern: " + page->title + "\n";
  } else {
    AddLines(out, kNoPattern);
  }
  out += '\n';

  out += "Factor                  MOST  LEAST  Difference  Level\n";
  for (const Factor f : kFactors) {
    const FactorFigures n = FiguresOf(state, f);
    // The longest entry, "C  Conscientiousness", has 20 characters, so 22 leaves two blanks after
    // it. The explanations below use the same width.
    out += Left(std::string(NameOf(f).letter) + "  " + std::string(NameOf(f).name), 22);
    // The widths 6, 7, 12 and 7 match the heading, so that each number ends under the last letter
    // of its title. A change to one needs a change to the other.
    out += Right(std::to_string(n.most), 6) + Right(std::to_string(n.least), 7);
    out += Right(std::to_string(n.difference), 12) + Right(std::to_string(n.level), 7);
    out += "  " + Bar(n.level) + "\n";
  }
  out += '\n';
  for (const Factor f : kFactors) {
    out += Left(std::string(NameOf(f).letter) + "  " + std::string(NameOf(f).name), 22);
    out += std::string(NameOf(f).explanation) + "\n";
  }

  if (page) {
    out += '\n';
    for (const std::string& line : page->description) {
      // An empty line gets no indent, or it would consist of blanks alone.
      if (!line.empty()) out += "  ";
      out += line + "\n";
    }
    if (!page->attributes.empty()) {
      out += '\n';
      for (const std::string& line : page->attributes) out += "  " + line + "\n";
    }
  }

  out += '\n';
  AddWhy(out, ExplainPattern(state));
  out += '\n';
  AddLines(out, kAnswersNote);
  // 24 pairs and 23 blanks make 71 characters, 73 with the indent, so the list stays on one line
  // without wrapping.
  out += "  " + AnswerListText(state.answers) + "\n";
  AddLines(out, kCodeNote);
  out += "  " + ShareCode(state.answers) + "\n\n";
  AddLines(out, kAbout);
  return out;
}

WhyBrief BriefWhy(const ProfileState& state) {
  const PatternWorking why = ExplainPattern(state);
  WhyBrief brief;
  // Both arrays run in the order D, I, S, C, so one index serves them.
  for (std::size_t f = 0; f < brief.bands.size(); ++f) brief.bands[f] = WorkingText(why.factors[f]);
  brief.decision =
      why.rule ? "Decided by the first rule that holds, " + RuleText(*why.rule, why.condition)
               : "No rule holds. The nearest, " + NearestText(why) + ", fails on: " + why.failing;
  // `changing` counts the moves that give another pattern, whereas `nearby` lists no more than the
  // first kMostNearby of them; the sentence therefore gives the count and not the length of the
  // list.
  if (why.changing == 0) {
    brief.nearness = kNoNearby;
  } else {
    brief.nearness = "Moving one choice to another slot gives another pattern in " +
                     std::to_string(why.changing) + " of " + std::to_string(kOneChoiceChanges) +
                     " ways:";
  }
  for (const NearbyResult& n : why.nearby) brief.nearby.push_back(NearbyText(n));
  return brief;
}

std::string JsonReport(const ProfileState& state) {
  const std::optional<PageText> page = PageTextFor(state);
  JsonWriter json;
  json.BeginObject();
  json.Key("title");
  if (page) {
    json.String(page->title);
  } else {
    json.Null();
  }

  json.Key("factors").BeginArray();
  for (const Factor f : kFactors) {
    const FactorFigures n = FiguresOf(state, f);
    json.BeginObject();
    json.Key("factor").String(NameOf(f).letter);
    json.Key("name").String(NameOf(f).name);
    json.Key("explanation").String(NameOf(f).explanation);
    json.Key("most").Number(n.most);
    json.Key("least").Number(n.least);
    json.Key("difference").Number(n.difference);
    json.Key("level").Number(n.level);
    json.EndObject();
  }
  json.EndArray();

  json.Key("answers").String(AnswerListText(state.answers));
  json.Key("code").String(ShareCode(state.answers));
  AddJsonWhy(json, ExplainPattern(state));

  auto lines = [&json](std::string_view key, const std::vector<std::string>& text) {
    json.Key(key).BeginArray();
    for (const std::string& line : text) json.String(line);
    json.EndArray();
  };
  // Without a pattern both keys are still written, with empty arrays.
  lines("description", page ? page->description : std::vector<std::string>{});
  lines("attributes", page ? page->attributes : std::vector<std::string>{});

  std::string about;
  for (const std::string_view line : kAbout) {
    if (!about.empty()) about += ' ';
    about += line;
  }
  json.Key("about").String(about);
  json.EndObject();
  return json.Text();
}

}  // namespace vorlix
