// The unpacked release on Windows: Pelno.exe and jgtool.exe start from the
// folder a user unpacked the zip into, with nothing but the system beside
// them; a transform run answers the host, a settings run shows the dialog
// with the themed common controls its manifest asks for.
// PELNO_RELEASE_DIR names the unpacked folder.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <string>
#include <vector>

#include "DialogLayout.h"
#include "process_win32.h"
#include "scratch_run.h"
#include "win32/WindowClasses.h"

namespace {

using app_test::CrLf;
using app_test::Dat;
using app_test::kBom;

constexpr DWORD kTimeoutMs = 20000;

std::filesystem::path ReleaseDir() {
  const wchar_t* dir = _wgetenv(L"PELNO_RELEASE_DIR");
  return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::path();
}

// A file in the unpacked folder, written for a run and removed after it.
class FileInRelease {
 public:
  FileInRelease(const std::string& name, const std::string& bytes = "") : path_(ReleaseDir() / name) {
    if (!bytes.empty() || !std::filesystem::exists(path_)) app_test::WriteLongFile(path_.wstring(), bytes);
  }
  ~FileInRelease() { std::filesystem::remove(path_); }
  FileInRelease(const FileInRelease&) = delete;
  FileInRelease& operator=(const FileInRelease&) = delete;
  std::string Read() const { return app_test::ReadLongFile(path_.wstring()); }

 private:
  std::filesystem::path path_;
};

class UnpackedRelease : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(ReleaseDir().empty()) << "PELNO_RELEASE_DIR names no folder";
    ASSERT_TRUE(std::filesystem::is_directory(ReleaseDir())) << ReleaseDir();
  }
  static std::wstring Exe(const wchar_t* name) { return (ReleaseDir() / name).wstring(); }
};

TEST_F(UnpackedRelease, TransformRunAnswersTheHostInItsFolder) {
  const FileInRelease exchange("JWC_TEMP.TXT", CrLf({"hk 0", "hp1 10 10", "hp2 110 10"}));
  const FileInRelease settings("Pelno.dat");

  app_test::ChildProcess run;
  ASSERT_TRUE(run.Start(Exe(L"Pelno.exe"), {L"/R0"}));
  EXPECT_EQ(run.Wait(kTimeoutMs), 0);

  EXPECT_EQ(exchange.Read(), CrLf({"lg0", "ly0", "lc1", "lt1", "10 10 110 10"}));
  EXPECT_EQ(settings.Read(), Dat({"50", "50", "110", "10", "0", "0", "-1", "0"}));
}

// The folder that a process loaded the common controls from, in lower case;
// empty when it has none. Version 6 lies in the side-by-side store, in a
// folder named after its assembly, the older version in the system folder.
std::wstring CommonControlsFolder(HANDLE process) {
  HMODULE modules[512];
  DWORD bytes = 0;
  if (!EnumProcessModulesEx(process, modules, sizeof modules, &bytes, LIST_MODULES_ALL)) return L"";
  for (DWORD i = 0; i < bytes / sizeof(HMODULE); ++i) {
    wchar_t path[MAX_PATH];
    if (GetModuleFileNameExW(process, modules[i], path, MAX_PATH) == 0) continue;
    const std::filesystem::path file(path);
    if (_wcsicmp(file.filename().c_str(), L"comctl32.dll") != 0) continue;
    std::wstring folder = file.parent_path().filename().wstring();
    for (wchar_t& c : folder) c = towlower(c);
    return folder;
  }
  return L"";
}

TEST_F(UnpackedRelease, SettingsRunShowsTheThemedDialogAndStoresTheSettings) {
  const FileInRelease settings("Pelno.dat");

  app_test::ChildProcess run;
  ASSERT_TRUE(run.Start(Exe(L"Pelno.exe"), {}));
  HWND window = run.WaitForWindow(settings_window::kClassName, kTimeoutMs);
  ASSERT_NE(window, nullptr) << "no settings window";
  EXPECT_NE(CommonControlsFolder(run.Process()).find(L"_microsoft.windows.common-controls_6595b64144ccf1df_6."),
            std::wstring::npos)
      << CommonControlsFolder(run.Process());
  HWND ok = GetDlgItem(GetDlgItem(window, dialog_layout::kPanel2), dialog_layout::kButton1);
  ASSERT_NE(ok, nullptr);
  SendMessageW(ok, BM_CLICK, 0, 0);
  EXPECT_EQ(run.Wait(kTimeoutMs), 0);

  EXPECT_EQ(settings.Read(), Dat({"50", "50", "0", "0", "0", "0", "-1", "0"}));
}

TEST_F(UnpackedRelease, JgtoolRunsFromTheFolder) {
  const FileInRelease exchange("JWC_TEMP.TXT", CrLf({"hk 0", "hp1 10 10", "hp2 110 10"}));
  const FileInRelease picture("drawing.svg");

  app_test::ChildProcess run;
  ASSERT_TRUE(run.Start(Exe(L"jgtool.exe"),
                        {L"render", L"--points", L"--output", (ReleaseDir() / "drawing.svg").wstring(),
                         (ReleaseDir() / "JWC_TEMP.TXT").wstring()}));
  EXPECT_EQ(run.Wait(kTimeoutMs), 0);
  EXPECT_NE(picture.Read().find("<svg "), std::string::npos) << picture.Read().substr(0, 200);
}

}  // namespace
