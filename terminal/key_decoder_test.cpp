/*
 * Feeds bytes to KeyDecoder at made-up times and compares the keys that come out with tables of
 * expected ones. Time is passed in as an argument, so the timeout cases run without waiting. Cases
 * that end with nothing held go through Check, which needs no Timeout call; those that depend on
 * the limit drive Add and Timeout themselves, in the order a reader would. Each case gets a fresh
 * decoder, so nothing held by one can reach the next.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace vorlix {

// GoogleTest finds this by argument-dependent lookup, so it has to stay outside the unnamed
// namespace below. Characters print as numbers, through unsigned char, so that control codes and
// high codes stay readable: Home shows as "key 0 71".
void PrintTo(const KeyEvent& e, std::ostream* os) {
  if (e.cursor) {
    *os << "cursor " << static_cast<int>(*e.cursor);
    return;
  }
  *os << "key";
  for (unsigned char c : e.key) *os << ' ' << static_cast<int>(c);
}

namespace {

using Keys = std::vector<KeyEvent>;

// The three makers below build the forms a KeyEvent takes: one character, character 0 with a scan
// code, or a cursor key with no text.
KeyEvent K(char c) {
  return {std::string(1, c), {}};
}
// The braces make a string of two characters. Built from a C string, it would end at the leading
// zero and be empty.
KeyEvent X(int scan) {
  return {std::string{'\0', static_cast<char>(scan)}, {}};
}
KeyEvent C(CursorKey key) {
  return {"", key};
}

const KeyEvent kUp = C(CursorKey::Up), kDown = C(CursorKey::Down), kLeft = C(CursorKey::Left),
               kRight = C(CursorKey::Right);

using std::chrono::milliseconds;
using Time = KeyDecoder::Clock::time_point;
const Time kStart{};  // the tables' time 0
const milliseconds kLimit = KeyDecoder::kEscapeTimeout;

// Returns only the keys that this call completes. The decoder is the caller's, so whatever it
// holds afterwards carries over to the next call.
Keys Decode(KeyDecoder& decoder, std::string_view bytes, Time at = kStart) {
  Keys out;
  decoder.Add(bytes, at, out);
  return out;
}

struct Case {
  const char* what;
  std::string bytes;
  Keys keys;
};

// Each case is decoded whole and again one byte at a time, which must give
// the same keys and leave nothing held.
void Check(const Case& c, bool utf8) {
  SCOPED_TRACE(c.what);
  KeyDecoder whole(utf8);
  EXPECT_EQ(Decode(whole, c.bytes), c.keys);
  EXPECT_FALSE(whole.HoldsPartialKey());

  KeyDecoder split(utf8);
  Keys out;
  // Every byte carries the same time, so no limit can pass here; what this pass tests is the state
  // kept from one Add to the next.
  for (char b : c.bytes) split.Add(std::string_view(&b, 1), kStart, out);
  EXPECT_EQ(out, c.keys) << "fed byte by byte";
  EXPECT_FALSE(split.HoldsPartialKey());
}

TEST(KeyDecoderTest, OrdinaryAndControlKeys) {
  // The LF after a CR is swallowed once only: the LF itself clears the mark, so in CR LF LF the
  // second LF is an Enter again.
  const Case cases[] = {
      {"printable", "aZ~ 0", {K('a'), K('Z'), K('~'), K(' '), K('0')}},
      {"CR and LF are Enter", "\r\n", {K('\r')}},
      {"LF alone is Enter", "x\n", {K('x'), K('\r')}},
      {"two CRs are two Enters", "\r\r", {K('\r'), K('\r')}},
      {"LF CR is two Enters", "\n\r", {K('\r'), K('\r')}},
      {"CR LF LF is two Enters", "\r\n\n", {K('\r'), K('\r')}},
      {"both backspaces", "\x7f\b", {K('\b'), K('\b')}},
      {"tab and ctrl letters", "\t\x01\x1a", {K('\t'), K('\x01'), K('\x1a')}},
      {"NUL is Ctrl+@", std::string(1, '\0'), {X(3)}},
  };
  for (const Case& c : cases) Check(c, true);
}

TEST(KeyDecoderTest, CursorKeysInEveryForm) {
  // The cursor keys have no codes for modifiers, so "CSI 1 ; 5 A", Ctrl+Up, must give the same
  // event as a plain Up.
  const Case cases[] = {
      {"CSI arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {kUp, kDown, kRight, kLeft}},
      {"SS3 arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {kUp, kDown, kRight, kLeft}},
      {"with modifiers", "\x1b[1;5A\x1b[1;2D\x1b[1;3C", {kUp, kLeft, kRight}},
      {"between letters", "a\x1b[Bb", {K('a'), kDown, K('b')}},
  };
  for (const Case& c : cases) Check(c, true);
}

TEST(KeyDecoderTest, KeysWithoutACharacterGiveTheirScanCodes) {
  // A modifier parameter is one more than the sum of Shift 1, Alt 2 and Ctrl 4. In "CSI 15 ; 5 ~"
  // the 5 leaves 4, so F5 takes its Ctrl code, 98. "SS3 5 Q" sends the modifier alone and gives
  // Ctrl+F2, 95. Some literals are split because a hex escape would swallow a following digit or
  // letter from a to f.
  const Case cases[] = {
      {"Home", "\x1b[H\x1bOH\x1b[1~\x1b[7~", {X(71), X(71), X(71), X(71)}},
      {"End", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {X(79), X(79), X(79), X(79)}},
      {"Insert Delete PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {X(82), X(83), X(73), X(81)}},
      {"F1-F4 xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS", {X(59), X(60), X(61), X(62)}},
      {"F1-F4 VT220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {X(59), X(60), X(61), X(62)}},
      {"F1-F5 Linux", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {X(59), X(60), X(61), X(62), X(63)}},
      {"F5-F10",
       "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {X(63), X(64), X(65), X(66), X(67), X(68)}},
      {"F11 F12", "\x1b[23~\x1b[24~", {X(133), X(134)}},
      {"modified F keys", "\x1b[1;2P\x1b[15;5~\x1b[21;3~\x1bO5Q", {X(84), X(98), X(113), X(95)}},
      {"Ctrl with Home End PgUp PgDn",
       "\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~",
       {X(119), X(117), X(132), X(118)}},
      {"Shift+Tab", "\x1b[Z", {X(15)}},
      {"Alt+letters",
       "\x1b"
       "a\x1bQ\x1bz\x1bM",
       {X(30), X(16), X(44), X(50)}},
      {"Alt+digits",
       "\x1b"
       "1\x1b"
       "9\x1b"
       "0",
       {X(120), X(128), X(129)}},
      {"Alt with a sign has no code", "\x1b-", {K('\x1b'), K('-')}},
  };
  for (const Case& c : cases) Check(c, true);
}

TEST(KeyDecoderTest, SequencesItDoesNotKnowAreDroppedWhole) {
  // The "." or letter after a dropped sequence shows that decoding picks up at the right byte.
  // "CSI 24 ; 80 R" ends in the final byte of F3 but is dropped, since a letter form allows no
  // first number but 1. After "CSI M" the next three bytes, a space and two exclamation marks,
  // belong to the mouse report, so "x" is the first key.
  const Case cases[] = {
      {"bracketed paste markers", "\x1b[200~hi\x1b[201~", {K('h'), K('i')}},
      {"focus reports", "\x1b[I\x1b[O.", {K('.')}},
      {"SGR mouse", "\x1b[<0;12;5M\x1b[<0;12;5m.", {K('.')}},
      {"old mouse with raw bytes", "\x1b[M !!x", {K('x')}},
      {"private and intermediate", "\x1b[?1;2c\x1b[1 q.", {K('.')}},
      {"unknown numbers", "\x1b[99~\x1b[200;5~\x1b[2;3;4A.", {K('.')}},
      {"a cursor position report", "\x1b[24;80R.", {K('.')}},
      {"unknown SS3", "\x1bOz\x1bO~.", {K('.')}},
      {"keypad in application mode", "\x1bOM\x1bOk\x1bOp", {K('\r'), K('+'), K('0')}},
      {"ESC restarts a sequence", "\x1b[1\x1b[A", {kUp}},
      {"a control cuts a sequence short", "\x1b[1\rx", {K('\r'), K('x')}},
      {"ESC ESC is Escape, then a sequence", "\x1b\x1b[B", {K('\x1b'), kDown}},
  };
  for (const Case& c : cases) Check(c, true);
}

TEST(KeyDecoderTest, Utf8BecomesCodePage437OrNothing) {
  // C3 followed by "x" loses only the C3; the "x" is decoded again as a key. E0 80 AF has the
  // right shape but carries 0x2F, below the 0x800 a three-byte form must reach, so it is dropped
  // as overlong. In the Alt case ESC comes out at once and C3 then starts a character as usual.
  const Case cases[] = {
      {"accented letters", "\xC3\xA9\xC3\x87", {K('\x82'), K('\x80')}},
      {"a smiley and a box corner", "\xE2\x98\xBA\xE2\x95\x94", {K('\x01'), K('\xC9')}},
      {"no-break space", "\xC2\xA0", {K('\xFF')}},
      {"no glyph in the table", "\xE2\x82\xAC\xF0\x9F\x98\x80.", {K('.')}},
      {"broken and overlong forms", "\xC3x\xC0\xAF\xE0\x80\xAF\xA9\xFF.", {K('x'), K('.')}},
      {"Alt with a letter of UTF-8", "\x1b\xC3\xA9", {K('\x1b'), K('\x82')}},
  };
  for (const Case& c : cases) Check(c, true);
}

TEST(KeyDecoderTest, OtherLocalesReadLatin1) {
  // These run with UTF-8 off. Only then do 0x9B and 0x8F open sequences; in UTF-8 they are
  // continuation bytes and start nothing.
  const Case cases[] = {
      {"accented letters", "\xE9\xC7", {K('\x82'), K('\x80')}},
      {"C1 controls", "\x80\x85.", {K('.')}},
      {"8-bit CSI and SS3",
       "\x9B"
       "A\x8F"
       "B",
       {kUp, kDown}},
  };
  for (const Case& c : cases) Check(c, false);
}

TEST(KeyDecoderTest, EveryKeyOfTheTablesDecodesInEachOfItsForms) {
  // Gives the event expected for a key in a column of kFunctionScan: 0 alone, 1 Shift, 2 Ctrl, 3
  // Alt. The modifier strings below must keep this order. Scan keys have a second code for Ctrl
  // only, and cursor keys ignore the column.
  auto named = [](const NamedKey& key, int column) {
    switch (key.kind) {
      case NamedKey::Kind::Cursor:
        return C(static_cast<CursorKey>(key.code));
      case NamedKey::Kind::Scan:
        return X(column == 2 ? key.withCtrl : key.code);
      case NamedKey::Kind::Function:
        return X(kFunctionScan[key.code - 1][column]);
    }
    return K('?');
  };
  // Modifier parameters for alone, Shift, Ctrl and Alt.
  const std::string modifiers[] = {"1", "2", "5", "3"};
  for (const FinalKey& entry : kFinalKeys) {
    SCOPED_TRACE(entry.final);
    Check({"CSI", std::string("\x1b[") + entry.final, {named(entry.key, 0)}}, true);
    Check({"SS3", std::string("\x1bO") + entry.final, {named(entry.key, 0)}}, true);
    // Column 0 was checked above without a parameter, so this starts at Shift.
    for (int column = 1; column < 4; ++column) {
      Check({"modified", "\x1b[1;" + modifiers[column] + entry.final, {named(entry.key, column)}},
            true);
    }
  }
  for (const TildeKey& entry : kTildeKeys) {
    SCOPED_TRACE(entry.number);
    const std::string n = std::to_string(entry.number);
    Check({"CSI ~", "\x1b[" + n + "~", {named(entry.key, 0)}}, true);
    for (int column = 1; column < 4; ++column) {
      Check({"modified", "\x1b[" + n + ";" + modifiers[column] + "~", {named(entry.key, column)}},
            true);
    }
  }
  for (const FinalKey& entry : kLinuxFunctionKeys) {
    Check({"Linux", std::string("\x1b[[") + entry.final, {named(entry.key, 0)}}, true);
  }
  // Tried with SS3 only, as the same final byte can mean something else after CSI: M is the
  // keypad's Enter here but opens a mouse report there.
  for (const KeypadKey& entry : kKeypadKeys) {
    Check({"keypad", std::string("\x1bO") + entry.final, {K(entry.key)}}, true);
  }
  for (int letter = 0; letter < 26; ++letter) {
    Check({"Alt+letter", std::string("\x1b") + char('a' + letter), {X(kLetterScan[letter])}}, true);
  }
}

TEST(KeyDecoderTest, ControlStringsAreSkippedWhole) {
  const Case cases[] = {
      {"OSC ended by BEL", "\x1b]11;rgb:0000/0000/0000\x07z", {K('z')}},
      {"OSC ended by ST", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\z", {K('z')}},
      {"DCS with a reply inside", "\x1bP1$r0m\x1b\\z", {K('z')}},
      {"DCS does not end at BEL",
       "\x1bPab\x07"
       "cd\x1b\\z",
       {K('z')}},
  };
  for (const Case& c : cases) Check(c, true);
  // With UTF-8 off, 0x9D opens an OSC, 0x90 a DCS, and 0x9C ends either.
  Check({"8-bit forms",
         "\x9d"
         "0;t\x07\x90q\x9cz",
         {K('z')}},
        false);

  // One that never ends and is far longer than any typing keeps nothing
  // and holds only until the limit.
  KeyDecoder decoder(true);
  Keys out;
  decoder.Add("\x1b]", kStart, out);
  // A megabyte against a kMaxString of 4096: the held bytes are let go on the way, so the timeout
  // has none left to turn into keys.
  const std::string body(1 << 20, 'a');
  decoder.Add(body, kStart, out);
  EXPECT_TRUE(out.empty());
  decoder.Timeout(kStart + kLimit, out);
  EXPECT_FALSE(decoder.HoldsPartialKey());
  EXPECT_EQ(Decode(decoder, "a"), Keys{K('a')});
}

// Alt+] and Alt+Shift+P send what opens a control string. Whatever is typed
// after them comes out as keys, in order; what a terminal sends at once is
// still skipped whole.
TEST(KeyDecoderTest, NoTypedKeyIsLostBehindAControlStringsOpener) {
  struct Read {
    int atMs;  // when it is read, from the first; negative: see below
    std::string bytes;
  };
  // The reads are played in order into one decoder. The two results are checked at different
  // moments: the count right after the last read, the keys once a further limit has passed.
  struct StringCase {
    const char* what;
    std::vector<Read> reads;
    Keys keys;
    std::size_t outByLastRead;  // how many of them are out once the last read is decoded
  } cases[] = {
      {"Alt+] and keys typed fast, past the limit",
       {{0, "\x1b]"}, {30, "a"}, {60, "b"}, {90, "c"}, {120, "d"}, {150, "e"}},
       {K('\x1b'), K(']'), K('a'), K('b'), K('c'), K('d'), K('e')},
       7},
      {"Alt+Shift+P and keys",
       {{0, "\x1bP"}, {40, "x"}, {80, "\r"}, {110, "y"}},
       {X(25), K('x'), K('\r'), K('y')},
       4},
      {"the limit counts from the ESC, in a read of its own",
       {{0, "\x1b"}, {60, "]"}, {90, "q"}, {100, "r"}},
       {K('\x1b'), K(']'), K('q'), K('r')},
       4},
      {"the end of a string typed after the limit is a key",
       {{0, "\x1b]a"}, {150, "\x07k"}},
       {K('\x1b'), K(']'), K('a'), K('\x07'), K('k')},
       5},
      {"a DCS keeps BEL as a key", {{0, "\x1bP\x07"}}, {X(25), K('\x07')}, 0},
      {"Alt+] and an arrow", {{0, "\x1b]"}, {20, "\x1b[A"}}, {K('\x1b'), K(']'), kUp}, 3},
      {"Alt+] and Alt+x",
       {{0, "\x1b]0;t\x1bx"}},
       {K('\x1b'), K(']'), K('0'), K(';'), K('t'), X(45)},
       6},
      {"broken off by Ctrl+X", {{0, "\x1b]x\x18"}}, {K('\x1b'), K(']'), K('x'), K('\x18')}, 4},
      {"Alt+] twice, the second with a limit of its own",
       {{0, "\x1b]"}, {60, "\x1b]"}, {120, "z"}, {150, "y"}},
       {K('\x1b'), K(']'), K('\x1b'), K(']'), K('z'), K('y')},
       2},
      {"a terminal's reply in one read",
       {{0, "\x1b]11;rgb:0000/0000/0000\x07"}, {10, "k"}},
       {K('k')},
       1},
      {"a reply split over reads within the limit",
       {{0, "\x1bP1$r"}, {40, "0m\x1b"}, {90, "\\"}, {95, "k"}},
       {K('k')},
       1},
      // The rest came before the limit, but the reader took it in only
      // after it, and settles nothing before it has decoded what it read.
      {"a reply whose end was read late",
       {{0, "\x1b]11;rgb:0000/"}, {-150, "0000\x07k"}},
       {K('k')},
       1},
  };
  // Take the second Alt+], read at 60: its ESC and "]" break off the first string, whose two keys
  // come out, and open a new string timed from 60. At 150 "z" and "y" are still held, so two keys
  // are out; the last Timeout, at 250, is past the new limit of 160 and frees the rest.
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.what);
    KeyDecoder decoder(true);
    Keys out;
    Time last = kStart;
    for (const Read& read : c.reads) {
      const Time at = kStart + milliseconds(std::abs(read.atMs));
      // A negative time skips this call, so the bytes are decoded before the limit is looked at.
      // With it, the late reply would be given up at 150 and its start would come out as keys.
      if (read.atMs >= 0) decoder.Timeout(at, out);  // the reader woke at the limit
      decoder.Add(read.bytes, at, out);
      decoder.Timeout(at, out);
      last = at;
    }
    // A limit that moved on with each byte would hold the keys back for as long as typing went on;
    // this count would then be too low.
    EXPECT_EQ(out.size(), c.outByLastRead) << "keys held back while typing went on";
    // No deadline lies later than the last byte plus the limit, so this settles whatever is still
    // held.
    decoder.Timeout(last + kLimit, out);
    EXPECT_EQ(out, c.keys);
    EXPECT_FALSE(decoder.HoldsPartialKey());
  }
}

// Checks both edges of the limit: nothing is settled one millisecond before the deadline, and
// everything held is settled exactly at it.
TEST(KeyDecoderTest, TimeoutSettlesWhatIsHeldOnceTheLimitHasPassed) {
  const milliseconds limit = kLimit;
  struct TimeoutCase {
    const char* what;
    std::string before;  // fed, then the time goes by
    Keys atTimeout;
  } cases[] = {
      {"a lone ESC is Escape", "\x1b", {K('\x1b')}},
      {"two ESCs are two Escapes", "\x1b\x1b", {K('\x1b'), K('\x1b')}},
      {"ESC O alone is Alt+O", "\x1bO", {X(24)}},
      {"a partial CSI is dropped", "\x1b[1;", {}},
      {"a partial SS3 is dropped", "\x1bO5", {}},
      {"a partial character is dropped", "\xE2\x98", {}},
      {"an unfinished string was typed", "\x1bPab", {X(25), K('a'), K('b')}},
  };
  for (const TimeoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    KeyDecoder decoder(true);
    Keys out;
    decoder.Add(c.before, kStart, out);
    EXPECT_TRUE(decoder.HoldsPartialKey());
    // One deadline fits all cases because their bytes share one time, so counting from the first
    // byte, as strings do, or from the last gives the same result.
    EXPECT_EQ(decoder.Deadline(), kStart + limit);
    Keys settled;
    decoder.Timeout(kStart + limit - milliseconds(1), settled);
    EXPECT_TRUE(decoder.HoldsPartialKey()) << "settled before the limit";
    decoder.Timeout(kStart + limit, settled);
    // Keys from before the timeout are kept in front: of two ESCs, the first comes out when the
    // second arrives, and only the second waits for the limit.
    out.insert(out.end(), settled.begin(), settled.end());
    EXPECT_EQ(out, c.atTimeout);
    EXPECT_FALSE(decoder.HoldsPartialKey());
    // What comes next starts afresh.
    EXPECT_EQ(Decode(decoder, "A"), Keys{K('A')});
  }

  // A sequence whose bytes come just under the limit apart is one key.
  KeyDecoder slow(true);
  Keys out;
  Time at = kStart;
  // Six bytes 99 ms apart take 495 ms from first to last. They still make one key, because each
  // byte of a sequence moves the deadline on. Timeout runs before each Add to prove that nothing
  // was due.
  for (const char b : std::string_view("\x1b[1;5B")) {
    at += limit - milliseconds(1);
    slow.Timeout(at, out);
    slow.Add(std::string_view(&b, 1), at, out);
  }
  EXPECT_EQ(out, Keys{kDown});
  // The read times in the string cases above are written out for a limit of 100 ms; a change to it
  // has to fail here and send the reader back to them.
  EXPECT_EQ(limit, milliseconds(100));
}

TEST(KeyDecoderTest, ARunawaySequenceIsDroppedWithoutLeaking) {
  KeyDecoder decoder(true);
  Keys out;
  // Its first bytes look like the start of Ctrl+Up.
  decoder.Add("\x1b[1;", kStart, out);
  // Ten rounds make a million parameter bytes, where kMaxSequence keeps 32. The sequence stays
  // open throughout, so that its final "A" is taken as its end and not as a key.
  const std::string digits(100000, '0');
  for (int i = 0; i < 10; ++i) decoder.Add(digits, kStart, out);
  EXPECT_TRUE(decoder.HoldsPartialKey());
  decoder.Add("A", kStart, out);
  decoder.Add("ok", kStart, out);
  EXPECT_EQ(out, (Keys{K('o'), K('k')}));
  EXPECT_FALSE(decoder.HoldsPartialKey());

  // Parameters just short enough to be kept still count.
  const std::string longest = "\x1b[" + std::string(KeyDecoder::kMaxSequence - 3, '0') + "1;5A";
  // The 29 zeros and "1;5" fill the 32 places exactly; the final "A" is not stored. Leading zeros
  // leave the number at 1, so this is Ctrl+Up. Using the same decoder also shows that the overflow
  // mark is cleared when a new sequence starts.
  EXPECT_EQ(Decode(decoder, longest), Keys{kUp});
}

}  // namespace
}  // namespace vorlix
