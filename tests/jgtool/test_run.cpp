// jgtool run: a transform tool started as the host starts it, its answer
// checked and written; pelno itself, a tool that fails, a tool whose answer
// holds a line the host would not take.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#ifndef _WIN32
#include <signal.h>
#include <unistd.h>
#endif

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

#ifndef _WIN32
// An argument's bytes reach the tool unchanged, in code page 932 too.
TEST(Run, ArgumentBytesReachTheToolUnchanged) {
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  folder.Write("tool.sh", "#!/bin/sh\nprintf '%s' \"$1\" > \"$2\"; printf 'lc3\\r\\n' > JWC_TEMP.TXT\n");
  fs::permissions(folder.File("tool.sh"), fs::perms::owner_all);
  const RunResult r = folder.Run({"run", "./tool.sh", "in.txt", "\x90\x7d\x96\xca", folder.File("arg.txt").string()});
  EXPECT_EQ(folder.Read("arg.txt"), "\x90\x7d\x96\xca");
  EXPECT_EQ(r.exitCode, 0) << r.err;
}
#endif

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

// A folder holding the test tool and, unless left out, its library beside it.
fs::path ToolWithCompanion(const ToolFolder& folder, bool withCompanion) {
  const fs::path dir = folder.File("tooldir");
  fs::create_directories(dir);
  const fs::path tool = dir / fs::path(JGTOOL_TEST_TOOL).filename();
  fs::copy_file(JGTOOL_TEST_TOOL, tool, fs::copy_options::overwrite_existing);
  if (withCompanion) {
    fs::copy_file(JGTOOL_TEST_COMPANION, dir / fs::path(JGTOOL_TEST_COMPANION).filename(),
                  fs::copy_options::overwrite_existing);
  }
  return tool;
}

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// A tool given by its path runs with what lies beside it: here the library it
// loads from its own folder.
TEST(Run, AToolRunsWithTheLibraryBesideIt) {
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  const RunResult alone = folder.Run({"run", Utf8(ToolWithCompanion(folder, false)), "in.txt"});
  const RunResult beside = folder.Run({"run", Utf8(ToolWithCompanion(folder, true)), "in.txt"});

  EXPECT_EQ(alone.exitCode, 1);
  EXPECT_EQ(alone.out, "");
  EXPECT_EQ(beside.exitCode, 0) << beside.err;
  EXPECT_EQ(beside.err, "");
  EXPECT_EQ(beside.out, CrLfLines({"lc3", "0 0 1 1"}));
}

// What the tool leaves running when it ends is ended and named in one line;
// the answer still counts.
TEST(Run, ProcessesTheToolLeavesAreEndedAndNamed) {
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  const fs::path tool = ToolWithCompanion(folder, true);

  const RunResult r = folder.Run({"run", Utf8(tool), "in.txt", "spawn"});

  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, CrLfLines({"lc3", "0 0 1 1"}));
  const std::string start = "jgtool: \"" + Utf8(tool) + "\" left 1 process running, ended now: ";
  ASSERT_EQ(r.err.rfind(start, 0), 0u) << r.err;
  // The name as the system gives it (Linux cuts it to 15 bytes).
  const std::string name = Utf8(tool.filename()).substr(0, 15);
  EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

#ifndef _WIN32
// A shell script as a tool, run with a temporary folder of the test's own so
// that what jgtool leaves there shows.
class ScriptRun {
 public:
  explicit ScriptRun(const std::string& script) {
    folder_.Write("in.txt", kHostFile);
    folder_.Write("tool.sh", "#!/bin/sh\n" + script + "\n");
    fs::permissions(folder_.File("tool.sh"), fs::perms::owner_all);
    fs::create_directories(folder_.File("tmp"));
    setup_.shellPrefix = "TMPDIR='" + folder_.File("tmp").string() + "';export TMPDIR;";
  }
  RunResult Run(std::vector<std::string> options = {}, std::vector<std::string> toolArguments = {}) {
    std::vector<std::string> args{"run"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("./tool.sh");
    args.push_back("in.txt");
    args.insert(args.end(), toolArguments.begin(), toolArguments.end());
    return folder_.Run(args, setup_);
  }
  // What the runs left in the temporary folder.
  std::vector<std::string> Left() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.File("tmp"))) names.push_back(entry.path().filename().string());
    return names;
  }
  const ToolFolder& Folder() const { return folder_; }
  jgtool_test::RunSetup& Setup() { return setup_; }

 private:
  ToolFolder folder_;
  jgtool_test::RunSetup setup_;
};

bool Running(pid_t pid) { return ::kill(pid, 0) == 0; }

// Every process named in a line of the form "... ended now: 12 (sleep), 13 (sh)".
std::vector<pid_t> NamedProcesses(const std::string& err) {
  std::vector<pid_t> pids;
  std::size_t at = err.find("ended now: ");
  if (at == std::string::npos) return pids;
  at += 11;
  while (at < err.size() && std::isdigit(static_cast<unsigned char>(err[at]))) {
    pids.push_back(static_cast<pid_t>(std::stol(err.substr(at))));
    at = err.find(", ", at);
    if (at == std::string::npos) break;
    at += 2;
  }
  return pids;
}

// The scratch folder is the user's alone, its copies too; a background child
// or one escaped with setsid is ended; a read-only folder the tool made goes
// with the rest.
TEST(Run, TheScratchFolderIsPrivateAndNothingOfTheRunStays) {
  ScriptRun run("stat -c '%a %n' . tool.sh in.txt JWC_TEMP.TXT >&2\n"
                "sleep 61 & setsid sleep 62 &\n"
                "mkdir -p locked/inner && touch locked/inner/f && chmod 500 locked/inner locked\n"
                "printf 'lc3\\r\\n' > JWC_TEMP.TXT");

  const RunResult r = run.Run();

  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, CrLfLines({"lc3"}));
  EXPECT_EQ(r.err.rfind("700 .\n700 tool.sh\n600 in.txt\n600 JWC_TEMP.TXT\n", 0), 0u) << r.err;
  const std::vector<pid_t> ended = NamedProcesses(r.err);
  EXPECT_EQ(ended.size(), 2u) << r.err;
  for (const pid_t pid : ended) EXPECT_FALSE(Running(pid)) << pid;
  EXPECT_TRUE(run.Left().empty());
}

// Nothing hangs: an answer that is no regular file is not read, a tool that
// stops itself is ended, and a timeout too long for the clock is none.
TEST(Run, NothingHangs) {
  const struct {
    const char* script;
    std::vector<std::string> options;
    int exitCode;
    const char* err;
  } cases[] = {
      {"rm JWC_TEMP.TXT; mkfifo JWC_TEMP.TXT", {}, 1, "answer:1: a FIFO is no answer; it is not read\n"},
      {"rm JWC_TEMP.TXT; ln -s /dev/zero JWC_TEMP.TXT", {}, 1, "answer:1: a device is no answer; it is not read\n"},
      {"kill -STOP $$", {"--timeout", "0"}, 1, "jgtool: \"./tool.sh\" was stopped by signal 19 and was ended\n"},
      {"kill -STOP $$", {}, 1, "jgtool: \"./tool.sh\" was stopped by signal 19 and was ended\n"},
      {"printf 'lc3\\r\\n' > JWC_TEMP.TXT", {"--timeout", "1e10"}, 0, ""},
      {"printf 'lc3\\r\\n' > JWC_TEMP.TXT", {"--timeout", "1e300"}, 0, ""},
      {"printf 'lc3\\r\\n' > JWC_TEMP.TXT", {"--timeout", "inf"}, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script + std::string(" ") + ::testing::PrintToString(c.options));
    ScriptRun run(c.script);
    const RunResult r = run.Run(c.options);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(run.Left().empty());
  }
}

// SIGINT, SIGTERM and SIGHUP to jgtool end the tool and remove the scratch
// folder before jgtool ends by 128 + the signal; jgtool killed outright takes
// the tool with it, and the next run removes the folder it left.
TEST(Run, AnInterruptedRunLeavesNothing) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(signal);
    ScriptRun run("echo $$ > \"$1\"; exec sleep 60");
    const std::string pidFile = run.Folder().File("tool.pid").string();
    run.Setup().shellPrefix += "{ while [ ! -s '" + pidFile + "' ]; do sleep 0.01; done; kill -" +
                               std::to_string(signal) + " $$; } & exec ";

    const RunResult r = run.Run({}, {pidFile});

    EXPECT_EQ(r.exitCode, signal == SIGKILL ? -1 : 128 + signal);
    const pid_t tool = static_cast<pid_t>(std::stol(run.Folder().Read("tool.pid")));
    for (int waited = 0; Running(tool) && waited < 5000; waited += 10) ::usleep(10000);
    EXPECT_FALSE(Running(tool));
    if (signal == SIGKILL) {
      EXPECT_EQ(run.Left().size(), 1u);
      ScriptRun next("printf 'lc3\\r\\n' > JWC_TEMP.TXT");
      next.Setup().shellPrefix = run.Setup().shellPrefix.substr(0, run.Setup().shellPrefix.find(';') + 1) +
                                 "export TMPDIR;";
      EXPECT_EQ(next.Run().exitCode, 0);
    }
    EXPECT_TRUE(run.Left().empty());
  }
}

// The answer is checked as it is read: a long answer takes little memory.
TEST(Run, ALongAnswerIsCheckedInLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space limit and AddressSanitizer do not mix";
#endif
  ScriptRun run("yes '0 0 1 1' | head -c 200000000 > JWC_TEMP.TXT");
  run.Setup().shellPrefix += "ulimit -v 120000;";

  const RunResult r = run.Run({"-o", "/dev/null"});

  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

TEST(Run, TheSettingsNeverTakeTheToolsPlace) {
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  folder.Write("tool.dat", "#!/bin/sh\n");
  fs::permissions(folder.File("tool.dat"), fs::perms::owner_all);

  const RunResult r = folder.Run({"run", "--settings", kSettings, "./tool.dat", "in.txt"});

  EXPECT_EQ(r.exitCode, 2);
  ExpectOneErrorLine(r);
  EXPECT_NE(r.err.find("--settings"), std::string::npos) << r.err;
}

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
