#include "app/report_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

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
  std::size_t Entries() const {
    return std::size_t(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
};

TEST_F(ReportFileTest, WritesANewFileOrReplacesAnOldOneWholeLeavingNothingElse) {
  const std::string path = Path("report.txt");
  ASSERT_EQ(ReportFileProblem(path), "");
  EXPECT_EQ(Entries(), 0u);  // the check leaves no trace

  ASSERT_EQ(WriteReportFile(path, "first\n"), "");
  EXPECT_EQ(Read(path), "first\n");
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);

  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  const ino_t before = info.st_ino;
  ASSERT_EQ(WriteReportFile(path, "second\n"), "");
  EXPECT_EQ(Read(path), "second\n");
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_NE(info.st_ino, before);  // a new file renamed over the old one
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(ReportFileTest, APlaceThatCannotTakeTheFileIsNamedWithTheReason) {
  std::ofstream(Path("plain")) << "x";
  fs::create_directory(Path("sub"));
  const struct {
    std::string path;
    std::string reason;
  } kCases[] = {
      {Path("missing/report.txt"), "No such file or directory"},
      {Path("plain/report.txt"), "Not a directory"},
      {Path("sub"), "it is a directory"},
      {Path("sub") + "/", "it is a directory"},
      {"/proc/vorlix-report.txt", ""},  // a directory nobody may add to
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    const std::string problem = ReportFileProblem(c.path);
    EXPECT_EQ(problem.rfind("cannot write the report to '" + c.path + "': ", 0), 0u) << problem;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    EXPECT_NE(WriteReportFile(c.path, "text"), "");
  }
  EXPECT_EQ(Entries(), 2u);  // nothing left behind by the failures
}

}  // namespace
}  // namespace vorlix
