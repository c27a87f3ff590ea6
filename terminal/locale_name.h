// Whether the character encoding the environment chooses is UTF-8, judged
// from the locale's name: loading the locale only to ask it would cost the
// program a seventh of its memory and part of its start-up.
#pragma once

namespace vorlix {

// The locale that names the character type is the first of LC_ALL,
// LC_CTYPE and LANG that is set and not empty; none, "C" and "POSIX" are
// not UTF-8. Otherwise its codeset, after the '.' and before any '@'
// ("de_DE.utf8@euro"), decides, in any spelling of UTF-8; a name that is
// only a codeset ("UTF-8", as some systems set LC_CTYPE) counts as one. A
// name without a codeset ("en_US") is a legacy encoding. Any argument may
// be null.
bool LocaleNameIsUtf8(const char* lcAll, const char* lcCtype, const char* lang);

// The same for this process's environment.
bool EnvironmentLocaleIsUtf8();

}  // namespace vorlix
