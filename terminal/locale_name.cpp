/*
 * Takes the first locale name that is neither null nor empty, cuts it down to its codeset and
 * leaves the judgement of the spelling to CodesetIsUtf8.
 */
#include "terminal/locale_name.h"

#include <cstdlib>
#include <string_view>

#include "terminal/terminal_detect.h"

namespace vorlix {

bool LocaleNameIsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
  const char* chosen = nullptr;
  for (const char* name : {lcAll, lcCtype, lang}) {
    if (name != nullptr && *name != '\0') {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) return false;
  std::string_view name = chosen;
  if (name == "C" || name == "POSIX") return false;
  // The modifier is cut first, so "de_DE.UTF-8@euro" becomes "de_DE.UTF-8" and then "UTF-8".
  if (const std::size_t at = name.find('@'); at != std::string_view::npos) {
    name = name.substr(0, at);
  }
  const std::size_t dot = name.find('.');
  // Without a '.', the whole name is tried: "UTF-8" passes and "en_US" fails. The copy supplies
  // the terminating null that a cut view lacks.
  const std::string codeset(dot == std::string_view::npos ? name : name.substr(dot + 1));
  return CodesetIsUtf8(codeset.c_str());
}

bool EnvironmentLocaleIsUtf8() {
  return LocaleNameIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

}  // namespace vorlix
