// Transform runs of Pelno.exe on Windows: the exchange file in code page 932
// and in UTF-8 with Japanese text, the executable in a Japanese folder at the
// longest path Windows starts a program from, files held open or read-only,
// and no window in a transform run but the message box of one that fails.
#if defined(_WIN32)

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "message_boxes_win32.h"
#include "process_win32.h"
#include "scratch_run.h"
#include "win32/WindowClasses.h"

namespace {

using app_test::CrLf;
using app_test::Dat;
using app_test::kBom;
using app_test::ScratchFolder;

constexpr DWORD kTimeoutMs = 20000;

// Settings: window at (120, 80), last point (5, 5), colour position 3, line
// type position 12, width 25, one preset.
const std::string kSettings = Dat({"120", "80", "5", "5", "3", "12", "25", "1", "C=3 L=12 W=25"});

// The host's records with Japanese text around the indicated points, given as
// the bytes of an encoding: the drawing's file name, layer group and layer
// names, and texts. In code page 932 several of the characters end in the
// byte of "\" (表, ソ, 能) or "|" (ポ), and the half-width katakana are single
// bytes.
std::string HostFile(const std::string& drawing, const std::string& group, const std::string& layer,
                     const std::string& text, const std::string& kana, const std::string& cutShort) {
  return CrLf({"file=D:\\" + drawing + "\\plan 2.dat", "hk 0", "lg2", "lgn" + group, "ly3", "lyn" + layer, "lc5",
               "lt1", "lw5", "ch 0 0 1 0 \"" + text, "ch 0 5 1 0 \"" + kana, "ch 0 9 1 0 \"" + cutShort,
               "hp1 10 10", "hp2 110 10", "hp3 110 60"});
}

const std::string kAnswerLines = CrLf({"lg2", "ly3", "lc3", "lt13", "lw25", "10 10 110 10", "110 10 110 60"});
const std::string kSettingsAfter = Dat({"120", "80", "110", "60", "3", "12", "25", "1", "C=3 L=12 W=25"});

TEST(TransformRunWin32, ShiftJisFileIsReadAndAnsweredInCodePage932) {
  ScratchFolder folder;
  // 図面表示, 基本ソ, 壁ポ, 性能 表, ｱｲｳ, and a text whose last byte is a lone lead byte.
  folder.Write("JWC_TEMP.TXT", HostFile("\x90\x7D\x96\xCA\x95\x5C\x8E\xA6", "\x8A\xEE\x96\x7B\x83\x5C",
                                        "\x95\xC7\x83\x7C", "\x90\xAB\x94\x5C \x95\x5C", "\xB1\xB2\xB3",
                                        "\x90\xFC\x82"));
  folder.Write("pelno.dat", kSettings);

  const app_test::RunResult r = folder.Run({"/R1"});

  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), kAnswerLines);
  EXPECT_EQ(folder.Read("pelno.dat"), kSettingsAfter);
}

TEST(TransformRunWin32, Utf8FileIsAnsweredInUtf8) {
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", kBom + HostFile("図面表示", "基本ソ", "壁ポ", "性能 表", "ｱｲｳ\U0001F600", "線"));
  folder.Write("pelno.dat", kSettings);

  folder.Run({"/R1"});

  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), kBom + kAnswerLines);
  EXPECT_EQ(folder.Read("pelno.dat"), kSettingsAfter);
}

// Without its byte-order mark UTF-8 is read in the ANSI code page: the
// Japanese texts come out garbled, the records around them do not.
TEST(TransformRunWin32, Utf8WithoutItsMarkIsReadInCodePage932) {
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", HostFile("図面表示", "基本ソ", "壁ポ", "性能 表", "ｱｲｳ", "線"));
  folder.Write("pelno.dat", kSettings);

  folder.Run({"/R1"});

  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), kAnswerLines);
}

// Both files beside the executable are found and replaced when the folder is
// Japanese and the executable's path is as long as Windows starts programs
// from, so that the files' paths (and their temporary files') are longer.
TEST(TransformRunWin32, JapaneseFolderAtTheLongestStartablePath) {
  ScratchFolder folder;
  const std::wstring base = folder.Dir().wstring() + L"\\線の作図";
  const std::size_t fixed = (base + L"\\" + L"\\Pelno.exe").size();
  ASSERT_LT(fixed, MAX_PATH - 20u);
  const std::wstring dir = base + L"\\" + std::wstring(MAX_PATH - 1 - fixed, L'図');
  const std::wstring exe = dir + L"\\Pelno.exe";
  ASSERT_EQ(exe.size(), MAX_PATH - 1u);
  ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + base).c_str(), nullptr));
  const std::wstring longDir = L"\\\\?\\" + dir;
  ASSERT_TRUE(CreateDirectoryW(longDir.c_str(), nullptr));
  ASSERT_TRUE(CopyFileW(std::filesystem::path(PELNO_EXE_PATH).wstring().c_str(), (longDir + L"\\Pelno.exe").c_str(), TRUE));
  ASSERT_TRUE(app_test::WriteLongFile(longDir + L"\\JWC_TEMP.TXT", HostFile("a", "b", "c", "d", "e", "f")));
  ASSERT_TRUE(app_test::WriteLongFile(longDir + L"\\Pelno.dat", kSettings));

  app_test::ChildProcess run;
  ASSERT_TRUE(run.Start(exe, {L"/R1"}));
  EXPECT_EQ(run.Wait(kTimeoutMs), 0);

  EXPECT_EQ(app_test::ReadLongFile(longDir + L"\\JWC_TEMP.TXT"), kAnswerLines);
  EXPECT_EQ(app_test::ReadLongFile(longDir + L"\\Pelno.dat"), kSettingsAfter);
  EXPECT_EQ(app_test::LongFolderNames(longDir).size(), 3u);
  app_test::RemoveLongFolder(L"\\\\?\\" + base);
}

// The host may still hold its handle on the exchange file, an editor one on the
// settings file, and the user may have marked either read-only. Held open with
// writing allowed, both files are written in place; held open without it, or
// marked read-only, a file keeps its content (the exchange file too: it can be
// neither replaced nor deleted). Held open by a writer, the exchange file
// cannot be read. A run that writes no answer leaves the last point, says so
// in one message box naming the file and the reason, and exits with 1.
TEST(TransformRunWin32, FilesHeldOpenOrMarkedReadOnly) {
  enum Hold { kNone, kReadShared, kWriteShared, kWriter, kReadOnly };
  constexpr const wchar_t* kNotWritten = L"書き込めなかった";
  constexpr const wchar_t* kNotRead = L"読めない";
  constexpr const wchar_t* kDenied = L"アクセスが拒否されました。";
  constexpr const wchar_t* kInUse = L"ほかのプログラムが使用中です。";
  const struct {
    const char* name;
    Hold exchange, settings;
    bool answered, saved;
    const wchar_t* says;    // what the message box says went wrong; null for no box
    const wchar_t* reason;  // and why
  } cases[] = {
      {"BothHeldWithWritingAllowed", kWriteShared, kWriteShared, true, true, nullptr, nullptr},
      {"SettingsReadOnly", kNone, kReadOnly, true, false, nullptr, nullptr},
      {"BothHeldForReadingOnly", kReadShared, kReadShared, false, false, kNotWritten, kInUse},
      {"BothReadOnly", kReadOnly, kReadOnly, false, false, kNotWritten, kDenied},
      {"ExchangeHeldForReadingOnly", kReadShared, kNone, false, false, kNotWritten, kInUse},
      {"ExchangeReadOnly", kReadOnly, kNone, false, false, kNotWritten, kDenied},
      {"ExchangeHeldByAWriter", kWriter, kNone, false, false, kNotRead, kInUse},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string host = HostFile("a", "b", "c", "d", "e", "f");
    folder.Write("JWC_TEMP.TXT", host);
    folder.Write("pelno.dat", kSettings);
    std::vector<HANDLE> holders;
    const auto hold = [&](const char* name, Hold how) {
      const std::wstring path = (folder.Dir() / name).wstring();
      if (how == kReadOnly) {
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
      } else if (how != kNone) {
        const DWORD access = how == kWriter ? GENERIC_WRITE : GENERIC_READ;
        const DWORD share = how == kReadShared ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
        HANDLE h = CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        holders.push_back(h);
      }
    };
    hold("JWC_TEMP.TXT", c.exchange);
    hold("pelno.dat", c.settings);

    app_test::ChildProcess run;
    ASSERT_TRUE(run.Start((folder.Dir() / app_test::kExeName).wstring(), {L"/R1"}));
    std::vector<app_test::MessageBoxSeen> boxes;
    const int exitCode = app_test::WaitClosingMessageBoxes(run, kTimeoutMs, boxes);
    for (HANDLE h : holders) CloseHandle(h);

    EXPECT_EQ(exitCode, c.says != nullptr ? 1 : 0);
    EXPECT_EQ(boxes.size(), c.says != nullptr ? 1u : 0u);
    if (c.says != nullptr && !boxes.empty()) {
      const app_test::MessageBoxSeen& box = boxes.front();
      EXPECT_EQ(box.owner, nullptr);
      EXPECT_EQ(box.caption, L"Pelno - 線の作図");
      for (const std::wstring& part : {std::wstring(c.says), (folder.Dir() / "JWC_TEMP.TXT").wstring(),
                                       std::wstring(c.reason)}) {
        EXPECT_NE(box.text.find(part), std::wstring::npos) << part << L" not in\n" << box.text;
      }
    }
    EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), c.answered ? kAnswerLines : host);
    EXPECT_EQ(folder.Read("pelno.dat"), c.saved ? kSettingsAfter : kSettings);
    EXPECT_EQ(folder.Names().size(), 3u);
    for (const char* name : {"JWC_TEMP.TXT", "pelno.dat"}) {
      SetFileAttributesW((folder.Dir() / name).wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
  }
}

int g_windowsCreated = 0;

// Counts a window's creation.
void CALLBACK CountCreated(HWINEVENTHOOK, DWORD, HWND, LONG object, LONG, DWORD, DWORD) {
  if (object == OBJID_WINDOW) ++g_windowsCreated;
}

// Windows that a run's process creates, seen from here as the system reports
// their creation.
int WindowsCreatedBy(app_test::ChildProcess& run, bool closeItsWindow) {
  int& created = g_windowsCreated;
  created = 0;
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, CountCreated, run.Id(), 0,
                                       WINEVENT_OUTOFCONTEXT);
  EXPECT_NE(hook, nullptr);
  run.Resume();
  if (closeItsWindow) {
    HWND window = run.WaitForWindow(settings_window::kClassName, kTimeoutMs);
    EXPECT_NE(window, nullptr);
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
  const HANDLE process = run.Process();
  for (DWORD waited = 0; waited < kTimeoutMs; waited += 50) {
    const DWORD woke = MsgWaitForMultipleObjects(1, &process, FALSE, 50, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    if (woke == WAIT_OBJECT_0) break;
  }
  Sleep(200);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  UnhookWinEvent(hook);
  return created;
}

// A transform run opens no window at all, where a settings run opens its
// dialog.
TEST(TransformRunWin32, CreatesNoWindow) {
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", HostFile("a", "b", "c", "d", "e", "f"));
  folder.Write("pelno.dat", kSettings);
  const std::wstring exe = (folder.Dir() / app_test::kExeName).wstring();

  app_test::ChildProcess settingsRun;
  ASSERT_TRUE(settingsRun.Start(exe, {}, true));
  EXPECT_GT(WindowsCreatedBy(settingsRun, true), 0);
  EXPECT_EQ(settingsRun.Wait(kTimeoutMs), 0);

  app_test::ChildProcess transformRun;
  ASSERT_TRUE(transformRun.Start(exe, {L"/R1"}, true));
  EXPECT_EQ(WindowsCreatedBy(transformRun, false), 0);
  EXPECT_EQ(transformRun.Wait(kTimeoutMs), 0);
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), kAnswerLines);
}

}  // namespace

#endif  // defined(_WIN32)
