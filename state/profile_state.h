// The program-wide record and the small types it is made of.
//
// ProfileState holds every value that one stage of the run hands to another.
// It is created once with every number 0 and every string empty, and each
// stage reads and writes it by field. All numbers are floats; one used as a
// row, column, colour or index is converted by rounding to nearest, ties to
// even (see ToIndex).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/rounding.h"

namespace vorlix {

// The four factors, always in this order in every per-factor array.
enum class Factor { D = 0, I = 1, S = 2, C = 3 };
inline constexpr std::array<Factor, 4> kFactors = {Factor::D, Factor::I, Factor::S, Factor::C};

// The questionnaire's 96 adjectives, index 1..96.
struct AdjectiveList {
  std::array<std::string, 96> entries;

  std::string& operator[](float index) { return entries.at(ToIndex(index) - 1); }
  const std::string& operator[](float index) const { return entries.at(ToIndex(index) - 1); }
};

// The colour numbers that the drawing stages name colours by.
struct ColourSet {
  float black = 0;
  float lightBlue = 0;
  float lightGreen = 0;
  float lightCyan = 0;
  float lightRed = 0;
  float lightMagenta = 0;
  float yellow = 0;
  float brightWhite = 0;
};

// Eight counters: D MOST, D LEAST, I MOST, I LEAST, S MOST, S LEAST, C MOST,
// C LEAST.
struct FactorTallies {
  std::array<float, 8> counts{};

  float& most(Factor f) { return counts[static_cast<std::size_t>(f) * 2]; }
  float& least(Factor f) { return counts[static_cast<std::size_t>(f) * 2 + 1]; }
  float most(Factor f) const { return counts[static_cast<std::size_t>(f) * 2]; }
  float least(Factor f) const { return counts[static_cast<std::size_t>(f) * 2 + 1]; }
};

// Four numbers in the order D, I, S, C: the differences, and the levels 1..6.
struct PerFactor {
  std::array<float, 4> values{};

  float& operator[](Factor f) { return values[static_cast<std::size_t>(f)]; }
  float operator[](Factor f) const { return values[static_cast<std::size_t>(f)]; }
};
using FactorDifference = PerFactor;
using FactorLevel = PerFactor;

// Where the X marker stands on the questionnaire screen: column 21 (MOST)
// or 27 (LEAST), row 6, 10, 14 or 18.
struct MarkerX {
  float column = 0;
  float row = 0;
};

// The rows of the words chosen MOST and LEAST on one accepted questionnaire
// screen (6, 10, 14 or 18: slots 1 to 4).
struct ScreenAnswer {
  float mostRow = 0;
  float leastRow = 0;
};

struct ProfileState {
  AdjectiveList words;
  ColourSet colours;
  std::string blankLine;
  std::string doubleRule;
  std::string frameTop;
  std::string frameBottom;
  FactorTallies tallies;
  FactorDifference differences;
  FactorLevel levels;
  std::string lastKey;
  MarkerX marker;
  float wordIndex = 0;
  float mostRow = 0;
  float leastRow = 0;
  // One entry per accepted screen, in order: a record of the run for the
  // text report. Nothing on the screens reads it.
  std::vector<ScreenAnswer> answers;
};

// Fills the colour set and builds the four shared strings, as the run does
// first.
void PrepareSharedState(ProfileState& state);

}  // namespace vorlix
