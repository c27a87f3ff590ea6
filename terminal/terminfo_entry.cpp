/*
 * Finds a terminal's compiled terminfo description, looks capabilities up in it by name, and
 * expands parameterised strings. Find tries the candidate files in order and hands the bytes to
 * FromBytes, which checks the layout once and notes where each section starts; the lookups rely on
 * that check and test only their index against the counts. Names in the fixed tables go straight
 * to their place, and other names are searched for among those the entry itself carries. Strings
 * are returned as pointers into the entry's own bytes. ExpandCapability is independent of the
 * entry: a small stack machine that starts afresh on each call.
 */
#include "terminal/terminfo_entry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace vorlix {

namespace {

// Where the standard capabilities the program asks about stand in a
// compiled entry (the order is the database's own, fixed since its first
// format; terminfo_entry_test.cpp checks it against the terminfo library).
struct Known {
  std::string_view name;
  // Counted from 0 within its own kind, so a flag, a number and a string may share an index.
  int index;
};
constexpr std::array<Known, 1> kFlags = {{{"bce", 28}}};
constexpr std::array<Known, 1> kNumbers = {{{"colors", 13}}};
constexpr std::array<Known, 5> kStrings = {
    {{"csr", 3}, {"cup", 10}, {"indn", 109}, {"rep", 121}, {"ind", 129}}};

// Gives -1 for a name not in the table, and the lookups then turn to the extended names. A further
// standard capability therefore has to be added to its table before it can be found by its place.
template <std::size_t N>
int IndexOf(const std::array<Known, N>& known, std::string_view name) {
  for (const Known& k : known) {
    if (k.name == name) return k.index;
  }
  return -1;
}

// The two formats: numbers in 16 bits, or (since ncurses 6.1) in 32.
constexpr int kMagic16 = 0432;
// Both are octal: 0432 is 0x011A, so such a file begins with the bytes 1A 01, and 01036 is 0x021E,
// bytes 1E 02.
constexpr int kMagic32 = 01036;
// A compiled entry is small; anything larger is no entry.
constexpr std::size_t kMaxEntry = 64 * 1024;

// Reads little-endian fields from the entry, remembering any overrun.
class Reader {
 public:
  // Keeps only a view, so the bytes must stay in place for as long as the reader is used.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  int Short() {
    if (!Has(2)) return 0;
    // The casts come first because char may be signed: a byte of 0x80 or more would otherwise
    // spread its sign over the upper bits.
    const int value =
        static_cast<std::uint8_t>(bytes_[at_]) | static_cast<std::uint8_t>(bytes_[at_ + 1]) << 8;
    at_ += 2;
    // The fields are signed: FF FF reads as 65535 and becomes -1, the mark of an absent
    // capability.
    return value >= 0x8000 ? value - 0x10000 : value;
  }
  int Number(bool wide) {
    if (!wide) return Short();
    if (!Has(4)) return 0;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes_[at_ + i]);
    at_ += 4;
    return static_cast<std::int32_t>(value);
  }
  std::string_view Take(std::size_t n) {
    if (!Has(n)) return {};
    const std::string_view part = bytes_.substr(at_, n);
    at_ += n;
    return part;
  }
  void AlignEven() {
    // Numbers start at an even offset from the start of the entry; a filler byte stands before
    // them when the section ahead ends at an odd one.
    if (at_ % 2 != 0) Take(1);
  }
  bool Has(std::size_t n) {
    // One overrun leaves ok_ false for good and later reads give 0 or nothing, so a caller may
    // read a whole group of fields and check once. The position never passes the end, which keeps
    // the subtraction from wrapping.
    if (bytes_.size() - at_ < n) ok_ = false;
    return ok_;
  }
  bool ok() const { return ok_; }
  bool AtEnd() const { return at_ >= bytes_.size(); }
  std::size_t at() const { return at_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// A NUL-terminated text at `offset` in `table`, or none.
std::optional<std::string_view> TextAt(std::string_view table, int offset) {
  // A negative offset marks a capability that is absent or cancelled.
  if (offset < 0 || static_cast<std::size_t>(offset) >= table.size()) return std::nullopt;
  const std::size_t end = table.find('\0', static_cast<std::size_t>(offset));
  // A text that runs to the end of the table without its NUL is refused; TextIn depends on this
  // when it hands out a plain C string.
  if (end == std::string_view::npos) return std::nullopt;
  return table.substr(static_cast<std::size_t>(offset), end - static_cast<std::size_t>(offset));
}

std::optional<std::string> ReadSmallFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::string bytes;
  // Size and kind are checked before anything is allocated, and a directory, which can also be
  // opened for reading, is left out here.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
      static_cast<std::size_t>(info.st_size) <= kMaxEntry) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
      // An error is treated like the end of the file: what was read so far is kept, and the parser
      // decides whether it is enough.
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
  }
  close(fd);
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

// The directories to look in, in order.
std::vector<std::string> SearchPath() {
  std::vector<std::string> dirs;
  const std::vector<std::string> defaults = {"/etc/terminfo", "/lib/terminfo",
                                             "/usr/share/terminfo"};
  const char* terminfo = std::getenv("TERMINFO");
  if (terminfo != nullptr && *terminfo != '\0') dirs.emplace_back(terminfo);
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    dirs.push_back(std::string(home) + "/.terminfo");
  }
  if (const char* list = std::getenv("TERMINFO_DIRS"); list != nullptr && *list != '\0') {
    std::string_view rest = list;
    for (;;) {
      const std::size_t colon = rest.find(':');
      const std::string_view dir = rest.substr(0, colon);
      // An empty item stands for the default directories: "/a::/b" gives /a, the three defaults,
      // then /b. The defaults follow once more at the end, which costs only repeated misses.
      if (dir.empty()) {
        dirs.insert(dirs.end(), defaults.begin(), defaults.end());
      } else {
        dirs.emplace_back(dir);
      }
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  dirs.insert(dirs.end(), defaults.begin(), defaults.end());
  return dirs;
}

}  // namespace

std::optional<TerminfoEntry> TerminfoEntry::Find(std::string_view term) {
  // The name becomes the last part of a path, so one that holds a slash or starts with a dot is
  // refused.
  if (term.empty() || term.front() == '.' || term.find('/') != std::string_view::npos) {
    return std::nullopt;
  }
  constexpr char kHex[] = "0123456789abcdef";
  const auto first = static_cast<unsigned char>(term.front());
  const std::string letter(1, term.front());
  // Entries lie in a subdirectory named by their first character or by its hex code: "xterm" is
  // looked for as x/xterm and then as 78/xterm.
  const std::string hex = {kHex[first >> 4], kHex[first & 15]};
  for (const std::string& dir : SearchPath()) {
    for (const std::string& sub : {letter, hex}) {
      std::optional<std::string> bytes = ReadSmallFile(dir + "/" + sub + "/" + std::string(term));
      if (!bytes) continue;
      // A file that does not parse does not end the search, so a damaged entry in an early
      // directory cannot hide a good one further on.
      if (std::optional<TerminfoEntry> entry = FromBytes(std::move(*bytes))) return entry;
    }
  }
  return std::nullopt;
}

std::optional<TerminfoEntry> TerminfoEntry::Parse(std::string_view bytes) {
  return FromBytes(std::string(bytes));
}

std::optional<TerminfoEntry> TerminfoEntry::FromBytes(std::string bytes) {
  Reader in(bytes);
  // With fewer than two bytes this reads as 0, which matches neither format.
  const int magic = in.Short();
  if (magic != kMagic16 && magic != kMagic32) return std::nullopt;
  const bool wide = magic == kMagic32;
  const std::size_t numberSize = wide ? 4 : 2;
  const int namesSize = in.Short();
  const int flagCount = in.Short();
  const int numberCount = in.Short();
  const int stringCount = in.Short();
  const int tableSize = in.Short();
  // The sizes were read as signed and are cast to size_t below, where a negative one would turn
  // into a huge length.
  if (!in.ok() || namesSize < 0 || flagCount < 0 || numberCount < 0 || stringCount < 0 ||
      tableSize < 0) {
    return std::nullopt;
  }
  TerminfoEntry entry;
  entry.wide_ = wide;
  // The header takes 12 bytes. With 10 bytes of names and 29 flags, the flags start at 22 and end
  // at 51, the numbers start at 52 after the filler, and 14 numbers of 16 bits put the string
  // offsets at 80.
  in.Take(static_cast<std::size_t>(namesSize));
  entry.flagsAt_ = in.at();
  in.Take(static_cast<std::size_t>(flagCount));
  in.AlignEven();
  entry.numbersAt_ = in.at();
  in.Take(static_cast<std::size_t>(numberCount) * numberSize);
  entry.offsetsAt_ = in.at();
  in.Take(static_cast<std::size_t>(stringCount) * 2);
  entry.tableAt_ = in.at();
  in.Take(static_cast<std::size_t>(tableSize));
  if (!in.ok()) return std::nullopt;
  entry.flagCount_ = flagCount;
  entry.numberCount_ = numberCount;
  entry.stringCount_ = stringCount;
  entry.tableSize_ = tableSize;

  // The extended capabilities (those named in the entry itself), if any;
  // where they do not stand, the standard part stands on its own.
  in.AlignEven();
  // If the entry ends at an odd offset the alignment above overruns and clears ok(), which does no
  // harm: the standard part is already recorded and the reader stands at the end.
  if (!in.AtEnd()) {
    const int extFlags = in.Short();
    const int extNumbers = in.Short();
    const int extStrings = in.Short();
    in.Short();  // how many texts the table holds
    const int extTableSize = in.Short();
    if (in.ok() && extFlags >= 0 && extNumbers >= 0 && extStrings >= 0 && extTableSize >= 0) {
      // The positions are kept in locals until the whole extension has proved to fit, so the entry
      // takes over all of it or nothing.
      const std::size_t flagsAt = in.at();
      in.Take(static_cast<std::size_t>(extFlags));
      in.AlignEven();
      const std::size_t numbersAt = in.at();
      in.Take(static_cast<std::size_t>(extNumbers) * numberSize);
      const std::size_t valuesAt = in.at();
      in.Take(static_cast<std::size_t>(extStrings) * 2);
      const std::size_t namesAt = in.at();
      // There is one name offset for each flag, number and string, in that order; FindExtended
      // derives the kind from it.
      in.Take(static_cast<std::size_t>(extFlags + extNumbers + extStrings) * 2);
      const std::size_t tableAt = in.at();
      in.Take(static_cast<std::size_t>(extTableSize));
      if (in.ok()) {
        entry.extFlagsAt_ = flagsAt;
        entry.extNumbersAt_ = numbersAt;
        entry.extValuesAt_ = valuesAt;
        entry.extNamesAt_ = namesAt;
        entry.extTableAt_ = tableAt;
        entry.extFlags_ = extFlags;
        entry.extNumbers_ = extNumbers;
        entry.extStrings_ = extStrings;
        entry.extTableSize_ = extTableSize;
      }
    }
  }
  // The reader still views the old string and must not be used from here on. The table view below
  // is taken from the entry's own copy for the same reason.
  entry.bytes_ = std::move(bytes);
  // The values come first in the extended table, the names after the last
  // of them.
  const std::string_view extTable =
      std::string_view(entry.bytes_)
          .substr(entry.extTableAt_, static_cast<std::size_t>(entry.extTableSize_));
  // Name offsets count from the end of the last value. With the values "ab" at 0 and "c" at 3,
  // each with its NUL, the names begin at 5, and a name offset of 0 means byte 5 of the table.
  std::size_t namesFrom = 0;
  for (int i = 0; i < entry.extStrings_; ++i) {
    const int offset = entry.ShortAt(entry.extValuesAt_ + static_cast<std::size_t>(i) * 2);
    if (const std::optional<std::string_view> text = TextAt(extTable, offset)) {
      namesFrom = std::max(namesFrom, static_cast<std::size_t>(offset) + text->size() + 1);
    }
  }
  entry.extNamesFrom_ = static_cast<int>(std::min(namesFrom, extTable.size()));
  return entry;
}

// Does no bounds check: the callers pass a position inside a section that FromBytes has measured,
// with an index below that section's count.
int TerminfoEntry::ShortAt(std::size_t at) const {
  const int value =
      static_cast<std::uint8_t>(bytes_[at]) | static_cast<std::uint8_t>(bytes_[at + 1]) << 8;
  return value >= 0x8000 ? value - 0x10000 : value;
}

int TerminfoEntry::NumberAt(std::size_t at) const {
  if (!wide_) return ShortAt(at);
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = value << 8 | static_cast<std::uint8_t>(bytes_[at + static_cast<std::size_t>(i)]);
  }
  return static_cast<std::int32_t>(value);
}

const char* TerminfoEntry::TextIn(std::size_t tableAt, int tableSize, int offset) const {
  const std::string_view table =
      std::string_view(bytes_).substr(tableAt, static_cast<std::size_t>(tableSize));
  const std::optional<std::string_view> text = TextAt(table, offset);
  // The pointer is a proper C string, since TextAt has found the NUL, and it points into bytes_,
  // so it must not outlive the entry.
  return text ? text->data() : nullptr;
}

TerminfoEntry::Found TerminfoEntry::FindExtended(std::string_view name) const {
  const std::string_view names = std::string_view(bytes_)
                                     .substr(extTableAt_, static_cast<std::size_t>(extTableSize_))
                                     .substr(static_cast<std::size_t>(extNamesFrom_));
  const int count = extFlags_ + extNumbers_ + extStrings_;
  for (int i = 0; i < count; ++i) {
    const int offset = ShortAt(extNamesAt_ + static_cast<std::size_t>(i) * 2);
    // An offset without a text gives an empty optional, which equals no name, so a damaged name is
    // passed over.
    if (TextAt(names, offset) != name) continue;
    if (i < extFlags_) return {Kind::Flag, i};
    if (i < extFlags_ + extNumbers_) return {Kind::Number, i - extFlags_};
    // With 2 flags, 1 number and 3 strings, name 4 belongs to string 4 - 2 - 1 = 1.
    return {Kind::String, i - extFlags_ - extNumbers_};
  }
  return {};
}

bool TerminfoEntry::Flag(std::string_view name) const {
  const int i = IndexOf(kFlags, name);
  // An entry may hold fewer flags than the table's index reaches, and the flag is then absent.
  // Only the byte 1 means set, so a cancelled flag counts as unset.
  if (i >= 0) return i < flagCount_ && bytes_[flagsAt_ + static_cast<std::size_t>(i)] == 1;
  const Found found = FindExtended(name);
  return found.kind == Kind::Flag &&
         bytes_[extFlagsAt_ + static_cast<std::size_t>(found.index)] == 1;
}

int TerminfoEntry::Number(std::string_view name) const {
  const std::size_t size = wide_ ? 4 : 2;
  const int i = IndexOf(kNumbers, name);
  if (i >= 0) {
    // Absent and cancelled numbers are both negative in the entry, and max() folds them into the
    // single answer -1.
    return i < numberCount_
               ? std::max(-1, NumberAt(numbersAt_ + static_cast<std::size_t>(i) * size))
               : -1;
  }
  const Found found = FindExtended(name);
  if (found.kind != Kind::Number) return -1;
  return std::max(-1, NumberAt(extNumbersAt_ + static_cast<std::size_t>(found.index) * size));
}

const char* TerminfoEntry::String(std::string_view name) const {
  const int i = IndexOf(kStrings, name);
  if (i >= 0) {
    if (i >= stringCount_) return nullptr;
    return TextIn(tableAt_, tableSize_, ShortAt(offsetsAt_ + static_cast<std::size_t>(i) * 2));
  }
  const Found found = FindExtended(name);
  if (found.kind != Kind::String) return nullptr;
  return TextIn(extTableAt_, extTableSize_,
                ShortAt(extValuesAt_ + static_cast<std::size_t>(found.index) * 2));
}

// ---- Parameters ------------------------------------------------------------

namespace {

// Bounds that no real capability comes near: a constant's size, and a
// field's width or precision.
constexpr long kMaxNumber = 100'000'000;
// Tested after each digit, so the running value stays far below the limit of int, and one field
// cannot make the output huge.
constexpr int kMaxWidth = 1000;

// The library computes in int: results wrap at 32 bits, as there.
long Wrapped(unsigned long bits) {
  // The argument is unsigned so that the callers' sums and products wrap with defined behaviour:
  // 2147483647 + 1 comes out as -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

// One value on the expansion's stack: a number or a text.
struct Value {
  long number = 0;
  std::string text;
  bool isText = false;
};

// %[[:]flags][width[.precision]][doxXs]: `spec` without the '%'.
std::string Formatted(const Value& value, std::string_view flags, int width, int precision,
                      char conversion) {
  std::string body;
  bool negative = false;
  if (conversion == 's') {
    body = value.text;
    if (precision >= 0 && body.size() > static_cast<std::size_t>(precision)) {
      body.resize(static_cast<std::size_t>(precision));
    }
  } else {
    long n = value.number;
    negative = n < 0 && conversion == 'd';
    // The magnitude is taken in unsigned arithmetic, where negating even the lowest value is
    // defined.
    unsigned long u =
        negative ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    if (conversion != 'd') u &= 0xFFFFFFFFUL;  // as C prints an unsigned int
    const unsigned base = conversion == 'o' ? 8 : conversion == 'd' ? 10 : 16;
    const char* digits = conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    // Runs at least once, so that 0 gives the digit "0" and body.front() below has something to
    // look at.
    do {
      body.insert(body.begin(), digits[u % base]);
      u /= base;
    } while (u != 0);
    if (precision >= 0 && body.size() < static_cast<std::size_t>(precision)) {
      body.insert(0, static_cast<std::size_t>(precision) - body.size(), '0');
    }
    // Comes after the precision, whose zeros may already supply octal's leading 0: 8 gives "010"
    // with '#', and no second zero is added when one is there.
    if (flags.find('#') != std::string_view::npos && value.number != 0) {
      if (conversion == 'o' && body.front() != '0') body.insert(0, "0");
      if (conversion == 'x') body.insert(0, "0x");
      if (conversion == 'X') body.insert(0, "0X");
    }
    if (negative) {
      body.insert(0, "-");
    } else if (conversion == 'd' && flags.find('+') != std::string_view::npos) {
      body.insert(0, "+");
    } else if (conversion == 'd' && flags.find(' ') != std::string_view::npos) {
      body.insert(0, " ");
    }
  }
  if (width > 0 && body.size() < static_cast<std::size_t>(width)) {
    const std::size_t pad = static_cast<std::size_t>(width) - body.size();
    // A precision or the '-' flag switches zero padding off. Otherwise -5 in width 4 becomes
    // "-005", and 255 under "#06x" becomes "0x00ff", the zeros going in after the prefix.
    const bool zeros = conversion != 's' && precision < 0 &&
                       flags.find('0') != std::string_view::npos &&
                       flags.find('-') == std::string_view::npos;
    if (zeros) {
      // After any sign or base prefix, as C pads.
      const std::size_t digitsFrom = body.find_first_of(
          "0123456789abcdefABCDEF", body.starts_with("0x") || body.starts_with("0X") ? 2 : 0);
      body.insert(digitsFrom == std::string::npos ? 0 : digitsFrom, pad, '0');
    } else if (flags.find('-') != std::string_view::npos) {
      body.append(pad, ' ');
    } else {
      body.insert(0, pad, ' ');
    }
  }
  return body;
}

}  // namespace

std::optional<std::string> ExpandCapability(std::string_view cap, const std::vector<long>& given) {
  // Parameters that are not given read as 0, and those past the ninth are ignored.
  std::array<long, 9> params{};
  for (std::size_t i = 0; i < given.size() && i < params.size(); ++i) {
    params[i] = Wrapped(static_cast<unsigned long>(given[i]));
  }
  std::vector<Value> stack;
  std::array<long, 26> dynamic{}, fixed{};
  std::string out;
  auto pop = [&stack]() {
    // Popping an empty stack gives 0 rather than an error, so a string that takes more than it
    // pushed still expands.
    if (stack.empty()) return Value{};
    Value v = std::move(stack.back());
    stack.pop_back();
    return v;
  };
  auto push = [&stack](long n) { stack.push_back(Value{n, {}, false}); };

  // Skips to the matching %e (when `toElse`) or %; of the current %? level.
  auto skip = [&cap](std::size_t& i, bool toElse) {
    // Counts the conditionals opened while skipping, whose own %e and %; must not stop the search.
    // On success i stands just past the operator found; running off the end gives false, which the
    // callers treat as a malformed string.
    int depth = 0;
    while (i < cap.size()) {
      if (cap[i] != '%' || i + 1 >= cap.size()) {
        ++i;
        continue;
      }
      const char op = cap[i + 1];
      // Both characters are stepped over together, so the second '%' of "%%;" is not taken for the
      // start of a "%;".
      i += 2;
      if (op == '?') {
        ++depth;
      } else if (op == ';') {
        if (depth == 0) return true;
        --depth;
      } else if (op == 'e' && depth == 0 && toElse) {
        return true;
      }
    }
    return false;
  };

  std::size_t i = 0;
  // For "\x1b[%i%p1%d;%p2%dH" with 4 and 9, %i makes the parameters 5 and 10, each %p pushes one
  // and each %d pops and prints it, giving "\x1b[5;10H".
  while (i < cap.size()) {
    const char c = cap[i++];
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    if (i >= cap.size()) return std::nullopt;
    const char op = cap[i++];
    switch (op) {
      case '%':
        out.push_back('%');
        break;
      case 'c': {
        const Value v = pop();
        // A NUL cannot be sent in a capability; the library sends 0x80.
        out.push_back(v.number == 0 ? static_cast<char>(0x80) : static_cast<char>(v.number));
        break;
      }
      case 'p': {
        if (i >= cap.size() || cap[i] < '1' || cap[i] > '9') return std::nullopt;
        // Pushes the present value, so a %i counts only for the pushes that come after it.
        push(params[static_cast<std::size_t>(cap[i++] - '1')]);
        break;
      }
      case 'P':
      case 'g': {
        if (i >= cap.size()) return std::nullopt;
        const char var = cap[i++];
        // Lower-case and upper-case names are two separate sets of variables; any other character
        // makes the string malformed.
        long* slot = var >= 'a' && var <= 'z'   ? &dynamic[static_cast<std::size_t>(var - 'a')]
                     : var >= 'A' && var <= 'Z' ? &fixed[static_cast<std::size_t>(var - 'A')]
                                                : nullptr;
        if (slot == nullptr) return std::nullopt;
        if (op == 'P') {
          *slot = pop().number;
        } else {
          push(*slot);
        }
        break;
      }
      case '\'': {
        if (i + 1 >= cap.size() || cap[i + 1] != '\'') return std::nullopt;
        // The cast keeps a character of 0x80 or more from being pushed as a negative number.
        push(static_cast<unsigned char>(cap[i]));
        i += 2;
        break;
      }
      case '{': {
        const std::size_t end = cap.find('}', i);
        if (end == std::string_view::npos || end == i) return std::nullopt;
        long n = 0;
        for (std::size_t k = i; k < end; ++k) {
          // The limit is tested before the next digit is added, so the largest constant let
          // through is 1000000009, which still fits in 32 bits.
          if (cap[k] < '0' || cap[k] > '9' || n > kMaxNumber) return std::nullopt;
          n = n * 10 + (cap[k] - '0');
        }
        push(n);
        i = end + 1;
        break;
      }
      case 'l': {
        const Value v = pop();
        push(static_cast<long>(v.text.size()));
        break;
      }
      case 'i':
        params[0] = Wrapped(static_cast<unsigned long>(params[0]) + 1);
        params[1] = Wrapped(static_cast<unsigned long>(params[1]) + 1);
        break;
      case '+':
      case '-':
      case '*':
      case '/':
      case 'm':
      case '&':
      case '|':
      case '^':
      case '=':
      case '<':
      case '>':
      case 'A':
      case 'O': {
        // The right operand was pushed last and comes off first: "%p1%p2%-" is the first parameter
        // minus the second.
        const long b = pop().number;
        const long a = pop().number;
        long r = 0;
        switch (op) {
          case '+':
            r = Wrapped(static_cast<unsigned long>(a) + static_cast<unsigned long>(b));
            break;
          case '-':
            r = Wrapped(static_cast<unsigned long>(a) - static_cast<unsigned long>(b));
            break;
          case '*':
            r = Wrapped(static_cast<unsigned long>(a) * static_cast<unsigned long>(b));
            break;
          case '/':
            // A zero divisor gives 0 here and for the remainder, where the plain operation would
            // be undefined.
            r = b == 0 ? 0 : Wrapped(static_cast<unsigned long>(a / b));
            break;
          case 'm':
            r = b == 0 ? 0 : a % b;
            break;
          case '&':
            r = a & b;
            break;
          case '|':
            r = a | b;
            break;
          case '^':
            r = a ^ b;
            break;
          case '=':
            r = a == b;
            break;
          case '<':
            r = a < b;
            break;
          case '>':
            r = a > b;
            break;
          case 'A':
            r = a && b;
            break;
          case 'O':
            r = a || b;
            break;
        }
        push(r);
        break;
      }
      case '!':
        push(!pop().number);
        break;
      case '~':
        push(Wrapped(~static_cast<unsigned long>(pop().number)));
        break;
      case '?':
        break;
      case 't':
        // A condition that holds runs on into its branch; otherwise the skip lands after the %e,
        // where an else-if computes its own condition and meets a %t again. With 9 for the first
        // parameter, "%p1%{8}%<%t" pushes 0 and skips.
        if (pop().number == 0 && !skip(i, true)) return std::nullopt;
        break;
      case 'e':
        // Reached at the end of a branch taken: on past the %;.
        if (!skip(i, false)) return std::nullopt;
        break;
      case ';':
        break;
      default: {
        // %[[:]flags][width[.precision]][doxXs]
        std::size_t k = i - 1;
        // Starts again at the character already taken as op, which may be a flag, a digit, a dot
        // or the conversion itself. The colon lets '-' and '+' serve as flags, since "%-" and "%+"
        // alone are arithmetic.
        if (cap[k] == ':') ++k;
        const std::size_t flagsFrom = k;
        while (k < cap.size() && std::string_view("-+# 0").find(cap[k]) != std::string_view::npos) {
          ++k;
        }
        const std::string_view flags = cap.substr(flagsFrom, k - flagsFrom);
        // -1 means that no precision was given, which differs from 0: a bare dot gives 0 and
        // already turns zero padding off.
        int width = 0, precision = -1;
        while (k < cap.size() && cap[k] >= '0' && cap[k] <= '9') {
          width = width * 10 + (cap[k++] - '0');
          if (width > kMaxWidth) return std::nullopt;
        }
        if (k < cap.size() && cap[k] == '.') {
          precision = 0;
          ++k;
          while (k < cap.size() && cap[k] >= '0' && cap[k] <= '9') {
            precision = precision * 10 + (cap[k++] - '0');
            if (precision > kMaxWidth) return std::nullopt;
          }
        }
        // Unknown operators end up here as well, so they make the whole expansion fail instead of
        // being copied out.
        if (k >= cap.size() || std::string_view("doxXs").find(cap[k]) == std::string_view::npos) {
          return std::nullopt;
        }
        const char conversion = cap[k];
        out += Formatted(pop(), flags, width, precision, conversion);
        i = k + 1;
        break;
      }
    }
  }
  return out;
}

}  // namespace vorlix
