// Whole-file reads, replacement by rename, file tests and deletion, on Windows:
// wide names, long paths, sharing and read-only files.
#if defined(_WIN32)

#include <gtest/gtest.h>
#include <windows.h>
#undef ReplaceFile  // a <windows.h> macro; platform::ReplaceFile is meant

#include <cerrno>
#include <cwchar>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "Platform.h"

namespace {

namespace fs = std::filesystem;

// Everything under a long-path name, removed through the wide API.
void RemoveTree(const std::wstring& name) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((name + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring entry = found.cFileName;
      if (entry == L"." || entry == L"..") continue;
      const std::wstring path = name + L"\\" + entry;
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(name.c_str());
}

// A fresh folder per test, removed afterwards with everything in it. The
// test's own file access goes through the wide API with long-path names.
class FilesWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    do {
      folder_ = platform::FromFsPath(fs::temp_directory_path() /
                                     ("pelno-files-" + std::to_string(random())));
    } while (!CreateDirectoryW(Name(u"").c_str(), nullptr));
  }
  void TearDown() override { RemoveTree(Name(u"")); }

  // The path of a name in the folder, as the library is given it.
  std::u16string Path(const std::u16string& name) const { return folder_ + u"\\" + name; }
  // The same as a long-path name for the test's own calls.
  std::wstring Name(const std::u16string& name) const {
    const std::u16string path = name.empty() ? folder_ : Path(name);
    return L"\\\\?\\" + std::wstring(path.begin(), path.end());
  }

  void MakeFolder(const std::u16string& name) const {
    ASSERT_TRUE(CreateDirectoryW(Name(name).c_str(), nullptr));
  }
  void Write(const std::u16string& name, const std::string& bytes) const {
    HANDLE file = CreateFileW(Name(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_TRUE(ok && written == bytes.size());
  }
  std::string Read(const std::u16string& name) const {
    HANDLE file = CreateFileW(Name(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "(cannot open)";
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
  }
  // The names in a folder: a temporary file left behind shows here.
  std::set<std::u16string> Names(const std::u16string& sub = u"") const {
    std::set<std::u16string> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((Name(sub) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::u16string entry(found.cFileName, found.cFileName + wcslen(found.cFileName));
      if (entry != u"." && entry != u"..") names.insert(entry);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
  }

  std::u16string folder_;
};

// An open handle on a file, closed at the end of the scope.
class OpenFile {
 public:
  OpenFile(const std::wstring& name, DWORD access, DWORD share)
      : h_(CreateFileW(name.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr)) {}
  ~OpenFile() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  bool ok() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 + i / 256);
  return bytes;
}

TEST_F(FilesWin32Test, ReadWholeFileReadsEveryByte) {
  const std::string contents[] = {"", std::string("a\0\r\n\x1A\xFF\xFE\x82", 8), Pattern(1 << 20 | 3)};
  for (const std::string& content : contents) {
    Write(u"data", content);
    std::string bytes = "left from before";
    ASSERT_TRUE(platform::ReadWholeFile(Path(u"data"), bytes)) << content.size();
    EXPECT_EQ(bytes, content);
  }
}

// The reason is errno's, which the callers tell a missing file from an
// unreadable one by.
TEST_F(FilesWin32Test, ReadWholeFileFailsAndLeavesTheBytesAlone) {
  MakeFolder(u"folder");
  Write(u"data", "content");
  const struct {
    std::u16string path;
    int error;
  } cases[] = {
      {Path(u"missing"), ENOENT},         {Path(u"folder"), EACCES}, {u"", ENOENT},
      {Path(u"data") + u'\0' + u"x", EINVAL}, {Path(u"data\\inside"), ENOENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::EncodeUtf8(c.path));
    std::string bytes = "kept";
    errno = 0;
    EXPECT_FALSE(platform::ReadWholeFile(c.path, bytes));
    EXPECT_EQ(errno, c.error);
    EXPECT_EQ(bytes, "kept");
  }
}

// The host may still have the file open for reading; a writer that has it
// open could change it under the reader, so that read is refused.
TEST_F(FilesWin32Test, ReadWholeFileSharesWithReadersOnly) {
  Write(u"JWC_TEMP.TXT", "hq\r\n");
  std::string bytes;
  {
    OpenFile reader(Name(u"JWC_TEMP.TXT"), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(reader.ok());
    EXPECT_TRUE(platform::ReadWholeFile(Path(u"JWC_TEMP.TXT"), bytes));
    EXPECT_EQ(bytes, "hq\r\n");
  }
  {
    OpenFile writer(Name(u"JWC_TEMP.TXT"), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(writer.ok());
    bytes = "kept";
    errno = 0;
    EXPECT_FALSE(platform::ReadWholeFile(Path(u"JWC_TEMP.TXT"), bytes));
    EXPECT_EQ(errno, EBUSY);
    EXPECT_EQ(bytes, "kept");
  }
}

// Every operation on a Japanese name in a folder whose path is far beyond the
// classic 260-character limit, given with either separator.
TEST_F(FilesWin32Test, JapaneseNamesInLongPaths) {
  std::u16string folder;
  for (int depth = 0; depth < 8; ++depth) {
    if (depth > 0) folder += u'\\';
    folder += u"線の作図フォルダ";
    folder.append(30, u'x');
    MakeFolder(folder);
  }
  for (const std::u16string separator : {u"\\", u"/"}) {
    const std::u16string path = Path(folder) + separator + u"図面.txt";
    ASSERT_GT(path.size(), 300u);
    EXPECT_FALSE(platform::FileExists(path));
    EXPECT_TRUE(platform::ReplaceFile(path, "zumen"));
    EXPECT_TRUE(platform::FileExists(path));
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, "zumen");
    EXPECT_TRUE(platform::ReplaceFile(path, "new"));
    EXPECT_EQ(Read(folder + u"\\図面.txt"), "new");
    EXPECT_EQ(Names(folder), std::set<std::u16string>{u"図面.txt"});
    EXPECT_TRUE(platform::RemoveFile(path));
    EXPECT_TRUE(Names(folder).empty());
  }
}

TEST_F(FilesWin32Test, RelativePathsStartAtTheWorkingFolder) {
  Write(u"JWC_TEMP.TXT", "hp1 1 2\r\n");
  const fs::path before = fs::current_path();
  fs::current_path(platform::FsPath(folder_));
  std::string bytes;
  const bool read = platform::ReadWholeFile(std::u16string(u"JWC_TEMP.TXT"), bytes);
  const bool replaced = platform::ReplaceFile(std::u16string(u".\\sub\\..\\JWC_TEMP.TXT"), "hq\r\n");
  fs::current_path(before);
  EXPECT_TRUE(read);
  EXPECT_EQ(bytes, "hp1 1 2\r\n");
  EXPECT_TRUE(replaced);
  EXPECT_EQ(Read(u"JWC_TEMP.TXT"), "hq\r\n");
}

TEST_F(FilesWin32Test, ReplaceFileCreatesOrReplacesTheWholeContent) {
  ASSERT_TRUE(platform::ReplaceFile(Path(u"new.txt"), "hq\r\n"));
  EXPECT_EQ(Read(u"new.txt"), "hq\r\n");
  Write(u"JWC_TEMP.TXT", Pattern(100000));
  ASSERT_TRUE(platform::ReplaceFile(Path(u"JWC_TEMP.TXT"), "short"));
  EXPECT_EQ(Read(u"JWC_TEMP.TXT"), "short");
  ASSERT_TRUE(platform::ReplaceFile(Path(u"JWC_TEMP.TXT"), ""));
  EXPECT_EQ(Read(u"JWC_TEMP.TXT"), "");
  EXPECT_EQ(Names(), (std::set<std::u16string>{u"JWC_TEMP.TXT", u"new.txt"}));
}

TEST_F(FilesWin32Test, ReplaceFileRefusesWhatItCannotName) {
  MakeFolder(u"folder");
  EXPECT_FALSE(platform::ReplaceFile(Path(u"folder"), "bytes"));
  EXPECT_TRUE(Names(u"folder").empty());
  EXPECT_FALSE(platform::ReplaceFile(Path(u"missing\\file"), "bytes"));
  EXPECT_FALSE(platform::ReplaceFile(std::u16string(u""), "bytes"));
  EXPECT_FALSE(platform::ReplaceFile(Path(u"cut") + u'\0' + u"off", "bytes"));
  EXPECT_EQ(Names(), std::set<std::u16string>{u"folder"});
}

// Another program holds the settings file open without letting it be
// replaced: the old content stays and no temporary file is left.
TEST_F(FilesWin32Test, ReplaceFileOfAFileHeldOpenKeepsTheOldFile) {
  Write(u"pelno.dat", "the user's presets");
  OpenFile holder(Name(u"pelno.dat"), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_TRUE(holder.ok());
  EXPECT_FALSE(platform::ReplaceFile(Path(u"pelno.dat"), "new"));
  EXPECT_EQ(Read(u"pelno.dat"), "the user's presets");
  EXPECT_EQ(Names(), std::set<std::u16string>{u"pelno.dat"});
}

// Another process holds the target open, letting others read it or read and
// write it: the rename is refused, and each way of writing in place either
// gets through or leaves the old content. No temporary file remains.
TEST_F(FilesWin32Test, ReplaceFileOfAFileHeldOpenWritesInPlaceWhereTheHolderLetsIt) {
  const struct {
    const char* name;
    DWORD share;
    platform::InPlaceWrite inPlace;
    bool replaced;
  } cases[] = {
      {"ReadSharedNever", FILE_SHARE_READ, platform::InPlaceWrite::Never, false},
      {"ReadSharedTruncate", FILE_SHARE_READ, platform::InPlaceWrite::Truncate, false},
      {"ReadSharedRestore", FILE_SHARE_READ, platform::InPlaceWrite::Restore, false},
      {"WriteSharedNever", FILE_SHARE_READ | FILE_SHARE_WRITE, platform::InPlaceWrite::Never, false},
      {"WriteSharedTruncate", FILE_SHARE_READ | FILE_SHARE_WRITE, platform::InPlaceWrite::Truncate, true},
      {"WriteSharedRestore", FILE_SHARE_READ | FILE_SHARE_WRITE, platform::InPlaceWrite::Restore, true},
  };
  for (const auto& c : cases) {
    Write(u"JWC_TEMP.TXT", "host input");
    OpenFile holder(Name(u"JWC_TEMP.TXT"), GENERIC_READ, c.share);
    ASSERT_TRUE(holder.ok()) << c.name;
    platform::ReplaceOptions options;
    options.inPlace = c.inPlace;
    errno = 0;
    const bool replaced = platform::ReplaceFile(Path(u"JWC_TEMP.TXT"), "answer", options);
    EXPECT_EQ(replaced, c.replaced) << c.name;
    if (!replaced) {
      EXPECT_TRUE(errno == EBUSY || errno == EACCES) << c.name << ": " << errno;
    }
    EXPECT_EQ(Read(u"JWC_TEMP.TXT"), c.replaced ? "answer" : "host input") << c.name;
    EXPECT_EQ(Names(), std::set<std::u16string>{u"JWC_TEMP.TXT"}) << c.name;
  }
}

// Closes the handle a moment later, on a thread of its own.
DWORD WINAPI CloseSoon(LPVOID handle) {
  Sleep(200);
  CloseHandle(static_cast<HANDLE>(handle));
  return 0;
}

// A hold that ends soon (the host closing its handle) is waited for.
TEST_F(FilesWin32Test, ReplaceFileWaitsForABriefHoldToEnd) {
  Write(u"JWC_TEMP.TXT", "host input");
  HANDLE holder = CreateFileW(Name(u"JWC_TEMP.TXT").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  HANDLE closer = CreateThread(nullptr, 0, CloseSoon, holder, 0, nullptr);
  ASSERT_NE(closer, nullptr);
  EXPECT_TRUE(platform::ReplaceFile(Path(u"JWC_TEMP.TXT"), "answer"));
  WaitForSingleObject(closer, INFINITE);
  CloseHandle(closer);
  EXPECT_EQ(Read(u"JWC_TEMP.TXT"), "answer");
  EXPECT_EQ(Names(), std::set<std::u16string>{u"JWC_TEMP.TXT"});
}

// A file marked read-only is not replaced, in whatever way it might be.
TEST_F(FilesWin32Test, ReplaceFileRefusesAReadOnlyFile) {
  for (const auto inPlace : {platform::InPlaceWrite::Never, platform::InPlaceWrite::Truncate,
                             platform::InPlaceWrite::Restore}) {
    Write(u"pelno.dat", "frozen presets");
    ASSERT_TRUE(SetFileAttributesW(Name(u"pelno.dat").c_str(), FILE_ATTRIBUTE_READONLY));
    platform::ReplaceOptions options;
    options.inPlace = inPlace;
    errno = 0;
    EXPECT_FALSE(platform::ReplaceFile(Path(u"pelno.dat"), "new", options));
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(Read(u"pelno.dat"), "frozen presets");
    EXPECT_TRUE(GetFileAttributesW(Name(u"pelno.dat").c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Names(), std::set<std::u16string>{u"pelno.dat"});
    SetFileAttributesW(Name(u"pelno.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// What killed writers left of their temporary files is removed by the next
// replacement of the same target; a file whose writer still runs, or that is
// still open, and every other name, stay.
TEST_F(FilesWin32Test, ReplaceFileRemovesWhatKilledWritersLeft) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION ended{};
  std::wstring commandLine = L"cmd.exe /c exit 0";
  ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                             nullptr, &startup, &ended));
  WaitForSingleObject(ended.hProcess, INFINITE);
  CloseHandle(ended.hThread);
  CloseHandle(ended.hProcess);
  const std::u16string dead = platform::DecodeUtf8(std::to_string(ended.dwProcessId));
  const std::u16string alive = platform::DecodeUtf8(std::to_string(GetCurrentProcessId()));
  const struct {
    std::u16string name;
    bool removed;
  } cases[] = {
      {u"pelno.dat.tmp" + dead + u"-0", true},
      {u"pelno.dat.tmp" + dead + u"-17", true},
      {u"pelno.dat.tmp" + alive + u"-3", false},
      {u"pelno.dat.tmp" + dead + u"-5", false},  // held open below
      {u"JWC_TEMP.TXT.tmp" + dead + u"-0", false},
      {u"pelno.dat.tmp" + dead, false},
      {u"pelno.dat.tmp" + dead + u"-0x", false},
      {u"pelno.dat.tmpx-0", false},
  };
  for (const auto& c : cases) Write(c.name, "left behind");
  OpenFile holder(Name(u"pelno.dat.tmp" + dead + u"-5"), GENERIC_READ, FILE_SHARE_READ);
  ASSERT_TRUE(holder.ok());
  ASSERT_TRUE(platform::ReplaceFile(Path(u"pelno.dat"), "new"));
  const std::set<std::u16string> names = Names();
  for (const auto& c : cases) {
    EXPECT_EQ(names.count(c.name), c.removed ? 0u : 1u) << platform::EncodeUtf8(c.name);
  }
  EXPECT_EQ(names.count(u"pelno.dat"), 1u);
}

TEST_F(FilesWin32Test, FileExistsForFilesOnly) {
  Write(u"file", "x");
  Write(u"empty", "");
  Write(u"hidden", "x");
  ASSERT_TRUE(SetFileAttributesW(Name(u"hidden").c_str(), FILE_ATTRIBUTE_HIDDEN));
  MakeFolder(u"folder");
  const struct {
    std::u16string path;
    bool exists;
  } cases[] = {
      {Path(u"file"), true},    {Path(u"empty"), true},          {Path(u"hidden"), true},
      {Path(u"FILE"), true},    {Path(u"folder"), false},        {Path(u"missing"), false},
      {u"", false},             {Path(u"file") + u'\0', false},  {Path(u"file\\inside"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::FileExists(c.path), c.exists) << platform::EncodeUtf8(c.path);
  }
}

TEST_F(FilesWin32Test, RemoveFileDeletesFilesOnly) {
  Write(u"file", "x");
  MakeFolder(u"folder");
  EXPECT_TRUE(platform::RemoveFile(Path(u"file")));
  EXPECT_FALSE(platform::RemoveFile(Path(u"file")));
  EXPECT_FALSE(platform::RemoveFile(Path(u"folder")));
  EXPECT_FALSE(platform::RemoveFile(std::u16string(u"")));
  EXPECT_EQ(Names(), std::set<std::u16string>{u"folder"});
}

TEST(FsPathWin32, WideNamesPassUnchanged) {
  const std::u16string path = u"C:\\線\\a\U0001F600b";
  EXPECT_EQ(platform::FsPath(path).wstring(), L"C:\\線\\a\U0001F600b");
  EXPECT_EQ(platform::FromFsPath(platform::FsPath(path)), path);
}

}  // namespace

#endif  // defined(_WIN32)
