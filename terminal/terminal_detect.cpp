/*
 * Decides what the renderer may use on this terminal. TERM's description is read first and boiled
 * down to a few facts, and DetectRenderOptions then weighs them against COLORTERM and the locale
 * without looking at the environment itself. A capability becomes a fact only when expanding it
 * with sample parameters gives the expected bytes. The cursor-addressing fact is not carried into
 * the options, so a caller that needs it must take it from ReadTerminfo.
 */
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
  // A description that gives 8 colours outweighs a name ending in "256color"; one that gives no
  // number counts as 0 and so also ends at the 16 colours, unless rgb holds.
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
    // ASCII only: the C library's case tables would be touched for nothing.
    squeezed += *p >= 'A' && *p <= 'Z' ? static_cast<char>(*p - 'A' + 'a') : *p;
  }
  return squeezed == "utf8";
}

RenderOptions RenderOptionsFromEnvironment() {
  const char* term = std::getenv("TERM");
  return RenderOptionsFromEnvironment(term, ReadTerminfo(term));
}

RenderOptions RenderOptionsFromEnvironment(const char* term,
                                           const std::optional<TerminfoFacts>& terminfo) {
  // The encoding from the locale's name; the program itself keeps "C".
  const bool utf8 = EnvironmentLocaleIsUtf8();
  return DetectRenderOptions(term, std::getenv("COLORTERM"), utf8, terminfo);
}

std::optional<TerminfoFacts> ReadTerminfo(const char* term) {
  if (term == nullptr || *term == '\0') return std::nullopt;
  // The strings looked up below point into this entry, so it has to live until the last
  // comparison; the facts keep none of those pointers.
  const std::optional<TerminfoEntry> entry = TerminfoEntry::Find(term);
  if (!entry) return std::nullopt;
  TerminfoFacts facts;
  facts.colours = std::max(0, entry->Number("colors"));
  facts.rgb = entry->Flag("RGB") || entry->Flag("Tc");
  facts.bce = entry->Flag("bce");
  // Whether `cap`, given the parameters, gives exactly `want`, leaving out
  // any padding ($<5> and the like: a delay, not something written).
  auto gives = [](const char* cap, std::string_view want, long a, long b = 0) {
    if (cap == nullptr) return false;
    std::optional<std::string> got = ExpandCapability(cap, {a, b});
    if (!got) return false;
    // Several paddings may stand in one string, so the search repeats; one left unclosed stays in
    // the text and makes the comparison fail.
    for (std::size_t at; (at = got->find("$<")) != std::string::npos;) {
      const std::size_t end = got->find('>', at);
      if (end == std::string::npos) break;
      got->erase(at, end + 1 - at);
    }
    return *got == want;
  };
  const char* cup = entry->String("cup");
  // The parameters count from 0 and the sequence from 1, hence 4, 9 against 5;10. A second sample
  // rules out a string that fits only one pair of values.
  facts.cursorAddressing = gives(cup, "\x1b[5;10H", 4, 9) && gives(cup, "\x1b[25;80H", 24, 79);
  const char* rep = entry->String("rep");
  // REP repeats the glyph already written, so a run of 5 is the glyph and a count of 4.
  facts.repeat = gives(rep, "A\x1b[4b", 'A', 5) && gives(rep, "q\x1b[11b", 'q', 12);
  const char* csr = entry->String("csr");
  facts.scrollRegion = gives(csr, "\x1b[3;24r", 2, 23) && gives(csr, "\x1b[1;10r", 0, 9);
  const char* indn = entry->String("indn");
  facts.scrollUp = gives(indn, "\x1b[3S", 3) && gives(indn, "\x1b[12S", 12);
  const char* ind = entry->String("ind");
  facts.lineFeedScrolls = ind != nullptr && std::string_view(ind) == "\n";
  return facts;
}

}  // namespace vorlix
