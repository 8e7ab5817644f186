// Whole-file reads, replacement by rename, file tests and deletion, on POSIX.
#if !defined(_WIN32)

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "PermissionsEnforced.h"
#include "Platform.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards with everything in it.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pelno-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }

  void TearDown() override {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_, error)) {
      if (entry.is_directory(error) && !entry.is_symlink(error)) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
      }
    }
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(folder_, error);
  }

  fs::path FsName(const std::string& name) const { return folder_ / name; }
  std::u16string Path(const std::string& name) const {
    return platform::DecodeUtf8(FsName(name).string());
  }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(FsName(name), std::ios::binary) << bytes;
  }
  std::string Read(const fs::path& name) const {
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

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 + i / 256);
  return bytes;
}

TEST_F(FilesTest, ReadWholeFileReadsEveryByte) {
  const std::string contents[] = {"", std::string("a\0\r\n\xFF\xFE\x82", 7), Pattern(1 << 20 | 3)};
  for (const std::string& content : contents) {
    Write("data", content);
    std::string bytes = "left from before";
    ASSERT_TRUE(platform::ReadWholeFile(Path("data"), bytes)) << content.size();
    EXPECT_EQ(bytes, content);
  }
}

TEST_F(FilesTest, ReadWholeFileReadsAFileTheSystemReportsAsEmpty) {
  struct stat info;
  if (::stat("/proc/self/status", &info) != 0 || info.st_size != 0) {
    GTEST_SKIP() << "no file here whose size is reported as 0";
  }
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(u"/proc/self/status", bytes));
  EXPECT_NE(bytes.find("Name:"), std::string::npos);
}

TEST_F(FilesTest, ReadWholeFileFailsAndLeavesTheBytesAlone) {
  fs::create_directory(FsName("folder"));
  Write("data", "content");
  const std::u16string paths[] = {Path("missing"), Path("folder"), u"", Path("data") + u'\0' + u"x"};
  for (const std::u16string& path : paths) {
    std::string bytes = "kept";
    EXPECT_FALSE(platform::ReadWholeFile(path, bytes)) << platform::EncodeUtf8(path);
    EXPECT_EQ(bytes, "kept");
  }
}

TEST_F(FilesTest, ReadWholeFileFailsOnAFileWithoutReadPermission) {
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
  EXPECT_EQ(platform::FromFsPath(fs::path("/tmp/a\xFF" "b")), u"/tmp/a\uFFFDb");
}

TEST_F(FilesTest, ReplaceFileCreatesTheFileWithTheUsualPermissions) {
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
  fs::permissions(FsName("JWC_TEMP.TXT"), fs::perms::owner_read | fs::perms::owner_write |
                                              fs::perms::others_read);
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
  fs::create_symlink("target", FsName("link"));
  ASSERT_TRUE(platform::ReplaceFile(Path("link"), "new"));
  EXPECT_TRUE(fs::is_symlink(FsName("link")));
  EXPECT_EQ(Read("target"), "new");
  EXPECT_EQ(Names(), (std::set<std::string>{"link", "target"}));
}

TEST_F(FilesTest, ReplaceFileRefusesWhatItCannotName) {
  fs::create_directory(FsName("folder"));
  EXPECT_FALSE(platform::ReplaceFile(Path("folder"), "bytes"));
  EXPECT_TRUE(fs::is_directory(FsName("folder")));
  EXPECT_TRUE(Names("folder").empty());
  EXPECT_FALSE(platform::ReplaceFile(Path("missing/file"), "bytes"));
  EXPECT_FALSE(platform::ReplaceFile(u"", "bytes"));
  EXPECT_FALSE(platform::ReplaceFile(Path("cut") + u'\0' + u"off", "bytes"));
  EXPECT_EQ(Names(), std::set<std::string>{"folder"});
}

// The write itself fails (the file-size limit stands in for a full disk): the
// old content stays and the temporary file is gone. Works for root too.
TEST_F(FilesTest, ReplaceFileFailingToWriteKeepsTheOldFile) {
  Write("pelno.dat", "the user's presets");
  rlimit old;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 1024;
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool replaced = platform::ReplaceFile(Path("pelno.dat"), Pattern(65536));
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(replaced);
  EXPECT_EQ(Read("pelno.dat"), "the user's presets");
  EXPECT_EQ(Names(), std::set<std::string>{"pelno.dat"});
}

TEST_F(FilesTest, ReplaceFileInAReadOnlyFolderKeepsTheOldFile) {
  test_support::WithPermissionsEnforced(folder_, [&] {
    fs::create_directory(FsName("locked"));
    Write("locked/pelno.dat", "the user's presets");
    fs::permissions(FsName("locked"), fs::perms::owner_read | fs::perms::owner_exec);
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
  EXPECT_FALSE(platform::RemoveFile(u""));
  EXPECT_TRUE(platform::RemoveFile(Path("link")));
  EXPECT_EQ(Read("target"), "kept");
  EXPECT_EQ(Names(), (std::set<std::string>{"folder", "target"}));
}

}  // namespace

#endif  // !defined(_WIN32)
