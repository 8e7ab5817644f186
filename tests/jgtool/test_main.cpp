// jgtool's command line as a whole: the version, the usage when no or an
// unknown subcommand is given, and options that are the same on every system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_jgtool.h"

namespace {

using jgtool_test::CrLfLines;
using jgtool_test::RunResult;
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

// The path of a file in the folder written with "/" and without a drive: on
// POSIX the path itself, on Windows the path from the root of the working
// folder's drive, which the system takes as well.
std::string SlashPath(const ToolFolder& folder, const std::string& name) {
  std::string path = folder.Arg(name);
#ifdef _WIN32
  path = path.substr(path.find(':') + 1);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
#endif
  return path;
}

TEST(CommandLine, ArgumentsStartingWithSlashAreNeverOptions) {
  ToolFolder folder;
  folder.Write("in.txt", CrLfLines({"lc3", "0 0 1 1"}));
  RunResult r = folder.Run({"replay", SlashPath(folder, "in.txt")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, CrLfLines({"lg0", "ly0", "lc3", "lt1", "0 0 1 1"}));

  // "/col 4" is neither --col nor a second file: the first is FILE, the second extra.
  r = folder.Run({"replay", "/col", "4"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  r = folder.Run({"replay", "/col"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot read \"/col\""), std::string::npos) << r.err;
}

}  // namespace
