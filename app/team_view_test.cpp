#include "app/team_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/flow.h"
#include "console/cp437.h"
#include "console/headless_backend.h"
#include "console/testing/screen.h"
#include "console/utf8.h"
#include "report/team_report.h"

namespace vorlix {
namespace {

constexpr const char* kList =
    "12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43";

// A row as it shows, in UTF-8, without its trailing blanks.
std::string Shown(const Frame& frame, int row) {
  std::string text;
  for (const char code : testsupport::RowText(frame, row)) {
    AppendUtf8(text, cp437::ShownCodePoint(static_cast<std::uint8_t>(code)));
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// A team list of `people` lines, each a named answer list.
std::string Team(int people, const std::string& name = "Person") {
  std::string lines = "# a comment\n\n";
  for (int i = 0; i < people; ++i) lines += name + " " + std::to_string(i) + ": " + kList + "\n";
  return lines;
}

// What the team view showed, and what the flow kept.
struct Seen : ReportKeeper {
  std::vector<std::string> lines;    // every page's report rows, in order
  std::vector<std::string> prompts;  // each page's prompt row
  std::vector<std::string> kept;
  std::string Keep(std::string_view report) override {
    kept.emplace_back(report);
    return "";
  }
};

// Runs the team view of `lines` through the flow, answering each prompt
// with `keys` then C, and reads what each page showed.
FlowOutcome ShowThrough(const std::string& lines, Seen& shown, std::vector<std::string> keys = {}) {
  HeadlessBackend backend;
  backend.onKeyWait = [&] {
    if (!backend.ScriptDone()) return;
    for (int row = 1; row <= kTeamPageLines; ++row)
      shown.lines.push_back(Shown(backend.shown, row));
    shown.prompts.push_back(Shown(backend.shown, kTeamPromptRow));
    for (const auto& k : keys) backend.Key(k);
    backend.Key("c");
  };
  FlowRequest request;
  request.team = lines;
  const Host host = [&](const BackendRun& run) { return run(backend); };
  return RunFlow(host, request, &shown);
}

// The report's lines, padded with empty rows to whole pages.
std::vector<std::string> Paged(const std::string& report) {
  std::vector<std::string> lines;
  for (const auto& page : TeamPages(report)) {
    lines.insert(lines.end(), page.begin(), page.end());
    lines.resize(lines.size() + kTeamPageLines - page.size());
  }
  return lines;
}

TEST(TeamViewTest, ThePagesShowTheCommandLinesReportLineForLine) {
  // 1 person fits one page; 9 need more than one; 40 many.
  for (const int people : {1, 9, 40}) {
    SCOPED_TRACE(people);
    const std::string lines = Team(people, "Zoë Ångström");
    const TeamOutcome expected = TeamReportFor(lines, false);
    ASSERT_EQ(expected.error, "");
    Seen shown;
    const FlowOutcome outcome = ShowThrough(lines, shown, {"x", "\r", "Q"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(shown.lines, Paged(expected.report));
    EXPECT_EQ(shown.kept, std::vector<std::string>{expected.report});
    const std::size_t pages = TeamPages(expected.report).size();
    ASSERT_EQ(shown.prompts.size(), pages);
    EXPECT_GT(pages, people == 1 ? 0U : 1U);
    for (std::size_t p = 0; p < pages; ++p) {
      const std::string where = "page " + std::to_string(p + 1) + " of " + std::to_string(pages);
      EXPECT_EQ(shown.prompts[p],
                "Press <C> to Continue :" + std::string(80 - 23 - where.size(), ' ') + where);
    }
  }
}

TEST(TeamViewTest, OtherKeysAreEchoedAndAskAgainWithoutScrollingThePage) {
  HeadlessBackend backend;
  std::vector<std::string> firstRows;
  int waits = 0;
  backend.onKeyWait = [&] {
    if (++waits <= 4) firstRows.push_back(Shown(backend.shown, 1));
    if (waits == 1) backend.Keys({"x", "\r", "\r", "c"});
    if (waits > 4) backend.Key("c");
  };
  FlowRequest request;
  request.team = Team(1);
  const Host host = [&](const BackendRun& run) { return run(backend); };
  EXPECT_EQ(RunFlow(host, request, nullptr).status, 0);
  // Four keys read on the first page, the last (c) ending it: its first
  // row never moved.
  ASSERT_EQ(firstRows.size(), 4U);
  for (const auto& row : firstRows) EXPECT_EQ(row, "vorlix team report");
  EXPECT_EQ(waits,
            4 + static_cast<int>(TeamPages(TeamReportFor(*request.team, false).report).size()) - 1);
}

TEST(TeamViewTest, EscapeAtAPromptLeavesTheReportThereUnechoedAndItIsKept) {
  // After an echoed key, and at the second page, so that neither the first
  // prompt nor the last page is what ends it.
  HeadlessBackend backend;
  int waits = 0;
  std::string promptLeft;
  backend.onKeyWait = [&] {
    ++waits;
    if (waits == 1) backend.Keys({"x", "c"});
    if (waits == 3) {
      promptLeft = Shown(backend.shown, kTeamPromptRow);
      backend.Key("\x1b");
    }
    if (waits > 3) backend.Key("c");
  };
  FlowRequest request;
  request.team = Team(40);
  const Host host = [&](const BackendRun& run) { return run(backend); };
  Seen keeper;
  const FlowOutcome outcome = RunFlow(host, request, &keeper);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(waits, 3);
  EXPECT_GT(TeamPages(*keeper.kept.begin()).size(), 2U);
  EXPECT_EQ(keeper.kept, std::vector<std::string>{TeamReportFor(*request.team, false).report});
  EXPECT_EQ(Shown(backend.shown, kTeamPromptRow), promptLeft);
  EXPECT_NE(promptLeft.find("page 2 of"), std::string::npos) << promptLeft;
}

TEST(TeamViewTest, EachPageIsSaidInFullWithNamesAsGivenAndWithoutTheBars) {
  HeadlessBackend backend;
  backend.onKeyWait = [&] { backend.Key("c"); };
  FlowRequest request;
  request.team = std::string("日本 Zoë: ") + kList + "\n";
  const Host host = [&](const BackendRun& run) { return run(backend); };
  ASSERT_EQ(RunFlow(host, request, nullptr).status, 0);
  const std::size_t pages = TeamPages(TeamReportFor(*request.team, false).report).size();
  ASSERT_EQ(backend.said.size(), pages);
  for (std::size_t p = 0; p < pages; ++p) {
    const std::string& said = backend.said[p];
    SCOPED_TRACE(said);
    const std::string where = "page " + std::to_string(p + 1) + " of " + std::to_string(pages);
    EXPECT_EQ(said.rfind("Team report, " + where + ". ", 0), 0U);
    EXPECT_EQ(said.find_first_of("#="), std::string::npos);
    EXPECT_EQ(said.find("  "), std::string::npos);
    EXPECT_NE(said.find("Press <C> to Continue"), std::string::npos);
  }
  // The name the screen cannot draw is said as it was given.
  EXPECT_NE(
      backend.said[0].find("vorlix team report 1 person, 1 with a pattern. Name Pattern D I S C "
                           "Share code 日本 Zoë DEVELOPER PATTERN. 4 3 3 3 APNbnGiQ8TJimOvp"),
      std::string::npos);
  EXPECT_NE(backend.said[0].find("level 4 1 level 5 0"), std::string::npos);
}

TEST(TeamViewTest, ABadLineGivesItsMessageAndDrawsNothing) {
  HeadlessBackend backend;
  FlowRequest request;
  request.team = std::string("Ann: ") + kList + "\nBob: 12 34\n";
  const Host host = [&](const BackendRun& run) { return run(backend); };
  Seen keeper;
  const FlowOutcome outcome = RunFlow(host, request, &keeper);
  EXPECT_EQ(outcome.status, kBadTeamList);
  EXPECT_TRUE(keeper.kept.empty());
  EXPECT_EQ(outcome.message, TeamReportFor(*request.team, false).error);
  EXPECT_EQ(outcome.message.rfind("line 2: ", 0), 0U) << outcome.message;
  EXPECT_EQ(backend.presents, 0);
}

TEST(TeamViewTest, CharactersTheScreenLacksKeepTheirColumns) {
  const struct {
    const char* line;
    std::string codes;
  } kCases[] = {
      {"Zoë Núñez",
       "Zo\x89 N\xA3\xA4"
       "ez"},                                    // in the code page
      {"日本 x", "???? x"},                      // wide: two columns each
      {"e\xCC\x81 x", "e x"},                    // a combining mark takes none
      {"\xE2\x80\xA2 \xE2\x99\xAA x", "? ? x"},  // glyphs of codes the console acts on
      {"\xF0\x9F\x99\x82 x", "?? x"},            // a wide emoji
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ScreenCodes(c.line), c.codes) << c.line;
    EXPECT_EQ(ScreenCodes(c.line).size(), DisplayColumns(c.line)) << c.line;
  }
}

}  // namespace
}  // namespace vorlix
