// jgtool run: a transform tool started as the host starts it, its answer
// checked and written; pelno itself, a tool that fails, a tool whose answer
// holds a line the host would not take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_jgtool.h"

namespace {

namespace fs = jgtool_test::fs;
using jgtool_test::CrLfLines;
using jgtool_test::ExpectOneErrorLine;
using jgtool_test::RunResult;
using jgtool_test::ToolFolder;

const std::string kHostFile = ReadBytes(PELNO_EXAMPLES_DIR "/r1/JWC_TEMP.TXT");
const std::string kSettings = PELNO_EXAMPLES_DIR "/r1/pelno.dat";
const std::string kChain = CrLfLines({"0 0 100 0", "100 0 100 50", "100 50 0 50"});

TEST(Run, PelnoDrawsTheChainOfTheBundledExample) {
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  RunResult r = folder.Run({"run", "--settings", kSettings, PELNO_EXE_PATH, "in.txt", "/R1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, CrLfLines({"lg0", "ly1", "lc3", "lt2", "lw25"}) + kChain);
  EXPECT_EQ(folder.Read("in.txt"), kHostFile);

  // Without settings the tool draws with the host's current attributes.
  r = folder.Run({"run", PELNO_EXE_PATH, "in.txt", "/R1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, CrLfLines({"lg0", "ly1", "lc2", "lt1", "lw0"}) + kChain);
}

TEST(Run, ArgumentsAfterFileGoToTheToolAsTheyStand) {
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  // "-o x.txt" after FILE is the tool's, not run's: the answer still comes on stdout.
  const RunResult r = folder.Run({"run", PELNO_EXE_PATH, "in.txt", "/R1", "-o", "x.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find(kChain), std::string::npos);
  EXPECT_FALSE(fs::exists(folder.File("x.txt")));
}

TEST(Run, AnswerToAFileAndDrawnOverTheHostsFile) {
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  const RunResult r = folder.Run({"run", "-o", "answer.txt", "--render", "both.svg", PELNO_EXE_PATH,
                                  "in.txt", "/R1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(folder.Read("answer.txt").find(kChain), std::string::npos);
  const std::string svg = folder.Read("both.svg");
  const std::size_t host = svg.find("<g class=\"host\">");
  const std::size_t answer = svg.find("<g class=\"answer\">");
  ASSERT_NE(answer, std::string::npos) << svg;
  EXPECT_TRUE(host == std::string::npos || host < answer);  // the host's file has no entities
  EXPECT_EQ(svg.find("<line", 0), svg.find("<line", answer));
  EXPECT_NE(svg.find("x2=\"100\" y2=\"50\"", answer), std::string::npos);
}

TEST(Run, AToolThatFailsIsExitOne) {
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  // jgtool itself as the tool, with a subcommand it does not know.
  const RunResult r = folder.Run({"run", PELNO_JGTOOL_PATH, "in.txt", "bogus"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("failed with exit code 2"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");  // no answer to check or print

  const RunResult missing = folder.Run({"run", "no-such-tool", "in.txt"});
  EXPECT_EQ(missing.exitCode, 1);
  ExpectOneErrorLine(missing);
  EXPECT_NE(missing.err.find("cannot copy \"no-such-tool\""), std::string::npos) << missing.err;
}

TEST(Run, AnAnswerLineTheHostWouldNotTakeIsNamedAndExitOne) {
  ToolFolder folder;
  folder.Write("in.txt", CrLfLines({"lg0", "ly0", "lc2", "0 0 1 1"}));
  // jgtool replay as the tool, answering in place with a colour no host table has.
  const RunResult r = folder.Run({"run", PELNO_JGTOOL_PATH, "in.txt", "replay", "--in-place", "--col", "77",
                                  "JWC_TEMP.TXT"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, CrLfLines({"lg0", "ly0", "lc77", "lt1", "0 0 1 1"}));
  EXPECT_EQ(r.err, "answer:3: \"lc\" takes a host colour number (1 to 9, 101 to 356), not 77\n");
}

TEST(Run, BadArgumentsAreExitTwo) {
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"run"},
                                             {"run", PELNO_EXE_PATH},
                                             {"run", "--timeout", "soon", PELNO_EXE_PATH, "in.txt"},
                                             {"run", "--timeout", "-1", PELNO_EXE_PATH, "in.txt"},
                                             {"run", "--bogus", PELNO_EXE_PATH, "in.txt"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const RunResult r = folder.Run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    ExpectOneErrorLine(r);
  }
}

#ifndef _WIN32
TEST(Run, ABareToolNameIsFoundInPath) {
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  jgtool_test::RunSetup path;
  path.shellPrefix = "PATH='" + fs::path(PELNO_EXE_PATH).parent_path().string() + "':\"$PATH\";";
  const RunResult r = folder.Run({"run", fs::path(PELNO_EXE_PATH).filename().string(), "in.txt", "/R1"}, path);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find(kChain), std::string::npos);
}

// Shell scripts as tools, for the ends only a tool of its own can show.
TEST(Run, AToolThatDiesOrLeavesNoAnswerIsExitOne) {
  struct Case {
    const char* script;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"rm JWC_TEMP.TXT", "jgtool: \"./tool.sh\" left no answer in JWC_TEMP.TXT\n"},
      {"kill -9 $$", "jgtool: \"./tool.sh\" was killed by signal 9\n"},
      {"echo chatter; printf 'lc3\\r\\n0 0 1 1\\r\\n' > JWC_TEMP.TXT", "chatter\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ToolFolder folder;
    folder.Write("in.txt", kHostFile);
    folder.Write("tool.sh", std::string("#!/bin/sh\n") + c.script + "\n");
    fs::permissions(folder.File("tool.sh"), fs::perms::owner_all);
    const RunResult r = folder.Run({"run", "./tool.sh", "in.txt"});
    EXPECT_EQ(r.err, c.error);
    // The tool's own output goes to stderr, never into the answer.
    EXPECT_EQ(r.exitCode, std::string(c.error) == "chatter\n" ? 0 : 1);
    EXPECT_EQ(r.out, std::string(c.error) == "chatter\n" ? CrLfLines({"lc3", "0 0 1 1"}) : "");
  }
}

TEST(Run, AToolThatTakesTooLongIsStopped) {
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  const RunResult r = folder.Run({"run", "--timeout", "0.2", "/bin/sleep", "in.txt", "60"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "jgtool: \"/bin/sleep\" did not finish within the timeout of 0.2 s and was ended\n");
}
#endif

}  // namespace
