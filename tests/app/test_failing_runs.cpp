// Runs of the built pelno that meet a failure: a file operation that fails
// once, a file it may not read or write, a link planted in a shared folder,
// an interrupt, another settings run. Whatever fails, no setting is lost, the
// host never reads its own records back as an answer, and a run that leaves
// no answer says so and fails.
#ifndef _WIN32

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Platform.h"
#include "scratch_run.h"

namespace {

using app_test::CrLf;
using app_test::Dat;
using app_test::kExeName;
using app_test::RunResult;
using app_test::ScratchFolder;
namespace fs = std::filesystem;

// The host's file: current layer group 2, layer 3, colour 5, line type 1,
// width 5, and point 1 at (10, 10).
const std::string kHostFile = CrLf({"hk 0", "lg2", "ly3", "lc5", "lt1", "lw5", "hp1 10 10"});
// Settings: last point (5, 5), colour position 3, line type position 12,
// width 25, one preset.
const std::string kSettings = Dat({"120", "80", "5", "5", "3", "12", "25", "1", "C=3 L=12 W=25"});
// What /R2 leaves: the line from the last point to point 1, which becomes the
// last point.
const std::string kAnswer = CrLf({"lg2", "ly3", "lc3", "lt13", "lw25", "5 5 10 10"});
const std::string kSettingsAfter = Dat({"120", "80", "10", "10", "3", "12", "25", "1", "C=3 L=12 W=25"});
// /R2 with the default settings: the host's own colour, type and width, from (0, 0).
const std::string kDefaultsAnswer = CrLf({"lg2", "ly3", "lc5", "lt1", "lw5", "0 0 10 10"});

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

std::string Quoted(const ScratchFolder& folder, const std::string& name) {
  return "\"" + (folder.Dir() / name).string() + "\"";
}

// A folder for a run with one file operation made to fail (file_faults.cpp).
class FaultyFolder : public ScratchFolder {
 public:
  void Inject(const std::string& fault) {
    fault_ = fault;
    mark_ = (Dir().parent_path() / (Dir().filename().string() + ".mark")).string();
    SetEnvironment("LD_PRELOAD", PELNO_FILE_FAULTS);
    SetEnvironment("PELNO_FAULT", fault_.c_str());
    SetEnvironment("PELNO_FAULT_MARK", mark_.c_str());
    // The sanitizers' runtime must come first, but for this library.
    SetEnvironment("ASAN_OPTIONS", "verify_asan_link_order=0");
  }
  // The run reached the operation that pauses it.
  bool Paused() const { return fs::exists(mark_); }
  ~FaultyFolder() {
    std::error_code ignored;
    fs::remove(mark_, ignored);
  }

 private:
  std::string fault_;
  std::string mark_;
};

// Each operation on the settings file fails once with EIO, in a /R2 run.
// Reading fails: the run draws with the defaults and leaves the file alone.
// Writing fails: the answer stands, the file keeps its old content, and the
// run says so. No lock: the change is made all the same.
TEST(FailingRuns, EachSettingsFileOperationFailingOnceLosesNoSetting) {
  const std::string cantRead = "pelno: cannot read the settings file %s: Input/output error; "
                               "this run uses the defaults and leaves the file as it is\n";
  const std::string cantSave = "pelno: cannot save the settings file %s: Input/output error\n";
  const struct {
    const char* fault;
    std::string answer;
    std::string settings;
    std::string err;  // %s stands for the settings file's quoted path
  } cases[] = {
      {"lookup:pelno.dat:1:5", kDefaultsAnswer, kSettings, cantRead},
      {"open:pelno.dat:1:5", kDefaultsAnswer, kSettings, cantRead},
      {"read:pelno.dat:1:5", kDefaultsAnswer, kSettings, cantRead},
      {"read:pelno.dat:2:5", kDefaultsAnswer, kSettings, cantRead},
      {"lookup:pelno.dat:2:5", kAnswer, kSettings, cantSave},
      {"open:pelno.dat:2:5", kAnswer, kSettings, cantSave},
      {"read:pelno.dat:3:5", kAnswer, kSettings, cantSave},
      {"lookup:pelno.dat:3:5", kAnswer, kSettings, cantSave},
      {"lookup:pelno.dat:4:5", kAnswer, kSettings, cantSave},
      {"lookup:pelno.dat:5:5", kAnswer, kSettings, cantSave},
      {"write:pelno.dat:1:5", kAnswer, kSettings, cantSave},
      {"fsync:pelno.dat:1:5", kAnswer, kSettings, cantSave},
      {"rename:pelno.dat:1:5", kAnswer, kSettings, cantSave},
      {"open:.pelno.dat.lock:1:5", kAnswer, kSettingsAfter, ""},
      {"lock:.pelno.dat.lock:1:5", kAnswer, kSettingsAfter, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    FaultyFolder folder;
    folder.Write("JWC_TEMP.TXT", kHostFile);
    folder.Write("pelno.dat", kSettings);
    folder.Inject(c.fault);

    const RunResult r = folder.Run({"/R2"});

    EXPECT_EQ(r.exitCode, 0);
    std::string err = c.err;
    if (const std::size_t at = err.find("%s"); at != std::string::npos) err.replace(at, 2, Quoted(folder, "pelno.dat"));
    EXPECT_EQ(r.err, err);
    EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), c.answer);
    EXPECT_EQ(folder.Read("pelno.dat"), c.settings);
    EXPECT_EQ(folder.Names(), Sorted({"JWC_TEMP.TXT", kExeName, "pelno.dat"}));
  }
}

// A damaged settings file that cannot be set aside is left as it is, as an
// unreadable one.
TEST(FailingRuns, ADamagedSettingsFileThatCannotBeSetAsideIsLeftAlone) {
  const std::string damaged = std::string("1\n2\n3\0", 7);
  FaultyFolder folder;
  folder.Write("JWC_TEMP.TXT", kHostFile);
  folder.Write("pelno.dat", damaged);
  folder.Inject("rename:pelno.dat:1:5");

  const RunResult r = folder.Run({"/R2"});

  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "pelno: cannot read the settings file " + Quoted(folder, "pelno.dat") +
                       ": Input/output error; this run uses the defaults and leaves the file as it is\n");
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), kDefaultsAnswer);
  EXPECT_EQ(folder.Read("pelno.dat"), damaged);
  EXPECT_EQ(folder.Names(), Sorted({"JWC_TEMP.TXT", kExeName, "pelno.dat"}));
}

TEST(FailingRuns, ADamagedSettingsFileIsKeptAsideAndWrittenAnew) {
  const std::string damaged = std::string("1\n2\n3\0", 7);
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", kHostFile);
  folder.Write("pelno.dat", damaged);

  const RunResult r = folder.Run({"/R2"});

  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "pelno: the settings file " + Quoted(folder, "pelno.dat") + " was damaged; it is kept as " +
                       Quoted(folder, "pelno.dat.bad") + " and written anew\n");
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), kDefaultsAnswer);
  EXPECT_EQ(folder.Read("pelno.dat.bad"), damaged);
  EXPECT_EQ(folder.Read("pelno.dat"), Dat({"50", "50", "10", "10", "0", "0", "-1", "0"}));
}

// A host's file that is there but cannot be looked at or read is not taken
// for a missing one: no answer, the file as the host left it, the last point
// where it was, and the run fails.
TEST(FailingRuns, AnExchangeFileThatCannotBeReadIsNoEmptyDrawing) {
  for (const char* fault : {"lookup:JWC_TEMP.TXT:1:5", "open:JWC_TEMP.TXT:1:5", "read:JWC_TEMP.TXT:1:5"}) {
    SCOPED_TRACE(fault);
    FaultyFolder folder;
    folder.Write("JWC_TEMP.TXT", kHostFile);
    folder.Write("pelno.dat", kSettings);
    folder.Inject(fault);

    const RunResult r = folder.Run({"/R2"});

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "pelno: cannot read " + Quoted(folder, "JWC_TEMP.TXT") +
                         ": Input/output error; no answer was written\n");
    EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), kHostFile);
    EXPECT_EQ(folder.Read("pelno.dat"), kSettings);
    EXPECT_EQ(folder.Names(), Sorted({"JWC_TEMP.TXT", kExeName, "pelno.dat"}));
  }
}

// Files the user may not read or write, as an unprivileged user.
TEST(FailingRuns, FilesThatMayNotBeReadOrWrittenAreFailuresTold) {
  const struct {
    const char* name;
    fs::perms exchange;
    bool answerLeft;  // the host's file stays (it cannot be read) or goes (it cannot be written)
    std::string err;  // after "pelno: "
  } cases[] = {
      {"read-only exchange file", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, false,
       "cannot write the answer to %s: Permission denied"},
      {"unreadable exchange file", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, true,
       "cannot read %s: Permission denied; no answer was written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    folder.Write("JWC_TEMP.TXT", kHostFile);
    folder.Write("pelno.dat", kSettings);
    fs::permissions(folder.Dir() / "pelno.dat", fs::perms::all);
    fs::permissions(folder.Dir() / "JWC_TEMP.TXT", c.exchange);
    folder.RunUnprivileged();

    const RunResult r = folder.Run({"/R2"});

    EXPECT_EQ(r.exitCode, 1);
    std::string err = "pelno: " + std::string(c.err) + "\n";
    err.replace(err.find("%s"), 2, Quoted(folder, "JWC_TEMP.TXT"));
    EXPECT_EQ(r.err, err);
    if (c.answerLeft) {
      fs::permissions(folder.Dir() / "JWC_TEMP.TXT", fs::perms::owner_read, fs::perm_options::add);
      EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), kHostFile);
    } else {
      EXPECT_FALSE(fs::exists(folder.Dir() / "JWC_TEMP.TXT"));
    }
    EXPECT_EQ(folder.Read("pelno.dat"), kSettings);
  }
}

// Another user's link planted as the settings file in a sticky shared folder
// is not written through; the file it leads to stays as it was.
TEST(FailingRuns, ALinkPlantedInASharedFolderIsNotWrittenThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "a link of another user's can only be made as root";
  ScratchFolder folder;
  const fs::path victim = folder.Dir().parent_path() / (folder.Dir().filename().string() + ".victim");
  WriteBytes(victim, kSettings);
  folder.Write("JWC_TEMP.TXT", kHostFile);
  fs::create_symlink(victim, folder.Dir() / "pelno.dat");
  ASSERT_EQ(::lchown((folder.Dir() / "pelno.dat").c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(folder.Dir().c_str(), 01777), 0);

  const RunResult r = folder.Run({"/R2"});

  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), kAnswer);
  EXPECT_EQ(ReadBytes(victim), kSettings);
  EXPECT_TRUE(fs::is_symlink(folder.Dir() / "pelno.dat"));
  EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << r.err;
  fs::remove(victim);
}

// An interrupt before the answer is written ends the run by that signal and
// deletes the host's file, so that the host never reads its own records back
// as commands; the settings file stays as it was.
TEST(FailingRuns, AnInterruptBeforeTheAnswerLeavesNoExchangeFile) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    FaultyFolder folder;
    folder.Write("JWC_TEMP.TXT", kHostFile);
    folder.Write("pelno.dat", kSettings);
    folder.Inject("open:JWC_TEMP.TXT:1:pause");

    const ScratchFolder::Started run = folder.Begin({"/R2"});
    for (int waited = 0; !folder.Paused() && waited < 20000; waited += 10) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(folder.Paused());
    ::kill(run.pid, signal);
    const RunResult r = folder.Finish(run, 20000);

    EXPECT_EQ(r.signal, signal);
    EXPECT_EQ(folder.Names(), Sorted({kExeName, "pelno.dat"}));
    EXPECT_EQ(folder.Read("pelno.dat"), kSettings);
  }
}

}  // namespace

#endif  // !defined(_WIN32)
