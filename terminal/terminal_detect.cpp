#include "terminal/terminal_detect.h"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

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
  if (terminfo) {
    options.bce = terminfo->bce;
    options.repeat = terminfo->repeat;
    options.scrollRegion = terminfo->scrollRegion;
    options.scrollUp = terminfo->scrollUp;
    options.lineFeedScrolls = terminfo->lineFeedScrolls;
  }
  return options;
}

bool CodesetIsUtf8(const char* codeset) {
  if (codeset == nullptr) return false;
  std::string squeezed;
  for (const char* p = codeset; *p; ++p) {
    if (*p == '-' || *p == '_') continue;
    squeezed += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  }
  return squeezed == "utf8";
}

RenderOptions RenderOptionsFromEnvironment() {
  bool utf8 = false;
  // Only to learn the encoding: the program itself keeps the "C" locale.
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    utf8 = CodesetIsUtf8(nl_langinfo(CODESET));
    std::setlocale(LC_CTYPE, "C");
  }
  const char* term = std::getenv("TERM");
  return DetectRenderOptions(term, std::getenv("COLORTERM"), utf8, ReadTerminfo(term));
}

}  // namespace vorlix

// Last, and alone: term.h defines macros named after every capability
// ("columns", "lines", ...) that would clash with the code above.
#include <term.h>

namespace vorlix {

std::optional<TerminfoFacts> ReadTerminfo(const char* term) {
  if (term == nullptr || *term == '\0') return std::nullopt;
  int error = 0;
  // With an error pointer setupterm reports instead of printing and exiting.
  if (setupterm(term, STDOUT_FILENO, &error) != 0) return std::nullopt;  // ERR
  TerminfoFacts facts;
  facts.colours = std::max(0, tigetnum("colors"));
  facts.rgb = tigetflag("RGB") > 0 || tigetflag("Tc") > 0;
  facts.bce = tigetflag("bce") > 0;
  // tigetstr gives null or (char*)-1 for a string the description lacks.
  auto string = [](const char* name) -> const char* {
    const char* value = tigetstr(name);
    return value == nullptr || value == reinterpret_cast<const char*>(-1) ? nullptr : value;
  };
  // Whether `cap`, given the parameters, gives exactly `want`.
  auto gives = [](const char* cap, std::string_view want, long a, long b = 0) {
    if (cap == nullptr) return false;
    const char* got = tiparm(cap, a, b);
    return got != nullptr && want == got;
  };
  const char* rep = string("rep");
  facts.repeat = gives(rep, "A\x1b[4b", 'A', 5) && gives(rep, "q\x1b[11b", 'q', 12);
  const char* csr = string("csr");
  facts.scrollRegion = gives(csr, "\x1b[3;24r", 2, 23) && gives(csr, "\x1b[1;10r", 0, 9);
  const char* indn = string("indn");
  facts.scrollUp = gives(indn, "\x1b[3S", 3) && gives(indn, "\x1b[12S", 12);
  const char* ind = string("ind");
  facts.lineFeedScrolls = ind != nullptr && std::string_view(ind) == "\n";
  del_curterm(cur_term);
  return facts;
}

}  // namespace vorlix
