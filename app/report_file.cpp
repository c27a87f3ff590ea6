#include "app/report_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorlix {

namespace {

std::string Problem(const std::string& path, std::string_view what) {
  return "cannot write the report to '" + path + "': " + std::string(what);
}

// The pattern of the temporary file, in the same directory as `path` so
// that the rename cannot cross file systems: ".NAME.XXXXXX".
std::string TemporaryPattern(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return directory + "." + name + ".XXXXXX";
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes the temporary file; -1 with errno set if the directory refuses.
int MakeTemporary(std::string& name) {
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  name.pop_back();
  return fd;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

mode_t NewFileMode(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Holds back the signals that end the program while the file is made, so
// that no temporary file is left by an interrupt; they arrive once the
// rename is done.
class HoldEndSignals {
 public:
  HoldEndSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &saved_);
  }
  ~HoldEndSignals() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  HoldEndSignals(const HoldEndSignals&) = delete;
  HoldEndSignals& operator=(const HoldEndSignals&) = delete;

 private:
  sigset_t saved_{};
};

}  // namespace

std::string ReportFileProblem(const std::string& path) {
  if (path.empty()) return Problem(path, "no file name");
  if (path.back() == '/' || IsDirectory(path)) return Problem(path, "it is a directory");
  std::string probe = TemporaryPattern(path);
  const int fd = MakeTemporary(probe);
  if (fd < 0) return Problem(path, std::strerror(errno));
  close(fd);
  unlink(probe.c_str());
  return {};
}

std::string WriteReportFile(const std::string& path, std::string_view text) {
  if (IsDirectory(path)) return Problem(path, "it is a directory");
  const HoldEndSignals held;
  const mode_t mode = NewFileMode(path);
  std::string temporary = TemporaryPattern(path);
  const int fd = MakeTemporary(temporary);
  if (fd < 0) return Problem(path, std::strerror(errno));

  bool done = WriteAll(fd, text) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  int error = errno;
  if (close(fd) != 0 && done) {
    done = false;
    error = errno;
  }
  if (done && rename(temporary.c_str(), path.c_str()) != 0) {
    done = false;
    error = errno;
  }
  if (done) return {};
  unlink(temporary.c_str());
  return Problem(path, std::strerror(error));
}

}  // namespace vorlix
