// vorlix: the program in the user's terminal.
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/entry.h"
#include "terminal/plain_run.h"
#include "terminal/run_on_terminal.h"

namespace {

// Standard output or error through C's stdio, not C++ streams, whose
// set-up alone would take more memory than the rest of a run.
class FileOut final : public vorlix::TextOut {
 public:
  explicit FileOut(std::FILE* file) : file_(file) {}
  bool Write(std::string_view text) override {
    return std::fwrite(text.data(), 1, text.size(), file_) == text.size() &&
           std::fflush(file_) == 0;
  }

 private:
  std::FILE* file_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const vorlix::CommandLine line = vorlix::ParseCommandLine(args);
  const bool plain = vorlix::PlainRunWanted(line.plain, std::getenv("TERM"));
  FileOut out(stdout), err(stderr);
  return vorlix::RunCommandLine(line, plain ? vorlix::RunPlainOnTerminal : vorlix::RunOnTerminal,
                                out, err);
}
