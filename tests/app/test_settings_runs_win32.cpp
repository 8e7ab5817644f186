// Settings runs of Pelno.exe on Windows beside other runs of the same folder
// and over a settings file they cannot write or find damaged: one window per
// folder, a failed save told over the dialog, and a transform run's last
// point kept when the dialog saves meanwhile.
#if defined(_WIN32)

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogLayout.h"
#include "Platform.h"
#include "dialog_run_win32.h"

namespace {

using app_test::Dat;
using app_test::DialogRun;
using app_test::kDialogHostFile;
using app_test::kDialogSettings;
using app_test::kDialogTimeoutMs;
using app_test::MessageBoxSeen;
namespace ids = dialog_layout;

constexpr const wchar_t* kTitle = L"Pelno - 線の作図";

// The settings with colour position 12 chosen.
const std::string kColour12 =
    Dat({"120", "80", "5", "5", "12", "12", "25", "2", "C=3 L=12 W=25", "C=1 L=2 W="});

std::wstring InFolder(const DialogRun& d, const char* name) { return (d.Folder().Dir() / name).wstring(); }

void MarkReadOnly(const DialogRun& d, bool readOnly) {
  ASSERT_TRUE(SetFileAttributesW(InFolder(d, "pelno.dat").c_str(),
                                 readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL));
}

// The message box the dialog shows over its window, read and closed.
MessageBoxSeen MessageOverTheDialog(const DialogRun& d) {
  MessageBoxSeen seen{};
  HWND box = app_test::WaitForMessageBox(d.Process(), kDialogTimeoutMs, seen);
  EXPECT_NE(box, nullptr) << "no message box";
  if (box == nullptr) return seen;
  EXPECT_EQ(seen.owner, d.Window());
  EXPECT_EQ(seen.caption, kTitle);
  app_test::CloseMessageBox(box);
  return seen;
}

// The run's exit code once it ended, after it showed no message box.
int EndsWithoutAMessage(const DialogRun& d) {
  std::vector<MessageBoxSeen> boxes;
  const int code = app_test::WaitClosingMessageBoxes(d.Process(), kDialogTimeoutMs, boxes);
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  return code;
}

bool Says(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// A second settings run of a folder whose dialog is open ends at once and
// writes nothing; the first run's window, minimised, comes back (which the
// foreground would not show: the windows of tests running beside this one
// take it), and the first run goes on as before.
TEST(SettingsRunWin32, ASecondRunOfTheFolderBringsTheFirstWindowToTheFront) {
  DialogRun first;
  first.Open();
  ShowWindow(first.Window(), SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(first.Window()));
  const std::vector<std::string> names = first.Folder().Names();

  app_test::ChildProcess second;
  ASSERT_TRUE(second.Start(first.Exe(), {}));
  std::vector<MessageBoxSeen> boxes;
  EXPECT_EQ(app_test::WaitClosingMessageBoxes(second, kDialogTimeoutMs, boxes), 0);

  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(IsIconic(first.Window()));
  EXPECT_EQ(first.Folder().Names(), names);
  EXPECT_EQ(first.Folder().Read("pelno.dat"), kDialogSettings);
  first.Select(ids::kComboBox1, 12);
  first.Click(ids::kButton1);
  EXPECT_EQ(first.Closed(), kColour12);
}

// OK whose save fails says so over the dialog, which stays open with the
// settings file as it was; OK again saves once it can, while Cancel and the
// close box then close without saving, which the exit code tells.
TEST(SettingsRunWin32, AFailedSaveKeepsTheDialogOpenUntilItSavesOrIsGivenUp) {
  const struct {
    const char* way;
    std::function<void(DialogRun&)> leave;
    int exitCode;
    const std::string* left;  // the settings file
  } ways[] = {
      {"OK once the file can be written",
       [](DialogRun& d) {
         MarkReadOnly(d, false);
         d.Press(ids::kButton1);
       },
       0, &kColour12},
      {"Cancel", [](DialogRun& d) { d.Press(ids::kButton2); }, 1, &kDialogSettings},
      {"close box", [](DialogRun& d) { PostMessageW(d.Window(), WM_SYSCOMMAND, SC_CLOSE, 0); }, 1,
       &kDialogSettings},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    DialogRun d;
    d.Open();
    d.Select(ids::kComboBox1, 12);
    MarkReadOnly(d, true);

    d.Press(ids::kButton1);
    const MessageBoxSeen seen = MessageOverTheDialog(d);

    EXPECT_TRUE(Says(seen.text, InFolder(d, "pelno.dat"))) << seen.text;
    EXPECT_TRUE(Says(seen.text, L"アクセスが拒否されました。")) << seen.text;
    EXPECT_TRUE(IsWindowVisible(d.Window()));
    EXPECT_EQ(d.Process().Wait(0), -1) << "the run ended";
    EXPECT_EQ(d.Folder().Read("pelno.dat"), kDialogSettings);

    w.leave(d);
    EXPECT_EQ(EndsWithoutAMessage(d), w.exitCode);
    EXPECT_EQ(d.Folder().Read("pelno.dat"), *w.left);
    EXPECT_EQ(d.Folder().Names(), (std::vector<std::string>{"JWC_TEMP.TXT", "pelno.dat", "pelno.exe"}));
    MarkReadOnly(d, false);
  }
}

// A settings file holding a NUL byte is kept under another name, which the
// dialog says as it opens on the defaults; the file is written anew.
TEST(SettingsRunWin32, ADamagedSettingsFileIsKeptAsideAndWrittenAnew) {
  const std::string damaged = app_test::kBom + "120\r\n80\r\n" + std::string(1, '\0') + "5\r\n5\r\n";
  DialogRun d;
  d.Open(damaged);
  const MessageBoxSeen seen = MessageOverTheDialog(d);
  EXPECT_TRUE(Says(seen.text, InFolder(d, "pelno.dat.bad"))) << seen.text;
  RECT frame;
  GetWindowRect(d.Window(), &frame);

  d.Press(ids::kButton2);

  EXPECT_EQ(EndsWithoutAMessage(d), 0);
  EXPECT_EQ(d.Folder().Read("pelno.dat.bad"), damaged);
  EXPECT_EQ(d.Folder().Read("pelno.dat"),
            Dat({std::to_string(frame.left), std::to_string(frame.top), "0", "0", "0", "0", "-1", "0"}));
}

// The file's content, read while others may write, replace or delete it.
std::string ReadShared(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

// A transform run that has answered waits for the lock of the settings file
// while a dialog opens, registers a preset and saves with OK; the transform
// run then writes its last point over the dialog's save, which keeps the
// dialog's choice and preset.
TEST(SettingsRunWin32, ADialogSavingWhileATransformRunWaitsForTheLockKeepsBothShares) {
  DialogRun d;
  d.Folder().Write("JWC_TEMP.TXT", kDialogHostFile);
  d.Folder().Write("pelno.dat", kDialogSettings);
  platform::FileLock lock;
  ASSERT_EQ(lock.Take(platform::FromFsPath(d.Folder().Dir() / "pelno.dat.lock"), 0),
            platform::FileLock::Result::Taken);

  app_test::ChildProcess transform;
  ASSERT_TRUE(transform.Start(d.Exe(), {L"/R2"}));
  std::string answer;
  for (DWORD waited = 0; waited < kDialogTimeoutMs; waited += 10) {
    answer = ReadShared(InFolder(d, "JWC_TEMP.TXT"));
    if (!answer.empty() && answer != kDialogHostFile) break;
    Sleep(10);
  }
  transform.Suspend();
  lock.Release();
  ASSERT_NE(answer.find("5 5 1 1\r\n"), std::string::npos) << answer;

  d.Start();
  d.Select(ids::kComboBox1, 12);
  d.Click(ids::kButton3);
  d.Press(ids::kButton1);
  EXPECT_EQ(EndsWithoutAMessage(d), 0);
  EXPECT_EQ(d.Folder().Read("pelno.dat"), Dat({"120", "80", "5", "5", "12", "12", "25", "3", "C=3 L=12 W=25",
                                               "C=1 L=2 W=", "C=12 L=12 W=25"}));
  transform.Resume();
  EXPECT_EQ(transform.Wait(kDialogTimeoutMs), 0);

  EXPECT_EQ(d.Folder().Read("pelno.dat"), Dat({"120", "80", "1", "1", "12", "12", "25", "3", "C=3 L=12 W=25",
                                               "C=1 L=2 W=", "C=12 L=12 W=25"}));
  EXPECT_EQ(d.Folder().Read("JWC_TEMP.TXT"), answer);
}

}  // namespace

#endif  // defined(_WIN32)
