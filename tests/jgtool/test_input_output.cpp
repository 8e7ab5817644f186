// Where every subcommand reads and writes: "-" for standard input and output,
// no write over the input file, error lines with the system's reason, and an
// existing file that stays whole when a write fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_jgtool.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PermissionsEnforced.h"
#endif

namespace {

namespace fs = jgtool_test::fs;
using jgtool_test::CrLfLines;
using jgtool_test::ExpectOneErrorLine;
using jgtool_test::RunResult;
using jgtool_test::RunSetup;
using jgtool_test::ToolFolder;

// The tests run jgtool's subcommands on a small drawing and check where input comes from, where
// output goes and what is left on disk after a failure. A command line that would overwrite its
// input ends with exit code 2, a failed read or write with 1, and both leave one error line. Most
// tests share kHostFile as input and kAnswer as what replay makes of it. The tests that need
// permissions, FIFOs, device files or shell limits are built only outside Windows.
const std::string kHostFile = CrLfLines({"lg1", "ly2", "lc3", "0 0 10 10", "ci 5 5 2"});
// The answer states the line type, "lt1", which the host's file leaves out; the other lines come
// back as they were.
const std::string kAnswer = CrLfLines({"lg1", "ly2", "lc3", "lt1", "0 0 10 10", "ci 5 5 2"});

TEST(InputOutput, DashIsStandardInputForEveryReadingSubcommand) {
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  RunSetup input;
  input.withInput = true;
  input.input = kHostFile;
  for (const char* sub : {"dump", "info", "check", "replay", "render"}) {
    SCOPED_TRACE(sub);
    // The run on the named file supplies the expected output, so the loop holds for each
    // subcommand whatever its format.
    const RunResult fromFile = folder.Run({sub, "in.txt"});
    const RunResult fromInput = folder.Run({sub, "-"}, input);
    EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err;
    EXPECT_EQ(fromInput.err, "");
    EXPECT_EQ(fromInput.out, fromFile.out);
    // A "-" taken for a file name on the output side would leave a file of that name in the
    // folder.
    EXPECT_FALSE(fs::exists(folder.File("-")));
  }
  // run takes the program before the file and the program's arguments after it, so it does not fit
  // the loop above.
  const RunResult fromInput = folder.Run({"run", PELNO_EXE_PATH, "-", "/R1"}, input);
  EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err;
  EXPECT_EQ(fromInput.out, folder.Run({"run", PELNO_EXE_PATH, "in.txt", "/R1"}).out);
}

TEST(InputOutput, DashOutputIsStandardOutput) {
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  RunResult r = folder.Run({"replay", "-o", "-", "in.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kAnswer);
  r = folder.Run({"render", "--output", "-", "in.txt"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // rfind with position 0 can match only at the start, so this checks that the output begins with
  // the XML declaration.
  EXPECT_EQ(r.out.rfind("<?xml", 0), 0u);
  EXPECT_FALSE(fs::exists(folder.File("-")));
  EXPECT_EQ(folder.Read("in.txt"), kHostFile);
}

TEST(InputOutput, NoSubcommandWritesOverItsInput) {
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  // The folder has to exist, or the system could not resolve "sub/../in.txt" to the input file.
  fs::create_directories(folder.File("sub"));
  // The second case spells the input's path differently, so comparing the two names as text would
  // not catch it. For run, both the answer and the rendered picture are covered.
  const std::vector<std::vector<std::string>> cases = {
      {"replay", "-o", "in.txt", "in.txt"},
      {"replay", "--output", "sub/../in.txt", "in.txt"},
      {"render", "-o", "in.txt", "in.txt"},
      {"run", "-o", "in.txt", PELNO_EXE_PATH, "in.txt", "/R1"},
      {"run", "--render", "in.txt", PELNO_EXE_PATH, "in.txt", "/R1"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const RunResult r = folder.Run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    ExpectOneErrorLine(r);
    EXPECT_NE(r.err.find("in.txt"), std::string::npos) << r.err;
    EXPECT_EQ(folder.Read("in.txt"), kHostFile);
  }
}

TEST(InputOutput, ErrorLinesNameTheFileAndTheSystemsReason) {
  ToolFolder folder;
  fs::create_directories(folder.File("folder"));
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  // In the last case both paths are bad, and the line names the input: a failed read is reported
  // before the output is tried.
  const std::vector<Case> cases = {
      {{"info", "missing.txt"}, "jgtool: cannot read \"missing.txt\": No such file or directory\n"},
      {{"dump", "folder"}, "jgtool: cannot read \"folder\": Is a directory\n"},
      {{"check", "missing.txt"}, "jgtool: cannot read \"missing.txt\": No such file or directory\n"},
      {{"render", "-o", "no/such/out.svg", "folder"}, "jgtool: cannot read \"folder\": Is a directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const RunResult r = folder.Run(c.args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.line);
  }
  folder.Write("in.txt", kHostFile);
  // The input is readable this time, so the missing output folder is what fails.
  const RunResult r = folder.Run({"replay", "-o", "no/such/out.txt", "in.txt"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "jgtool: cannot write \"no/such/out.txt\": No such file or directory\n");
}

#ifndef _WIN32
TEST(InputOutput, APermissionDeniedSaysSo) {
  ToolFolder folder;
  folder.Write("locked.txt", kHostFile);
  ASSERT_EQ(::chmod(folder.File("locked.txt").c_str(), 0), 0);
  // The run's output lands beside the working folder, which user nobody may write too.
  const fs::path work = folder.File("locked.txt").parent_path();
  fs::permissions(work.parent_path(), fs::perms::all);
  // Root may read a file whatever its mode bits say, so the run goes through the helper for the
  // denial to happen under root as well.
  test_support::WithPermissionsEnforced(work, [&] {
    const RunResult r = folder.Run({"info", "locked.txt"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "jgtool: cannot read \"locked.txt\": Permission denied\n");
  });
}

// A name is the system's bytes: one in code page 932 is read and written as
// it stands, and an error line names it by those bytes.
TEST(InputOutput, ANameInCodePage932BytesIsTheFilesName) {
  ToolFolder folder;
  // The bytes are not valid UTF-8, as 0x90 cannot start a character there, so a tool that
  // converted names through UTF-8 would not find the file.
  const std::string name = "\x90\x7d\x96\xca.txt";
  WriteBytes(folder.File("") / name, kHostFile);

  const RunResult info = folder.Run({"info", name});
  const RunResult replay = folder.Run({"replay", "-o", "\x93\x9a.txt", name});
  const RunResult missing = folder.Run({"info", "\x82\xa0.txt"});

  EXPECT_EQ(info.exitCode, 0) << info.err;
  EXPECT_NE(info.out.find("entities: 2"), std::string::npos) << info.out;
  EXPECT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(ReadBytes(folder.File("") / "\x93\x9a.txt"), kAnswer);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "jgtool: cannot read \"\x82\xa0.txt\": No such file or directory\n");
}

// An output that is no regular file takes the answer directly.
TEST(InputOutput, DevicesAndFifosTakeTheAnswerDirectly) {
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  const RunResult null = folder.Run({"replay", "-o", "/dev/null", "in.txt"});
  const RunResult out = folder.Run({"replay", "-o", "/dev/stdout", "in.txt"});
  ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
  RunSetup reader;
  // Opening a FIFO for writing blocks until a reader opens it, so cat is started in the background
  // before jgtool runs.
  reader.shellPrefix = "{ cat fifo > from-fifo.txt & } ;";
  const RunResult fifo = folder.Run({"replay", "-o", "fifo", "in.txt"}, reader);
  // A reader still waiting for a writer (the answer never came) gets none.
  const int unblock = ::open(folder.File("fifo").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (unblock >= 0) ::close(unblock);

  EXPECT_EQ(null.exitCode, 0) << null.err;
  EXPECT_EQ(out.exitCode, 0) << out.err;
  EXPECT_EQ(out.out, kAnswer);
  EXPECT_EQ(fifo.exitCode, 0) << fifo.err;
  // cat runs on its own and may finish after jgtool has ended, so the file is polled every 10 ms,
  // for 500 rounds or about 5 seconds at most.
  for (int waited = 0; folder.Read("from-fifo.txt") != kAnswer && waited < 5000; waited += 10) ::usleep(10000);
  EXPECT_EQ(folder.Read("from-fifo.txt"), kAnswer);
}

// Another user's link planted as the output in a sticky shared folder is not
// written through, as the kernel's protected symlinks would not follow it.
TEST(InputOutput, AnOutputLinkPlantedInASharedFolderIsNotWrittenThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "a link of another user's can only be made as root";
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  folder.Write("victim.txt", "the victim's own file\r\n");
  fs::create_directory(folder.File("shared"));
  fs::create_symlink(folder.File("victim.txt"), folder.File("shared/out.txt"));
  // lchown changes the owner of the link itself; chown would follow it and give victim.txt away.
  ASSERT_EQ(::lchown(folder.File("shared/out.txt").c_str(), test_support::kNobody, test_support::kNobody), 0);
  // Mode 01777 is that of a shared temporary folder: anyone may write, and the sticky bit keeps
  // users from removing each other's files.
  ASSERT_EQ(::chmod(folder.File("shared").c_str(), 01777), 0);

  const RunResult r = folder.Run({"replay", "-o", "shared/out.txt", "in.txt"});

  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "jgtool: cannot write \"shared/out.txt\": Permission denied\n");
  EXPECT_EQ(folder.Read("victim.txt"), "the victim's own file\r\n");
  // The link must survive as well: replacing it with a regular file would also spare the victim
  // but would fail here.
  EXPECT_TRUE(fs::is_symlink(folder.File("shared/out.txt")));
}

TEST(InputOutput, AFailedWriteToStandardOutputIsAnErrorLine) {
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  RunSetup full;
  // Opening /dev/full works, but each write to it fails with "No space left on device".
  full.stdoutPath = "/dev/full";
  folder.Write("bad.txt", CrLfLines({"hk"}));
  // Each case has to print something, or there would be no failed write to report. Output as short
  // as the version line can sit in a buffer until it is flushed, so an error at that late point
  // must count too.
  const std::vector<std::vector<std::string>> cases = {
      {"dump", "in.txt"}, {"info", "in.txt"},  {"check", "bad.txt"},
      {"replay", "in.txt"}, {"render", "in.txt"}, {"run", PELNO_EXE_PATH, "in.txt", "/R1"},
      {"--version"},        {"info", "--help"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const RunResult r = folder.Run(args, full);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "jgtool: cannot write to standard output: No space left on device\n");
  }
}

// A file-size limit makes every write of more than a few kilobytes fail:
// the file that was there stays whole and nothing else is left behind.
TEST(InputOutput, AFailedWriteLeavesTheExistingFileWhole) {
  ToolFolder folder;
  std::vector<std::string> lines = {"lg0", "ly0"};
  // A line has at least 14 bytes with its line end, as in "0.25 1.5 2 0", so 2000 of them exceed
  // 28000 bytes, well over the 8 KiB limit. The limit is set in the shell of the run, so the test
  // itself can still write this file.
  for (int i = 0; i < 2000; ++i) lines.push_back(std::to_string(i) + ".25 1.5 2 " + std::to_string(i));
  folder.Write("in.txt", CrLfLines(lines));
  RunSetup limited;
  limited.shellPrefix = "ulimit -f 8;";  // blocks of 512 or 1024 bytes: at most 8 KiB
  const std::vector<std::vector<std::string>> cases = {
      {"replay", "-o", "old.txt", "in.txt"},
      {"replay", "--in-place", "in.txt"},
      {"render", "-o", "old.txt", "in.txt"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    folder.Write("old.txt", "the user's own file\r\n");
    // In the --in-place case in.txt is itself the file being written, so its bytes are kept for
    // comparison.
    const std::string before = folder.Read("in.txt");
    const RunResult r = folder.Run(args, limited);
    EXPECT_EQ(r.exitCode, 1);
    ExpectOneErrorLine(r);
    // Passing the limit also raises SIGXFSZ, which ends a process by default; this message and
    // exit code 1 show that the tool outlives the signal.
    EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
    EXPECT_EQ(folder.Read("old.txt"), "the user's own file\r\n");
    EXPECT_EQ(folder.Read("in.txt"), before);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.File(""))) {
      names.push_back(entry.path().filename().string());
    }
    // The two names are in.txt and old.txt; a third would be a partly written file left behind.
    EXPECT_EQ(names.size(), 2u) << ::testing::PrintToString(names);
  }
}
#endif

}  // namespace
