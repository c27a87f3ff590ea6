/*
 * Defines the table that scoring looks up by position: four entries per screen, in slot order, so
 * slot s of screen n sits at index 4 * (n - 1) + s - 1. Screen 7, slot 3 (Unconquerable) is
 * therefore entry 26. ScoreScreen finds an entry by that index without looking at the word, so
 * moving, adding or dropping a row would silently give later words their neighbours' factors. The
 * short constants below let both factor columns hold either a factor or none.
 */
#include "scoring/scoring_key.h"

namespace vorlix {
namespace {

// All five constants have the type std::optional<Factor>, so they fit both factor columns of the
// table directly. They are constexpr, and so are string views made from literals, so kScoringKey
// is constant-initialized and ready before any dynamic initialization in other files reads it.
constexpr std::optional<Factor> D = Factor::D;
constexpr std::optional<Factor> I = Factor::I;
constexpr std::optional<Factor> S = Factor::S;
constexpr std::optional<Factor> C = Factor::C;
// An empty optional never equals a factor, so it adds to no count, but two empty ones do equal
// each other. Code that compares two entries has to test for a value first.
constexpr std::optional<Factor> No = std::nullopt;

}  // namespace

// One line per screen, slots 1 to 4: word, MOST factor, LEAST factor.
// clang-format off
const std::array<ScoringKeyEntry, 96> kScoringKey = {{
    {"Gentle", S, S},           {"Persuasive", I, No},  {"Humble", C, S},        {"Original", No, D},            //  1
    {"Attractive", I, I},       {"God-fearing", C, C},  {"Stubborn", D, D},      {"Sweet", No, S},               //  2
    {"Easily led", No, C},      {"Bold", D, D},         {"Loyal", S, No},        {"Charming", I, I},             //  3
    {"Open-minded", C, No},     {"Obliging", S, S},     {"Will power", No, D},   {"Cheerful", I, I},             //  4
    {"Jovial", No, I},          {"Precise", C, C},      {"Courageous", No, D},   {"Even-tempered", S, S},        //  5
    {"Competitive", D, D},      {"Considerate", S, S},  {"Joyful", No, I},       {"Harmonious", No, C},          //  6
    {"Fussy", No, C},           {"Obedient", S, S},     {"Unconquerable", D, D}, {"Playful", I, I},              //  7
    {"Brave", D, No},           {"Inspiring", I, No},   {"Submissive", No, S},   {"Timid", No, C},               //  8
    {"Sociable", I, I},         {"Patient", S, S},      {"Self-reliant", D, D},  {"Soft-spoken", C, No},         //  9
    {"Adventurous", D, D},      {"Receptive", C, No},   {"Cordial", No, I},      {"Moderate", S, S},             // 10
    {"Talkative", I, I},        {"Controlled", S, S},   {"Conventional", No, C}, {"Decisive", D, D},             // 11
    {"Polished", No, I},        {"Daring", D, D},       {"Diplomatic", C, C},    {"Satisfied", S, S},            // 12
    {"Agressive", D, No},       {"Charismatic", I, I},  {"Helpful", S, S},       {"Fearful", No, C},             // 13
    {"Cautious", S, No},        {"Determined", I, I},   {"Convincing", D, D},    {"Good-natured", C, C},         // 14
    {"Willing", S, No},         {"Eager", No, No},      {"Agreeable", C, C},     {"High-spirited", No, D},       // 15
    {"Confident", I, No},       {"Sympathetic", No, S}, {"Tolerant", No, C},     {"Assertive", D, D},            // 16
    {"Well-disciplined", C, No}, {"Generous", S, S},    {"Animated", No, I},     {"Persistent", D, I},           // 17
    {"Admirable", I, No},       {"Kind", S, No},        {"Resigned", No, C},     {"Force of character", D, D},   // 18
    {"Respectful", C, No},      {"Pioneering", D, D},   {"Optimistic", I, I},    {"Accomodating", S, S},         // 19
    {"Argumentative", D, D},    {"Adaptable", C, No},   {"Nonchalant", No, S},   {"Light-hearted", I, I},        // 20
    {"Trusting", S, I},         {"Contented", No, S},   {"Positive", D, D},      {"Peaceful", C, C},             // 21
    {"Good Mixer", I, I},       {"Cultured", No, C},    {"Vigourous", D, D},     {"Lenient", S, S},              // 22
    {"Companionable", I, I},    {"Accurate", C, No},    {"Outspoken", D, D},     {"Restrained", No, S},          // 23
    {"Restless", D, D},         {"Neighbourly", S, S},  {"Popular", I, I},       {"Devout", C, C},               // 24
}};
// clang-format on

}  // namespace vorlix
