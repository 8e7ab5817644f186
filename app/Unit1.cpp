// The form's life: the start sequence shared by both kinds of run and the end
// of every run.
#include "Unit1.h"

#include <cerrno>
#include <new>
#include <utility>

#include "JwwGaibu.h"
#include "MyFunc.h"
#include "Platform.h"

namespace {

bool IsSeparator(char16_t c) { return c == u'/' || c == platform::PathSeparator(); }

// Where the file name of a path starts.
std::size_t NameStart(const std::u16string& path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsSeparator(path[i - 1])) return i;
  }
  return 0;
}

// The folder of path, ending in its separator; empty for a bare name.
std::u16string FolderOf(const std::u16string& path) { return path.substr(0, NameStart(path)); }

// path with the extension of its file name replaced by ".dat", or ".dat"
// appended when the name has none (a leading dot starts no extension).
std::u16string SettingsPathFor(const std::u16string& path) {
  const std::size_t name = NameStart(path);
  const std::size_t dot = path.rfind(u'.');
  const bool hasExtension = dot != std::u16string::npos && dot > name;
  return (hasExtension ? path.substr(0, dot) : path) + u".dat";
}

}  // namespace

TForm1::TForm1(std::u16string exePath, std::vector<std::u16string> args)
    : exePath_(std::move(exePath)), args_(std::move(args)), windowLock_(std::make_unique<platform::FileLock>()) {
  ComboBox3.Items = {u"", u"10", u"15", u"20", u"25", u"30", u"35", u"40", u"45", u"50", u"80", u"100"};
  if (TransformRun()) datShare_ = TDatShare::LastPoint;
}

TForm1::~TForm1() = default;

std::u16string TForm1::TempFile() const { return FolderOf(exePath_) + u"JWC_TEMP.TXT"; }

void TForm1::FormShow() {
  // A transform run never opens its window, so there is nothing to minimise.
  AppPath = FolderOf(exePath_);
  DatFile = SettingsPathFor(exePath_);
  if (!TransformRun() && windowLock_->Take(DatWindowLock(DatFile), 0) == platform::FileLock::Result::Busy) {
    otherWindowOpen_ = true;
    closed_ = true;
    Notify(TNoticeKind::SettingsOpenElsewhere, AppPath, 0);
    return;
  }
  // Until its answer is written, a transform run that is interrupted leaves
  // no exchange file: the host must not read its own records back.
  if (TransformRun()) platform::DeleteOnInterrupt(TempFile());
  OpenDatFile();
  JG = std::make_unique<TJGdata>();
  exchangeUnreadable_ = !ReadExchangeFile();
  const int readError = errno;
  JG->S_Init();
  if (!TransformRun()) {
    SetUpDialog();
    return;
  }
  if (exchangeUnreadable_) {
    // No answer is made. The file the host wrote stays as it is, unless
    // memory ran out while reading it: the run is then abandoned as any run
    // that runs out of memory.
    if (readError == ENOMEM) {
      Abandon();
      return;
    }
    platform::KeepOnInterrupt();
    Close();
    return;
  }

  JG->S_LGrp(JG->CurLGrp);
  JG->S_Lay(JG->CurLay);
  JG->S_Col(col, 1);
  JG->S_Ltp(ltp, 1);
  JG->S_Wid(wid);
  DrawMode();
  Close();
}

bool TForm1::ReadExchangeFile() {
  const std::u16string file = TempFile();
  switch (platform::LookUpFile(file)) {
    case platform::FileLookup::Absent:
      // No exchange file: the initial data, and the answer makes a new one.
      return true;
    case platform::FileLookup::File:
      if (JG->OpenTempFile(file)) return true;
      break;
    case platform::FileLookup::NotAFile:
    case platform::FileLookup::Failed: break;
  }
  const int reason = errno;
  Notify(TNoticeKind::ExchangeUnreadable, file, reason);
  errno = reason;
  return false;
}

bool TForm1::FormClose() {
  if (!TransformRun()) {
    JG.reset();
    return SaveDatFile();
  }
  // The answer and the last point that goes with it are written whole before
  // an interrupt may end the run.
  const platform::InterruptsHeldBack heldBack;
  bool answered = false;
  if (JG && !exchangeUnreadable_) {
    answered = JG->SaveTempFile(TempFile());
    answered_ = true;
    if (answered) {
      platform::KeepOnInterrupt();
    } else {
      Notify(TNoticeKind::AnswerNotWritten, TempFile(), errno);
    }
  }
  JG.reset();
  // The last point moves only with an answer the host reads.
  if (answered) SaveDatFile();
  return true;
}

void TForm1::Abandon() {
  closed_ = true;
  JG.reset();
  if (!TransformRun() || answered_) return;
  const std::u16string file = TempFile();
  if (FileExistsSafe(file)) DeleteFileSafe(file);
}

void TForm1::Close() { CloseSaving(TransformRun() ? TDatShare::LastPoint : TDatShare::Place); }

void TForm1::CloseSaving(TDatShare share) {
  if (closed_) return;
  if (saveFailed_ && share == TDatShare::Place) {
    // The user was told that the save failed and gives up.
    closed_ = true;
    closedUnsaved_ = true;
  } else {
    datShare_ = share;
    if (!FormClose()) {
      saveFailed_ = true;
      return;
    }
    closed_ = true;
  }
  windowLock_->Release();
}

void TForm1::Notify(TNoticeKind kind, const std::u16string& file, int error, const std::u16string& keptAs) {
  TNotice notice{kind, {}, error, {}};
  if (IsRunFailure(notice)) failed_ = true;
  // Without the memory for its words the notice is lost, but not the failure.
  try {
    notice.file = file;
    notice.keptAs = keptAs;
    notices_.push_back(std::move(notice));
  } catch (const std::bad_alloc&) {
  }
}

std::u16string TForm1::TakeDialogMessage() {
  std::u16string message;
  for (; noticesShown_ < notices_.size(); ++noticesShown_) {
    if (!message.empty()) message += u"\n\n";
    message += NoticeMessage(notices_[noticesShown_]);
  }
  return message;
}

bool TForm1::Failed() const { return failed_ || closedUnsaved_; }
