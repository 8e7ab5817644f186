// The form's life: the start sequence shared by both kinds of run and the end
// of every run.
#include "Unit1.h"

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
    : exePath_(std::move(exePath)), args_(std::move(args)) {
  ComboBox3.Items = {u"", u"10", u"15", u"20", u"25", u"30", u"35", u"40", u"45", u"50", u"80", u"100"};
}

TForm1::~TForm1() = default;

std::u16string TForm1::TempFile() const { return FolderOf(exePath_) + u"JWC_TEMP.TXT"; }

void TForm1::FormShow() {
  // A transform run never opens its window, so there is nothing to minimise.
  AppPath = FolderOf(exePath_);
  DatFile = SettingsPathFor(exePath_);
  OpenDatFile();
  JG = std::make_unique<TJGdata>();
  JG->OpenTempFile(TempFile());
  JG->S_Init();
  if (!TransformRun()) {
    SetUpDialog();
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

void TForm1::FormClose() {
  if (JG) {
    if (TransformRun()) {
      JG->SaveTempFile(TempFile());
      answered_ = true;
    }
    JG.reset();
  }
  SaveDatFile();
}

void TForm1::Abandon() {
  closed_ = true;
  JG.reset();
  if (!TransformRun() || answered_) return;
  const std::u16string file = TempFile();
  if (FileExistsSafe(file)) DeleteFileSafe(file);
}

void TForm1::Close() {
  if (closed_) return;
  closed_ = true;
  FormClose();
}
