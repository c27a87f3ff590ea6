// vorlix: the program in the user's terminal.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/entry.h"
#include "terminal/plain_run.h"
#include "terminal/run_on_terminal.h"

namespace {

// Standard output or error written directly: no C++ streams, whose set-up
// alone would take more memory than the rest of a run.
class DescriptorOut final : public vorlix::TextOut {
 public:
  explicit DescriptorOut(int fd) : fd_(fd) {}
  bool Write(std::string_view text) override {
    while (!text.empty()) {
      const ssize_t n = write(fd_, text.data(), text.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

 private:
  int fd_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const vorlix::CommandLine line = vorlix::ParseCommandLine(args);
  const bool plain = vorlix::PlainRunWanted(line.plain, std::getenv("TERM"));
  DescriptorOut out(STDOUT_FILENO), err(STDERR_FILENO);
  return vorlix::RunCommandLine(line, plain ? vorlix::RunPlainOnTerminal : vorlix::RunOnTerminal,
                                out, err);
}
