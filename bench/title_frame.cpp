/*
 * Captures the program's first frame by running it on a back end that ends the run there, and
 * checks an emulator's screen against such a frame, cell by cell. Foreground colours and blinking
 * are not compared.
 */
#include "bench/title_frame.h"

#include <cstdint>

#include "app/program.h"
#include "console/headless_backend.h"
#include "terminal/glyphs.h"
#include "tests/e2e/pty_session.h"

namespace vorlix {

Frame TitleFrame() {
  struct FirstFrame final : HeadlessBackend {
    struct Done {};
    Frame first;
    void Present(const Frame& frame) override {
      first = frame;
      // Thrown once the copy is made, this unwinds RunProgram, so nothing after the first present
      // runs.
      throw Done{};
    }
  } backend;
  try {
    RunProgram(backend);
  } catch (const FirstFrame::Done&) {
    // The run stops at its first present.
  }
  return backend.first;
}

bool TitleFrameComplete(const e2e::VtermScreen& screen, const Frame& frame, ColourMode mode) {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Cell& cell = frame.at(row, column);
      const char32_t shown = screen.CharAt(row, column);
      if (e2e::Utf8(shown == 0 ? U' ' : shown) != Cp437Glyph(cell.ch, true)) return false;
      const e2e::TermColour bg = screen.Background(row, column);
      const e2e::ExpectedColour& want = e2e::kExpectedColours[cell.bg];
      const bool same =
          mode == ColourMode::Ansi16 ? bg.index == want.ansi
          : mode == ColourMode::Xterm256
              ? bg.index == want.xterm
              : (std::uint32_t{bg.red} << 16 | std::uint32_t{bg.green} << 8 | bg.blue) == want.rgb;
      // A default background means the cell has not been painted yet, so even a blank on black
      // counts only once its colour was sent.
      if (bg.isDefault || !same) return false;
    }
  }
  return true;
}

}  // namespace vorlix
