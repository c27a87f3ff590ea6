/*
 * Runs terminal output through libvterm and answers questions about the cells it leaves. The
 * constructor prepares the screen layer and palette; after that Feed and Resize change the
 * terminal, and the readers ask libvterm afresh on each call, so no copy of the cells can go
 * stale.
 */
#include "tests/e2e/vterm_screen.h"

#include <vterm.h>

#include <stdexcept>
#include <utility>

#include "console/palette.h"
#include "console/utf8.h"
#include "terminal/escape.h"

namespace vorlix::e2e {
VtermScreen::VtermScreen(int rows, int columns, bool utf8)
    : vt_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
  if (vt_ == nullptr) throw std::runtime_error("vterm_new failed");
  vterm_set_utf8(vt_, utf8 ? 1 : 0);
  // What the terminal would answer the program (none of it matters here).
  vterm_output_set_callback(
      vt_, [](const char*, size_t, void*) {}, nullptr);
  screen_ = vterm_obtain_screen(vt_);
  // Without this libvterm has no second buffer, and a program's switch to the alternate screen
  // would have no effect.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  VTermState* state = vterm_obtain_state(vt_);
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    VTermColor colour;
    vterm_color_rgb(&colour, Red(kPalette[i]), Green(kPalette[i]), Blue(kPalette[i]));
    // The loop goes in the program's colour order but libvterm numbers slots in ANSI order; by
    // kExpectedColours, colour 1 belongs in slot 4.
    vterm_state_set_palette_color(state, kTerminalColours[i].ansi, &colour);
  }
}

VtermScreen::~VtermScreen() {
  // This frees the screen layer too, as the terminal owns it.
  vterm_free(vt_);
}

void VtermScreen::Feed(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

void VtermScreen::Resize(int rows, int columns) {
  vterm_set_size(vt_, rows, columns);
  rows_ = rows;
  columns_ = columns;
}

namespace {

VTermScreenCell GetCell(const VTermScreen* screen, int row, int column) {
  // Zeroed because libvterm leaves the cell untouched for a position outside the grid, which then
  // reads as character 0.
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
  return cell;
}

TermColour Convert(const VTermScreen* screen, VTermColor colour, bool background) {
  TermColour out;
  // The default flag and the index must be read before the conversion below, which overwrites the
  // colour in place with plain RGB.
  out.isDefault =
      background ? VTERM_COLOR_IS_DEFAULT_BG(&colour) : VTERM_COLOR_IS_DEFAULT_FG(&colour);
  if (VTERM_COLOR_IS_INDEXED(&colour)) out.index = colour.indexed.idx;
  vterm_screen_convert_color_to_rgb(screen, &colour);
  out.red = colour.rgb.red;
  out.green = colour.rgb.green;
  out.blue = colour.rgb.blue;
  return out;
}

}  // namespace

char32_t VtermScreen::CharAt(int row, int column) const {
  // Only the cell's first code point is returned; combining marks after it are left out.
  return GetCell(screen_, row, column).chars[0];
}

TermColour VtermScreen::Foreground(int row, int column) const {
  return Convert(screen_, GetCell(screen_, row, column).fg, false);
}

TermColour VtermScreen::Background(int row, int column) const {
  return Convert(screen_, GetCell(screen_, row, column).bg, true);
}

bool VtermScreen::Blink(int row, int column) const {
  return GetCell(screen_, row, column).attrs.blink != 0;
}

std::string VtermScreen::RowText(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) {
    const char32_t c = CharAt(row, column);
    AppendUtf8(text, c == 0 ? U' ' : c);
  }
  return text;
}

bool VtermScreen::Contains(std::string_view utf8) const {
  for (int row = 0; row < rows_; ++row) {
    // Rows are searched one at a time, so text that wraps onto the next row is not found.
    if (RowText(row).find(utf8) != std::string::npos) return true;
  }
  return false;
}

}  // namespace vorlix::e2e
