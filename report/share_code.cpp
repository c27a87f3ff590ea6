#include "report/share_code.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "console/utf8.h"

namespace vorlix {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
static_assert(kAlphabet.size() == 64);

constexpr std::size_t kDataLength = kShareCodeLength - 1;
constexpr int kPairs = 12;  // ordered pairs of two different slots out of four

int ValueOf(char c) {
  const std::size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Odd weights 1, 3, 5, ...: each is invertible modulo 64. Neighbours differ
// by 2, so most swaps of two neighbouring characters are caught as well.
char CheckCharacter(std::string_view data) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < data.size(); ++i) {
    sum += static_cast<unsigned>(2 * i + 1) * static_cast<unsigned>(ValueOf(data[i]));
  }
  return kAlphabet[sum % 64];
}

// The pair's number 0..11: the MOST slot's three partners in order.
int PairNumber(int most, int least) {
  return (most - 1) * 3 + (least < most ? least - 1 : least - 2);
}

ScreenAnswer PairOfNumber(int number) {
  const int most = number / 3 + 1;
  int least = number % 3 + 1;
  if (least >= most) ++least;
  return {static_cast<float>(4 * most + 2), static_cast<float>(4 * least + 2)};
}

int SlotOf(float row) {
  return (ToIndex(row) - 2) / 4;
}

// `digits` (most significant first) in base `from` rewritten in base `to`
// as the N digits of `out`; false if the number needs more than N.
template <std::size_t N>
bool Rebase(std::vector<int> digits, int from, int to, std::array<int, N>& out) {
  for (std::size_t place = N; place-- > 0;) {
    int remainder = 0;
    for (int& d : digits) {
      const int value = remainder * from + d;
      d = value / to;
      remainder = value % to;
    }
    out[place] = remainder;
  }
  for (const int d : digits) {
    if (d != 0) return false;
  }
  return true;
}

}  // namespace

std::string ShareCode(const std::vector<ScreenAnswer>& answers) {
  std::vector<int> pairs;
  for (const ScreenAnswer& a : answers)
    pairs.push_back(PairNumber(SlotOf(a.mostRow), SlotOf(a.leastRow)));
  std::array<int, kDataLength> sextets{};
  Rebase(pairs, kPairs, 64, sextets);
  std::string code;
  for (const int s : sextets) code += kAlphabet[static_cast<std::size_t>(s)];
  code += CheckCharacter(code);
  return code;
}

ReadCode ReadShareCode(std::string_view code) {
  ReadCode read;
  while (!code.empty() && (code.front() == ' ' || code.front() == '\t')) code.remove_prefix(1);
  while (!code.empty() && (code.back() == ' ' || code.back() == '\t' || code.back() == '\n' ||
                           code.back() == '\r')) {
    code.remove_suffix(1);
  }
  // Counted and placed in characters, as the reader counts them, not in
  // bytes; a byte that starts no character counts as one.
  const auto step = [&code](std::size_t at) {
    return std::max<std::size_t>(1, DecodeUtf8At(code, at).size);
  };
  std::size_t characters = 0;
  for (std::size_t at = 0; at < code.size(); at += step(at)) ++characters;
  if (characters != kShareCodeLength) {
    read.error = "has " + std::to_string(characters) +
                 (characters == 1 ? " character" : " characters") + "; a share code has " +
                 std::to_string(kShareCodeLength);
    return read;
  }
  std::size_t place = 1;
  for (std::size_t at = 0; at < code.size(); at += step(at), ++place) {
    if (ValueOf(code[at]) < 0) {
      read.error = "has a character that is not in share codes at place " + std::to_string(place) +
                   " (they use A-Z, a-z, 0-9, - and _)";
      return read;
    }
  }
  // Sixteen characters of the alphabet: sixteen bytes.
  std::vector<int> sextets;
  for (std::size_t i = 0; i < kDataLength; ++i) sextets.push_back(ValueOf(code[i]));
  if (CheckCharacter(code.substr(0, kDataLength)) != code.back()) {
    read.error = "is not a share code: its check character does not match (a character is wrong)";
    return read;
  }
  std::array<int, kScreenCount> pairs{};
  if (!Rebase(sextets, 64, kPairs, pairs)) {
    read.error = "is not a share code: it stands for no set of answers";
    return read;
  }
  for (const int p : pairs) read.answers.push_back(PairOfNumber(p));
  return read;
}

bool LooksLikeShareCode(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.size() <= 2) return false;
  for (const char c : text) {
    if (blank(c) || c == ',') return false;
  }
  return true;
}

ParsedAnswers ParseAnswersOrCode(std::string_view text) {
  if (!LooksLikeShareCode(text)) return ParseAnswerList(text);
  ReadCode read = ReadShareCode(text);
  ParsedAnswers parsed;
  parsed.answers = std::move(read.answers);
  parsed.error = std::move(read.error);
  if (!parsed.error.empty()) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    parsed.pair = text.substr(start, end - start + 1);
  }
  return parsed;
}

}  // namespace vorlix
