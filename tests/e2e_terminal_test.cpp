// The terminal session end to end: a program in a pseudo-terminal, read
// back through a real terminal emulator.
//
// Most tests run the probe (tests/e2e/probe_main.cpp), which draws a known
// picture and echoes each key it reads, with the number of keys so far and
// their codes on row 25; the start checks run the real program.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "terminal/escape.h"
#include "terminal/glyphs.h"
#include "terminal/terminal_backend.h"
#include "tests/e2e/colour_check.h"
#include "tests/e2e/pty_harness.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/vterm_screen.h"

namespace vorlix {
namespace {

using namespace std::chrono_literals;
using e2e::ColourIs;
using e2e::CursorShownAtEnd;
using e2e::ExitStatus;
using e2e::kWait;
using e2e::PtyOptions;
using e2e::PtyProcess;
using e2e::SameModes;
using e2e::Sized;
using e2e::TermColour;
using e2e::Utf8;
using e2e::VtermScreen;

const std::string kProbe = VORLIX_PROBE;
const std::string kProgram = VORLIX_BINARY;

// The probe's picture, as it draws it.
constexpr std::string_view kTitle = " vorlix probe ";
constexpr std::uint8_t kGlyphCodes[] = {1, 3, 127, 129, 176, 201, 205, 187, 219, 224, 227, 251};
constexpr std::string_view kGlyphsUtf8 = "☺♥⌂ü░╔═╗█απ√";
constexpr int kBorderColour = 12;
constexpr int kEchoRow = 6;  // 1-based, where the first key is echoed

std::size_t Count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos;
       at = text.find(what, at + what.size()))
    ++n;
  return n;
}

// The probe in a pseudo-terminal, read through an emulator.
class ProbeSession : public e2e::PtySession {
 public:
  explicit ProbeSession(const PtyOptions& options, const std::string& binary = kProbe)
      : PtySession(options, binary) {}

  bool ShowsPicture() const { return TextAt(1, 1, int(kTitle.size())) == kTitle; }
  bool WaitForPicture() {
    return WaitFor([this] { return ShowsPicture(); });
  }
  // The key line: "key N: codes" for the Nth key read.
  bool WaitForKeyLine(const std::string& line) {
    return WaitFor([&] { return Row(25) == line; });
  }
};

// ---- What the terminal shows -------------------------------------------------

TEST(TerminalSession, GlyphsAndColoursArriveInEachColourMode) {
  struct Case {
    const char* term;
    const char* colorterm;
    const char* locale;
    ColourMode mode;
    bool utf8;
  } cases[] = {
      {"xterm", "", "C.UTF-8", ColourMode::Ansi16, true},
      {"xterm-256color", "", "C.UTF-8", ColourMode::Xterm256, true},
      {"xterm-256color", "truecolor", "C", ColourMode::TrueColour, false},
      {"screen", "24bit", "C.UTF-8", ColourMode::TrueColour, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "TERM=" << c.term << " COLORTERM=" << c.colorterm << " LC_ALL=" << c.locale);
    PtyOptions options = Sized(27, 84);  // room for the border all round
    options.term = c.term;
    options.colorterm = c.colorterm;
    options.locale = c.locale;
    ProbeSession session(options);
    ASSERT_TRUE(session.WaitForPicture()) << session.screen().RowText(1);
    const VtermScreen& screen = session.screen();
    const int top = session.top();
    const int left = session.left();

    EXPECT_TRUE(ColourIs(screen.Foreground(top, left + 1), c.mode, 15));  // the "v"
    EXPECT_TRUE(ColourIs(screen.Background(top, left), c.mode, 1));
    for (int colour = 0; colour < 16; ++colour) {
      SCOPED_TRACE(testing::Message() << "colour " << colour);
      EXPECT_TRUE(ColourIs(screen.Foreground(top + 1, left + colour), c.mode, colour));
      // Backgrounds 8..15 show as the colour eight below.
      EXPECT_TRUE(ColourIs(screen.Background(top + 2, left + colour), c.mode, colour % 8));
    }
    for (const auto& [row, column] : {std::pair{0, 0}, {0, 83}, {26, 0}, {13, 1}, {13, 82}}) {
      EXPECT_TRUE(ColourIs(screen.Background(row, column), c.mode, kBorderColour))
          << "border at " << row << "," << column;
    }

    // Outside UTF-8 every glyph is the one printable ASCII character that
    // stands for it.
    std::string glyphs(kGlyphsUtf8);
    if (!c.utf8) {
      glyphs.clear();
      for (const std::uint8_t code : kGlyphCodes) glyphs += Cp437Ascii(code);
      EXPECT_TRUE(std::all_of(glyphs.begin(), glyphs.end(), [](char g) {
        return g > ' ' && g < 127;
      })) << glyphs;
    }
    EXPECT_EQ(session.TextAt(4, 1, int(std::size(kGlyphCodes))), glyphs);
    EXPECT_TRUE(ColourIs(screen.Foreground(top + 3, left), c.mode, 14));
  }
}

TEST(TerminalSession, AResizeRepaintsThePictureCentred) {
  ProbeSession session(Sized(25, 80));
  ASSERT_TRUE(session.WaitForPicture());
  session.Send("a");
  ASSERT_TRUE(session.WaitForKeyLine("key 1: 97"));

  for (const auto& [rows, columns] : {std::pair{29, 100}, {25, 80}, {31, 90}}) {
    SCOPED_TRACE(testing::Message() << columns << " x " << rows);
    session.Resize(rows, columns);
    ASSERT_TRUE(session.WaitFor([&] {
      return session.ShowsPicture() && session.Row(kEchoRow) == "a" &&
             session.Row(25) == "key 1: 97";
    })) << "row 1 of the terminal: "
        << session.screen().RowText(0);
    EXPECT_EQ(session.TextAt(4, 1, int(std::size(kGlyphCodes))), kGlyphsUtf8);
    if (rows > 25) {
      EXPECT_TRUE(ColourIs(session.screen().Background(session.top() - 1, session.left()),
                           ColourMode::Xterm256, kBorderColour));
    }
  }
}

bool ShowsNotice(ProbeSession& session) {
  return !session.screen().Contains("vorlix probe") && session.screen().Contains("80");
}

TEST(TerminalSession, ASmallTerminalShowsTheNoticeInsteadOfThePicture) {
  ProbeSession session(Sized(20, 60));
  ASSERT_TRUE(session.WaitFor([&] { return ShowsNotice(session); })) << session.Row(1);
  session.Resize(25, 80);
  EXPECT_TRUE(session.WaitForPicture());
}

TEST(TerminalSession, TheNoticeHoldsTheProgramStill) {
  ProbeSession session(Sized(25, 80));
  ASSERT_TRUE(session.WaitForPicture());
  session.Send("p");  // a pause of 500 passes, then "pause over"
  ASSERT_TRUE(session.WaitForKeyLine("key 1: 112"));
  // Typed before the notice, and read before it comes: kept for after the
  // pause.
  const long long beforeK = session.process().BytesRead();
  session.Send("k");
  ASSERT_TRUE(session.process().WaitForBytesRead(beforeK, 1, kWait));
  session.Resize(25, 79);
  ASSERT_TRUE(session.WaitFor([&] { return ShowsNotice(session); }));
  ASSERT_EQ(session.process().transcript().find("pause over"), std::string::npos)
      << "the pause was over before the notice came";
  // Keys typed at the notice, over longer than the pause lasts: none may
  // count, and the pause may not run out. Each burst is waited for until
  // the program has read it, so that none is still on its way when the
  // window fits again; the time between them is the stimulus and may run
  // long.
  for (const std::string_view keys : {"ab\x1b[A\r", "c\x1b[B"}) {
    const long long before = session.process().BytesRead();
    session.Send(keys);
    ASSERT_TRUE(session.process().WaitForBytesRead(before, long(keys.size()), kWait));
    const auto start = std::chrono::steady_clock::now();
    session.WaitFor([&] { return std::chrono::steady_clock::now() - start >= 600ms; });
  }
  ASSERT_TRUE(ShowsNotice(session));

  session.Resize(25, 80);
  // First the screen as it was when the notice came, for the rest of the
  // pause (had the pause run on, the key typed before the notice would be
  // read at once), then that key.
  ASSERT_TRUE(session.WaitFor([&] {
    return session.ShowsPicture() && session.Row(25) == "key 1: 112";
  })) << "the pause ran out at the notice: "
      << session.Row(25);
  ASSERT_TRUE(session.WaitForKeyLine("key 2: 107")) << session.Row(25);
  session.Send("z");
  EXPECT_TRUE(session.WaitForKeyLine("key 3: 122")) << session.Row(25);
  EXPECT_EQ(session.Row(kEchoRow + 1), "k");
  EXPECT_EQ(session.Row(kEchoRow + 2), "z");
}

// ---- Keys ----------------------------------------------------------------------

TEST(TerminalSession, KeysArriveDecoded) {
  struct Case {
    const char* name;
    std::string_view bytes;
    std::string_view after;  // sent `gap` later, as a split read
    const char* codes;
    std::chrono::milliseconds gap = 5ms;
  } cases[] = {
      {"arrow, CSI form", "\x1b[A", "", "0 72"},
      {"arrow, SS3 form", "\x1bOB", "", "0 80"},
      {"F1, xterm", "\x1bOP", "", "0 59"},
      {"F5, VT220", "\x1b[15~", "", "0 63"},
      {"Escape alone", "\x1b", "", "27"},
      {"split sequence", "\x1b[", "D", "0 75"},
      {"arrow split by a slow link", "\x1b[", "B", "0 80", 80ms},
      {"unknown sequence, dropped whole", "\x1b[99;7~", "z", "122"},
      {"colour reply, skipped whole", "\x1b]11;rgb:0000/0000/0000\x07", "y", "121"},
      {"status reply, skipped whole", "\x1bP1$r0m\x1b\\", "w", "119"},
      {"Enter", "\r", "", "13"},
      {"Ctrl+\\, a key and no way out", "\x1c", "", "28"},
      {"Backspace", "\x7f", "", "8"},
      {"UTF-8 letter", "é", "", "130"},
  };
  ProbeSession session(Sized(25, 80));
  ASSERT_TRUE(session.WaitForPicture());
  int count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken before the first bytes go, so that the gap measured here is
    // never shorter than the one the program sees.
    const auto start = std::chrono::steady_clock::now();
    session.Send(c.bytes);
    bool ranLong = false;
    if (!c.after.empty()) {
      // The gap is the stimulus. Under load it may run past the escape
      // limit; then the program rightly takes the bytes as keys of their
      // own, the last of them the final byte.
      session.WaitFor([&] { return std::chrono::steady_clock::now() - start >= c.gap; });
      session.Send(c.after);
      ranLong = std::chrono::steady_clock::now() - start >= KeyDecoder::kEscapeTimeout;
    }
    // The count shows that no stray key came with it; after a miss every
    // later count is off, so stop there.
    const std::string line = "key " + std::to_string(++count) + ": " + c.codes;
    const int split = count + int(c.bytes.size() + c.after.size()) - 1;
    const std::string splitLine =
        ranLong ? "key " + std::to_string(split) + ": " + std::to_string(int(c.after.back())) : "";
    ASSERT_TRUE(session.WaitFor([&] {
      return session.Row(25) == line || (ranLong && session.Row(25) == splitLine);
    })) << "row 25: "
        << session.Row(25);
    if (session.Row(25) != line) count = split;
  }
}

TEST(TerminalSession, AnArmedArrowRaisesItsEvent) {
  ProbeSession session(Sized(25, 80));
  ASSERT_TRUE(session.WaitForPicture());
  session.Send("e");
  ASSERT_TRUE(session.WaitForKeyLine("key 1: 101"));
  session.Send("\x1b[A");
  EXPECT_TRUE(session.WaitForKeyLine("up event"));
}

TEST(TerminalSession, ATypedEscapeSequenceShowsAsGlyphsOnly) {
  ProbeSession session(Sized(25, 80));
  ASSERT_TRUE(session.WaitForPicture());
  session.Send("\x1b");
  ASSERT_TRUE(session.WaitForKeyLine("key 1: 27"));
  session.Send("[2J");
  ASSERT_TRUE(session.WaitForKeyLine("key 4: 74"));
  EXPECT_TRUE(session.ShowsPicture());
  EXPECT_EQ(session.TextAt(4, 1, int(std::size(kGlyphCodes))), kGlyphsUtf8);
  EXPECT_EQ(session.Row(kEchoRow), "←");
  EXPECT_EQ(session.Row(kEchoRow + 1), "[");
  EXPECT_EQ(session.Row(kEchoRow + 2), "2");
  EXPECT_EQ(session.Row(kEchoRow + 3), "J");
}

TEST(TerminalSession, AMegabytePasteIsDroppedWithFewBeepsAndKeysWorkAfter) {
  ProbeSession session(Sized(25, 80));
  ASSERT_TRUE(session.WaitForPicture());
  const std::size_t before = session.process().transcript().size();
  const auto start = std::chrono::steady_clock::now();
  session.Send(std::string(1 << 20, 'a'));

  // Once the paste is read, keys get through again. A key that comes while
  // the type-ahead is still full of the paste is dropped, so it is typed
  // again until one counts.
  bool answered = false;
  const auto giveUp = std::chrono::steady_clock::now() + 4 * kWait;
  while (!answered && std::chrono::steady_clock::now() < giveUp) {
    session.Send("z");
    answered = session.process().WaitFor([&] { return session.Row(25).ends_with(": 122"); }, 250ms);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(answered) << "row 25: " << session.Row(25);
  std::printf("[ figure   ] a 1 MB paste was read and keys counted again after %.1f s\n", seconds);

  const std::string_view output = std::string_view(session.process().transcript()).substr(before);
  const auto bells = std::count(output.begin(), output.end(), '\a');
  EXPECT_GE(bells, 1);
  const double interval = std::chrono::duration<double>(BellLimit::kInterval).count();
  EXPECT_LE(bells, 2 + seconds / interval) << "in " << seconds << " s";
}

// ---- Time ----------------------------------------------------------------------

// A pause is never cut short; how close it keeps to its length is a figure
// for the benchmarks (a busy machine may only make it longer).
TEST(TerminalSession, PausePassesTakeAtLeastAMillisecondEach) {
  ProbeSession session(Sized(25, 80));
  ASSERT_TRUE(session.WaitForPicture());
  // Timed from before the key, so that however late the test looks, the
  // whole pause lies inside.
  const auto start = std::chrono::steady_clock::now();
  session.Send("p");  // 500 passes
  ASSERT_TRUE(session.WaitForKeyLine("key 1: 112"));
  ASSERT_TRUE(session.WaitForKeyLine("pause over"));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(seconds, 0.499);
}

// ---- Ways out ------------------------------------------------------------------

TEST(TerminalSession, EveryWayOutRestoresTheTerminal) {
  struct Case {
    const char* name;
    std::string_view keys;  // typed, or
    int signal;             // sent
    ExitStatus status;
  } cases[] = {
      {"normal end", "q", 0, {0, 0}},
      {"illegal function call", "x", 0, {1, 0}},
      {"Ctrl+C", "\x03", 0, {128 + SIGINT, 0}},
      {"SIGQUIT", "", SIGQUIT, {128 + SIGQUIT, 0}},
      {"SIGTERM", "", SIGTERM, {128 + SIGTERM, 0}},
      {"SIGHUP", "", SIGHUP, {128 + SIGHUP, 0}},
      {"SIGPIPE", "", SIGPIPE, {128 + SIGPIPE, 0}},
      {"SIGUSR1", "", SIGUSR1, {128 + SIGUSR1, 0}},
      {"SIGALRM", "", SIGALRM, {128 + SIGALRM, 0}},
      {"SIGPROF", "", SIGPROF, {128 + SIGPROF, 0}},
      {"a real-time signal", "", SIGRTMIN + 3, {128 + SIGRTMIN + 3, 0}},
      {"crash", "", SIGSEGV, {-1, SIGSEGV}},
      {"abort", "", SIGABRT, {-1, SIGABRT}},
      {"illegal instruction", "", SIGILL, {-1, SIGILL}},
      {"trap", "", SIGTRAP, {-1, SIGTRAP}},
      {"bad system call", "", SIGSYS, {-1, SIGSYS}},
      {"CPU time limit", "", SIGXCPU, {-1, SIGXCPU}},
      {"file size limit", "", SIGXFSZ, {-1, SIGXFSZ}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeSession session(Sized(25, 80));
    ASSERT_TRUE(session.WaitForPicture());
    if (c.signal != 0) {
      kill(session.process().pid(), c.signal);
    } else {
      session.Send(c.keys);
    }
    const auto status = session.WaitExit();
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_EQ(*status, c.status) << Describe(*status);
    EXPECT_TRUE(SameModes(session.process().CurrentModes(), session.process().initialModes()));
    EXPECT_TRUE(CursorShownAtEnd(session.process().transcript()));
    // The main screen is back, with nothing of the picture on it.
    EXPECT_FALSE(session.screen().Contains("vorlix probe"));
    // The message comes after the restore, so it stays on the main screen.
    EXPECT_EQ(session.screen().Contains("Illegal function call"), c.status.code == 1);
    // Every synchronized update was ended, and after a normal end the
    // leave sequence ends none of its own. A signal may find the program
    // inside a write that the terminal has in fact taken whole: then the
    // cut sequence ends one more, which does no harm.
    std::string begin, end;
    esc::SynchronizedOutput(begin, true);
    esc::SynchronizedOutput(end, false);
    const std::string& transcript = session.process().transcript();
    const std::size_t begins = Count(transcript, begin);
    const std::size_t ends = Count(transcript, end);
    const bool bySignal = c.status.code >= 128 || c.status.signal != 0;
    EXPECT_TRUE(ends == begins || (bySignal && ends == begins + 1))
        << begins << " begun, " << ends << " ended";
    EXPECT_LT(transcript.rfind(begin), transcript.rfind(end));
  }
}

// An end signal sent at once after the start, or the moment the first bytes
// arrive, ends the program either before it has touched the terminal or
// with the terminal given back: never in between.
TEST(TerminalSession, AnEndSignalAtTheStartStillRestoresTheTerminal) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGRTMIN + 3}) {
    for (const bool afterFirstBytes : {false, true}) {
      SCOPED_TRACE(std::to_string(signal) +
                   (afterFirstBytes ? " after the first bytes" : " at once"));
      ProbeSession session(Sized(25, 80));
      if (afterFirstBytes) {
        ASSERT_TRUE(session.WaitFor([&] { return !session.process().transcript().empty(); }));
      }
      kill(session.process().pid(), signal);
      const auto status = session.WaitExit();
      ASSERT_TRUE(status.has_value()) << "still running";
      const std::string& transcript = session.process().transcript();
      if (transcript.empty()) {
        // Ended before it took the terminal: by the signal's own action.
        EXPECT_TRUE(*status == (ExitStatus{-1, signal}) || *status == (ExitStatus{128 + signal, 0}))
            << Describe(*status);
      } else {
        EXPECT_EQ(*status, (ExitStatus{128 + signal, 0})) << Describe(*status);
        EXPECT_TRUE(CursorShownAtEnd(transcript));
        EXPECT_FALSE(session.screen().Contains("vorlix probe"));
      }
      EXPECT_TRUE(SameModes(session.process().CurrentModes(), session.process().initialModes()));
    }
  }
}

TEST(TerminalSession, ARestoreTheTerminalDoesNotTakeEndsWithStatusOneAndSaysSo) {
  PtyOptions options = Sized(25, 80);
  options.separateStderr = true;
  ProbeSession session(options);
  ASSERT_TRUE(session.WaitForPicture());
  // The terminal takes no more output; "r" ends the run at once.
  session.process().StopOutput(true);
  session.Send("r");
  const auto status = session.process().WaitExit(kWait, false);
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_EQ(*status, (ExitStatus{1, 0})) << Describe(*status);
  // The settings came back even so, and the message came after them.
  EXPECT_TRUE(SameModes(session.process().CurrentModes(), session.process().initialModes()));
  const std::string err = session.process().StderrText();
  EXPECT_TRUE(err.starts_with("vorlix: the terminal could not be given back") &&
              std::count(err.begin(), err.end(), '\n') == 1)
      << err;
  session.process().StopOutput(false);
}

TEST(TerminalSession, AnEndSignalDuringTheLastRestoreStillEndsTheProgram) {
  ProbeSession session(Sized(25, 80));
  ASSERT_TRUE(session.WaitForPicture());
  // With the output stopped the restore takes its full limits; the signal
  // comes once the program has read the key that ends the run, so during
  // or just before the restore.
  session.process().StopOutput(true);
  const long long before = session.process().BytesRead();
  session.Send("r");
  ASSERT_TRUE(session.process().WaitForBytesRead(before, 1, kWait));
  kill(session.process().pid(), SIGTERM);
  const auto status = session.process().WaitExit(kWait, false);
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_EQ(*status, (ExitStatus{128 + SIGTERM, 0})) << Describe(*status);
  EXPECT_TRUE(SameModes(session.process().CurrentModes(), session.process().initialModes()));
  session.process().StopOutput(false);
}

TEST(TerminalSession, AnEndSignalEndsTheProgramWhileTheTerminalReadsNothing) {
  ProbeSession session(Sized(25, 80));
  ASSERT_TRUE(session.WaitForPicture());
  // Repaints that nobody reads, until the program's writes are stuck.
  for (int i = 0; i < 400; ++i) {
    session.process().Resize(i % 2 == 0 ? 27 : 25, 84);
    poll(nullptr, 0, 1);
  }
  const auto sent = std::chrono::steady_clock::now();
  kill(session.process().pid(), SIGTERM);
  const auto status = session.process().WaitExit(kWait, false);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - sent;
  ASSERT_TRUE(status.has_value()) << "still running with its output stalled";
  EXPECT_EQ(*status, (ExitStatus{128 + SIGTERM, 0})) << Describe(*status);
  std::printf("[ figure   ] SIGTERM with the output stalled ended the program in %.0f ms\n",
              took.count());
  // What the terminal gets once it reads again.
  session.WaitFor([&] { return CursorShownAtEnd(session.process().transcript()); });
  EXPECT_TRUE(SameModes(session.process().CurrentModes(), session.process().initialModes()));
  EXPECT_TRUE(CursorShownAtEnd(session.process().transcript()));
  // No synchronized update is left open by the frame that was cut short.
  std::string begin, end;
  esc::SynchronizedOutput(begin, true);
  esc::SynchronizedOutput(end, false);
  const std::string& transcript = session.process().transcript();
  EXPECT_LT(transcript.rfind(begin), transcript.rfind(end));
  EXPECT_FALSE(session.screen().Contains("vorlix probe"));
}

TEST(TerminalSession, SignalsKeepTheirMeaningWhateverTheParentLeftThemAs) {
  {
    SCOPED_TRACE("ignored at start: stays ignored");
    PtyOptions options = Sized(25, 80);
    options.ignoredSignals = {SIGUSR1, SIGTERM};
    ProbeSession session(options);
    ASSERT_TRUE(session.WaitForPicture());
    kill(session.process().pid(), SIGUSR1);
    kill(session.process().pid(), SIGTERM);
    session.Send("a");
    ASSERT_TRUE(session.WaitForKeyLine("key 1: 97"));
    session.Send("q");
    const auto status = session.WaitExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, (ExitStatus{0, 0})) << Describe(*status);
  }
  {
    SCOPED_TRACE("blocked at start: unblocked");
    PtyOptions options = Sized(25, 80);
    options.blockedSignals = {SIGINT, SIGWINCH};
    ProbeSession session(options);
    ASSERT_TRUE(session.WaitForPicture());
    session.Resize(29, 100);
    ASSERT_TRUE(session.WaitFor([&] { return session.ShowsPicture(); }));
    session.Send("\x03");
    const auto status = session.WaitExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, (ExitStatus{128 + SIGINT, 0})) << Describe(*status);
    EXPECT_TRUE(SameModes(session.process().CurrentModes(), session.process().initialModes()));
  }
}

TEST(TerminalSession, CtrlZWithoutJobControlRestoresThenComesBack) {
  // The test's own process group has no job control over the program's,
  // so the kernel discards the stop and the program goes straight on: from
  // its wait, or from inside a write that the terminal does not take.
  for (const bool stalled : {false, true}) {
    SCOPED_TRACE(stalled ? "sent while the output is stalled" : "typed");
    ProbeSession session(Sized(25, 80));
    ASSERT_TRUE(session.WaitForPicture());
    const std::size_t before = session.process().transcript().size();
    if (stalled) {
      for (int i = 0; i < 400; ++i) {
        session.process().Resize(i % 2 == 0 ? 27 : 25, 84);
        poll(nullptr, 0, 1);
      }
      kill(session.process().pid(), SIGTSTP);
      session.process().Resize(25, 80);
    } else {
      session.Send("\x1a");
    }
    // The main screen came back for the stop, then a full repaint sent the
    // title again.
    std::string leave;
    esc::AlternateScreen(leave, false);
    ASSERT_TRUE(session.WaitFor([&] {
      const std::string& output = session.process().transcript();
      const std::size_t left = output.find(leave, before);
      return left != std::string::npos && output.find("vorlix probe", left) != std::string::npos;
    }));
    EXPECT_TRUE(session.WaitFor([&] { return session.ShowsPicture(); }));
    EXPECT_EQ(session.process().CurrentModes().c_lflag & (ECHO | ICANON), 0u);
    session.Send("a");
    EXPECT_TRUE(session.WaitForKeyLine("key 1: 97"));
  }
}

TEST(TerminalSession, UnderAJobControlShellStopsComeBackWithOneFg) {
  PtyOptions options = Sized(25, 80);
  options.args = {"--norc", "--noprofile", "-i"};
  e2e::PtySession shell(options, "/bin/bash");
  auto prompt = [&] { return shell.screen().Contains("# ") || shell.screen().Contains("$ "); };
  ASSERT_TRUE(shell.WaitFor(prompt)) << shell.Row(1);
  shell.Send(kProbe + "\r");
  auto picture = [&] { return shell.TextAt(1, 1, int(kTitle.size())) == kTitle; };
  ASSERT_TRUE(shell.WaitFor(picture));
  // Several stops asked for while the program cannot act on them (its
  // output stalled): one stop, and one fg brings it back.
  pid_t probe = -1;
  {
    const std::string children = "/proc/" + std::to_string(shell.process().pid()) + "/task/" +
                                 std::to_string(shell.process().pid()) + "/children";
    std::ifstream(children) >> probe;
  }
  ASSERT_GT(probe, 0);
  for (int i = 0; i < 200; ++i) {
    shell.process().Resize(i % 2 == 0 ? 27 : 25, 84);
    poll(nullptr, 0, 1);
  }
  // The program stops while nothing is read, as an end signal would end it.
  const auto sent = std::chrono::steady_clock::now();
  // A tight burst until it stops, so that some come while the program is
  // inside its own stop: those must not stop it again after the fg.
  for (int i = 0; i < 20000 && e2e::ProcessState(probe) != 'T'; ++i) {
    for (int j = 0; j < 50; ++j) kill(probe, SIGTSTP);
  }
  ASSERT_TRUE(e2e::WaitQuietly([&] { return e2e::ProcessState(probe) == 'T'; }, kWait))
      << "not stopped while its output was stalled";
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - sent;
  std::printf("[ figure   ] SIGTSTP with the output stalled stopped the program in %.0f ms\n",
              took.count());
  shell.process().Resize(25, 80);
  ASSERT_TRUE(shell.WaitFor([&] { return shell.screen().Contains("Stopped"); }))
      << shell.screen().RowText(0);
  shell.Send("fg\r");
  ASSERT_TRUE(shell.WaitFor(picture)) << "no repaint after fg";
  EXPECT_EQ(shell.process().CurrentModes().c_lflag & (ECHO | ICANON), 0u);
  // A key that counts shows the program runs on, not stopped again.
  shell.Send("a");
  EXPECT_TRUE(shell.WaitFor([&] { return shell.Row(25) == "key 1: 97"; })) << shell.Row(25);
  shell.Send("q");
  EXPECT_TRUE(shell.WaitFor(prompt));
  EXPECT_EQ(Count(shell.process().transcript(), "Stopped"), 1U);
}

TEST(TerminalSession, AContinueAfterAStopEntersTheModesAgainAndRepaints) {
  ProbeSession session(Sized(25, 80));
  ASSERT_TRUE(session.WaitForPicture());
  kill(session.process().pid(), SIGSTOP);
  // What a shell does while the program is stopped: its own modes back.
  termios shell = session.process().initialModes();
  session.process().SetModes(shell);
  const std::size_t before = session.process().transcript().size();
  kill(session.process().pid(), SIGCONT);
  ASSERT_TRUE(session.WaitFor([&] {
    return session.process().transcript().find("vorlix probe", before) != std::string::npos;
  })) << "no repaint after the continue";
  EXPECT_EQ(session.process().CurrentModes().c_lflag & (ECHO | ICANON), 0u);
  session.Send("a");
  EXPECT_TRUE(session.WaitForKeyLine("key 1: 97"));
}

TEST(TerminalSession, ATerminalThatGoesAwayEndsTheProgram) {
  struct Case {
    const char* name;
    bool ignoreHangUp;
    bool controlling;
  } cases[] = {
      {"SIGHUP delivered", false, true},
      {"SIGHUP ignored", true, true},
      {"not the controlling terminal: no signal, reads fail", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyOptions options = Sized(25, 80);
    options.ignoreHangUp = c.ignoreHangUp;
    options.controlling = c.controlling;
    ProbeSession session(options);
    ASSERT_TRUE(session.WaitForPicture());
    session.process().CloseTerminal();
    const auto status = session.WaitExit();
    ASSERT_TRUE(status.has_value()) << "still running after the terminal went away";
    EXPECT_EQ(*status, (ExitStatus{128 + SIGHUP, 0})) << Describe(*status);
  }
}

// ---- Refusing to start -------------------------------------------------------

TEST(TerminalSession, WithoutAUsableTerminalTheProgramSaysWhatItNeeds) {
  const e2e::DetachedRun detached = e2e::RunWithoutTerminal(kProgram, "xterm", kWait);
  ASSERT_TRUE(detached.status.has_value());
  EXPECT_EQ(*detached.status, (ExitStatus{1, 0})) << Describe(*detached.status);
  EXPECT_EQ(detached.out, "");
  EXPECT_TRUE(detached.err.starts_with("vorlix: needs") && detached.err.ends_with("\n") &&
              std::count(detached.err.begin(), detached.err.end(), '\n') == 1)
      << detached.err;

  {
    SCOPED_TRACE("standard output open for reading only");
    PtyOptions options = Sized(25, 80);
    options.stdoutReadOnly = true;
    options.separateStderr = true;
    ProbeSession session(options, kProgram);
    const auto status = session.WaitExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, (ExitStatus{1, 0})) << Describe(*status);
    const std::string err = session.process().StderrText();
    EXPECT_TRUE(err.starts_with("vorlix: needs") && std::count(err.begin(), err.end(), '\n') == 1)
        << err;
    EXPECT_TRUE(SameModes(session.process().CurrentModes(), session.process().initialModes()));
  }
}

}  // namespace
}  // namespace vorlix
