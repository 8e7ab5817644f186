/*
 * Checks file, program-folder, escape-probe and colour helpers against the real system. The file
 * tests share a fixture that gives each test an empty scratch folder, builds full paths inside it
 * and removes it afterwards. The remaining tests need no folder, but the probe test changes state
 * that outlives it, so it has to put the first probe back.
 */
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "MyFunc.h"
#include "Platform.h"

namespace {

class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The test's own name is part of the folder name, so two tests of this fixture in one run
    // don't share files.
    dir_ = std::filesystem::temp_directory_path() /
           ("myfunc_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an interrupted run would make a "missing" file exist, so they go first.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form reports a failed removal without throwing out of the teardown.
    std::filesystem::remove_all(dir_, ec);
  }
  std::u16string Path(const std::u16string& name) const {
    return platform::FromFsPath(dir_) + platform::PathSeparator() + name;
  }
  // The temporary stream closes at the end of the statement, so the file is complete and unlocked
  // for the next call.
  void Touch(const std::u16string& name) const { std::ofstream(platform::FsPath(Path(name))) << "x"; }

  std::filesystem::path dir_;
};

TEST_F(FilesTest, FileExistsOnlyForFiles) {
  Touch(u"a.txt");
  Touch(u"\u56F3\u9762.txt");
  std::filesystem::create_directory(platform::FsPath(Path(u"sub")));
  EXPECT_TRUE(FileExistsSafe(Path(u"a.txt")));
  EXPECT_TRUE(FileExistsSafe(Path(u"\u56F3\u9762.txt")));
  EXPECT_FALSE(FileExistsSafe(Path(u"missing.txt")));
  EXPECT_FALSE(FileExistsSafe(Path(u"sub")));
  EXPECT_FALSE(FileExistsSafe(u""));
}

#ifndef _WIN32
TEST_F(FilesTest, LinksCountByTheirTarget) {
  Touch(u"target.txt");
  std::filesystem::create_symlink(platform::FsPath(Path(u"target.txt")), platform::FsPath(Path(u"good")));
  std::filesystem::create_symlink(platform::FsPath(Path(u"gone.txt")), platform::FsPath(Path(u"dangling")));
  EXPECT_TRUE(FileExistsSafe(Path(u"good")));
  EXPECT_FALSE(FileExistsSafe(Path(u"dangling")));
}
#endif

TEST_F(FilesTest, DeleteFileReportsWhetherItWorked) {
  Touch(u"a.txt");
  std::filesystem::create_directory(platform::FsPath(Path(u"sub")));
  EXPECT_TRUE(DeleteFileSafe(Path(u"a.txt")));
  EXPECT_FALSE(FileExistsSafe(Path(u"a.txt")));
  EXPECT_FALSE(DeleteFileSafe(Path(u"a.txt")));
  EXPECT_FALSE(DeleteFileSafe(Path(u"sub")));
  // The folder is empty, so a plain remove could have deleted it; it must still be there.
  EXPECT_TRUE(std::filesystem::is_directory(platform::FsPath(Path(u"sub"))));
  EXPECT_FALSE(DeleteFileSafe(Path(u"missing") + platform::PathSeparator() + u"x.txt"));
  EXPECT_FALSE(DeleteFileSafe(u""));
}

bool Held() { return true; }
bool Released() { return false; }

// The folder of this test program, as the system tells it without the library.
std::filesystem::path OwnFolder() {
#ifdef _WIN32
  std::wstring buffer(32768, L'\0');
  // The call returns the length without the terminator, which cuts the buffer to the path.
  buffer.resize(GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size())));
  return std::filesystem::path(buffer).parent_path();
#else
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
#endif
}

TEST(BesideExecutableTest, NamesTheFileInTheProgramsFolder) {
  const std::filesystem::path file = BesideExecutable(u"JWC_TEMP.TXT");
  EXPECT_EQ(file.filename(), std::filesystem::path(u"JWC_TEMP.TXT"));
  // Compares the folders themselves, so different spellings of one path still match.
  EXPECT_TRUE(std::filesystem::equivalent(file.parent_path(), OwnFolder())) << file;
}

TEST(EscPressedTest, AsksTheProbeInForce) {
  const EscProbe original = SetEscProbe(Held);
  EXPECT_TRUE(EscPressed());
  // Setting a probe returns the one it replaces.
  EXPECT_EQ(SetEscProbe(Released), &Held);
  EXPECT_FALSE(EscPressed());
  EXPECT_EQ(SetEscProbe(original), &Released);
}

TEST(MakeRGBTest, PacksRedInLowestByte) {
  // 255 + 128 * 256 + 0 * 65536 = 33023.
  EXPECT_EQ(MakeRGB(255, 128, 0), 33023);
  EXPECT_EQ(MakeRGB(0, 0, 255), 16711680);
  EXPECT_EQ(MakeRGB(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
  EXPECT_EQ(MakeRGB(0, 0, 0), 0);
  // Unmasked: a component beyond 255 carries into the next one.
  EXPECT_EQ(MakeRGB(256, 0, 0), 256);
}

}  // namespace
