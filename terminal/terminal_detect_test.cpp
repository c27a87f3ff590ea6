/*
 * Checks the choice of colours and renderer options first on facts written by hand, which need
 * nothing from the system, then checks ReadTerminfo against the installed terminfo database. The
 * cases stand in tables, and a trace names the failing row. The last test covers the codeset
 * spellings on their own.
 */
#include "terminal/terminal_detect.h"

#include <gtest/gtest.h>

#include <optional>

namespace vorlix {
namespace {

// Without a terminfo description, as for a TERM the database does not know.
TEST(TerminalDetectTest, ColoursFollowColortermThenTerm) {
  struct Case {
    const char* term;
    const char* colorterm;
    ColourMode mode;
  } cases[] = {
      {"xterm-256color", "truecolor", ColourMode::TrueColour},
      {"xterm", "24bit", ColourMode::TrueColour},
      {nullptr, "truecolor", ColourMode::TrueColour},
      {"xterm-256color", nullptr, ColourMode::Xterm256},
      {"tmux-256color", "", ColourMode::Xterm256},
      {"xterm-256color-italic", nullptr, ColourMode::Ansi16},  // must end in 256color
      {"xterm", "yes", ColourMode::Ansi16},
      {"linux", nullptr, ColourMode::Ansi16},
      {nullptr, nullptr, ColourMode::Ansi16},
  };
  for (const Case& c : cases) {
    // Null is printed as "(unset)" so that a failing row tells it from the empty COLORTERM of the
    // tmux case.
    SCOPED_TRACE(testing::Message() << (c.term ? c.term : "(unset)") << " / "
                                    << (c.colorterm ? c.colorterm : "(unset)"));
    EXPECT_EQ(DetectRenderOptions(c.term, c.colorterm, true).colours, c.mode);
  }
  EXPECT_FALSE(DetectRenderOptions("xterm", nullptr, false).utf8);
}

TEST(TerminalDetectTest, TerminfoDecidesWhereItKnowsTheTerminal) {
  struct Case {
    const char* what;
    const char* term;
    const char* colorterm;
    // The rows fill only the first three facts, in the order colours, rgb, bce; the others keep
    // their default of false. nullopt stands for a terminal the database does not know.
    std::optional<TerminfoFacts> terminfo;
    ColourMode mode;
    bool bce;
  } cases[] = {
      {"xterm: 8 colours, bce", "xterm", nullptr, TerminfoFacts{8, false, true}, ColourMode::Ansi16,
       true},
      {"kitty over ssh: 256, no COLORTERM", "xterm-kitty", nullptr, TerminfoFacts{256, false, true},
       ColourMode::Xterm256, true},
      {"a direct-colour entry", "xterm-direct", nullptr, TerminfoFacts{16777216, true, true},
       ColourMode::TrueColour, true},
      {"COLORTERM still counts", "xterm-256color", "truecolor", TerminfoFacts{256, false, true},
       ColourMode::TrueColour, true},
      {"tmux: no bce", "tmux-256color", nullptr, TerminfoFacts{256, false, false},
       ColourMode::Xterm256, false},
      {"the description wins over the name", "odd-256color", nullptr,
       TerminfoFacts{8, false, false}, ColourMode::Ansi16, false},
      {"unknown to terminfo: the name, and no erasing", "xterm-256color", nullptr, std::nullopt,
       ColourMode::Xterm256, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RenderOptions options = DetectRenderOptions(c.term, c.colorterm, true, c.terminfo);
    EXPECT_EQ(options.colours, c.mode);
    EXPECT_EQ(options.bce, c.bce);
  }
  // Repeating and scrolling come from the description alone.
  TerminfoFacts facts{256, false, true, true, true, false, true};
  // The facts set repeat, scrollRegion and lineFeedScrolls but leave scrollUp false, so options
  // that took scrollUp from one of the other three would fail here.
  const RenderOptions known = DetectRenderOptions("xterm-256color", nullptr, true, facts);
  EXPECT_TRUE(known.repeat && known.scrollRegion && !known.scrollUp && known.lineFeedScrolls);
  // The same name without a description still earns 256 colours, but says nothing about how the
  // terminal repeats or scrolls.
  const RenderOptions unknown = DetectRenderOptions("xterm-256color", nullptr, true);
  EXPECT_FALSE(unknown.repeat || unknown.scrollRegion || unknown.scrollUp ||
               unknown.lineFeedScrolls);
}

// The database of every Debian system (ncurses-base) has these.
TEST(TerminalDetectTest, ReadsTheTerminfoDatabase) {
  const std::optional<TerminfoFacts> xterm = ReadTerminfo("xterm-256color");
  // ASSERT rather than EXPECT, because the lines after it dereference the optional.
  ASSERT_TRUE(xterm.has_value());
  EXPECT_EQ(xterm->colours, 256);
  EXPECT_TRUE(xterm->bce);
  const std::optional<TerminfoFacts> tmux = ReadTerminfo("tmux-256color");
  ASSERT_TRUE(tmux.has_value());
  EXPECT_FALSE(tmux->bce);
  // Placing the cursor, repeating and scrolling, each as the description
  // has it.
  struct Case {
    // The flags of a row follow the order of the checks in the loop below. A false one means that
    // the capability is absent or that its expansion differs from what ReadTerminfo compares it
    // with.
    const char* term;
    bool cursorAddressing, repeat, scrollRegion, scrollUp, lineFeedScrolls;
  } cases[] = {
      {"xterm-256color", true, true, true, true, true}, {"screen", true, false, true, true, true},
      {"vt100", true, false, true, false, true},   // cup with padding; no indn
      {"ansi", true, true, false, true, true},     // no csr
      {"vt52", false, false, false, false, true},  // ESC Y row column
      {"dumb", false, false, false, false, true},  // no cup at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    const std::optional<TerminfoFacts> facts = ReadTerminfo(c.term);
    // A terminal missing from the database ends the whole test here, so the rows after it are not
    // tried.
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(facts->cursorAddressing, c.cursorAddressing);
    EXPECT_EQ(facts->repeat, c.repeat);
    EXPECT_EQ(facts->scrollRegion, c.scrollRegion);
    EXPECT_EQ(facts->scrollUp, c.scrollUp);
    EXPECT_EQ(facts->lineFeedScrolls, c.lineFeedScrolls);
  }
  EXPECT_FALSE(ReadTerminfo("vorlix-no-such-terminal").has_value());
  // Empty and null names are turned away before any directory is searched, unlike the unknown name
  // above, which is looked for and not found.
  EXPECT_FALSE(ReadTerminfo("").has_value());
  EXPECT_FALSE(ReadTerminfo(nullptr).has_value());
}

TEST(TerminalDetectTest, RecognisesUtf8Codesets) {
  for (const char* yes : {"UTF-8", "utf8", "utf-8", "UTF8"}) EXPECT_TRUE(CodesetIsUtf8(yes)) << yes;
  // "UTF-16" shares its start with the accepted names and shows that the whole name is compared.
  // The cast gives nullptr the type of the other elements; without it the list's element type
  // could not be deduced.
  for (const char* no :
       {"ANSI_X3.4-1968", "ISO-8859-1", "UTF-16", "", static_cast<const char*>(nullptr)}) {
    EXPECT_FALSE(CodesetIsUtf8(no)) << (no ? no : "(null)");
  }
}

}  // namespace
}  // namespace vorlix
