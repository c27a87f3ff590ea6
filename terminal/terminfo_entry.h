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
  struct Extended {
    std::string name;
    int number = -1;       // for a number
    std::size_t text = 0;  // for a string: where in `strings_`, if `hasText`
    bool flag = false;     // for a boolean
    bool hasText = false;
    enum class Kind : std::uint8_t { Flag, Number, String } kind = Kind::Flag;
  };

  std::vector<bool> flags_;
  std::vector<int> numbers_;
  std::vector<int> stringOffsets_;  // into strings_, -1 when absent
  std::string strings_;             // the standard strings, then the extended ones
  std::vector<Extended> extended_;
};

// A parameterised capability with its parameters put in, as the terminfo
// library's tiparm does, for the operators capabilities of the cursor and
// scroll kind use: %p1..%p9, %d, %c, %s, %{n}, %'c', %i, %+ %- %* %/ %m,
// %= %< %>, %! %~ %& %| %^ %A %O, %Pa %ga, %?..%t..%e..%;, %%, and the
// flags and widths of %d, %o, %x and %X. None for anything else, or a
// malformed string, so that a capability we cannot follow is never trusted.
std::optional<std::string> ExpandCapability(std::string_view cap, const std::vector<long>& params);

}  // namespace vorlix
