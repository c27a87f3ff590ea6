/*
 * Collapses blanks in one pass that the line and prompt forms reuse; only spaces count, so tabs
 * stay.
 */
#include "console/spoken.h"

namespace vorlix {

std::string Spoken(std::string_view text) {
  std::string out;
  bool gap = false;
  for (const char c : text) {
    if (c == ' ') {
      // A blank is owed only between words, so leading and trailing ones vanish.
      gap = !out.empty();
      continue;
    }
    if (gap) out += ' ';
    gap = false;
    out += c;
  }
  return out;
}

std::string SpokenLines(std::span<const std::string_view> lines, std::string_view separator) {
  std::string out;
  for (const std::string_view line : lines) {
    const std::string words = Spoken(line);
    if (words.empty()) continue;
    if (!out.empty()) out += separator;
    out += words;
  }
  return out;
}

std::string SpokenPrompt(std::string_view prompt) {
  std::string out = Spoken(prompt);
  if (!out.empty() && out.back() == ':') out.pop_back();
  // "continue : " is "continue " by now, and the second pass drops that blank.
  return Spoken(out);
}

}  // namespace vorlix
