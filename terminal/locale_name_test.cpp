/*
 * Runs a table of LC_ALL, LC_CTYPE and LANG values through LocaleNameIsUtf8. The values are passed
 * as arguments, so the result does not depend on the environment the test runs in.
 */
#include "terminal/locale_name.h"

#include <gtest/gtest.h>

namespace vorlix {
namespace {

TEST(LocaleNameTest, TheFirstNameSetDecidesByItsCodeset) {
  // A null stands for a variable that is not set and "" for one set to nothing; both must let the
  // next name decide.
  struct Case {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    bool utf8;
  } cases[] = {
      {nullptr, nullptr, nullptr, false},
      {"", "", "", false},
      {nullptr, nullptr, "C.UTF-8", true},
      {nullptr, nullptr, "en_GB.utf8", true},
      {nullptr, nullptr, "de_DE.UTF-8@euro", true},
      {nullptr, nullptr, "en_US", false},
      {nullptr, nullptr, "de_DE@euro", false},
      {nullptr, nullptr, "en_US.ISO-8859-1", false},
      {nullptr, nullptr, "C", false},
      {nullptr, nullptr, "POSIX", false},
      {nullptr, "UTF-8", "C", true},  // a bare codeset, as some systems set it
      {"C", "en_US.UTF-8", "en_US.UTF-8", false},
      {"", "en_US.UTF-8", "C", true},  // empty counts as not set
      {"fr_FR.ISO-8859-15", nullptr, "fr_FR.UTF-8", false},
      {nullptr, nullptr, "sr_RS.utf-8@latin", true},
  };
  for (const Case& c : cases) {
    // A null prints as "-", so a failure message tells an unset variable from an empty one.
    EXPECT_EQ(LocaleNameIsUtf8(c.lcAll, c.lcCtype, c.lang), c.utf8)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace vorlix
