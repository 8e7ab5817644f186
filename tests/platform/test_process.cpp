// The running executable's path and its command-line arguments, on POSIX.
#if !defined(_WIN32)

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Platform.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kReportVariable = "PELNO_TEST_REPORT_EXECUTABLE_PATH";

// Started by the test below with the variable set, this executable writes its
// own path into the file the variable names and ends before any test runs.
[[maybe_unused]] const bool kReported = [] {
  const char* report = std::getenv(kReportVariable);
  if (report == nullptr) return false;
  std::ofstream(report, std::ios::binary) << platform::EncodeUtf8(platform::ExecutablePath());
  std::_Exit(0);
}();

TEST(ExecutablePath, IsTheResolvedPathOfThisExecutable) {
  const fs::path path = platform::FsPath(platform::ExecutablePath());
  ASSERT_TRUE(path.is_absolute()) << path;
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(fs::canonical(path), path);
  EXPECT_EQ(path.filename(), "platform_tests");
}

// Started through a link in another folder, the executable still names the
// file it is, so that the files beside it are found.
TEST(ExecutablePath, NamesTheFileNotTheLinkItWasStartedBy) {
  const std::string self = platform::EncodeUtf8(platform::ExecutablePath());
  std::string pattern = (fs::temp_directory_path() / "pelno-process-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  const fs::path link = folder / "linked", report = folder / "report";
  fs::create_symlink(self, link);

  ::setenv(kReportVariable, report.c_str(), 1);
  char* const argv[] = {const_cast<char*>(link.c_str()), nullptr};
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, link.c_str(), nullptr, nullptr, argv, environ);
  ::unsetenv(kReportVariable);
  ASSERT_EQ(spawned, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::ifstream in(report, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), self);
  std::error_code error;
  fs::remove_all(folder, error);
}

TEST(CommandLineArguments, AfterTheProgramNameAsUtf16) {
  char program[] = "pelno", mode[] = "/R3", japanese[] = "\xE6\x97\xA5\xE6\x9C\xAC",
       empty[] = "", spaced[] = "@1 2", emoji[] = "\xF0\x9F\x98\x80", invalid[] = "a\xFF";
  char* argv[] = {program, mode, japanese, empty, spaced, emoji, invalid, nullptr};
  EXPECT_EQ(platform::CommandLineArguments(7, argv),
            (std::vector<std::u16string>{u"/R3", u"日本", u"", u"@1 2", u"\U0001F600", u"a\uFFFD"}));
}

TEST(CommandLineArguments, NoneAfterTheProgramName) {
  char program[] = "pelno";
  char* argv[] = {program, nullptr};
  EXPECT_TRUE(platform::CommandLineArguments(1, argv).empty());
  EXPECT_TRUE(platform::CommandLineArguments(0, argv).empty());
  EXPECT_TRUE(platform::CommandLineArguments(3, nullptr).empty());
}

}  // namespace

#endif  // !defined(_WIN32)
