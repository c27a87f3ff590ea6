#include "web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "console/cp437.h"
#include "console/utf8.h"
#include "web/glyph_table.h"

// The page's side of each call is in page.js.
// clang-format off
EM_JS(void, vorlix_page_start, (const char* glyphs), { vorlixPage.start(UTF8ToString(glyphs)); });
EM_JS(void, vorlix_page_draw, (const unsigned char* pixels, const int* runs, int count),
      { vorlixPage.draw(pixels, runs, count); });
EM_JS(void, vorlix_page_row, (int row, const char* text), { vorlixPage.row(row, UTF8ToString(text)); });
EM_JS(void, vorlix_page_border, (int rgb), { vorlixPage.border(rgb); });
EM_JS(void, vorlix_page_bell, (), { vorlixPage.bell(); });
EM_JS(int, vorlix_page_take_key, (int mayTake, int typeAheadUsed),
      { return vorlixPage.takeKey(mayTake !== 0, typeAheadUsed); });
EM_ASYNC_JS(void, vorlix_page_wait, (double milliseconds, int wakeOnKey),
            { await vorlixPage.wait(milliseconds, wakeOnKey !== 0); });
EM_JS(void, vorlix_page_finish, (const char* message), { vorlixPage.finish(UTF8ToString(message)); });
EM_JS(void, vorlix_page_result, (const char* json, const char* text),
      { vorlixPage.result(UTF8ToString(json), UTF8ToString(text)); });
EM_JS(int, vorlix_page_code_size, (), { return lengthBytesUTF8(vorlixPage.sharedCode()) + 1; });
EM_JS(void, vorlix_page_code, (char* out, int size), { stringToUTF8(vorlixPage.sharedCode(), out, size); });
// clang-format on

namespace vorlix::web {

namespace {

// How the page's queue hands over a key: one character code, 0 and a scan
// code, or a cursor key (which the console may take as an event).
constexpr int kExtendedKey = 0x100;
constexpr int kCursorKey = 0x200;

}  // namespace

WebBackend::WebBackend() : image_(kGlyphRows) {
  // The page maps typed characters to codes with the console's own glyphs.
  std::string glyphs;
  // Code 0 has no character of its own and goes as a blank, which keeps the
  // string NUL-free and every code at its own place.
  for (const char32_t cp : cp437::kCodePoints) AppendUtf8(glyphs, cp == 0 ? U' ' : cp);
  vorlix_page_start(glyphs.c_str());
}

void WebBackend::Present(const Frame& frame) {
  const std::vector<CellRun>& runs = image_.Update(frame);
  if (!runs.empty()) {
    static_assert(sizeof(CellRun) == 3 * sizeof(int));
    vorlix_page_draw(image_.pixels(), &runs.front().row0, static_cast<int>(runs.size()));
    int lastRow = -1;
    for (const CellRun& run : runs) {
      if (run.row0 == lastRow) continue;
      lastRow = run.row0;
      std::string text = RowText(frame, run.row0);
      if (text == rowTexts_[static_cast<std::size_t>(run.row0)]) continue;
      vorlix_page_row(run.row0, text.c_str());
      rowTexts_[static_cast<std::size_t>(run.row0)] = std::move(text);
    }
  }
  if (frame.border != border_) {
    border_ = frame.border;
    vorlix_page_border(static_cast<int>(kPalette[border_ & 15]));
  }
}

void WebBackend::Bell() {
  vorlix_page_bell();
}

bool WebBackend::DeliverKey() {
  const bool holding = input_.HasKey();
  const bool mayTake = !holding && input_.PeekMarks() == 0;
  const int key = vorlix_page_take_key(mayTake ? 1 : 0, holding ? 1 : 0);
  if (key < 0) return false;
  if (key >= kCursorKey) {
    input_.PressCursorKey(static_cast<CursorKey>(key - kCursorKey));
  } else if (key >= kExtendedKey) {
    const char extended[2] = {'\0', static_cast<char>(key - kExtendedKey)};
    input_.PushKey(std::string_view(extended, 2));
  } else {
    const char typed = static_cast<char>(key);
    input_.PushKey(std::string_view(&typed, 1));
  }
  return true;
}

void WebBackend::WaitForInput(const Frame&) {
  // Nothing to read and no press marked: the console has taken every key.
  while (!DeliverKey()) vorlix_page_wait(-1, 1);
}

long WebBackend::PausePasses(long passes, const Frame&) {
  const double start = emscripten_get_now();
  if (!DeliverKey()) {
    // A key the console cannot take yet waits in the page until the end.
    const bool canTake = !input_.HasKey() && input_.PeekMarks() == 0;
    vorlix_page_wait(static_cast<double>(passes), canTake ? 1 : 0);
    DeliverKey();
  }
  const double elapsed = std::floor(emscripten_get_now() - start);
  return std::clamp(static_cast<long>(elapsed), 1L, passes);
}

void WebBackend::Finish(std::string_view message) {
  vorlix_page_finish(std::string(message).c_str());
}

void WebBackend::Result(std::string_view json, std::string_view text) {
  vorlix_page_result(std::string(json).c_str(), std::string(text).c_str());
}

std::string WebBackend::SharedCode() {
  std::string code(static_cast<std::size_t>(vorlix_page_code_size()), '\0');
  vorlix_page_code(code.data(), static_cast<int>(code.size()));
  code.resize(code.find('\0'));
  return code;
}

}  // namespace vorlix::web
