// Drives the console with arbitrary operations: positions, colours and
// strings of any bytes, numbers of any value. Nothing may crash, the cursor
// stays on the screen (column 81 included) and every cell keeps a colour
// that a cell can hold. Values out of range must be refused, not used.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/headless_backend.h"

namespace {

struct Reader {
  const std::uint8_t* data;
  std::size_t size;

  bool empty() const { return size == 0; }
  std::uint8_t Byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  float Float() {
    // Mostly small values near the ranges' edges, sometimes any bit pattern.
    const std::uint8_t kind = Byte();
    if (kind < 200) return static_cast<float>(static_cast<int>(Byte()) - 40) / ((kind % 4) + 1);
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = (bits << 8) | Byte();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  std::string Text() {
    const std::size_t n = Byte() % 100;
    std::string s;
    for (std::size_t i = 0; i < n && !empty(); ++i) s += static_cast<char>(Byte());
    return s;
  }
};

void CheckInvariants(const vorlix::Console& console) {
  if (console.cursorRow() < 1 || console.cursorRow() > vorlix::kRows) std::abort();
  if (console.cursorColumn() < 1 || console.cursorColumn() > vorlix::kColumns + 1) std::abort();
  if (console.foreground() < 0 || console.foreground() > 31) std::abort();
  if (console.background() < 0 || console.background() > 15) std::abort();
  for (const vorlix::Cell& cell : console.frame().cells) {
    if (cell.fg > 15 || cell.bg > 7) std::abort();
  }
  if (console.frame().border > 15) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorlix::HeadlessBackend backend;
  vorlix::Console console(backend);
  Reader in{data, size};
  while (!in.empty()) {
    try {
      switch (in.Byte() % 9) {
        case 0:
          console.SetCursor(in.Float(), in.Float());
          break;
        case 1:
          console.SetColour(in.Float(), in.Float());
          break;
        case 2:
          console.SetColour(in.Float(), in.Float(), in.Float());
          break;
        case 3:
          console.WriteText(in.Text());
          break;
        case 4:
          console.WriteLine(in.Text());
          break;
        case 5:
          console.WriteNumber(in.Float());
          break;
        case 6:
          console.ClearScreen();
          break;
        case 7:
          console.SetTextMode();
          break;
        case 8:
          (void)vorlix::Console::NumberText(in.Float());
          break;
      }
    } catch (const vorlix::IllegalFunctionCall&) {
      // refused: nothing may have changed half-way
    }
    CheckInvariants(console);
  }
  return 0;
}
