// The continue prompt, the two closing pages and the end of the program.
//
// The prompt asks for C below whatever is on the screen and takes only the
// one-character keys "C" and "c"; every other key is echoed after it and the
// prompt is written again at the same place. Page one is the publisher's
// name, address and telephone in a shadowed box on a blue screen, and, after
// a pause, a note on this demonstration beside it; page two lists further
// products. The sequence runs prompt, page one, prompt, page two, prompt,
// then clears the screen to blue and shows it: the run's normal end.
//
// The texts of the two pages are kept in the tables below, each line sized
// for its slot: inside page one's box at most 35 characters from column 7,
// beside it at most 36 from column 45 (the row-11 line exactly 36, so that
// it ends in column 80), inside page two's box at most 39 from column 7.
#pragma once

#include <array>
#include <string_view>

#include "console/console.h"
#include "state/profile_state.h"

namespace vorlix {

inline constexpr std::string_view kContinuePrompt = "Press <C> to Continue : ";

// The maker of this program, in full (page one) and in short (page two,
// where its slot holds 13 characters: the firm's name, not the full one cut
// short).
inline constexpr std::string_view kPublisherName = "Quillfen Software";
inline constexpr std::string_view kPublisherShortName = "Quillfen Ltd.";

// Page one, inside the box from column 7.
// Row 5: the name in light red, then this.
inline constexpr std::string_view kPageOneNameTail = " also publishes";
// Rows 6 to 8.
inline constexpr std::array<std::string_view, 3> kPageOneAdvert = {
    "software for the small office and",
    "the personnel department, with the",
    "full edition of VORLIX FACTOR.",
};
// Row 9 is the name again, indented by seven blanks. Rows 10 to 14: the
// postal address and the telephone number.
inline constexpr std::array<std::string_view, 5> kPageOneAddress = {
    "Unit 7, Mardle Court",     "Lantern Row", "Pellowick, Dunmarrow", "Fennshire",
    "Telephone (01632) 960418",
};
// Row 16.
inline constexpr std::string_view kPageOneSignOff = "Thank you for trying";

// Page one, beside the box from column 45, rows 5 to 13; shown after the
// pause.
inline constexpr std::array<std::string_view, 9> kPageOneNote = {
    "We hope you have enjoyed this brief",  "look at VORLIX FACTOR. Bear in mind",
    "that this demonstration holds only",   "a few of the profiles, so take its",
    "verdict as a rough guide only.",       "The full edition holds many more",
    "profiles, prints each report and has", "a team chart. Write or ring us for",
    "details: we answer every letter.",
};

// Page two, inside the box from column 7.
// Row 5: this, then the short name (with a leading blank) in light red.
inline constexpr std::string_view kPageTwoNameLead = "Also from:";
// Rows 6 to 11.
inline constexpr std::array<std::string_view, 6> kPageTwoUpper = {
    "QUILL LEDGER  Accounts for the small",   "              firm, with VAT returns.",
    "QUILL ROTA    Staff rotas and holidays", "              planned in minutes.",
    "QUILL PAYROLL Weekly and monthly pay",   "              for up to 250 staff.",
};
// Row 12 stays empty; rows 13 to 17.
inline constexpr std::array<std::string_view, 5> kPageTwoLower = {
    "VORLIX TEAM   Compares the profiles",  "              of a team, at a glance.",
    "VORLIX SELECT Interview questions to", "              suit every profile.",
    "Ask for our free catalogue today!",
};

// Writes the prompt at (row, 1) in the current colours and waits, echoing
// each key at column 25, until the key is "C" or "c". lastKey keeps the key.
void PromptContinue(Console& console, ProfileState& state, float row);

// Clear the screen to blue and draw the page; page one pauses before its
// note. Neither waits for a key. Both leave bright white on blue current.
void ShowClosingPageOne(Console& console, const ProfileState& state);
void ShowClosingPageTwo(Console& console, const ProfileState& state);

// Asks for C to continue, shows the closing pages, then clears the screen
// and shows that last screen.
void RunClosingSequence(Console& console, ProfileState& state);

}  // namespace vorlix
