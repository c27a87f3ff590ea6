// A terminal's compiled terminfo description, read from the database
// directly: the few capabilities the renderer asks about, found as the
// terminfo library finds them, without loading that library (which, with
// the C library's stdio and formatting it pulls in, would be a fifth of the
// program's memory).
//
// Where it looks, in order: $TERMINFO, $HOME/.terminfo, each directory of
// $TERMINFO_DIRS (an empty one stands for the defaults), then /etc/terminfo,
// /lib/terminfo and /usr/share/terminfo. In each, an entry is FIRST/NAME, where FIRST is the
// name's first character or its two hexadecimal digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

class TerminfoEntry {
 public:
  // The description of `term` in the database, or none when no directory
  // has a readable, well-formed entry of that name. A name with a '/' or
  // that begins with '.' is never looked up.
  static std::optional<TerminfoEntry> Find(std::string_view term);
  // An entry from the bytes of its compiled file; none when they are not
  // one (a wrong magic number, sizes that overrun the file).
  static std::optional<TerminfoEntry> Parse(std::string_view bytes);

  // A boolean capability: true only when the description sets it.
  bool Flag(std::string_view name) const;
  // A numeric capability, or -1 when the description lacks it.
  int Number(std::string_view name) const;
  // A string capability, or null when the description lacks it.
  const char* String(std::string_view name) const;

 private:
  // The entry keeps its compiled bytes and where each table is in them;
  // a capability is read from there when asked for.
  static std::optional<TerminfoEntry> FromBytes(std::string bytes);
  enum class Kind : std::uint8_t { None, Flag, Number, String };
  struct Found {
    Kind kind = Kind::None;
    int index = 0;  // among the extended capabilities of its kind
  };
  // The first extended capability named `name`.
  Found FindExtended(std::string_view name) const;
  int ShortAt(std::size_t at) const;
  int NumberAt(std::size_t at) const;  // 16 or 32 bits, as the format says
  // The NUL-terminated text at `offset` in the standard or extended table.
  const char* TextIn(std::size_t tableAt, int tableSize, int offset) const;

  std::string bytes_;
  bool wide_ = false;
  std::size_t flagsAt_ = 0, numbersAt_ = 0, offsetsAt_ = 0, tableAt_ = 0;
  int flagCount_ = 0, numberCount_ = 0, stringCount_ = 0, tableSize_ = 0;
  // The extended part; none (all counts 0) where the entry has none that
  // stands.
  std::size_t extFlagsAt_ = 0, extNumbersAt_ = 0, extValuesAt_ = 0, extNamesAt_ = 0,
              extTableAt_ = 0;
  int extFlags_ = 0, extNumbers_ = 0, extStrings_ = 0, extTableSize_ = 0;
  int extNamesFrom_ = 0;  // where the names begin in the extended table
};

// A parameterised capability with its parameters put in, as the terminfo
// library's tiparm does, for the operators capabilities of the cursor and
// scroll kind use: %p1..%p9, %d, %c, %s, %{n}, %'c', %i, %+ %- %* %/ %m,
// %= %< %>, %! %~ %& %| %^ %A %O, %Pa %ga, %?..%t..%e..%;, %%, and the
// flags and widths of %d, %o, %x and %X. None for anything else, or a
// malformed string, so that a capability we cannot follow is never trusted.
std::optional<std::string> ExpandCapability(std::string_view cap, const std::vector<long>& params);

}  // namespace vorlix
