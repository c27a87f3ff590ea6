// Reads arbitrary bytes as a compiled terminfo entry, and expands arbitrary
// text as a parameterised capability. Nothing may crash or read outside the
// bytes; every capability the reader gives must be a string inside it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/terminfo_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const std::optional<vorlix::TerminfoEntry> entry = vorlix::TerminfoEntry::Parse(bytes)) {
    for (const char* name : {"bce", "colors", "csr", "indn", "rep", "ind", "RGB", "Tc"}) {
      (void)entry->Flag(name);
      (void)entry->Number(name);
      if (const char* text = entry->String(name)) {
        if (std::strlen(text) > size) std::abort();
      }
    }
  }
  const std::vector<long> params = {2, 23, 'A', -5, 0, 1, 7, 300, -1};
  if (const std::optional<std::string> out = vorlix::ExpandCapability(bytes, params)) {
    (void)out->size();
  }
  return 0;
}
