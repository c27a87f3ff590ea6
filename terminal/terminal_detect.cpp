#include "terminal/terminal_detect.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "terminal/locale_name.h"
#include "terminal/terminfo_entry.h"

namespace vorlix {

RenderOptions DetectRenderOptions(const char* term, const char* colorterm, bool utf8Locale,
                                  const std::optional<TerminfoFacts>& terminfo) {
  RenderOptions options;
  options.utf8 = utf8Locale;
  const std::string_view colours = colorterm ? colorterm : "";
  const std::string_view name = term ? term : "";
  const bool rgb = colours == "truecolor" || colours == "24bit" || (terminfo && terminfo->rgb);
  const bool many = terminfo ? terminfo->colours >= 256 : name.ends_with("256color");
  if (rgb) {
    options.colours = ColourMode::TrueColour;
  } else if (many) {
    options.colours = ColourMode::Xterm256;
  } else {
    options.colours = ColourMode::Ansi16;
  }
  options.bce = terminfo && terminfo->bce;
  return options;
}

bool CodesetIsUtf8(const char* codeset) {
  if (codeset == nullptr) return false;
  std::string squeezed;
  for (const char* p = codeset; *p; ++p) {
    if (*p == '-' || *p == '_') continue;
    // ASCII only: the C library's case tables would be touched for nothing.
    squeezed += *p >= 'A' && *p <= 'Z' ? static_cast<char>(*p - 'A' + 'a') : *p;
  }
  return squeezed == "utf8";
}

RenderOptions RenderOptionsFromEnvironment() {
  // The encoding from the locale's name; the program itself keeps "C".
  const bool utf8 = EnvironmentLocaleIsUtf8();
  const char* term = std::getenv("TERM");
  return DetectRenderOptions(term, std::getenv("COLORTERM"), utf8, ReadTerminfo(term));
}

std::optional<TerminfoFacts> ReadTerminfo(const char* term) {
  if (term == nullptr || *term == '\0') return std::nullopt;
  const std::optional<TerminfoEntry> entry = TerminfoEntry::Find(term);
  if (!entry) return std::nullopt;
  TerminfoFacts facts;
  facts.colours = std::max(0, entry->Number("colors"));
  facts.rgb = entry->Flag("RGB") || entry->Flag("Tc");
  facts.bce = entry->Flag("bce");
  return facts;
}

}  // namespace vorlix
