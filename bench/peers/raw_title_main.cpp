// The start-up floor: the least a program can do to show the title page.
// Raw mode, one write of the bytes in the file named by its argument (the
// renderer's own bytes for that frame), then it waits for a key.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

static char bytes[64 * 1024];

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 1;
  const ssize_t size = read(fd, bytes, sizeof bytes);
  close(fd);
  if (size <= 0) return 1;
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  for (ssize_t done = 0; done < size;) {
    const ssize_t n = write(STDOUT_FILENO, bytes + done, static_cast<size_t>(size - done));
    if (n <= 0) break;
    done += n;
  }
  char key;
  while (read(STDIN_FILENO, &key, 1) < 0) {
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
