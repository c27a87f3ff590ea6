// The share code: a short text that stands for the 24 answers of a run, to
// pass on in a message or in a page's address.
//
// A code is 16 characters from A-Z, a-z, 0-9, '-' and '_', all safe in a
// URL. The first 15 carry the answers: each screen's pair is one of the 12
// ordered pairs of two different slots, so the 24 pairs are one number
// below 12^24, written in base 64 with the most significant digit first.
// The 16th is a check character: the sum of every carrying character's
// value times an odd weight, modulo 64. An odd weight has an inverse modulo
// 64, so a change of any single character, the check included, always
// changes what the check should be: every single-character slip is caught.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/answer_list.h"
#include "state/profile_state.h"

namespace vorlix {

inline constexpr std::size_t kShareCodeLength = 16;

// The code of 24 answers, each of two different slots (as ParseAnswerList
// and the questionnaire give them).
std::string ShareCode(const std::vector<ScreenAnswer>& answers);

// The answers of a code; or no answers and what is wrong, in words that
// can follow the code itself on a line ("has 15 characters; a share code
// has 16"). Surrounding blanks are not part of a code.
struct ReadCode {
  std::vector<ScreenAnswer> answers;
  std::string error;
};
ReadCode ReadShareCode(std::string_view code);

// True if `text`, without surrounding blanks, is one word and not a single
// pair: it is then meant as a code, not an answer list.
bool LooksLikeShareCode(std::string_view text);

// What --answers takes: a share code or an answer list. A code's fault
// comes in `error` with screen 0 and the code as `pair`.
ParsedAnswers ParseAnswersOrCode(std::string_view text);

}  // namespace vorlix
