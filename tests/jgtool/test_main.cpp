// jgtool's command line as a whole: the version, the usage when no or an
// unknown subcommand is given, and options that are the same on every system.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "run_jgtool.h"

namespace {

using jgtool_test::CrLfLines;
using jgtool_test::RunResult;
using jgtool_test::RunSetup;
using jgtool_test::ToolFolder;

TEST(CommandLine, VersionIsOneLineOnStdout) {
  ToolFolder folder;
  const RunResult r = folder.Run({"--version"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, std::string("jgtool ") + JGTOOL_TEST_VERSION + "\n");
  EXPECT_EQ(r.err, "");
}

TEST(CommandLine, NoOrAnUnknownSubcommandGivesTheUsageOnStderr) {
  const std::vector<std::vector<std::string>> cases = {{}, {"bogus"}, {"bogus", "--help"}, {"DUMP"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    ToolFolder folder;
    const RunResult r = folder.Run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Usage: jgtool"), std::string::npos) << r.err;
    for (const char* sub : {"dump", "info", "check", "replay", "render", "run"}) {
      EXPECT_NE(r.err.find(std::string("\n  ") + sub + " "), std::string::npos) << sub;
    }
    if (!args.empty()) {
      EXPECT_EQ(r.err.rfind("jgtool: unknown subcommand \"" + args[0] + "\"\n", 0), 0u);
    }
  }
}

TEST(CommandLine, HelpGoesToStdoutWithExitZero) {
  ToolFolder folder;
  const RunResult r = folder.Run({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("run"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

TEST(CommandLine, ArgumentsStartingWithSlashAreNeverOptions) {
  ToolFolder folder;
  // A path from the root is FILE on every system, never an option.
  RunResult r = folder.Run({"info", "/no/such/folder/in.txt"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "jgtool: cannot read \"/no/such/folder/in.txt\": No such file or directory\n");
#ifndef _WIN32
  folder.Write("in.txt", CrLfLines({"lc3", "0 0 1 1"}));
  r = folder.Run({"replay", folder.Arg("in.txt")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, CrLfLines({"lg0", "ly0", "lc3", "lt1", "0 0 1 1"}));
#endif

  // "/col 4" is neither --col nor a second file: the first is FILE, the second extra.
  r = folder.Run({"replay", "/col", "4"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  r = folder.Run({"replay", "/col"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot read \"/col\""), std::string::npos) << r.err;
}

#ifndef _WIN32
// Running out of memory ends a run with one error line and exit code 1,
// wherever it happens: in the tool (a file too big to take in) or in the
// library's reader (a text line too long to store). A file being written
// stays as it was. AddressSanitizer needs more address space than the limit
// leaves.
TEST(CommandLine, RunningOutOfMemoryEndsWithOneErrorLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space limit and AddressSanitizer do not mix";
#endif
  ToolFolder folder;
  folder.Write("big.txt", "");
  std::filesystem::resize_file(folder.File("big.txt"), std::uintmax_t{256} << 20);  // sparse: nothing written
  const std::string longText = "hp1 0 0\r\nch 0 0 1 0 \"" + std::string(64 << 20, 'x') + "\r\n";
  folder.Write("text.txt", longText);
  RunSetup limited;
  limited.shellPrefix = "ulimit -v 100000;";  // KiB
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } kCases[] = {
      {{"replay", "big.txt"}, "jgtool: out of memory\n"},
      {{"replay", "--in-place", "text.txt"}, "jgtool: cannot read \"text.txt\": Cannot allocate memory\n"},
      {{"replay", "-o", "old.txt", "text.txt"}, "jgtool: cannot read \"text.txt\": Cannot allocate memory\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    folder.Write("old.txt", "the user's own file\r\n");
    const RunResult r = folder.Run(c.args, limited);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, c.reason);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(folder.Read("old.txt"), "the user's own file\r\n");
    EXPECT_EQ(std::filesystem::file_size(folder.File("text.txt")), longText.size());
  }
}
#endif

}  // namespace
