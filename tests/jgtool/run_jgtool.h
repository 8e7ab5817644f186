// Runs the built jgtool in a fresh temporary folder and collects its exit
// code, standard output and standard error.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "Platform.h"
#include "quoted_argument.h"
#else
#include <sys/wait.h>
#endif

#include "FileBytes.h"

namespace jgtool_test {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// How a run is started beyond its arguments.
struct RunSetup {
  bool withInput = false;  // standard input from these bytes (else empty or none)
  std::string input;
#ifndef _WIN32
  std::string shellPrefix;  // shell commands before the tool's, such as a ulimit
  std::string stdoutPath;   // standard output into this file instead, such as /dev/full
#endif
};

// A UTF-8 name as a path on every platform.
inline fs::path Utf8Path(std::string_view name) {
  return fs::path(std::u8string(name.begin(), name.end()));
}

// The lines, each ended by CR LF, as the host writes its exchange file.
inline std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// One folder per test, removed when the test ends. Tools run with it as their
// working folder; their output is captured beside it.
class ToolFolder {
 public:
  ToolFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("jgtool_") + info->test_suite_name() + "_" + info->name() + "_" +
                       std::to_string(std::random_device{}());
    for (char& c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    root_ = fs::temp_directory_path() / name;
    fs::create_directories(root_ / "work");
  }
  ~ToolFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  ToolFolder(const ToolFolder&) = delete;
  ToolFolder& operator=(const ToolFolder&) = delete;

  // A file in the working folder, named in UTF-8.
  fs::path File(std::string_view name) const { return root_ / "work" / Utf8Path(name); }
  // Its path as a UTF-8 command-line argument.
  std::string Arg(std::string_view name) const {
    const std::u8string path = File(name).u8string();
    return std::string(path.begin(), path.end());
  }
  void Write(std::string_view name, std::string_view bytes) const { WriteBytes(File(name), bytes); }
  std::string Read(std::string_view name) const { return ReadBytes(File(name)); }

  RunResult Run(const std::vector<std::string>& args, const RunSetup& setup = {}) const {
    const fs::path outPath = root_ / "stdout.txt";
    const fs::path errPath = root_ / "stderr.txt";
    const fs::path inPath = root_ / "stdin.txt";
    WriteBytes(inPath, setup.input);
    RunResult result;
    result.exitCode = Start(args, setup, inPath, outPath, errPath);
    result.out = ReadBytes(outPath);
    result.err = ReadBytes(errPath);
    return result;
  }

 private:
  static std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
  }
#ifdef _WIN32
  // Started directly, without a command interpreter between: the arguments
  // quoted as the C runtime splits them, the output into the two files.
  static HANDLE OpenOutput(const fs::path& path) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  static HANDLE OpenInput(const fs::path& path) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  int Start(const std::vector<std::string>& args, const RunSetup& setup, const fs::path& inPath,
            const fs::path& outPath, const fs::path& errPath) const {
    const fs::path exe = Utf8Path(PELNO_JGTOOL_PATH).make_preferred();
    std::wstring commandLine = jgtool::QuotedArgument(platform::DecodeUtf8(Utf8(exe)));
    for (const std::string& arg : args) commandLine += L" " + jgtool::QuotedArgument(platform::DecodeUtf8(arg));
    HANDLE out = OpenOutput(outPath);
    HANDLE err = OpenOutput(errPath);
    HANDLE in = setup.withInput ? OpenInput(inPath) : INVALID_HANDLE_VALUE;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    const std::wstring folder = (root_ / "work").wstring();
    PROCESS_INFORMATION info{};
    const BOOL started = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, folder.c_str(), &startup, &info);
    CloseHandle(out);
    CloseHandle(err);
    if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
    if (!started) return -1;
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(info.hProcess, 120000) != WAIT_OBJECT_0) {
      TerminateProcess(info.hProcess, 1);
      WaitForSingleObject(info.hProcess, INFINITE);
    } else {
      GetExitCodeProcess(info.hProcess, &code);
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return static_cast<int>(code);
  }
#else
  static std::string Quote(const std::string& s) {
    std::string quoted = "'";
    for (const char c : s) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
  }
  int Start(const std::vector<std::string>& args, const RunSetup& setup, const fs::path& inPath,
            const fs::path& outPath, const fs::path& errPath) const {
    std::string command = "cd " + Quote(Utf8(root_ / "work")) + " && " + setup.shellPrefix + " " +
                          Quote(PELNO_JGTOOL_PATH);
    for (const std::string& arg : args) command += " " + Quote(arg);
    command += " <" + Quote(setup.withInput ? Utf8(inPath) : std::string("/dev/null"));
    command += " >" + Quote(setup.stdoutPath.empty() ? Utf8(outPath) : setup.stdoutPath);
    command += " 2>" + Quote(Utf8(errPath));
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
#endif

  fs::path root_;
};

// The message is one line on stderr.
inline void ExpectOneErrorLine(const RunResult& r) {
  ASSERT_FALSE(r.err.empty());
  EXPECT_EQ(r.err.back(), '\n') << r.err;
  EXPECT_EQ(r.err.find_first_of("\r\n"), r.err.size() - 1) << r.err;
}

}  // namespace jgtool_test
