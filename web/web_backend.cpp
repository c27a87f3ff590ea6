#include "web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "console/console.h"
#include "web/glyph_table.h"
#include "web/page_keys.h"

// The team view's calls (page.js, its team view section).
// clang-format off
EM_JS(int, vorlix_page_asked, (), { return vorlixPage.asked(); });
EM_JS(int, vorlix_page_ask_size, (), { return lengthBytesUTF8(vorlixPage.askLines()) + 1; });
EM_JS(void, vorlix_page_take_ask, (char* out, int size), { stringToUTF8(vorlixPage.takeAsk(), out, size); });
EM_JS(void, vorlix_page_team_report, (const char* text), { vorlixPage.teamReport(UTF8ToString(text)); });
EM_JS(void, vorlix_page_team_done, (const char* problem), { vorlixPage.teamDone(UTF8ToString(problem)); });
EM_JS(int, vorlix_page_team_only, (), { return vorlixPage.teamOnly ? 1 : 0; });
// clang-format on

// The page's side of each call is in page.js.
// clang-format off
EM_JS(void, vorlix_page_start, (char* nameBuffer, int size, const char* stopped),
      { vorlixPage.start(nameBuffer, size, UTF8ToString(stopped)); });
EM_JS(void, vorlix_page_draw, (const unsigned char* pixels, const int* runs, int count),
      { vorlixPage.draw(pixels, runs, count); });
EM_JS(void, vorlix_page_row, (int row, const char* text), { vorlixPage.row(row, UTF8ToString(text)); });
EM_JS(void, vorlix_page_border, (int rgb), { vorlixPage.border(rgb); });
EM_JS(void, vorlix_page_bell, (), { vorlixPage.bell(); });
EM_JS(void, vorlix_page_announce, (const char* text), { vorlixPage.announce(UTF8ToString(text)); });
EM_ASYNC_JS(void, vorlix_page_wait, (double milliseconds), { await vorlixPage.wait(milliseconds); });
EM_JS(void, vorlix_page_finish, (const char* message), { vorlixPage.finish(UTF8ToString(message)); });
EM_JS(void, vorlix_page_result, (const char* json, const char* text),
      { vorlixPage.result(UTF8ToString(json), UTF8ToString(text)); });
EM_JS(int, vorlix_page_code_size, (), { return lengthBytesUTF8(vorlixPage.sharedCode()) + 1; });
EM_JS(void, vorlix_page_code, (char* out, int size), { stringToUTF8(vorlixPage.sharedCode(), out, size); });
// clang-format on

namespace vorlix::web {

namespace {

WebBackend* g_backend = nullptr;

// Where the page writes a key's name (UTF-8, NUL-ended) before it calls in.
char g_keyName[64];

}  // namespace

}  // namespace vorlix::web

// The page's way in for keys; it never waits.
extern "C" {

// A key press: 0 when it is not the program's (the key table alone says,
// so it holds while the program waits), and the page lets the browser
// have it; else 1, or 2 when it found the type-ahead full and was dropped.
EMSCRIPTEN_KEEPALIVE int vorlix_page_key(const char* name, int character, int modifiers) {
  const auto key = vorlix::web::PageKey(name, static_cast<char32_t>(character),
                                        static_cast<unsigned>(modifiers));
  if (!key) return 0;
  if (vorlix::web::g_backend == nullptr) return 1;
  return vorlix::web::g_backend->Key(*key) ? 1 : 2;
}

}  // extern "C"

namespace vorlix::web {

WebBackend::WebBackend() : image_(kGlyphRows) {
  g_backend = this;
  // The page is built without catching exceptions, so the one the program
  // may throw (a console value out of range, which it never asks for) ends
  // the page's program where it stands; the page then says this.
  vorlix_page_start(g_keyName, static_cast<int>(sizeof g_keyName), IllegalFunctionCall().what());
}

WebBackend::~WebBackend() {
  if (g_backend == this) g_backend = nullptr;
}

void WebBackend::Present(const Frame& frame) {
  const std::vector<CellRun>& runs = image_.Update(frame);
  if (!runs.empty()) {
    static_assert(sizeof(CellRun) == 3 * sizeof(int));
    vorlix_page_draw(image_.pixels(), &runs.front().row0, static_cast<int>(runs.size()));
    for (const CellRun& run : runs) {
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
  const auto now = std::chrono::milliseconds(static_cast<long long>(emscripten_get_now()));
  if (bell_.Allow(now)) vorlix_page_bell();
}

bool WebBackend::Key(const KeyEvent& key) {
  if (input_.Offer(key)) return true;
  Bell();
  return false;
}

void WebBackend::Announce(std::string_view text) {
  vorlix_page_announce(std::string(text).c_str());
}

void WebBackend::WaitForInput(const Frame&) {
  while (!input_.HasInput()) vorlix_page_wait(-1);
}

long WebBackend::PausePasses(long passes, const Frame&) {
  const double start = emscripten_get_now();
  for (;;) {
    const double elapsed = emscripten_get_now() - start;
    if (elapsed >= static_cast<double>(passes)) return passes;
    if (input_.PeekMarks() != 0) {
      // A press: the console's event check comes before the rest.
      return std::clamp(static_cast<long>(std::floor(elapsed)), 1L, passes);
    }
    vorlix_page_wait(static_cast<double>(passes) - elapsed);
  }
}

void WebBackend::Finish(std::string_view message) {
  vorlix_page_finish(std::string(message).c_str());
}

void WebBackend::Result(std::string_view json, std::string_view text) {
  vorlix_page_result(std::string(json).c_str(), std::string(text).c_str());
}

bool WebBackend::TeamViewOnly() {
  return vorlix_page_team_only() != 0;
}

std::string WebBackend::SharedCode() {
  std::string code(static_cast<std::size_t>(vorlix_page_code_size()), '\0');
  vorlix_page_code(code.data(), static_cast<int>(code.size()));
  code.resize(code.find('\0'));
  return code;
}

// The page keeps one ask, the latest, which the program takes whole.
PageAsk WebBackend::NextAsk() {
  int kind = 0;
  while ((kind = vorlix_page_asked()) == 0) vorlix_page_wait(-1);
  PageAsk ask;
  // The page's numbers for the kinds (page.js).
  ask.kind = kind == 1 ? PageAsk::Kind::Team : PageAsk::Kind::Back;
  std::string lines(static_cast<std::size_t>(vorlix_page_ask_size()), '\0');
  vorlix_page_take_ask(lines.data(), static_cast<int>(lines.size()));
  lines.resize(lines.find('\0'));
  if (ask.kind == PageAsk::Kind::Team) ask.lines = std::move(lines);
  // Keys the page let through since the last flow (an Escape pressed twice
  // to leave a team report) belong to nothing that comes next.
  input_ = KeyInput();
  return ask;
}

void WebBackend::TeamReport(std::string_view text) {
  vorlix_page_team_report(std::string(text).c_str());
}

void WebBackend::TeamViewDone(std::string_view problem) {
  vorlix_page_team_done(std::string(problem).c_str());
}

}  // namespace vorlix::web
