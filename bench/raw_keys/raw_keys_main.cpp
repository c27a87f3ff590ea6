// The least a program can do for a key: raw mode, one read, one write. It
// draws an X at row 6, column 21 and moves it to row 10 on Down and back on
// Up, as the questionnaire's marker moves, so that the key latency benchmark
// can time the real program against this floor in the same pseudo-terminal.
#include <termios.h>
#include <unistd.h>

#include <string_view>

namespace {

void Put(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

int main() {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  termios raw = saved;
  cfmakeraw(&raw);
  raw.c_lflag |= ISIG;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  Put("\x1b[2J\x1b[6;21HX\x1b[25;1Hready");
  char buffer[256];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == 'B') Put("\x1b[6;21H \x1b[10;21HX");
      if (buffer[i] == 'A') Put("\x1b[10;21H \x1b[6;21HX");
      if (buffer[i] == 'q') {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        return 0;
      }
    }
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
