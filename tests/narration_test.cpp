// What a listener hears of a whole run on the headless back end: after each
// key, the announcements the program makes before it waits again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/program.h"
#include "console/headless_backend.h"
#include "questionnaire/adjective_list.h"

namespace vorlix {
namespace {

using Key = std::variant<std::string, CursorKey>;

struct Step {
  Key key;
  // What is said after the key, in order; "*" in a text stands for any run
  // of characters.
  std::vector<std::string> said;
};

bool Matches(std::string_view pattern, std::string_view text) {
  const std::size_t star = pattern.find('*');
  if (star == std::string_view::npos) return pattern == text;
  if (text.substr(0, star) != pattern.substr(0, star)) return false;
  const std::string_view rest = pattern.substr(star + 1);
  for (std::size_t at = star; at <= text.size(); ++at)
    if (Matches(rest, text.substr(at))) return true;
  return false;
}

std::string Describe(const Key& key) {
  if (const auto* cursor = std::get_if<CursorKey>(&key)) {
    switch (*cursor) {
      case CursorKey::Up:
        return "Up";
      case CursorKey::Down:
        return "Down";
      case CursorKey::Left:
        return "Left";
      case CursorKey::Right:
        return "Right";
    }
  }
  const std::string& text = std::get<std::string>(key);
  return text == "\r" ? "Enter" : "'" + text + "'";
}

// Runs the program on the steps and checks, step by step, what was said.
// The first step's key is empty: what is said before the first key wait.
void ExpectNarration(const std::vector<Step>& steps, int status) {
  HeadlessBackend backend;
  std::vector<std::vector<std::string>> heard;
  std::size_t seen = 0;
  auto mark = [&] {
    heard.emplace_back(backend.said.begin() + long(seen), backend.said.end());
    seen = backend.said.size();
  };
  backend.Then(mark);
  for (std::size_t i = 1; i < steps.size(); ++i) {
    if (const auto* text = std::get_if<std::string>(&steps[i].key)) {
      backend.Key(*text);
    } else {
      backend.Press(std::get<CursorKey>(steps[i].key));
    }
    backend.Then(mark);
  }
  // The last key ends the program: what it says comes without a wait.
  int ended = -1;
  try {
    ended = RunProgram(backend);
  } catch (const InputExhausted&) {
  }
  EXPECT_EQ(ended, status);
  if (heard.size() < steps.size()) mark();
  ASSERT_EQ(heard.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i) + ", " + (i == 0 ? "start" : Describe(steps[i].key)));
    ASSERT_EQ(heard[i].size(), steps[i].said.size()) << ::testing::PrintToString(heard[i]);
    for (std::size_t j = 0; j < steps[i].said.size(); ++j) {
      EXPECT_TRUE(Matches(steps[i].said[j], heard[i][j]))
          << "expected: " << steps[i].said[j] << "\n  actual: " << heard[i][j];
    }
  }
}

// Word `slot` (1 to 4, from the top) of screen k.
std::string W(int k, int slot) {
  static const AdjectiveList words = [] {
    ProfileState state;
    BuildAdjectiveList(state);
    return state.words;
  }();
  return words[float(4 * (k - 1) + slot)];
}

std::string NewScreen(int k) {
  return "Screen " + std::to_string(k) +
         " of 24. Choose the word most like you, and the word least like you: " + W(k, 1) + ", " +
         W(k, 2) + ", " + W(k, 3) + ", " + W(k, 4) + ". MOST: " + W(k, 1);
}

const Key kEnter = std::string("\r");

TEST(NarrationTest, AWholeRunSaysWhatEachKeyShowsAndChanges) {
  std::vector<Step> steps = {
      {"",
       {"The V O R L I X F A C T O R. Personality Profiler. A demonstration from Quillfen",
        "This program is a demonstration of a psychometric instrument based on the work of "
        "Marston (1928) which may be used to select effective people for a particular job. "
        "CAUTION. This set of programs is for DEMONSTRATION ONLY as it contains a very reduced "
        "set of profiles and, while the program works, it may NOT produce very accurate "
        "results. Press any key to continue"}},
      {"x", {NewScreen(1)}},
      // Screen 1: moves, an edge, the first choice, a refused pair, the second.
      {CursorKey::Down, {"MOST: " + W(1, 2)}},
      {CursorKey::Up, {"MOST: " + W(1, 1)}},
      {CursorKey::Up, {}},  // the edge: a beep, nothing moves
      {CursorKey::Right, {"LEAST: " + W(1, 1)}},
      {CursorKey::Left, {"MOST: " + W(1, 1)}},
      {kEnter, {"Most like you: " + W(1, 1) + ". LEAST: " + W(1, 1)}},
      {kEnter,
       {"You may not select the same word for both MOST and LEAST like. Choose the word least "
        "like you again. LEAST: " +
        W(1, 1)}},
      {CursorKey::Down, {"LEAST: " + W(1, 2)}},
      {"z", {"Least like you: " + W(1, 2) + ". " + NewScreen(2)}},
      // Screen 2 the other way round: LEAST first, then MOST back on the left.
      {CursorKey::Right, {"LEAST: " + W(2, 1)}},
      {CursorKey::Down, {"LEAST: " + W(2, 2)}},
      {CursorKey::Down, {"LEAST: " + W(2, 3)}},
      {CursorKey::Down, {"LEAST: " + W(2, 4)}},
      {CursorKey::Down, {}},
      {kEnter, {"Least like you: " + W(2, 4) + ". LEAST: " + W(2, 1)}},
      // A second LEAST is refused: the MOST choice is the one still missing.
      {kEnter,
       {"You may not select the same word for both MOST and LEAST like. Choose the word most "
        "like you again, in the MOST column on the left. LEAST: " +
        W(2, 1)}},
      {CursorKey::Left, {"MOST: " + W(2, 1)}},
      {CursorKey::Down, {"MOST: " + W(2, 2)}},
      {CursorKey::Down, {"MOST: " + W(2, 3)}},
      {kEnter, {"Most like you: " + W(2, 3) + ". " + NewScreen(3)}},
  };
  // Screens 3 to 24 answered the plain way, the pairs 12 34 21 43 over and
  // over (as screens 1 and 2 were): a DEVELOPER PATTERN, levels 4 3 3 3.
  const int pairs[4][2] = {{1, 2}, {3, 4}, {2, 1}, {4, 3}};
  for (int k = 3; k <= 24; ++k) {
    const int most = pairs[(k - 1) % 4][0];
    const int least = pairs[(k - 1) % 4][1];
    for (int s = 2; s <= most; ++s) steps.push_back({CursorKey::Down, {"MOST: " + W(k, s)}});
    steps.push_back({kEnter, {"Most like you: " + W(k, most) + ". LEAST: " + W(k, 1)}});
    for (int s = 2; s <= least; ++s) steps.push_back({CursorKey::Down, {"LEAST: " + W(k, s)}});
    const std::string next =
        k < 24 ? NewScreen(k + 1)
               : "DEVELOPER PATTERN. "
                 "Dominance (D), level 4 of 6: taking charge: direct, decisive, drawn to "
                 "challenge. "
                 "Influence (I), level 3 of 6: reaching people: outgoing, persuasive, optimistic. "
                 "Steadiness (S), level 3 of 6: keeping things even: patient, loyal, a good "
                 "listener. "
                 "Conscientiousness (C), level 3 of 6: getting it right: careful, precise, keen on "
                 "standards. "
                 "You are independent and forthright, and you like to find your own solutions. * "
                 "explain your plans before they can follow them. "
                 "Emotions: Self-reliant, with a strong wish to achieve. Goal: *. "
                 "Fears: Routine, and having to depend on other people. Press <C> to Continue";
    steps.push_back({kEnter, {"Least like you: " + W(k, least) + ". " + next}});
  }
  const std::vector<Step> end = {
      {CursorKey::Down, {}},  // the X still moves, unsaid
      {"x", {"Press <C> to Continue"}},
      {"c",
       {"Quillfen Software also publishes software for the small office and the personnel "
        "department, with the full edition of VORLIX FACTOR. Quillfen Software. Unit 7, Mardle "
        "Court, Lantern Row, Pellowick, Dunmarrow, Fennshire. Telephone (01632) 960418. Thank "
        "you for trying",
        "We hope you have enjoyed this brief look at VORLIX FACTOR. Bear in mind that this "
        "demonstration holds only a few of the profiles, so take its verdict as a rough guide "
        "only. The full edition holds many more profiles, prints each report and has a team "
        "chart. Write or ring us for details: we answer every letter. Press <C> to Continue"}},
      {"C",
       {"Also from: Quillfen Ltd. QUILL LEDGER Accounts for the small firm, with VAT returns. "
        "QUILL ROTA Staff rotas and holidays planned in minutes. QUILL PAYROLL Weekly and "
        "monthly pay for up to 250 staff. VORLIX TEAM Compares the profiles of a team, at a "
        "glance. VORLIX SELECT Interview questions to suit every profile. Ask for our free "
        "catalogue today! Press <C> to Continue"}},
      {"c", {}},
  };
  steps.insert(steps.end(), end.begin(), end.end());
  ExpectNarration(steps, 0);
}

TEST(NarrationTest, KeysTypedAheadStillGetOneAnnouncementEach) {
  // The whole title page typed at once: no key waits in between, yet every
  // key says its own piece, in order.
  HeadlessBackend backend;
  backend.Then([&] {
    backend.Input().PushKey("x");
    backend.Input().PushKey("\r");
  });
  try {
    RunProgram(backend);
  } catch (const InputExhausted&) {
  }
  ASSERT_EQ(backend.said.size(), 4u) << ::testing::PrintToString(backend.said);
  EXPECT_EQ(backend.said[2], NewScreen(1));
  EXPECT_EQ(backend.said[3], "Most like you: " + W(1, 1) + ". LEAST: " + W(1, 1));
}

TEST(NarrationTest, AMoveTypedAheadOfTheSecondChoiceIsSaidAfterTheXsNewStart) {
  // Enter and Down in one go, as a quick typist or a paste sends them: the
  // second X starts at the top of LEAST and the Down moves it from there,
  // so the listener hears the start, then the move, each once.
  HeadlessBackend backend;
  backend.Key("x");
  backend.Then([&] {
    backend.Input().Offer({"\r", std::nullopt});
    backend.Input().Offer({"", CursorKey::Down});
  });
  try {
    RunProgram(backend);
  } catch (const InputExhausted&) {
  }
  std::string heard;
  for (std::size_t i = 3; i < backend.said.size(); ++i) heard += backend.said[i] + "|";
  EXPECT_EQ(heard,
            "Most like you: " + W(1, 1) + ". LEAST: " + W(1, 1) + ". LEAST: " + W(1, 2) + "|");
}

TEST(NarrationTest, AnXMovedDuringTheRefusalIsSaidBackAtItsNewStart) {
  HeadlessBackend backend;
  backend.Keys({"x", "\r", "\r"});  // the first word twice: refused
  bool pressed = false;
  backend.onPausePass = [&](long) {
    if (pressed || backend.said.empty() || !backend.said.back().starts_with("You may not")) return;
    pressed = true;
    backend.Input().PressCursorKey(CursorKey::Down);
  };
  try {
    RunProgram(backend);
  } catch (const InputExhausted&) {
  }
  ASSERT_GE(backend.said.size(), 3u);
  const std::vector<std::string> last(backend.said.end() - 3, backend.said.end());
  EXPECT_TRUE(last[0].starts_with("You may not select the same word")) << last[0];
  // The press during the message, then the X back at the top of LEAST.
  EXPECT_EQ(last[1], "LEAST: " + W(1, 2));
  EXPECT_EQ(last[2], "LEAST: " + W(1, 1));
}

}  // namespace
}  // namespace vorlix
