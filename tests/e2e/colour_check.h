// Whether a cell's colour arrived at the terminal as a text colour must, in
// each colour mode.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "terminal/escape.h"
#include "tests/e2e/pty_session.h"
#include "tests/e2e/vterm_screen.h"

namespace vorlix::e2e {

// Compares a cell's colour with the expected table entry in the form the mode sends: a palette
// index for the 16 and 256 colour modes, an RGB value for true colour. The terminal's default
// colour never matches, even if it looks the same.
inline testing::AssertionResult ColourIs(const TermColour& got, ColourMode mode, int colour) {
  const ExpectedColour& want = kExpectedColours[colour];
  bool same = false;
  if (!got.isDefault) {
    switch (mode) {
      case ColourMode::Ansi16:
        same = got.index == want.ansi;
        break;
      case ColourMode::Xterm256:
        same = got.index == want.xterm;
        break;
      case ColourMode::TrueColour:
        // An indexed colour fails here whatever its RGB. Red 0x12, green 0x34, blue 0x56 pack to
        // 0x123456.
        same = got.index < 0 && (std::uint32_t{got.red} << 16 | std::uint32_t{got.green} << 8 |
                                 got.blue) == want.rgb;
        break;
    }
  }
  if (same) return testing::AssertionSuccess();
  char rgb[8];
  std::snprintf(rgb, sizeof rgb, "%02X%02X%02X", got.red, got.green, got.blue);
  return testing::AssertionFailure()
         << "colour " << colour << " arrived as "
         << (got.isDefault ? "the default" : "index " + std::to_string(got.index)) << ", #" << rgb;
}

}  // namespace vorlix::e2e
