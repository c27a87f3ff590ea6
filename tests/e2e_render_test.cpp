// The renderer's bytes, fed into a real terminal emulator: what the cells
// show afterwards is what counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "screens/title_page.h"
#include "terminal/glyphs.h"
#include "terminal/screen_renderer.h"
#include "tests/e2e/colour_check.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/sample_screen.h"
#include "tests/e2e/vterm_screen.h"
#include "tests/e2e/whole_run.h"

namespace vorlix {
namespace {

using e2e::ColourIs;
using e2e::TermColour;
using e2e::VtermScreen;
using namespace std::chrono_literals;

constexpr ColourMode kModes[] = {ColourMode::Ansi16, ColourMode::Xterm256, ColourMode::TrueColour};

// Every colour mode, on terminals that erase in the current background and
// on those that do not, with none of the ways to repeat and scroll and with
// all of them; and in 16 colours, each of those ways alone (or, for a line
// feed, with a scroll region and without).
std::vector<RenderOptions> EveryTerminal(bool utf8 = true) {
  std::vector<RenderOptions> all;
  for (bool bce : {false, true}) {
    for (ColourMode mode : kModes) {
      all.push_back({mode, utf8, bce});
      all.push_back({mode, utf8, bce, true, true, true, true});
    }
    const ColourMode mode = ColourMode::Ansi16;
    all.push_back({mode, utf8, bce, true});
    all.push_back({mode, utf8, bce, false, true, false, true});
    all.push_back({mode, utf8, bce, false, false, false, true});
    all.push_back({mode, utf8, bce, false, false, true});
  }
  return all;
}

std::string Name(const RenderOptions& options) {
  return std::string(ColourModeName(options.colours)) + (options.utf8 ? ", UTF-8" : ", ASCII") +
         (options.bce ? ", bce" : "") + (options.repeat ? ", rep" : "") +
         (options.scrollRegion ? ", csr" : "") + (options.scrollUp ? ", indn" : "") +
         (options.lineFeedScrolls ? ", ind" : "");
}

std::string Describe(const TermColour& c) {
  std::ostringstream s;
  if (c.isDefault) s << "default ";
  if (c.index >= 0) s << "index " << c.index << " ";
  s << "rgb " << int(c.red) << "," << int(c.green) << "," << int(c.blue);
  return s.str();
}

// Checks every cell of the terminal: the picture at (top, left), the
// border around it where `layout` has one, the terminal's defaults outside.
// Every cell with a background of its own must have been written, not
// erased (an erased cell reads as character 0).
testing::AssertionResult ShowsFrame(const VtermScreen& vt, const Frame& frame,
                                    const RenderOptions& options, const RenderLayout& layout) {
  std::ostringstream failures;
  int count = 0;
  auto fail = [&](int row, int column, const std::string& what) {
    if (++count <= 8) failures << "\n  (" << row << ", " << column << "): " << what;
  };
  for (int row = 0; row < vt.rows(); ++row) {
    for (int column = 0; column < vt.columns(); ++column) {
      const int pr = row - layout.top, pc = column - layout.left;
      const bool picture = pr >= 0 && pr < layout.rows && pc >= 0 && pc < kColumns;
      const bool border = !picture && pr >= -layout.borderRows &&
                          pr < layout.rows + layout.borderRows && pc >= -layout.borderColumns &&
                          pc < kColumns + layout.borderColumns;
      const TermColour bg = vt.Background(row, column);
      const char32_t ch = vt.CharAt(row, column);
      if (picture) {
        const Cell& cell = frame.at(pr, pc);
        const std::string_view glyph = Cp437Glyph(cell.ch, options.utf8);
        if (ch == 0 && !(options.bce && glyph == " ")) {
          fail(row, column, "erased, not written");
        } else if (e2e::Utf8(ch == 0 ? U' ' : ch) != glyph) {
          fail(row, column,
               "shows U+" + std::to_string(ch) + " for code " + std::to_string(cell.ch));
        }
        if (!ColourIs(bg, options.colours, cell.bg)) {
          fail(row, column, "background " + Describe(bg) + ", want " + std::to_string(cell.bg));
        }
        if (glyph != " ") {  // a blank's foreground does not show
          const TermColour fg = vt.Foreground(row, column);
          if (!ColourIs(fg, options.colours, cell.fg)) {
            fail(row, column, "foreground " + Describe(fg) + ", want " + std::to_string(cell.fg));
          }
          if (vt.Blink(row, column) != cell.blink) fail(row, column, "blink differs");
        }
      } else if (border) {
        if (ch != U' ' && !(options.bce && ch == 0)) {
          fail(row, column, "border cell not written as a blank");
        }
        if (!ColourIs(bg, options.colours, frame.border)) {
          fail(row, column, "border " + Describe(bg) + ", want " + std::to_string(frame.border));
        }
      } else if (!vt.Blank(row, column) || !bg.isDefault) {
        fail(row, column, "outside the picture, not a default blank");
      }
    }
  }
  if (count == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << count << " cells wrong:" << failures.str();
}

void Fill(Frame& frame, std::uint8_t fg, std::uint8_t bg) {
  for (Cell& cell : frame.cells) cell = {32, fg, bg, false};
}

// What the tty does to a line feed under the usual output processing.
std::string WithOnlcr(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(RenderE2e, ColoursReachTheTerminalAsThePaletteInEachMode) {
  for (const RenderOptions& options : EveryTerminal()) {
    SCOPED_TRACE(Name(options));
    const ColourMode mode = options.colours;
    ScreenRenderer renderer(options);
    renderer.Resize(27, 84);
    VtermScreen vt(27, 84);
    Frame frame;
    for (int c = 0; c < 16; ++c) frame.at(0, c) = {'A', static_cast<std::uint8_t>(c), 0, false};
    for (int c = 0; c < 8; ++c) frame.at(1, c) = {32, 7, static_cast<std::uint8_t>(c), false};
    for (int border = 0; border < 16; ++border) {
      frame.border = static_cast<std::uint8_t>(border);
      std::string out;
      renderer.Render(frame, out);
      vt.Feed(out);
      EXPECT_TRUE(ColourIs(vt.Background(0, 0), mode, border))
          << "border " << border << ": " << Describe(vt.Background(0, 0));
    }
    for (int c = 0; c < 16; ++c) {
      EXPECT_TRUE(ColourIs(vt.Foreground(1, 2 + c), mode, c))
          << "foreground " << c << ": " << Describe(vt.Foreground(1, 2 + c));
    }
    for (int c = 0; c < 8; ++c) {
      EXPECT_TRUE(ColourIs(vt.Background(2, 2 + c), mode, c))
          << "background " << c << ": " << Describe(vt.Background(2, 2 + c));
    }
    EXPECT_TRUE(ShowsFrame(vt, frame, options, renderer.layout()));
  }
}

TEST(RenderE2e, EveryGlyphAndColourLandsInItsCell) {
  Frame frame;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      frame.at(r, c) = {static_cast<std::uint8_t>((r * kColumns + c) % 256),
                        static_cast<std::uint8_t>((r + c) % 16),
                        static_cast<std::uint8_t>((3 * r + c) % 8), (r * c) % 7 == 3};
    }
  }
  for (bool utf8 : {true, false}) {
    for (const RenderOptions& options : EveryTerminal(utf8)) {
      SCOPED_TRACE(Name(options));
      ScreenRenderer renderer(options);
      VtermScreen vt(kRows, kColumns, utf8);
      std::string out;
      renderer.Render(frame, out);
      vt.Feed(out);
      EXPECT_TRUE(ShowsFrame(vt, frame, options, renderer.layout()));
      // A few glyphs by their Unicode names: code n sits at row n / 80, column n % 80.
      struct Glyph {
        int code;
        char32_t unicode, ascii;
      } glyphs[] = {{1, U'☺', 'o'},   {127, U'⌂', '^'}, {130, U'é', 'e'}, {176, U'░', '#'},
                    {186, U'║', '|'}, {201, U'╔', '+'}, {205, U'═', '='}, {224, U'α', 'a'},
                    {0, U' ', ' '},   {255, U' ', ' '}};
      for (const Glyph& g : glyphs) {
        const char32_t shown = vt.CharAt(g.code / kColumns, g.code % kColumns);
        EXPECT_EQ(shown == 0 ? U' ' : shown, utf8 ? g.unicode : g.ascii) << "code " << g.code;
      }
    }
  }
}

// Random changes of every kind, presented one after the other; after each,
// the terminal must show exactly the frame.
TEST(RenderE2e, UpdatesShowExactlyEachFrame) {
  // Exactly the picture, the picture in its frame, and one with room
  // around the frame; line feeds as sent and as the tty's output
  // processing turns them into CR LF.
  struct Size {
    int rows, columns;
    bool onlcr;
  } sizes[] = {{25, 80, false}, {25, 80, true}, {27, 84, true}, {31, 101, false}};
  unsigned seed = 1;
  for (const RenderOptions& options : EveryTerminal()) {
    for (const Size& size : sizes) {
      const bool onlcr = size.onlcr;
      SCOPED_TRACE(testing::Message() << Name(options) << ", " << size.rows << " x " << size.columns
                                      << (onlcr ? ", onlcr" : ""));
      ScreenRenderer renderer(options);
      renderer.Resize(size.rows, size.columns);
      VtermScreen vt(size.rows, size.columns);
      auto feed = [&](VtermScreen& screen, const std::string& bytes) {
        screen.Feed(onlcr ? WithOnlcr(bytes) : bytes);
      };
      std::mt19937 rng(seed++);  // each run its own changes
      auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
      // A busy start, so that most unchanged cells between two changes are
      // text in some other colour.
      Frame frame;
      for (Cell& cell : frame.cells) {
        cell = {static_cast<std::uint8_t>(pick(4) ? pick(256) : 32),
                static_cast<std::uint8_t>(pick(16)), static_cast<std::uint8_t>(pick(8)),
                pick(4) == 0};
      }
      for (int step = 0; step < 80; ++step) {
        switch (pick(8)) {
          case 0: {  // a run of text in one colour pair, often with repeats
            const int row = pick(kRows), column = pick(kColumns);
            const auto fg = static_cast<std::uint8_t>(pick(16));
            const auto bg = static_cast<std::uint8_t>(pick(8));
            for (int c = column; c < std::min(kColumns, column + 1 + pick(30)); ++c) {
              frame.at(row, c) = {static_cast<std::uint8_t>(pick(4) ? pick(256) : 32), fg, bg,
                                  pick(10) == 0};
            }
            break;
          }
          case 1: {  // a marker move on one row
            const int row = pick(kRows), column = pick(kColumns - 6);
            frame.at(row, column).ch = 32;
            frame.at(row, column + 6).ch = 'X';
            break;
          }
          case 2: {  // scattered single cells
            for (int i = 0; i < 12; ++i) {
              frame.at(pick(kRows), pick(kColumns)) = {static_cast<std::uint8_t>(pick(256)),
                                                       static_cast<std::uint8_t>(pick(16)),
                                                       static_cast<std::uint8_t>(pick(8)), false};
            }
            break;
          }
          case 3: {  // an area cleared in some colours
            const int top = pick(kRows), left = pick(kColumns);
            const auto fg = static_cast<std::uint8_t>(pick(16));
            const auto bg = static_cast<std::uint8_t>(pick(8));
            for (int r = top; r < std::min(kRows, top + 1 + pick(10)); ++r) {
              for (int c = left; c < std::min(kColumns, left + 1 + pick(40)); ++c) {
                frame.at(r, c) = {32, fg, bg, false};
              }
            }
            break;
          }
          case 4: {  // two changes with a few unchanged cells between them
            const int row = pick(kRows), column = pick(kColumns - 6), gap = 1 + pick(3);
            const std::uint8_t bg = frame.at(row, column + 1).bg;
            const auto fg = static_cast<std::uint8_t>(pick(16));
            frame.at(row, column) = {static_cast<std::uint8_t>('a' + pick(26)), fg, bg, false};
            frame.at(row, column + gap + 1) = {static_cast<std::uint8_t>('a' + pick(26)), fg, bg,
                                               false};
            break;
          }
          case 5:
            frame.border = static_cast<std::uint8_t>(pick(16));
            break;
          case 6:
            if (pick(3) == 0) renderer.Invalidate();
            break;
          case 7: {  // rows scrolled up, as the console scrolls rows 1 to 24, with a new row
            const bool console = pick(2) == 0;
            const int top = console ? 0 : pick(kRows - 2);
            const int bottom = console ? kRows - 2 : top + 2 + pick(kRows - 2 - top);
            const int count = 1 + pick(std::min(3, bottom - top));
            for (int r = top; r + count <= bottom; ++r) {
              for (int c = 0; c < kColumns; ++c) frame.at(r, c) = frame.at(r + count, c);
            }
            const auto bg = static_cast<std::uint8_t>(pick(8));
            for (int r = bottom + 1 - count; r <= bottom; ++r) {
              for (int c = 0; c < kColumns; ++c) frame.at(r, c) = {32, 7, bg, false};
              frame.at(r, pick(kColumns)).ch = static_cast<std::uint8_t>('a' + pick(26));
            }
            break;
          }
        }
        std::string out;
        renderer.Render(frame, out);
        feed(vt, out);
        ASSERT_TRUE(ShowsFrame(vt, frame, options, renderer.layout())) << "after step " << step;
      }
    }
  }
}

TEST(RenderE2e, LargerTerminalsCentreThePictureAndFrameItWhereThereIsRoom) {
  struct Case {
    int rows, columns;
    int top, left, borderRows, borderColumns;
  } cases[] = {
      {25, 80, 0, 0, 0, 0},     // exact: no room for a border
      {26, 83, 0, 1, 0, 0},     // one spare row and three columns: still none
      {27, 84, 1, 2, 1, 2},     // just room for the whole frame
      {25, 90, 0, 5, 0, 2},     // side columns only
      {40, 81, 7, 0, 1, 0},     // rows above and below only
      {50, 200, 12, 60, 1, 2},  // a big window
  };
  const Frame frame = e2e::FirstQuestionnaireScreen();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns);
    const RenderOptions options{ColourMode::Ansi16, true};
    ScreenRenderer renderer(options);
    renderer.Resize(c.rows, c.columns);
    VtermScreen vt(c.rows, c.columns);
    std::string out;
    renderer.Render(frame, out);
    vt.Feed(out);
    const RenderLayout expected{true, c.top, c.left, c.borderRows, c.borderColumns};
    EXPECT_EQ(renderer.layout().top, c.top);
    EXPECT_EQ(renderer.layout().left, c.left);
    EXPECT_TRUE(ShowsFrame(vt, frame, options, expected));
  }
}

TEST(RenderE2e, ResizingRepaintsForTheNewSize) {
  const RenderOptions options{ColourMode::Xterm256, true};
  ScreenRenderer renderer(options);
  Frame frame = e2e::FirstQuestionnaireScreen();
  VtermScreen vt(30, 100);
  renderer.Resize(30, 100);
  std::string out;
  renderer.Render(frame, out);
  vt.Feed(out);
  // The window shrinks to the bare minimum; the old picture must not linger.
  vt.Resize(25, 80);
  renderer.Resize(25, 80);
  out.clear();
  renderer.Render(frame, out);
  vt.Feed(out);
  EXPECT_TRUE(ShowsFrame(vt, frame, options, renderer.layout()));
  vt.Resize(33, 120);
  renderer.Resize(33, 120);
  out.clear();
  renderer.Render(frame, out);
  vt.Feed(out);
  EXPECT_TRUE(ShowsFrame(vt, frame, options, renderer.layout()));
}

TEST(RenderE2e, ASmallTerminalShowsACentredNoticeInsteadOfThePicture) {
  // The frame holds glyphs on all 25 rows, so it needs them all.
  const std::string notice =
      "vorlix needs a window of at least 80 x 25. Please make this one (C x R) larger. Keys "
      "typed now are not taken; Ctrl+C leaves.";
  struct Case {
    int rows, columns;
    bool whole;  // the whole notice fits
  } cases[] = {{24, 80, true}, {25, 79, true}, {10, 30, true}, {3, 12, false}};
  Frame frame;
  Fill(frame, 14, 1);
  for (Cell& cell : frame.cells) cell.ch = 'Z';
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns);
    std::string want = notice;
    want.replace(want.find("C x R"), 5, std::to_string(c.columns) + " x " + std::to_string(c.rows));
    ScreenRenderer renderer({ColourMode::Ansi16, true});
    renderer.Resize(c.rows, c.columns);
    VtermScreen vt(c.rows, c.columns);
    std::string out;
    renderer.Render(frame, out);
    vt.Feed(out);
    EXPECT_FALSE(renderer.layout().fits);

    std::string shown;
    for (int row = 0; row < c.rows; ++row) {
      const std::string text = vt.RowText(row);
      const auto first = text.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      const auto last = text.find_last_not_of(' ');
      const int left = static_cast<int>(first);
      const int right = c.columns - 1 - static_cast<int>(last);
      EXPECT_LE(std::abs(left - right), 1) << "row " << row << " is not centred: |" << text << "|";
      if (!shown.empty()) shown += ' ';
      shown += text.substr(first, last - first + 1);
    }
    if (c.whole) {
      EXPECT_EQ(shown, want);
    } else {
      EXPECT_EQ(want.substr(0, shown.size()), shown);
    }
    EXPECT_FALSE(vt.Contains("Z"));

    // The program goes on drawing; nothing more reaches the terminal.
    frame.at(0, 0).ch = 'Y';
    out.clear();
    renderer.Render(frame, out);
    EXPECT_EQ(out, "");
  }
}

// 1 + the last row of `frame` that shows a glyph.
int RowsInUse(const Frame& frame) {
  for (int row = kRows; row > 0; --row) {
    for (int column = 0; column < kColumns; ++column) {
      if (Cp437Glyph(frame.at(row - 1, column).ch, true) != " ") return row;
    }
  }
  return 0;
}

TEST(RenderE2e, AShortTerminalShowsThePictureAsLongAsNoGlyphIsCutOff) {
  Frame frame = e2e::FirstQuestionnaireScreen();
  // Its glyphs end on row 22; below them, as on every screen of the
  // program, rows hold blanks only, in the screen's colours.
  ASSERT_EQ(RowsInUse(frame), 22);
  ASSERT_EQ(frame.at(24, 0).bg, 2);
  struct Case {
    int rows, columns;
    bool fits;
    int left, borderColumns;
  } cases[] = {
      {24, 80, true, 0, 0}, {23, 80, true, 0, 0},  {23, 90, true, 5, 2},
      {22, 80, true, 0, 0}, {21, 80, false, 0, 0}, {23, 79, false, 0, 0},
  };
  for (const RenderOptions& options : EveryTerminal()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << Name(options) << ", " << c.rows << " x " << c.columns);
      ScreenRenderer renderer(options);
      renderer.Resize(c.rows, c.columns);
      VtermScreen vt(c.rows, c.columns);
      std::string out;
      renderer.Render(frame, out);
      vt.Feed(out);
      EXPECT_EQ(renderer.layout().fits, c.fits);
      if (!c.fits) {
        EXPECT_TRUE(vt.Contains("at least 80 x 23."));
        continue;
      }
      const RenderLayout expected{true, 0, c.left, 0, c.borderColumns, c.rows};
      EXPECT_EQ(renderer.layout().rows, c.rows);
      EXPECT_TRUE(ShowsFrame(vt, frame, options, expected));
    }
  }

  // A glyph on a row that is cut off brings the notice, and the picture
  // comes back once the row is blank again, whatever its colours.
  const RenderOptions options{ColourMode::Ansi16, true, true};
  ScreenRenderer renderer(options);
  renderer.Resize(24, 80);
  VtermScreen vt(24, 80);
  std::string out;
  renderer.Render(frame, out);
  frame.at(24, 79) = {'.', 15, 2, false};
  renderer.Render(frame, out);
  vt.Feed(out);
  EXPECT_FALSE(renderer.layout().fits);
  EXPECT_TRUE(vt.Contains("Please make this one (80 x 24) larger."));
  frame.at(24, 79) = {32, 15, 5, false};
  out.clear();
  renderer.Render(frame, out);
  vt.Feed(out);
  EXPECT_TRUE(renderer.layout().fits);
  EXPECT_TRUE(ShowsFrame(vt, frame, options, {true, 0, 0, 0, 0, 24}));
}

// `length` cells from (row, column), 1-based, of a terminal 80 columns wide
// whose first row shows the picture's first, as UTF-8.
std::string TextAt(const VtermScreen& vt, int row, int column, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    const char32_t c = vt.CharAt(row - 1, column - 1 + i);
    text += e2e::Utf8(c == 0 ? U' ' : c);
  }
  return text;
}

TEST(RenderE2e, TheTitlePageShowsWholeIn80x24And80x23) {
  // Both at once: each waits the title page's pause of about 5 s.
  const int sizes[] = {24, 23};
  std::vector<std::unique_ptr<e2e::PtySession>> runs;
  for (int rows : sizes) {
    runs.push_back(std::make_unique<e2e::PtySession>(e2e::Sized(rows, 80), VORLIX_BINARY));
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "80 x " << sizes[i]);
    e2e::PtySession& run = *runs[i];
    const VtermScreen& vt = run.screen();
    ASSERT_TRUE(run.WaitFor(
        [&] { return TextAt(vt, 22, 1, int(kTitlePrompt.size())) == kTitlePrompt; }, 10s))
        << "row 22: " << vt.RowText(21) << "\nrow 1: " << vt.RowText(0);
    EXPECT_FALSE(vt.Contains("at least 80 x"));
    EXPECT_EQ(TextAt(vt, 3, 5, 1), "\u2554");  // the box's corners
    EXPECT_EQ(TextAt(vt, 16, 39, 1), "\u255D");
    EXPECT_EQ(TextAt(vt, 15, 7, int(kTitleNotice.size())), kTitleNotice);
    // Green all over, the box in bright white, its shadow black, and the
    // last row of the window still the page's green.
    EXPECT_TRUE(ColourIs(vt.Background(0, 0), ColourMode::Xterm256, 2));
    EXPECT_TRUE(ColourIs(vt.Background(sizes[i] - 1, 79), ColourMode::Xterm256, 2));
    EXPECT_TRUE(ColourIs(vt.Foreground(2, 4), ColourMode::Xterm256, 15));
    EXPECT_TRUE(ColourIs(vt.Background(2, 4), ColourMode::Xterm256, 2));
    EXPECT_TRUE(ColourIs(vt.Background(16, 5), ColourMode::Xterm256, 0));
    EXPECT_TRUE(ColourIs(vt.Background(5, 39), ColourMode::Xterm256, 0));
  }
}

TEST(RenderE2e, AGlyphOnARowTheWindowCutsOffBringsTheNotice) {
  // The probe shows nothing on row 25 until it has read a key; then it
  // writes the key's codes there.
  e2e::PtySession probe(e2e::Sized(24, 80), VORLIX_PROBE);
  const VtermScreen& vt = probe.screen();
  ASSERT_TRUE(probe.WaitFor([&] { return vt.RowText(0).starts_with(" vorlix probe "); }))
      << vt.RowText(0);
  probe.Send("a");
  ASSERT_TRUE(probe.WaitFor([&] {
    // Row 25 holds a glyph now: this frame needs all 25 rows.
    return vt.Contains("at least 80 x 25.") && vt.Contains("(80 x 24)") &&
           vt.Contains("Ctrl+C leaves.");
  })) << vt.RowText(11);
  EXPECT_FALSE(vt.Contains("vorlix probe"));
  probe.Resize(25, 80);
  EXPECT_TRUE(probe.WaitFor([&] { return probe.Row(25) == "key 1: 97" && probe.Row(6) == "a"; }))
      << vt.RowText(24);
}

// Every frame of a whole scripted run, presented in turn: after each, the
// terminal must show exactly that frame. The run presses Enter at the
// report page's prompt a few times, which scrolls the page.
TEST(RenderE2e, EveryFrameOfAWholeRunShowsItsCells) {
  const std::vector<Frame> frames = e2e::WholeRunFrames(3);
  ASSERT_GT(frames.size(), 100u);

  struct Size {
    int rows, columns;
  } sizes[] = {{25, 80}, {23, 80}, {30, 90}};
  for (const RenderOptions& options : EveryTerminal()) {
    for (const Size& size : sizes) {
      for (bool onlcr : {false, true}) {
        SCOPED_TRACE(testing::Message() << Name(options) << ", " << size.rows << " x "
                                        << size.columns << (onlcr ? ", onlcr" : ""));
        ScreenRenderer renderer(options);
        renderer.Resize(size.rows, size.columns);
        VtermScreen vt(size.rows, size.columns);
        for (std::size_t i = 0; i < frames.size(); ++i) {
          std::string out;
          renderer.Render(frames[i], out);
          vt.Feed(onlcr ? WithOnlcr(out) : out);
          ASSERT_TRUE(renderer.layout().fits) << "frame " << i;
          ASSERT_TRUE(ShowsFrame(vt, frames[i], options, renderer.layout())) << "frame " << i;
        }
      }
    }
  }
}

TEST(RenderE2e, BlanksOnColouredBackgroundsShowTheirColours) {
  for (const RenderOptions& options : EveryTerminal()) {
    SCOPED_TRACE(Name(options));
    ScreenRenderer renderer(options);
    renderer.Resize(30, 90);
    VtermScreen vt(30, 90);
    Frame frame;
    frame.border = 12;
    Fill(frame, 7, 1);
    std::string out;
    renderer.Render(frame, out);
    for (int r = 10; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) frame.at(r, c).bg = 2;
    }
    renderer.Render(frame, out);
    vt.Feed(out);
    // Without bce, ShowsFrame counts a blank that reads as character 0 as
    // erased.
    EXPECT_TRUE(ShowsFrame(vt, frame, options, renderer.layout()));
  }
}

TEST(RenderE2e, AMarkerMoveTakesAFewBytes) {
  struct Size {
    int rows, columns;
  } sizes[] = {{25, 80}, {45, 160}};
  for (const RenderOptions& options : EveryTerminal()) {
    for (const Size& size : sizes) {
      SCOPED_TRACE(testing::Message()
                   << Name(options) << ", " << size.rows << " x " << size.columns);
      ScreenRenderer renderer(options);
      renderer.Resize(size.rows, size.columns);
      VtermScreen vt(size.rows, size.columns);
      Frame frame = e2e::FirstQuestionnaireScreen();
      std::string out;
      renderer.Render(frame, out);
      vt.Feed(out);
      // The first move may have to set the marker's colours once; from then
      // on the terminal has them.
      for (int move = 0; move < 5; ++move) {
        const int from = move % 2 == 0 ? 20 : 26;
        frame.at(5, from).ch = 32;
        frame.at(5, 46 - from).ch = 'X';
        out.clear();
        renderer.Render(frame, out);
        vt.Feed(out);
        if (move > 0) {
          EXPECT_LE(out.size(), 28u) << "move " << move;
        }
        EXPECT_TRUE(ShowsFrame(vt, frame, options, renderer.layout()));
      }
    }
  }
}

}  // namespace
}  // namespace vorlix
