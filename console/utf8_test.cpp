#include "console/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vorlix {
namespace {

TEST(Utf8Test, ReadsWhatItWritesAtEveryLength) {
  for (const char32_t cp : {U'A', U'\u00E9', U'\u2550', U'\U0001F600', U'\U0010FFFF'}) {
    const Utf8Bytes bytes = EncodeUtf8(cp);
    const std::string text = "x" + std::string(bytes.view());
    const Utf8Char c = DecodeUtf8At(text, 1);
    EXPECT_EQ(c.cp, cp);
    EXPECT_EQ(c.size, bytes.size);
  }
}

TEST(Utf8Test, RefusesEveryMalformedForm) {
  const std::string_view kCases[] = {
      "\x80",              // a continuation byte alone
      "\xC0\xAF",          // an overlong "/"
      "\xE0\x80\xAF",      // the same, in three bytes
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xF5\x80\x80\x80",  // a lead byte no character has
      "\xE2\x95",          // cut short
      "\xE2(\x90",         // a continuation missing
  };
  for (const std::string_view text : kCases) {
    EXPECT_EQ(DecodeUtf8At(text, 0).size, 0u) << testing::PrintToString(std::string(text));
  }
}

}  // namespace
}  // namespace vorlix
