// Whole-file reads, replacement by rename, file tests and deletion, on POSIX.
#if !defined(_WIN32)

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "FileSizeLimit.h"
#include "HiddenProc.h"
#include "PermissionsEnforced.h"
#include "Platform.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards with everything in it.
class FilesTest : public ::testing::Test {
 protected:
  // mkdtemp writes the real name over the X's, so it needs a string it may change. If it fails,
  // the assertion ends SetUp with folder_ still empty, and the test body does not run.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pelno-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }

  void TearDown() override {
    std::error_code error;
    // Tests take permissions away from folders, and remove_all can neither list nor empty a folder
    // its owner may not use. The iterator goes down into a folder when it moves on, after the body
    // has given the owner's rights back. Links are passed over because fs::permissions would
    // change what they point to.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_, error)) {
      if (entry.is_directory(error) && !entry.is_symlink(error)) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
      }
    }
    // The iterator gives what lies inside folder_, not folder_ itself, so that one is opened
    // separately.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(folder_, error);
  }

  fs::path FsName(const std::string& name) const { return folder_ / name; }
  // The name FsName gives, in the UTF-16 form the library takes. Tests prepare and check files
  // through FsName and hand Path to the code under test.
  std::u16string Path(const std::string& name) const {
    return platform::DecodeUtf8(FsName(name).string());
  }

  void Write(const std::string& name, const std::string& bytes) const {
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the caller goes on. An existing file is emptied first and keeps its permissions.
    std::ofstream(FsName(name), std::ios::binary) << bytes;
  }
  std::string Read(const fs::path& name) const {
    // A file that cannot be opened reads as an empty string. Where a test expects empty content,
    // Names() tells whether the file is there at all.
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The names in the folder: a temporary file left behind shows here.
  std::set<std::string> Names(const std::string& sub = "") const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_ / sub)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  fs::path folder_;
};

using test_support::FileSizeLimit;

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  // The cast keeps the low eight bits. As 131 is odd, each run of 256 bytes holds every value
  // once, and i / 256 shifts each run by one: byte 0 is 0, byte 256 is 1. A lost or swapped run
  // therefore shows; the pattern repeats after 65536 bytes.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 + i / 256);
  return bytes;
}

TEST_F(FilesTest, ReadWholeFileReadsEveryByte) {
  // The length 7 is given because the literal would otherwise end at its zero byte. The last size
  // is 1048576 + 3, since the shift binds before the bitwise or, so it is no multiple of a usual
  // buffer size.
  const std::string contents[] = {"", std::string("a\0\r\n\xFF\xFE\x82", 7), Pattern(1 << 20 | 3)};
  for (const std::string& content : contents) {
    Write("data", content);
    // Starts non-empty so that a read that appends, or that leaves the string alone for an empty
    // file, is noticed.
    std::string bytes = "left from before";
    ASSERT_TRUE(platform::ReadWholeFile(Path("data"), bytes)) << content.size();
    EXPECT_EQ(bytes, content);
  }
}

TEST_F(FilesTest, ReadWholeFileReadsAFileTheSystemReportsAsEmpty) {
  struct stat info;
  // A reader that takes st_size for the length would return nothing here, though the file has
  // text. The test makes sense just where the size really is reported as 0.
  if (::stat("/proc/self/status", &info) != 0 || info.st_size != 0) {
    GTEST_SKIP() << "no file here whose size is reported as 0";
  }
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(std::u16string(u"/proc/self/status"), bytes));
  EXPECT_NE(bytes.find("Name:"), std::string::npos);
}

TEST_F(FilesTest, ReadWholeFileFailsAndLeavesTheBytesAlone) {
  fs::create_directory(FsName("folder"));
  Write("data", "content");
  // The last path would name the existing file "data" if it were cut at the zero character, so it
  // has to be refused as a whole, not passed on to a call that stops there.
  const std::u16string paths[] = {Path("missing"), Path("folder"), u"", Path("data") + u'\0' + u"x"};
  for (const std::u16string& path : paths) {
    std::string bytes = "kept";
    EXPECT_FALSE(platform::ReadWholeFile(path, bytes)) << platform::EncodeUtf8(path);
    EXPECT_EQ(bytes, "kept");
  }
}

TEST_F(FilesTest, ReadWholeFileFailsOnAFileWithoutReadPermission) {
  // Root may read a file whatever its mode, so the body goes through the helper instead of running
  // directly.
  test_support::WithPermissionsEnforced(folder_, [&] {
    Write("secret", "content");
    fs::permissions(FsName("secret"), fs::perms::none);
    std::string bytes;
    EXPECT_FALSE(platform::ReadWholeFile(Path("secret"), bytes));
  });
}

TEST_F(FilesTest, JapaneseFileNames) {
  const fs::path name = folder_ / fs::path(u8"図面.txt");
  std::ofstream(name, std::ios::binary) << "zumen";
  // Built from the converted folder and a UTF-16 literal, not from name, so that the two
  // conversions below are checked against a value neither of them made as a whole.
  const std::u16string path = platform::FromFsPath(folder_) + u"/図面.txt";
  EXPECT_EQ(platform::FsPath(path), name);
  EXPECT_EQ(platform::FromFsPath(name), path);
  EXPECT_TRUE(platform::FileExists(path));
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, "zumen");
  EXPECT_TRUE(platform::ReplaceFile(path, "new"));
  EXPECT_EQ(Read(fs::path(u8"図面.txt")), "new");
  EXPECT_TRUE(platform::RemoveFile(path));
  EXPECT_TRUE(Names().empty());
}

TEST(FsPath, InvalidBytesInANameBecomeReplacements) {
  // The literal is split because a \x escape takes every hex digit that follows, and b is one. The
  // byte FF never occurs in UTF-8, so it comes out as U+FFFD while its neighbours stay.
  EXPECT_EQ(platform::FromFsPath(fs::path("/tmp/a\xFF" "b")), u"/tmp/a\uFFFDb");
}

TEST_F(FilesTest, ReplaceFileCreatesTheFileWithTheUsualPermissions) {
  // A new file usually asks for 0666; with 027 masked out that leaves 0640, the owner's read and
  // write and the group's read checked below. The mask belongs to the whole process, so it is put
  // back before any assertion can leave the test.
  const mode_t old = ::umask(027);
  const bool replaced = platform::ReplaceFile(Path("new.txt"), "hq\r\n");
  ::umask(old);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(Read("new.txt"), "hq\r\n");
  EXPECT_EQ(fs::status(FsName("new.txt")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(), std::set<std::string>{"new.txt"});
}

TEST_F(FilesTest, ReplaceFileReplacesTheWholeContentAndKeepsPermissions) {
  Write("JWC_TEMP.TXT", Pattern(100000));
  // Mode 0604 is one that a usual umask does not give a new file, so finding it afterwards shows
  // that it was taken over from the old file.
  fs::permissions(FsName("JWC_TEMP.TXT"), fs::perms::owner_read | fs::perms::owner_write |
                                              fs::perms::others_read);
  // Far shorter than the 100000 bytes before it: a tail of the old content would show.
  ASSERT_TRUE(platform::ReplaceFile(Path("JWC_TEMP.TXT"), "short"));
  EXPECT_EQ(Read("JWC_TEMP.TXT"), "short");
  EXPECT_EQ(fs::status(FsName("JWC_TEMP.TXT")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  ASSERT_TRUE(platform::ReplaceFile(Path("JWC_TEMP.TXT"), ""));
  EXPECT_EQ(Read("JWC_TEMP.TXT"), "");
  EXPECT_EQ(Names(), std::set<std::string>{"JWC_TEMP.TXT"});
}

TEST_F(FilesTest, ReplaceFileWritesThroughALink) {
  Write("target", "old");
  // The link holds the relative name "target", which counts from the link's own folder and not
  // from the working folder.
  fs::create_symlink("target", FsName("link"));
  ASSERT_TRUE(platform::ReplaceFile(Path("link"), "new"));
  EXPECT_TRUE(fs::is_symlink(FsName("link")));
  EXPECT_EQ(Read("target"), "new");
  EXPECT_EQ(Names(), (std::set<std::string>{"link", "target"}));
}

// The system's own links in /proc report a size that is not their target's
// length: a long target is read whole, and its file is the one replaced.
TEST_F(FilesTest, ReplaceFileWritesThroughAProcessLinkWithALongTarget) {
  // Long enough for the case, yet with room below the usual 255-byte limit on a name for what a
  // temporary file's name adds.
  const std::string name(120, 'n');
  Write(name, "old");
  const int fd = ::open(FsName(name).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const std::u16string link = platform::DecodeUtf8("/proc/self/fd/" + std::to_string(fd));

  // The link exists just as long as the descriptor is open, so the close comes after the call.
  // EXPECT, not ASSERT, lets the test reach that close on failure.
  EXPECT_TRUE(platform::ReplaceFile(link, "new"));

  ::close(fd);
  EXPECT_EQ(Read(name), "new");
  EXPECT_EQ(Names(), (std::set<std::string>{name}));
}

TEST_F(FilesTest, ReplaceFileRefusesWhatItCannotName) {
  fs::create_directory(FsName("folder"));
  EXPECT_FALSE(platform::ReplaceFile(Path("folder"), "bytes"));
  EXPECT_TRUE(fs::is_directory(FsName("folder")));
  EXPECT_TRUE(Names("folder").empty());
  EXPECT_FALSE(platform::ReplaceFile(Path("missing/file"), "bytes"));
  EXPECT_FALSE(platform::ReplaceFile(std::u16string(u""), "bytes"));
  // Cut at the zero character this would create a file "cut", which the list of names below would
  // show.
  EXPECT_FALSE(platform::ReplaceFile(Path("cut") + u'\0' + u"off", "bytes"));
  EXPECT_EQ(Names(), std::set<std::string>{"folder"});
}

// The write itself fails (the file-size limit stands in for a full disk): the
// old content stays and the temporary file is gone. Works for root too.
TEST_F(FilesTest, ReplaceFileFailingToWriteKeepsTheOldFile) {
  Write("pelno.dat", "the user's presets");
  // Cleared so that the value checked below comes from this call. It must also outlast the removal
  // of the temporary file, which happens after the failed write.
  errno = 0;
  bool replaced;
  {
    // 65536 bytes do not fit under 1024, so the write fails with EFBIG. The block ends the limit
    // before the checks run.
    const FileSizeLimit limit(1024);
    replaced = platform::ReplaceFile(Path("pelno.dat"), Pattern(65536));
  }
  EXPECT_FALSE(replaced);
  EXPECT_EQ(errno, EFBIG);
  EXPECT_EQ(Read("pelno.dat"), "the user's presets");
  EXPECT_EQ(Names(), std::set<std::string>{"pelno.dat"});
}

// The folder takes no new file but the target may be written: each way of
// writing in place, with the write succeeding and failing half-way.
TEST_F(FilesTest, ReplaceFileWritesInPlaceWhereNoFileCanBeMadeBesideIt) {
  // Truncate and Restore differ when the write fails: with the limit at 1024 the first leaves an
  // empty file, not the part that fitted, and the second puts the old content back. Those 18 bytes
  // fit under the limit, so restoring them can succeed.
  const struct {
    const char* name;
    platform::InPlaceWrite inPlace;
    std::size_t limit;  // 0: none
    bool replaced;
    std::string left;
  } cases[] = {
      {"Never", platform::InPlaceWrite::Never, 0, false, "the user's presets"},
      {"Truncate", platform::InPlaceWrite::Truncate, 0, true, Pattern(65536)},
      {"Restore", platform::InPlaceWrite::Restore, 0, true, Pattern(65536)},
      {"TruncateFailing", platform::InPlaceWrite::Truncate, 1024, false, ""},
      {"RestoreFailing", platform::InPlaceWrite::Restore, 1024, false, "the user's presets"},
  };
  test_support::WithPermissionsEnforced(folder_, [&] {
    fs::create_directory(FsName("locked"));
    for (const auto& c : cases) {
      // Creating the file needs write permission on the folder, which the round before took away,
      // so the folder is opened before the file is prepared and locked again after.
      fs::permissions(FsName("locked"), fs::perms::owner_all);
      Write("locked/pelno.dat", "the user's presets");
      fs::permissions(FsName("locked/pelno.dat"), fs::perms::owner_read | fs::perms::owner_write);
      // Read and search rights without write: files can be listed and opened, but no name can be
      // added, renamed or removed. Read and Names below therefore work while the folder is still
      // locked.
      fs::permissions(FsName("locked"), fs::perms::owner_read | fs::perms::owner_exec);
      platform::ReplaceOptions options;
      options.inPlace = c.inPlace;
      bool replaced;
      {
        const FileSizeLimit limit(c.limit > 0 ? c.limit : RLIM_INFINITY);
        replaced = platform::ReplaceFile(Path("locked/pelno.dat"), Pattern(65536), options);
      }
      EXPECT_EQ(replaced, c.replaced) << c.name;
      EXPECT_EQ(Read("locked/pelno.dat"), c.left) << c.name;
      EXPECT_EQ(Names("locked"), std::set<std::string>{"pelno.dat"}) << c.name;
    }
  });
}

// A file the user may not write is not replaced, in a folder the user may
// write: the protection is the user's own wish.
TEST_F(FilesTest, ReplaceFileRefusesATargetTheUserMayNotWrite) {
  test_support::WithPermissionsEnforced(folder_, [&] {
    Write("pelno.dat", "frozen presets");
    // A rename asks for rights on the folder, not on the file it replaces, so it would succeed
    // over this file. The refusal has to come from a look at the target's own permissions.
    fs::permissions(FsName("pelno.dat"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    platform::ReplaceOptions options;
    // Allows writing in place too, so that the refusal is shown to hold for that way as well as
    // for the rename.
    options.inPlace = platform::InPlaceWrite::Restore;
    errno = 0;
    EXPECT_FALSE(platform::ReplaceFile(Path("pelno.dat"), "new", options));
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(Read("pelno.dat"), "frozen presets");
    EXPECT_EQ(fs::status(FsName("pelno.dat")).permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(Names(), std::set<std::string>{"pelno.dat"});
  });
}

// Replaces the file at path with content during which this process is killed.
[[noreturn]] void ReplaceAndGetKilledHalfWay(const std::u16string& path) {
  // The signal is raised after the sink has taken the 100000 bytes and before the content is
  // reported complete. If the sink fails, raise is not reached and the process ends with code 0,
  // which the waiting parent tells from a kill by WIFSIGNALED.
  platform::ReplaceFile(
      path, [](const platform::ByteSink& sink) { return sink(Pattern(100000)) && ::raise(SIGKILL) == 0; }, {});
  ::_exit(0);
}

// A writer killed half-way through its content leaves the old file and
// nothing else.
TEST_F(FilesTest, ReplaceFileKilledHalfWayLeavesTheOldFileAlone) {
  Write("JWC_TEMP.TXT", "host input");
  // Text still in the stdio buffers would be copied into the child, which could then print it a
  // second time.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) ReplaceAndGetKilledHalfWay(Path("JWC_TEMP.TXT"));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Read("JWC_TEMP.TXT"), "host input");
  // Where the system has no unnamed files, a named one may remain; the next
  // replacement removes it.
  ASSERT_TRUE(platform::ReplaceFile(Path("JWC_TEMP.TXT"), "answer"));
  EXPECT_EQ(Names(), std::set<std::string>{"JWC_TEMP.TXT"});
}

// Without /proc an unnamed file could not be given a name, so the content goes
// into a named one from the start; a writer killed half-way leaves it behind,
// and the next replacement removes it.
TEST_F(FilesTest, ReplaceFileKilledWithoutProcLeavesAFileTheNextReplacementRemoves) {
  Write("JWC_TEMP.TXT", "host input");
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // Done in the child so that the test process keeps its /proc. The child reports by exit code,
    // as its assertions would not reach the parent: kNoMountNamespace becomes a skip, 1 a failure,
    // and death by signal is the expected end.
    if (!test_support::HideProcInThisProcess()) ::_exit(test_support::kNoMountNamespace);
    // First a whole replacement without /proc, checked here, and then one that is killed. The
    // parent later finds "answer", the content of the first.
    const bool replaced = platform::ReplaceFile(Path("JWC_TEMP.TXT"), "answer");
    if (!replaced || Read("JWC_TEMP.TXT") != "answer" || Names() != std::set<std::string>{"JWC_TEMP.TXT"}) {
      ::_exit(1);
    }
    ReplaceAndGetKilledHalfWay(Path("JWC_TEMP.TXT"));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  if (WIFEXITED(status) && WEXITSTATUS(status) == test_support::kNoMountNamespace) {
    GTEST_SKIP() << "no mount namespace of our own here";
  }
  ASSERT_TRUE(WIFSIGNALED(status)) << "the replacement without /proc went wrong";
  EXPECT_EQ(Read("JWC_TEMP.TXT"), "answer");
  const std::set<std::string> left = Names();
  ASSERT_EQ(left.size(), 2u);
  // The set is sorted and '.' comes before 'J', so the temporary file is first. rfind from
  // position 0 tests for a prefix: a child 4711 leaves a name that starts with
  // ".JWC_TEMP.TXT.4711.".
  EXPECT_EQ(left.begin()->rfind(".JWC_TEMP.TXT." + std::to_string(child) + ".", 0), 0u) << *left.begin();
  ASSERT_TRUE(platform::ReplaceFile(Path("JWC_TEMP.TXT"), "next answer"));
  EXPECT_EQ(Names(), std::set<std::string>{"JWC_TEMP.TXT"});
}

// What killed writers left of their temporary files is removed by the next
// replacement of the same target; a file whose writer still runs, or that
// someone holds locked, and every other name, stay.
TEST_F(FilesTest, ReplaceFileRemovesWhatKilledWritersLeft) {
  std::fflush(nullptr);
  const pid_t ended = ::fork();
  ASSERT_NE(ended, -1);
  if (ended == 0) ::_exit(0);
  // Until it is waited for, an ended child still holds its process number and would count as
  // existing. After this the number stands for a writer that is gone.
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const std::string dead = std::to_string(ended), alive = std::to_string(::getpid());
  // A name that is removed reads as dot, target, dot, writer's number, dot and six letters or
  // digits, such as ".pelno.dat.4711.aB3xY9". The kept names each miss one point: five characters,
  // a hyphen, a number that starts with x, another target, no leading dot. "locked" has six
  // letters, so that name fits and the lock alone keeps it.
  const struct {
    std::string name;
    bool removed;
    int hoursOld = 0;
  } cases[] = {
      {".pelno.dat." + dead + ".aB3xY9", true},
      // Earlier versions' name, without the writer: removed once it is old.
      {".pelno.dat.Qz09aZ", true, 2},
      {".pelno.dat.Qz09a", false, 2},
      {".pelno.dat.Qz0-aZ", false, 2},
      {".pelno.dat." + alive + ".aB3xY9", false},
      {".pelno.dat." + dead + ".locked", false},
      {".JWC_TEMP.TXT." + dead + ".aB3xY9", false},
      {".pelno.dat." + dead + ".aB3xY", false},
      {".pelno.dat." + dead + ".aB3-Y9", false},
      {".pelno.dat.x" + dead + ".aB3xY9", false},
      {".pelno.dat.aB3xY9", false},
      {"pelno.dat." + dead + ".aB3xY9", false},
  };
  for (const auto& c : cases) {
    Write(c.name, "left behind");
    // Set after the write, which would make the time new again. With 0 hours the file is fresh:
    // ".pelno.dat.aB3xY9" has the form without a writer and stays for that reason, while "Qz09aZ"
    // at two hours goes.
    fs::last_write_time(FsName(c.name), fs::file_time_type::clock::now() - std::chrono::hours(c.hoursOld));
  }
  const int held = ::open(FsName(".pelno.dat." + dead + ".locked").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  // A flock belongs to the open file, not to the process, so this one also stands against a
  // descriptor the library opens in the same process.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const bool replaced = platform::ReplaceFile(Path("pelno.dat"), "new");
  ::close(held);
  ASSERT_TRUE(replaced);
  const std::set<std::string> names = Names();
  for (const auto& c : cases) EXPECT_EQ(names.count(c.name), c.removed ? 0u : 1u) << c.name;
  EXPECT_EQ(names.count("pelno.dat"), 1u);
}

TEST_F(FilesTest, ReplaceFileInAReadOnlyFolderKeepsTheOldFile) {
  test_support::WithPermissionsEnforced(folder_, [&] {
    fs::create_directory(FsName("locked"));
    Write("locked/pelno.dat", "the user's presets");
    fs::permissions(FsName("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    // No options are given, so this also shows that writing in place has to be asked for.
    EXPECT_FALSE(platform::ReplaceFile(Path("locked/pelno.dat"), "new"));
    EXPECT_EQ(Read("locked/pelno.dat"), "the user's presets");
    EXPECT_EQ(Names("locked"), std::set<std::string>{"pelno.dat"});
  });
}

TEST_F(FilesTest, FileExistsForRegularFilesAndLinksToThem) {
  Write("file", "x");
  Write("empty", "");
  fs::create_directory(FsName("folder"));
  fs::create_symlink("file", FsName("link to file"));
  fs::create_symlink("folder", FsName("link to folder"));
  fs::create_symlink("missing", FsName("dangling link"));
  // Links are judged by what they lead to: one to a file counts, one to a folder or to nothing
  // does not. A zero character at the end makes the path no file's, though "file" exists.
  const struct {
    std::u16string path;
    bool exists;
  } cases[] = {
      {Path("file"), true},          {Path("empty"), true},           {Path("link to file"), true},
      {Path("folder"), false},       {Path("link to folder"), false}, {Path("dangling link"), false},
      {Path("missing"), false},      {u"", false},                    {Path("file") + u'\0', false},
      {Path("file/inside"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::FileExists(c.path), c.exists) << platform::EncodeUtf8(c.path);
  }
}

TEST_F(FilesTest, LookUpFileTellsAbsentFromAFailedLook) {
  Write("file", "x");
  fs::create_directory(FsName("folder"));
  fs::create_symlink("file", FsName("link to file"));
  fs::create_symlink("missing", FsName("dangling link"));
  // Opening a fifo for reading can wait until a writer comes, so it also shows that the look
  // returns without such a wait.
  ASSERT_EQ(::mkfifo(FsName("fifo").c_str(), 0600), 0);
  using platform::FileLookup;
  // Absent is for a name that leads to nothing, ENOENT. A path through a plain file, ENOTDIR, or
  // with a zero character, EINVAL, is a failed look, so a caller does not take it for a missing
  // file.
  const struct {
    std::u16string path;
    FileLookup found;
    int error;  // for the looks that are no file's
  } cases[] = {
      {Path("file"), FileLookup::File, 0},
      {Path("link to file"), FileLookup::File, 0},
      {Path("missing"), FileLookup::Absent, ENOENT},
      {Path("dangling link"), FileLookup::Absent, ENOENT},
      {Path("folder"), FileLookup::NotAFile, EISDIR},
      {Path("fifo"), FileLookup::NotAFile, EINVAL},
      {Path("file/inside"), FileLookup::Failed, ENOTDIR},
      {Path("file") + u'\0', FileLookup::Failed, EINVAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::EncodeUtf8(c.path));
    errno = 0;
    EXPECT_EQ(platform::LookUpFile(c.path), c.found);
    // A successful look makes no promise about errno, so it is compared for the other results
    // alone.
    if (c.found != FileLookup::File) {
      EXPECT_EQ(errno, c.error);
    }
  }
}

TEST_F(FilesTest, RenameWithoutReplacingNeverTakesAnotherFilesName) {
  Write("damaged", "old");
  Write("taken", "kept");

  // A plain POSIX rename would replace "taken" without a word. The refusal must also leave
  // "damaged" under its name, since the next call renames it.
  EXPECT_FALSE(platform::RenameWithoutReplacing(Path("damaged"), Path("taken")));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_TRUE(platform::RenameWithoutReplacing(Path("damaged"), Path("free")));

  EXPECT_EQ(Read("taken"), "kept");
  EXPECT_EQ(Read("free"), "old");
  EXPECT_EQ(Names(), (std::set<std::string>{"free", "taken"}));
}

// In a folder that is sticky and world-writable, a link is followed as the
// kernel's protected-symlinks rule follows it: when it is the user's or the
// folder owner's. Another user's link there is not written through.
TEST_F(FilesTest, ReplaceFileFollowsLinksInASharedFolderOnlyAsTheKernelWould) {
  if (::geteuid() != 0) GTEST_SKIP() << "a link of another user's can only be made as root";
  const fs::path shared = FsName("shared");
  fs::create_directory(shared);
  // chmod sets the mode as given, whereas the mode of a new folder is cut by the umask.
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  Write("victim", "victim's");
  struct Case {
    const char* name;
    uid_t linkOwner;
    mode_t folderMode;
    bool followed;
  };
  // The test runs as root, which also owns the folder, so kNobody is neither the user nor the
  // folder's owner. The third case has the same foreign link as the first and lacks just the
  // sticky bit, which shows that the rule needs it.
  for (const Case& c : {Case{"another user's link in a sticky shared folder", test_support::kNobody, 01777, false},
                        Case{"the user's own link there", 0, 01777, true},
                        Case{"another user's link in a folder that is not sticky", test_support::kNobody, 0777, true}}) {
    SCOPED_TRACE(c.name);
    // Written anew each round because a followed link has changed it to "planted".
    Write("victim", "victim's");
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    fs::remove(shared / "settings");
    fs::create_symlink(FsName("victim"), shared / "settings");
    // lchown changes the owner of the link itself; chown would follow it and hand over the victim
    // file instead.
    ASSERT_EQ(::lchown((shared / "settings").c_str(), c.linkOwner, c.linkOwner), 0);

    const bool replaced = platform::ReplaceFile(Path("shared/settings"), "planted");

    EXPECT_EQ(replaced, c.followed);
    if (!c.followed) {
      EXPECT_EQ(errno, EACCES);
    }
    EXPECT_EQ(Read("victim"), c.followed ? "planted" : "victim's");
    EXPECT_TRUE(fs::is_symlink(shared / "settings"));
  }
}

TEST_F(FilesTest, RemoveFileDeletesFilesOnly) {
  Write("file", "x");
  fs::create_directory(FsName("folder"));
  Write("target", "kept");
  fs::create_symlink("target", FsName("link"));
  EXPECT_TRUE(platform::RemoveFile(Path("file")));
  EXPECT_FALSE(fs::exists(FsName("file")));
  EXPECT_FALSE(platform::RemoveFile(Path("file")));
  EXPECT_FALSE(platform::RemoveFile(Path("folder")));
  EXPECT_TRUE(fs::is_directory(FsName("folder")));
  EXPECT_FALSE(platform::RemoveFile(std::u16string(u"")));
  // Removing a link takes away the link and leaves its target, whose content is checked next.
  EXPECT_TRUE(platform::RemoveFile(Path("link")));
  EXPECT_EQ(Read("target"), "kept");
  EXPECT_EQ(Names(), (std::set<std::string>{"folder", "target"}));
}

}  // namespace

#endif  // !defined(_WIN32)
