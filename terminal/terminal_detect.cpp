#include "terminal/terminal_detect.h"

#include <langinfo.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

namespace vorlix {

RenderOptions DetectRenderOptions(const char* term, const char* colorterm, bool utf8Locale) {
  RenderOptions options;
  options.utf8 = utf8Locale;
  const std::string_view colours = colorterm ? colorterm : "";
  const std::string_view name = term ? term : "";
  if (colours == "truecolor" || colours == "24bit") {
    options.colours = ColourMode::TrueColour;
  } else if (name.ends_with("256color")) {
    options.colours = ColourMode::Xterm256;
  } else {
    options.colours = ColourMode::Ansi16;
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
  return DetectRenderOptions(std::getenv("TERM"), std::getenv("COLORTERM"), utf8);
}

}  // namespace vorlix
