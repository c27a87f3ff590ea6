// Screen texts turned into words to be said: blanks that only place a text
// on the screen (padding, indents, the gaps of an aligned column) become
// one blank, and lines that run on are joined.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vorlix {

// `text` without leading and trailing blanks, each run of blanks inside it
// one blank.
std::string Spoken(std::string_view text);

// The lines, each Spoken, the non-empty ones joined by `separator`.
std::string SpokenLines(std::span<const std::string_view> lines, std::string_view separator = " ");

// A prompt as said: Spoken, without the colon that the screen puts before
// the echoed key ("Press any key to continue : " says "Press any key to
// continue").
std::string SpokenPrompt(std::string_view prompt);

}  // namespace vorlix
