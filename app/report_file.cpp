#include "app/report_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/command_line.h"

namespace vorlix {

namespace {

std::string Problem(const std::string& path, std::string_view what) {
  return "cannot write the report to " + QuotedPath(path) + ": " + std::string(what);
}

// The system's reason for `error`, or a plainer one where the system's
// would puzzle: ENXIO is what opening a FIFO without a reader, or a
// socket, gives.
std::string Reason(const std::string& path, int error) {
  struct stat info {};
  if (error == ENXIO && stat(path.c_str(), &info) == 0) {
    if (S_ISFIFO(info.st_mode)) return "it is a FIFO that nothing is reading from";
    if (S_ISSOCK(info.st_mode)) return "it is a socket";
  }
  return std::strerror(error);
}

std::string ProblemOf(const std::string& path, int error) {
  return Problem(path, Reason(path, error));
}

// A descriptor that is closed when it goes, unless Close() was called
// (which reports what close said).
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

// Holds every signal that could end the program while a temporary file
// exists, and lets them through when it goes. The signals a fault raises
// stay open: held, they would end the program anyway, and without a core.
class HoldEndSignals {
 public:
  HoldEndSignals() {
    sigset_t held;
    sigfillset(&held);
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) {
      sigdelset(&held, fault);
    }
    pthread_sigmask(SIG_BLOCK, &held, &saved_);
  }
  ~HoldEndSignals() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  HoldEndSignals(const HoldEndSignals&) = delete;
  HoldEndSignals& operator=(const HoldEndSignals&) = delete;

 private:
  sigset_t saved_{};
};

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A temporary file ".NAME.XXXXXX" beside `path`, in the same directory so
// that it can be renamed or linked into place. Removed when it goes, unless
// it has been put in place. Make it only while end signals are held.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    // A name near the longest the directory takes leaves no room for the
    // dot and the suffix: its start is enough to tell what the file is for.
    const long longest = pathconf(DirectoryOf(path).c_str(), _PC_NAME_MAX);
    const std::size_t room =
        longest > 8 ? static_cast<std::size_t>(longest) - 8 : std::string::npos;
    name_ = path.substr(0, start) + "." + path.substr(start, room) + ".XXXXXX";
    fd_ = mkostemp(name_.data(), O_CLOEXEC);
  }
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (fd_ >= 0 || closed_) unlink(name_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool made() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  bool Close() {
    closed_ = true;
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }
  // It is in place (or linked there and this name may go): not removed.
  void Placed() { closed_ = false; }

 private:
  std::string name_;
  int fd_ = -1;
  bool closed_ = false;
};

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

// Writes, syncs and closes the temporary file; false with errno set.
bool Fill(TemporaryFile& file, std::string_view text) {
  if (!WriteAll(file.fd(), text) || fsync(file.fd()) != 0) return false;
  return file.Close();
}

// After a rename or link, so that the new name survives a crash too. A file
// system that cannot sync a directory is no reason to call the report lost.
std::string SyncDirectory(const std::string& path) {
  const int fd = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  const bool synced = fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  const int error = errno;
  close(fd);
  return synced ? "" : ProblemOf(path, error);
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Where nothing was: a complete new file linked in, or nothing. `raced` is
// set when something appeared at `path` meanwhile, to be looked at again.
std::string CreateNew(const std::string& path, std::string_view text, bool& raced) {
  const HoldEndSignals held;
  TemporaryFile file(path);
  if (!file.made()) return ProblemOf(path, errno);
  if (fchmod(file.fd(), NewFileMode()) != 0 || !Fill(file, text)) return ProblemOf(path, errno);
  // A link, unlike a rename, never replaces what someone may have put at
  // `path` since it was looked at. Where the file system has no hard
  // links, the rename is as close as it gets.
  if (link(file.name().c_str(), path.c_str()) != 0) {
    if (errno == EEXIST) {
      raced = true;
      return {};
    }
    if (errno != EPERM && errno != EOPNOTSUPP) return ProblemOf(path, errno);
    if (rename(file.name().c_str(), path.c_str()) != 0) return ProblemOf(path, errno);
    file.Placed();
  }
  return SyncDirectory(path);
}

// Replaces the user's own single-link regular file `path`, open as `fd`
// with `info`, by a complete new one. `inPlace` is set, with nothing
// changed, when the directory will not take a new file or the group cannot
// be kept: the file is then better written in place.
std::string Replace(const std::string& path, const struct stat& info, std::string_view text,
                    bool& inPlace) {
  const HoldEndSignals held;
  TemporaryFile file(path);
  if (!file.made()) {
    if (errno != EACCES && errno != EPERM) return ProblemOf(path, errno);
    inPlace = true;
    return {};
  }
  struct stat made {};
  if (fstat(file.fd(), &made) != 0) return ProblemOf(path, errno);
  if (made.st_gid != info.st_gid && fchown(file.fd(), static_cast<uid_t>(-1), info.st_gid) != 0) {
    inPlace = true;
    return {};
  }
  if (fchmod(file.fd(), info.st_mode & 0777) != 0 || !Fill(file, text)) {
    return ProblemOf(path, errno);
  }
  if (rename(file.name().c_str(), path.c_str()) != 0) return ProblemOf(path, errno);
  file.Placed();
  return SyncDirectory(path);
}

// Writes into what `fd` has open, as a shell's `> FILE` would: a regular
// file is emptied first, and the write may block (a FIFO's slow reader) and
// be interrupted.
std::string WriteInPlace(const std::string& path, Descriptor& fd, const struct stat& info,
                         std::string_view text) {
  const bool regular = S_ISREG(info.st_mode);
  const int flags = fcntl(fd.get(), F_GETFL);
  if (flags < 0 || fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0 ||
      (regular && ftruncate(fd.get(), 0) != 0) || !WriteAll(fd.get(), text) ||
      (regular && fsync(fd.get()) != 0) || !fd.Close()) {
    return ProblemOf(path, errno);
  }
  return {};
}

// Opened without blocking, so that a FIFO with no reader is an error at
// once, and never as the program's terminal.
constexpr int kOpenFlags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

std::string WriteOnce(const std::string& path, std::string_view text, bool& raced) {
  // Not following a link here is what tells a link from the rest.
  Descriptor fd(open(path.c_str(), kOpenFlags | O_NOFOLLOW));
  if (fd.get() < 0 && errno == ENOENT) return CreateNew(path, text, raced);
  if (fd.get() < 0 && errno == ELOOP) {
    // A symbolic link: written through, as the shell does, with its
    // creation of a missing target and the kernel's checks on links in
    // shared directories.
    Descriptor through(open(path.c_str(), kOpenFlags | O_CREAT | O_TRUNC, 0666));
    struct stat info {};
    if (through.get() < 0 || fstat(through.get(), &info) != 0) return ProblemOf(path, errno);
    return WriteInPlace(path, through, info, text);
  }
  struct stat info {};
  if (fd.get() < 0 || fstat(fd.get(), &info) != 0) return ProblemOf(path, errno);
  if (S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == geteuid()) {
    bool inPlace = false;
    std::string problem = Replace(path, info, text, inPlace);
    if (!inPlace) return problem;
  }
  return WriteInPlace(path, fd, info, text);
}

}  // namespace

std::string QuotedPath(const std::string& path) {
  return QuotedForMessage(path, std::string::npos);
}

std::string ReportFileProblem(const std::string& path) {
  if (path.empty()) return Problem(path, "no file name");
  if (path.back() == '/') return ProblemOf(path, EISDIR);
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return ProblemOf(path, errno);
    // Nothing there yet: see that the directory takes a new file.
    const HoldEndSignals held;
    const TemporaryFile probe(path);
    return probe.made() ? "" : ProblemOf(path, errno);
  }
  if (S_ISLNK(info.st_mode) && stat(path.c_str(), &info) != 0) {
    // A link to nothing yet: whether its target can be made is seen when
    // the report is written.
    return errno == ENOENT ? "" : ProblemOf(path, errno);
  }
  if (S_ISDIR(info.st_mode)) return ProblemOf(path, EISDIR);
  if (S_ISSOCK(info.st_mode)) return ProblemOf(path, ENXIO);
  // The permission check of open(path, O_WRONLY), without opening it.
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return ProblemOf(path, errno);
  return {};
}

std::string WriteReportFile(const std::string& path, std::string_view text) {
  if (path.empty()) return Problem(path, "no file name");
  if (path.back() == '/') return ProblemOf(path, EISDIR);
  // Something that appears at `path` while a new file is made is looked at
  // again; a few times is plenty for anything but a deliberate race.
  for (int attempt = 0; attempt < 4; ++attempt) {
    bool raced = false;
    std::string problem = WriteOnce(path, text, raced);
    if (!raced) return problem;
  }
  return ProblemOf(path, EEXIST);
}

}  // namespace vorlix
