/*
 * Checks the terminfo reader and the capability expander by asking the terminfo library the same
 * questions and comparing the answers. Each lookup is turned into a LibraryView, once through
 * setupterm and the tiget calls and once through TerminfoEntry, and the two are compared entry by
 * entry in the order of kNames. The descriptions come from the installed database or are compiled
 * by tic into a temporary folder, which the search reaches through environment variables set for
 * one test. Malformed bytes and malformed capability strings have no library counterpart here, so
 * those tests ask for an empty result.
 */
#include "terminal/terminfo_entry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

// term.h's capability macros ("lines", "columns", ...) stay out of the code
// below: only the library's functions are used, through these names.
#include <term.h>
#undef lines
#undef columns

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// The capabilities the program reads, and extended ones that the installed
// descriptions use, of every kind.
const char* const kNames[] = {"bce", "colors", "csr", "cup", "indn", "rep", "ind", "RGB",
                              "Tc",  "XT",     "AX",  "E3",  "Ms",   "Se",  "Ss",  "kDC3"};

// The terminfo library's view of `term`, as the reader gives it.
struct LibraryView {
  bool found = false;
  std::vector<bool> flags;
  std::vector<int> numbers;
  std::vector<std::optional<std::string>> strings;
};

// Passing `error` matters: with a null pointer there, setupterm prints a message and ends the
// process when a name is unknown, where here it returns and the view stays empty with found false.
LibraryView ViewThroughLibrary(const std::string& term) {
  LibraryView view;
  int error = 0;
  if (setupterm(term.c_str(), STDOUT_FILENO, &error) != 0) return view;
  view.found = true;
  for (const char* name : kNames) {
    // tigetflag gives -1 for a name that is no boolean and 0 for one absent or cancelled; both
    // become false, as the reader makes no such distinction.
    view.flags.push_back(tigetflag(name) > 0);
    // tigetnum has -2 for a name that is not numeric and -1 for one that is absent. The reader has
    // -1 for both, so -2 is raised to -1.
    view.numbers.push_back(std::max(-1, tigetnum(name)));
    const char* text = tigetstr(name);
    // Both of tigetstr's failures, null for absent and (char*)-1 for not a string, become an empty
    // optional. The second must be caught before a string is built from it.
    view.strings.push_back(text == nullptr || text == reinterpret_cast<char*>(-1)
                               ? std::nullopt
                               : std::optional<std::string>(text));
  }
  // The text was copied into the view above, because tigetstr's pointers lead into the terminal
  // data freed here. Without this, every name compared would leave its description allocated.
  del_curterm(cur_term);
  return view;
}

LibraryView ViewThroughReader(const std::string& term) {
  LibraryView view;
  const std::optional<TerminfoEntry> entry = TerminfoEntry::Find(term);
  if (!entry) return view;
  view.found = true;
  for (const char* name : kNames) {
    view.flags.push_back(entry->Flag(name));
    view.numbers.push_back(entry->Number(name));
    const char* text = entry->String(name);
    view.strings.push_back(text ? std::optional<std::string>(text) : std::nullopt);
  }
  return view;
}

// Where neither side finds the name, both views have empty vectors and the loop has nothing to
// compare, so an unknown name passes when both refuse it. A difference in found stops this call
// before the vectors are indexed, since one of them would be empty.
void ExpectSameView(const std::string& term) {
  const LibraryView want = ViewThroughLibrary(term);
  const LibraryView got = ViewThroughReader(term);
  ASSERT_EQ(got.found, want.found) << term;
  for (std::size_t i = 0; i < want.flags.size(); ++i) {
    SCOPED_TRACE(testing::Message() << term << " " << kNames[i]);
    EXPECT_EQ(got.flags[i], want.flags[i]);
    EXPECT_EQ(got.numbers[i], want.numbers[i]);
    EXPECT_EQ(got.strings[i], want.strings[i]);
  }
}

// Sets an environment variable for the test's length.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // A variable that was unset before is removed again, not left as an empty string, which a
    // search could treat differently.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Kept as a pointer, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(TerminfoEntryTest, ReadsEveryInstalledDescriptionAsTheTerminfoLibraryDoes) {
  std::set<std::string> names;
  for (const char* dir : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
    // With an error code, a directory that does not exist gives an empty walk in place of an
    // exception, so a system needs just some of the three.
    std::error_code error;
    for (const auto& file : fs::recursive_directory_iterator(dir, error)) {
      // The set keeps one copy of a name that several directories hold. Symbolic links to regular
      // files count too, so aliases stored as links are compared under their own names.
      if (file.is_regular_file()) names.insert(file.path().filename().string());
    }
  }
  ASSERT_GE(names.size(), 10u) << "no terminfo database to compare with";
  for (const std::string& name : names) ExpectSameView(name);
  for (const char* unknown : {"vorlix-no-such-terminal", "../x/xterm", ".hidden"}) {
    ExpectSameView(unknown);
  }
}

// Descriptions compiled here with tic, in both formats (numbers above 32767
// need the 32-bit one), found through each place the search looks.
class TerminfoFixtureTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("vorlix-terminfo-" + std::to_string(getpid()));
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Compiles `source` (extended capabilities allowed) into `dir`. tic
  // writes to ~/.terminfo where it cannot write to `dir`, so HOME points
  // into the test's own folder while it runs.
  void Compile(const fs::path& dir, const std::string& source) {
    fs::create_directories(dir);
    const fs::path file = root_ / "entry.src";
    std::ofstream(file) << source;
    const std::string command = "HOME='" + root_.string() + "' TERMINFO='" + dir.string() +
                                "' tic -x -o '" + dir.string() + "' '" + file.string() +
                                "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "tic (ncurses-bin) failed";
    // tic can succeed by writing to its fallback place, so its exit status alone does not show
    // that the entry landed in `dir`.
    ASSERT_FALSE(fs::exists(root_ / ".terminfo"));
  }

  fs::path root_;
};

TEST_F(TerminfoFixtureTest, BothFormatsAndExtendedCapabilitiesOfEachKind) {
  const fs::path dir = root_ / "db";
  // The first entry's numbers fit in 16 bits; 0x1000000 is 16777216, above 32767, and forces the
  // second into the 32-bit format. RGB is a flag in one and a number in the other, and Tc@ is a
  // cancelled capability, so a lookup has to respect the kind as well as the name.
  Compile(dir,
          "vorlix-small|small numbers,\n\tbce, colors#256, csr=\\E[%i%p1%d;%p2%dr,\n"
          "\trep=%p1%c\\E[%p2%{1}%-%db, RGB, Tc@, Sync=\\EP=%p1%ds\\E\\\\, U8#1,\n"
          "vorlix-wide|large numbers,\n\tcolors#0x1000000, RGB#8, indn=\\E[%p1%dS, ind=\\n,\n");
  const ScopedEnv terminfo("TERMINFO", dir.string());
  for (const char* term : {"vorlix-small", "vorlix-wide"}) ExpectSameView(term);

  const std::optional<TerminfoEntry> wide = TerminfoEntry::Find("vorlix-wide");
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->Number("colors"), 0x1000000);
  EXPECT_FALSE(wide->Flag("RGB")) << "RGB is a number here, not a flag";
  EXPECT_EQ(wide->Number("RGB"), 8);
  const std::optional<TerminfoEntry> small = TerminfoEntry::Find("vorlix-small");
  ASSERT_TRUE(small);
  EXPECT_TRUE(small->Flag("RGB"));
  EXPECT_FALSE(small->Flag("Tc")) << "cancelled";
  ASSERT_NE(small->String("Sync"), nullptr);
  // tic turns \E into the byte 0x1b and the doubled backslash into one, while the % sequences stay
  // as written until they are expanded.
  EXPECT_EQ(std::string(small->String("Sync")), "\x1bP=%p1%ds\x1b\\");
}

TEST_F(TerminfoFixtureTest, SearchesTerminfoThenHomeThenTheListThenTheDefaults) {
  const fs::path first = root_ / "first", home = root_ / "home", listed = root_ / "listed";
  // The same name is compiled with 16 colours here and 88 under the home folder, so the number
  // read back tells which directory won.
  Compile(first, "vorlix-where|a,\n\tcolors#16,\n");
  Compile(home / ".terminfo", "vorlix-where|b,\n\tcolors#88,\n");
  Compile(home / ".terminfo", "vorlix-home|c,\n\tcolors#8,\n");
  Compile(listed, "vorlix-listed|d,\n\tcolors#256,\n");
  const ScopedEnv terminfo("TERMINFO", first.string());
  const ScopedEnv homeDir("HOME", home.string());
  // An empty entry in the list stands for the default directories.
  const ScopedEnv list("TERMINFO_DIRS", listed.string() + "::/nonexistent");
  // xterm is in none of the folders made here, so finding it takes the default directories.
  for (const char* term : {"vorlix-where", "vorlix-home", "vorlix-listed", "xterm"}) {
    ExpectSameView(term);
  }
  EXPECT_EQ(TerminfoEntry::Find("vorlix-where")->Number("colors"), 16);
  EXPECT_EQ(TerminfoEntry::Find("vorlix-home")->Number("colors"), 8);
  EXPECT_EQ(TerminfoEntry::Find("vorlix-listed")->Number("colors"), 256);
  EXPECT_TRUE(TerminfoEntry::Find("xterm"));
}

TEST(TerminfoEntryTest, RefusesWhatIsNoEntry) {
  // The explicit lengths here and below keep the zero bytes, at which a string built from a plain
  // literal would end.
  const std::string header16 = std::string("\x1a\x01", 2);
  for (const std::string& bytes : {
           std::string(), std::string("\x1a\x01\x05\x00", 4),                       // cut short
           std::string("\x1b\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 12),     // wrong magic
           header16 + std::string("\x50\x00\x00\x00\x00\x00\x00\x00\x00\x00", 10),  // names overrun
       }) {
    EXPECT_FALSE(TerminfoEntry::Parse(bytes)) << testing::PrintToString(bytes);
  }
}

TEST(ExpandCapabilityTest, AgreesWithTheTerminfoLibrary) {
  struct Case {
    const char* cap;
    std::vector<long> params;
  } cases[] = {
      {"\x1b[%i%p1%d;%p2%dr", {2, 23}},       // csr
      {"\x1b[%p1%dS", {12}},                  // indn
      {"%p1%c\x1b[%p2%{1}%-%db", {'q', 12}},  // rep
      {"%p1%c\x1b[%p2%{1}%-%db", {0, 3}},     // rep of a NUL
      {"\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", {3}},
      {"\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", {12}},
      {"\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", {200}},
      {"%p1%{2}%*%p2%{3}%/%+%p1%{5}%m%-%d", {7, 10}},
      {"%p1%Pa%ga%ga%+%d|%'x'%c|%%|%gb%d", {21}},
      {"%p1%03d|%p1%-5d|%p1%x|%p1%#o|%p1%:-4X|%p1%+d", {42}},
      {"%p1%d %p1%{0}%=%!%d %p1%~%d %p1%{6}%&%{1}%|%{3}%^%d", {-5}},
      {"%?%p1%p2%A%t both%e%p1%p2%O%t one%e none%;", {1, 0}},
      {"%?%p1%t%?%p2%ta%eb%;%ec%;", {1, 0}},
  };
  // Some results worked through: csr with {2, 23} is raised by %i to 3 and 24, giving ESC[3;24r.
  // The colour string gives 33 for 3, 94 for 12 (12 - 8 = 4 after the 9) and 38;5;200 for 200. The
  // arithmetic case with {7, 10} is 14 + 3 - 2 = 15.
  for (const Case& c : cases) {
    // tiparm is variadic and takes as many arguments as the string uses, so all nine are passed,
    // with zeros for those a case leaves out.
    std::array<long, 9> p{};
    std::copy(c.params.begin(), c.params.end(), p.begin());
    const char* want = tiparm(c.cap, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
    ASSERT_NE(want, nullptr) << testing::PrintToString(std::string(c.cap));
    EXPECT_EQ(ExpandCapability(c.cap, c.params), std::optional<std::string>(want))
        << testing::PrintToString(std::string(c.cap));
  }
}

TEST(ExpandCapabilityTest, GivesNothingForWhatItCannotFollow) {
  // These end too early, name a parameter outside 1 to 9, hold no number where one is due, or use
  // an unknown operator.
  for (const char* cap : {"%", "%p", "%p0%d", "%{12", "%{x}", "%'a", "%z", "%5"}) {
    EXPECT_FALSE(ExpandCapability(cap, {1})) << cap;
  }
}

}  // namespace
}  // namespace vorlix
