#include "terminal/terminal_detect.h"

#include <gtest/gtest.h>

namespace vorlix {
namespace {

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
    SCOPED_TRACE(testing::Message() << (c.term ? c.term : "(unset)") << " / "
                                    << (c.colorterm ? c.colorterm : "(unset)"));
    EXPECT_EQ(DetectRenderOptions(c.term, c.colorterm, true).colours, c.mode);
  }
  EXPECT_FALSE(DetectRenderOptions("xterm", nullptr, false).utf8);
}

TEST(TerminalDetectTest, RecognisesUtf8Codesets) {
  for (const char* yes : {"UTF-8", "utf8", "utf-8", "UTF8"}) EXPECT_TRUE(CodesetIsUtf8(yes)) << yes;
  for (const char* no :
       {"ANSI_X3.4-1968", "ISO-8859-1", "UTF-16", "", static_cast<const char*>(nullptr)}) {
    EXPECT_FALSE(CodesetIsUtf8(no)) << (no ? no : "(null)");
  }
}

}  // namespace
}  // namespace vorlix
