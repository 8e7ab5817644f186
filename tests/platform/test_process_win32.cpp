// The running executable's path and its command-line arguments on Windows.
#if defined(_WIN32)

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "Platform.h"

namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* kReportVariable = L"PELNO_TEST_REPORT_PROCESS";

// Started by the tests below with the variable set, this executable writes its
// own path and its arguments, one per line in UTF-8, into the file the
// variable names, and ends before any test runs.
[[maybe_unused]] const bool kReported = [] {
  const wchar_t* report = _wgetenv(kReportVariable);
  if (report == nullptr) return false;
  std::string lines = platform::EncodeUtf8(platform::ExecutablePath()) + "\n";
  for (const std::u16string& arg : platform::CommandLineArguments(0, nullptr)) {
    lines += platform::EncodeUtf8(arg) + "\n";
  }
  std::ofstream(fs::path(report), std::ios::binary) << lines;
  std::_Exit(0);
}();

std::u16string Lower(std::u16string s) {
  for (char16_t& c : s) c = (c >= u'A' && c <= u'Z') ? c - u'A' + u'a' : c;
  return s;
}

TEST(ExecutablePathWin32, IsTheFullPathOfThisExecutable) {
  const std::u16string self = platform::ExecutablePath();
  const fs::path path = platform::FsPath(self);
  ASSERT_TRUE(path.is_absolute()) << path;
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(Lower(platform::FromFsPath(path.filename())), u"platform_tests.exe");
  EXPECT_EQ(self.find(u'/'), std::u16string::npos);
  EXPECT_NE(self.rfind(u"\\\\?\\", 0), 0u);
}

// A copy of this executable in a folder of its own, started with a command line.
class ChildRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    do {
      folder_ = fs::temp_directory_path() / ("pelno-process-" + std::to_string(random()));
    } while (!fs::create_directory(folder_));
  }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(L"\\\\?\\" + folder_.wstring(), error);
  }

  // Copies the executable to sub\name under the folder, runs it with the
  // command line after the program name, and gives back its report lines.
  std::vector<std::u16string> Run(const std::u16string& sub, const std::u16string& name,
                                  const std::u16string& arguments) {
    const std::wstring dir = L"\\\\?\\" + folder_.wstring() + (sub.empty() ? L"" : L"\\") +
                             std::wstring(sub.begin(), sub.end());
    if (!sub.empty()) fs::create_directories(dir);
    const std::wstring exe = dir + L"\\" + std::wstring(name.begin(), name.end());
    const std::u16string selfPath = platform::ExecutablePath();
    const std::wstring self(selfPath.begin(), selfPath.end());
    if (!CopyFileW(self.c_str(), exe.c_str(), TRUE)) {
      ADD_FAILURE() << "cannot copy the executable";
      return {};
    }
    const fs::path report = folder_ / "report.txt";
    std::wstring commandLine = L"\"" + exe.substr(4) + L"\" " +
                               std::wstring(arguments.begin(), arguments.end());
    SetEnvironmentVariableW(kReportVariable, report.wstring().c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(exe.substr(4).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableW(kReportVariable, nullptr);
    if (!started) {
      ADD_FAILURE() << "cannot start the copy: error " << GetLastError();
      return {};
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    std::ifstream in(report, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(platform::DecodeUtf8(text.substr(start, end - start)));
    }
    return lines;
  }

  std::u16string Folder() const { return platform::FromFsPath(folder_); }

  fs::path folder_;
};

// Arguments come from the wide command line, split as the runtime splits it,
// whatever the ANSI code page could hold.
TEST_F(ChildRun, ArgumentsAreTheWideCommandLineSplit) {
  const std::vector<std::u16string> lines = Run(
      u"", u"pelno.exe",
      u"/R3 日本 \"\" \"@1 2\" \U0001F600 \u00E9\u20AC a\\\"b \"c:\\path with space\\\\\" x\\\\y");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(std::vector<std::u16string>(lines.begin() + 1, lines.end()),
            (std::vector<std::u16string>{u"/R3", u"日本", u"", u"@1 2", u"\U0001F600",
                                         u"\u00E9\u20AC", u"a\"b", u"c:\\path with space\\",
                                         u"x\\\\y"}));
}

TEST_F(ChildRun, NoArgumentsAfterTheProgramName) {
  const std::vector<std::u16string> lines = Run(u"", u"pelno.exe", u"");
  EXPECT_EQ(lines.size(), 1u);
}

// The settings file and the exchange file lie beside the executable, so its
// path must be exact: in a Japanese folder, and at the longest path from
// which the system starts a program (the files beside it are longer still).
TEST_F(ChildRun, PathInAJapaneseFolderAndAtTheLongestStartablePath) {
  std::vector<std::u16string> lines = Run(u"線の作図", u"Pelno.exe", u"/R1");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], Folder() + u"\\線の作図\\Pelno.exe");
  EXPECT_EQ(lines[1], u"/R1");

  const std::size_t fixed = (Folder() + u"\\" + u"\\Pelno.exe").size();
  ASSERT_LT(fixed, MAX_PATH - 110u);
  const std::size_t left = MAX_PATH - 1 - fixed;
  const std::u16string longSub = std::u16string(100, u'図') + u"\\" + std::u16string(left - 101, u'x');
  lines = Run(longSub, u"Pelno.exe", u"/R2");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), MAX_PATH - 1u);
  EXPECT_EQ(lines[0], Folder() + u"\\" + longSub + u"\\Pelno.exe");
}

}  // namespace

#endif  // defined(_WIN32)
