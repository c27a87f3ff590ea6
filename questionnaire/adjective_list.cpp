/*
 * Holds the fixed table of 96 words and copies it into the profile state, from which the
 * questionnaire screen reads the words it shows. The table is laid out one screen to a row, so an
 * entry's place in it settles both its screen and its slot. The copy has to be made before the
 * questionnaire runs, since the screen looks words up in the state and not in the table.
 */
#include "questionnaire/adjective_list.h"

#include <cstddef>
#include <string>

namespace vorlix {

// One line per screen, slots 1 to 4.
// clang-format off
const std::array<std::string_view, 96> kAdjectives = {
    "Gentle",           "Persuasive",  "Humble",        "Original",            //  1
    "Attractive",       "God-fearing", "Stubborn",      "Sweet",               //  2
    "Easily led",       "Bold",        "Loyal",         "Charming",            //  3
    "Open-minded",      "Obliging",    "Will power",    "Cheerful",            //  4
    "Jovial",           "Precise",     "Courageous",    "Even-tempered",       //  5
    "Competitive",      "Considerate", "Joyful",        "Harmonious",          //  6
    "Fussy",            "Obedient",    "Unconquerable", "Playful",             //  7
    "Brave",            "Inspiring",   "Submissive",    "Timid",               //  8
    "Sociable",         "Patient",     "Self-reliant",  "Soft-spoken",         //  9
    "Adventurous",      "Receptive",   "Cordial",       "Moderate",            // 10
    "Talkative",        "Controlled",  "Conventional",  "Decisive",            // 11
    "Polished",         "Daring",      "Diplomatic",    "Satisfied",           // 12
    "Agressive",        "Charismatic", "Helpful",       "Fearful",             // 13
    "Cautious",         "Determined",  "Convincing",    "Good-natured",        // 14
    "Willing",          "Eager",       "Agreeable",     "High-spirited",       // 15
    "Confident",        "Sympathetic", "Tolerant",      "Assertive",           // 16
    "Well-disciplined", "Generous",    "Animated",      "Persistent",          // 17
    "Admirable",        "Kind",        "Resigned",      "Force of character",  // 18
    "Respectful",       "Pioneering",  "Optimistic",    "Accomodating",        // 19
    "Argumentative",    "Adaptable",   "Nonchalant",    "Light-hearted",       // 20
    "Trusting",         "Contented",   "Positive",      "Peaceful",            // 21
    "Good Mixer",       "Cultured",    "Vigourous",     "Lenient",             // 22
    "Companionable",    "Accurate",    "Outspoken",     "Restrained",          // 23
    "Restless",         "Neighbourly", "Popular",       "Devout",              // 24
};
// clang-format on

void BuildAdjectiveList(ProfileState& state) {
  for (std::size_t i = 0; i < kAdjectives.size(); ++i) {
    // Both sides count from 0 here, while words are looked up by a number from 1: entries[94] is
    // word 95, "Popular", in slot 3 of screen 24. The explicit std::string is needed because a
    // string_view does not convert to a string by itself.
    state.words.entries[i] = std::string(kAdjectives[i]);
  }
}

}  // namespace vorlix
