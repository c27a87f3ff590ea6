/*
 * Turns a text of answer pairs into screen rows and back, and scores such a list. ParseAnswerList
 * reads pair by pair and stops at the first fault; AnswerListText undoes the row conversion;
 * ScoreAnswers feeds the rows to the tallies and then has the levels computed. Pairs are counted
 * from 1, as screens are.
 */
#include "report/answer_list.h"

#include "scoring/factor_levels.h"
#include "scoring/tallies.h"

namespace vorlix {

namespace {

// Slot s sits on row 4s + 2.
float SlotRow(int slot) {
  return static_cast<float>(4 * slot + 2);
}

// Inverse of SlotRow: row 14 gives (14 - 2) / 4 = 3.
int RowSlot(float row) {
  return (ToIndex(row) - 2) / 4;
}

bool IsSeparator(char c) {
  return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r';
}

bool IsSlot(char c) {
  return c >= '1' && c <= '4';
}

}  // namespace

ParsedAnswers ParseAnswerList(std::string_view text) {
  ParsedAnswers parsed;
  auto fail = [&parsed](int screen, std::string_view pair, std::string message) {
    parsed.answers.clear();
    parsed.error = std::move(message);
    parsed.screen = screen;
    // A view into the caller's text, which must outlive the result for the pair to be readable.
    parsed.pair = pair;
    return parsed;
  };

  std::size_t at = 0;
  int screen = 0;
  for (;;) {
    while (at < text.size() && IsSeparator(text[at])) ++at;
    if (at == text.size()) break;
    std::size_t end = at;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    const std::string_view pair = text.substr(at, end - at);
    at = end;
    ++screen;

    // Tested before the form, so even a malformed 25th pair is reported as one too many.
    if (screen > kScreenCount) {
      return fail(screen, pair,
                  "is one pair too many; there are " + std::to_string(kScreenCount) + " screens");
    }
    if (pair.size() != 2 || !IsSlot(pair[0]) || !IsSlot(pair[1])) {
      return fail(screen, pair,
                  "is not a pair of two digits 1 to 4 (the MOST slot, then the LEAST slot)");
    }
    if (pair[0] == pair[1]) return fail(screen, pair, "chooses the same word MOST and LEAST");
    parsed.answers.push_back({SlotRow(pair[0] - '0'), SlotRow(pair[1] - '0')});
  }
  if (screen < kScreenCount) {
    return fail(0, {},
                std::to_string(screen) + (screen == 1 ? " pair" : " pairs") + " given, " +
                    std::to_string(kScreenCount) + " needed (one for each screen)");
  }
  return parsed;
}

std::string AnswerListText(const std::vector<ScreenAnswer>& answers) {
  std::string text;
  for (const ScreenAnswer& answer : answers) {
    if (!text.empty()) text += ' ';
    text += static_cast<char>('0' + RowSlot(answer.mostRow));
    text += static_cast<char>('0' + RowSlot(answer.leastRow));
  }
  return text;
}

void ScoreAnswers(ProfileState& state, std::vector<ScreenAnswer> answers) {
  // Without this, counts already in the state would add to the new ones.
  ResetTallies(state);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    ScoreScreen(state, static_cast<float>(i + 1), answers[i].mostRow, answers[i].leastRow);
  }
  // The levels derive from the tallies, so they come after the last screen.
  ComputeLevels(state);
  state.answers = std::move(answers);
}

}  // namespace vorlix
