#include "app/report_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
const std::string kReport = "the report\n";

mode_t Umasked(mode_t mode) {
  const mode_t mask = umask(0);
  umask(mask);
  return mode & ~mask;
}

struct stat Lstat(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info;
}

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void MakeFile(const std::string& path, const std::string& text, mode_t mode) {
  std::ofstream(path) << text;
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// What `body` returns, run in a child process (as the user nobody when
// `asNobody`), with the child's exit: a signal that ends it is seen.
struct ChildResult {
  std::string text;
  int status = 0;
};
ChildResult InChild(bool asNobody, const std::function<std::string()>& body) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {"no pipe", -1};
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (asNobody && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    const std::string text = body();
    const ssize_t written = write(pipeFds[1], text.data(), text.size());
    _exit(written == ssize_t(text.size()) ? 0 : 4);
  }
  close(pipeFds[1]);
  ChildResult result;
  char buffer[512];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.text.append(buffer, n);
  close(pipeFds[0]);
  waitpid(pid, &result.status, 0);
  return result;
}

// A fresh directory of the test's own, removed afterwards.
class ReportFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vorlix-report-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // The names in `dir` (the test's own by default), sorted: a temporary
  // file left behind shows up here.
  std::vector<std::string> Names(const std::string& dir = "") const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.empty() ? dir_ : fs::path(dir))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

// For each kind of node at FILE: whether it is refused (before the run and
// when written), and what is at FILE afterwards.
TEST_F(ReportFileTest, EachKindOfFileIsWrittenTheWayThatLosesNothing) {
  const bool root = geteuid() == 0;
  enum class Node { New, Same };
  // Each makes its node at `path` (in a directory of its own), or returns
  // false where this user cannot.
  using Make = std::function<bool(const std::string& path)>;
  const auto file = [](mode_t mode) {
    return [mode](const std::string& path) {
      MakeFile(path, "old\n", mode);
      return true;
    };
  };
  const struct {
    std::string what;
    Make make;
    std::string early, late;             // a part of the refusal, or empty
    Node node;                           // after: a new node at FILE, or the one made
    mode_t mode;                         // lstat's st_mode after, or 0
    std::optional<std::string> content;  // read through FILE after
    std::vector<std::string> names;      // in the directory after
    std::string alsoHolds;               // another name that holds the report
  } kCases[] = {
      {"no file",
       [](const std::string&) { return true; },
       "",
       "",
       Node::New,
       S_IFREG | Umasked(0666),
       kReport,
       {"report"},
       ""},
      {"own file, one link: replaced, its mode kept",
       file(0640),
       "",
       "",
       Node::New,
       S_IFREG | 0640,
       kReport,
       {"report"},
       ""},
      {"own set-id file: replaced without the set-id and sticky bits",
       file(07755),
       "",
       "",
       Node::New,
       S_IFREG | 0755,
       kReport,
       {"report"},
       ""},
      {"own read-only file: root replaces it, as the shell would write it",
       [&](const std::string& path) { return root && file(0444)(path); },
       "",
       "",
       Node::New,
       S_IFREG | 0444,
       kReport,
       {"report"},
       ""},
      {"symbolic link to a file: written through",
       [](const std::string& path) {
         MakeFile(path + "-target", "old\n", 04755);
         fs::create_symlink("report-target", path);
         return true;
       },
       "",
       "",
       Node::Same,
       S_IFLNK | 0777,
       kReport,
       {"report", "report-target"},
       "report-target"},
      {"symbolic link to nothing: its target is made",
       [](const std::string& path) {
         fs::create_symlink("report-target", path);
         return true;
       },
       "",
       "",
       Node::Same,
       S_IFLNK | 0777,
       kReport,
       {"report", "report-target"},
       "report-target"},
      {"file with two links: written in place, both keep it",
       [](const std::string& path) {
         MakeFile(path, "old\n", 0640);
         fs::create_hard_link(path, path + "-other");
         return true;
       },
       "",
       "",
       Node::Same,
       S_IFREG | 0640,
       kReport,
       {"report", "report-other"},
       "report-other"},
      {"another user's file: written in place, owner and mode kept",
       [](const std::string& path) {
         MakeFile(path, "old\n", 0646);
         return chown(path.c_str(), kNobody, kNobody) == 0;
       },
       "",
       "",
       Node::Same,
       S_IFREG | 0646,
       kReport,
       {"report"},
       ""},
      {"character device like /dev/null: written in place, still a device",
       [](const std::string& path) {
         if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) return false;
         chmod(path.c_str(), 0666);                    // whatever the umask
         const int fd = open(path.c_str(), O_WRONLY);  // not on a nodev mount
         if (fd >= 0) close(fd);
         return fd >= 0;
       },
       "",
       "",
       Node::Same,
       S_IFCHR | 0666,
       "",
       {"report"},
       ""},
      {"link to a full device: the write fails, the link stays",
       [](const std::string& path) {
         fs::create_symlink("/dev/full", path);
         return true;
       },
       "",
       "No space left on device",
       Node::Same,
       S_IFLNK | 0777,
       std::nullopt,
       {"report"},
       ""},
      {"directory",
       [](const std::string& path) { return fs::create_directory(path); },
       "Is a directory",
       "Is a directory",
       Node::Same,
       S_IFDIR | Umasked(0777),
       std::nullopt,
       {"report"},
       ""},
      {"socket",
       [](const std::string& path) {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         path.copy(address.sun_path, sizeof address.sun_path - 1);
         const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         close(fd);
         return bound;
       },
       "it is a socket",
       "it is a socket",
       Node::Same,
       0,
       std::nullopt,
       {"report"},
       ""},
  };
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const auto& c = kCases[i];
    SCOPED_TRACE(c.what);
    const std::string dir = Path(std::to_string(i));
    fs::create_directory(dir);
    const std::string path = dir + "/report";
    if (!c.make(path)) continue;  // not for this user
    struct stat before {};
    const bool existed = lstat(path.c_str(), &before) == 0;

    const std::string early = ReportFileProblem(path);
    const std::string late = WriteReportFile(path, kReport);
    EXPECT_EQ(early.empty(), c.early.empty()) << early;
    EXPECT_NE(early.find(c.early), std::string::npos) << early;
    EXPECT_EQ(late.empty(), c.late.empty()) << late;
    EXPECT_NE(late.find(c.late), std::string::npos) << late;

    const struct stat after = Lstat(path);
    if (c.node == Node::Same) {
      EXPECT_EQ(after.st_ino, before.st_ino);
    }
    if (c.mode != 0) {
      EXPECT_EQ(after.st_mode, c.mode) << std::oct << after.st_mode;
    }
    EXPECT_EQ(after.st_uid, existed ? before.st_uid : geteuid());
    EXPECT_EQ(after.st_nlink, existed ? before.st_nlink : 1u);
    if (c.content) {
      EXPECT_EQ(Read(path), *c.content);
    }
    if (!c.alsoHolds.empty()) {
      EXPECT_EQ(Read(dir + "/" + c.alsoHolds), kReport);
    }
    EXPECT_EQ(Names(dir), c.names);  // no temporary file left
  }
}

TEST_F(ReportFileTest, AFifoIsWrittenToItsReaderAndOneWithoutAReaderIsRefusedAtOnce) {
  const std::string path = Path("fifo");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  // The check before the run opens nothing: a reader may come later, and a
  // reader already there must not see an empty write.
  EXPECT_EQ(ReportFileProblem(path), "");

  const std::string refused = WriteReportFile(path, kReport);
  EXPECT_NE(refused.find("a FIFO that nothing is reading from"), std::string::npos) << refused;

  const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(ReportFileProblem(path), "");
  EXPECT_EQ(WriteReportFile(path, kReport), "");
  char buffer[64];
  const ssize_t n = read(reader, buffer, sizeof buffer);
  close(reader);
  EXPECT_EQ(std::string(buffer, std::size_t(std::max<ssize_t>(n, 0))), kReport);
  EXPECT_TRUE(S_ISFIFO(Lstat(path).st_mode));
  EXPECT_EQ(Names(), std::vector<std::string>{"fifo"});
}

// What open(FILE, O_WRONLY) refuses a user who is not root is refused,
// and a user's own file in a directory the user may not add to is written
// in place. As root, the cases run as the user nobody.
TEST_F(ReportFileTest, AUserWhoIsNotRootIsRefusedWhatTheShellWouldRefuse) {
  const bool root = geteuid() == 0;
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  const std::string readOnly = Path("read-only");
  const std::string fixed = Path("fixed");
  MakeFile(readOnly, "old\n", 0444);
  MakeFile(fixed, "old\n", 0644);
  if (root) {
    for (const std::string& path : {readOnly, fixed}) {
      ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
  } else {
    ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);  // no new file here
  }
  const ino_t fixedNode = Lstat(fixed).st_ino;
  const ChildResult run = InChild(root, [&] {
    return ReportFileProblem(readOnly) + "|" + WriteReportFile(readOnly, kReport) + "|" +
           ReportFileProblem(fixed) + "|" + WriteReportFile(fixed, kReport);
  });
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
  const std::string refusal = "cannot write the report to '" + readOnly + "': Permission denied";
  EXPECT_EQ(run.text, refusal + "|" + refusal + "||");
  EXPECT_EQ(Read(readOnly), "old\n");
  EXPECT_EQ(Read(fixed), kReport);
  EXPECT_EQ(Lstat(fixed).st_ino, fixedNode);
  EXPECT_EQ(Names(), (std::vector<std::string>{"fixed", "read-only"}));
}

// A file system that fills up (here a file size limit, which also raises
// SIGXFSZ) leaves the old report whole and no temporary file; the signal,
// when it may end the program, does so only once the temporary file is gone.
TEST_F(ReportFileTest, ANameAsLongAsTheDirectoryTakesIsWrittenAndReplacedToo) {
  // The temporary file beside it must not need a longer name than FILE's.
  const long longest = pathconf(dir_.c_str(), _PC_NAME_MAX);
  ASSERT_GT(longest, 8);
  const std::string name(static_cast<std::size_t>(longest), 'r');
  const std::string path = Path(name);
  EXPECT_EQ(ReportFileProblem(path), "");
  EXPECT_EQ(WriteReportFile(path, kReport), "");  // new
  EXPECT_EQ(Read(path), kReport);
  MakeFile(path, "old\n", 0640);
  EXPECT_EQ(WriteReportFile(path, kReport), "");  // replaced
  EXPECT_EQ(Read(path), kReport);
  EXPECT_EQ(Lstat(path).st_mode, S_IFREG | 0640);
  EXPECT_EQ(Names(), std::vector<std::string>{name});
}

TEST_F(ReportFileTest, AWriteThatFailsHalfwayLeavesTheOldFileAndNoTemporaryOne) {
  const std::string longText(4096, 'x');
  for (const bool existing : {true, false}) {
    for (const bool signalEnds : {true, false}) {
      SCOPED_TRACE(testing::Message() << "existing " << existing << ", signal ends " << signalEnds);
      const std::string path = Path("report");
      if (existing) MakeFile(path, "old\n", 0640);
      const ChildResult run = InChild(false, [&] {
        signal(SIGXFSZ, signalEnds ? SIG_DFL : SIG_IGN);
        const rlimit small{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &small);
        return WriteReportFile(path, longText);
      });
      if (signalEnds) {
        EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGXFSZ) << run.status;
      } else {
        EXPECT_TRUE(WIFEXITED(run.status)) << run.status;
        EXPECT_EQ(run.text, "cannot write the report to '" + path + "': File too large");
      }
      if (existing) {
        EXPECT_EQ(Read(path), "old\n");
        EXPECT_EQ(Lstat(path).st_mode, S_IFREG | 0640);
        EXPECT_EQ(Names(), std::vector<std::string>{"report"});
        fs::remove(path);
      } else {
        EXPECT_EQ(Names(), std::vector<std::string>{});
      }
    }
  }
}

TEST_F(ReportFileTest, APlaceThatCannotTakeTheFileIsNamedWithTheReasonAndItsBytesEscaped) {
  std::ofstream(Path("plain")) << "x";
  const struct {
    std::string path;
    std::string shown;  // in the message, between quotes
    std::string reason;
  } kCases[] = {
      {Path("missing/report.txt"), Path("missing/report.txt"), "No such file or directory"},
      {Path("plain/report.txt"), Path("plain/report.txt"), "Not a directory"},
      {Path("new") + "/", Path("new") + "/", "Is a directory"},
      {Path("\x1b]0;owned\a\x1b[2J/r"), Path("\\x1B]0;owned\\x07\\x1B[2J/r"),
       "No such file or directory"},
      {"/proc/vorlix-report.txt", "/proc/vorlix-report.txt", ""},  // nobody may add to it
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shown);
    for (const std::string& problem :
         {ReportFileProblem(c.path), WriteReportFile(c.path, kReport)}) {
      EXPECT_EQ(problem.rfind("cannot write the report to '" + c.shown + "': ", 0), 0u) << problem;
      EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    }
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"plain"});  // nothing left by the failures
  // A long name is shown whole.
  const std::string longName = Path(std::string(100, 'n') + "/r");
  EXPECT_NE(ReportFileProblem(longName).find(longName), std::string::npos);
}

}  // namespace
}  // namespace vorlix
