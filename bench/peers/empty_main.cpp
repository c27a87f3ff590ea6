// The memory floor of a C++ program: one std::string, then it says "ready"
// and waits for a key. What any C++ program linked as Debian links it (the
// C++ library shared) holds before it does anything.
#include <unistd.h>

#include <string>

int main(int argc, char**) {
  std::string text(static_cast<std::size_t>(argc) * 5, 'x');
  text = "ready";
  if (write(STDOUT_FILENO, text.data(), text.size()) < 0) return 1;
  char key;
  while (read(STDIN_FILENO, &key, 1) < 0) {
  }
  return 0;
}
