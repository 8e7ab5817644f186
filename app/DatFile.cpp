// The settings file: one value per line (left, top, last point x and y, col,
// ltp, wid, the number of presets), then one preset per line.
#include <new>
#include <string>
#include <string_view>

#include "MyFunc.h"
#include "Platform.h"
#include "Unit1.h"

namespace {

// Calls take(number, line) for every line of the settings file at path,
// numbered from 1; false when the file cannot be read whole.
template <typename Take>
bool ReadDatLines(const std::u16string& path, Take take) {
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes)) return false;
  platform::TextEncoding encoding;
  const std::u16string text = platform::DecodeText(bytes, encoding);
  // A U+0000 would end the text early (a UTF-16 file without a mark, read in
  // the ANSI code page, is full of them): saving what could be taken would
  // lose the rest.
  if (text.find(u'\0') != std::u16string::npos) return false;
  platform::LineCursor lines(text);
  std::u16string_view line;
  for (int number = 1; lines.Next(line); ++number) take(number, line);
  return true;
}

}  // namespace

void TForm1::OpenDatFile() {
  const auto defaults = [this] {
    Left = 50;
    Top = 50;
    LastPx = 0.0;
    LastPy = 0.0;
    col = 0;
    ltp = 0;
    wid = -1;
    ListBox1.Clear();
  };
  defaults();
  datUnreadable_ = false;
  try {
    if (!FileExistsSafe(DatFile)) return;
    datUnreadable_ = !ReadDatLines(DatFile, [this](int number, std::u16string_view line) {
      switch (number) {
        case 1: Left = StrToIntSafe(line); break;
        case 2: Top = StrToIntSafe(line); break;
        case 3: LastPx = StrToFloatSafe(line); break;
        case 4: LastPy = StrToFloatSafe(line); break;
        case 5: col = StrToIntSafe(line); break;
        case 6: ltp = StrToIntSafe(line); break;
        case 7: wid = StrToIntSafe(line); break;
        case 8: break;  // the number of presets: the lines after it are the presets
        default: ListBox1.Items.emplace_back(line); break;
      }
    });
  } catch (const std::bad_alloc&) {
    // Memory ran out part way: the file could not be taken whole.
    defaults();
    datUnreadable_ = true;
  }
}

void TForm1::TakeLastPointFromDatFile() {
  if (!FileExistsSafe(DatFile)) return;
  double x = 0.0;
  double y = 0.0;
  const bool read = ReadDatLines(DatFile, [&x, &y](int number, std::u16string_view line) {
    if (number == 3) x = StrToFloatSafe(line);
    if (number == 4) y = StrToFloatSafe(line);
  });
  if (!read) return;
  LastPx = x;
  LastPy = y;
}

// Running out of memory before the file is written leaves it as it was, as a
// failed write does.
void TForm1::SaveDatFile() {
  if (datUnreadable_) return;
  try {
    WriteDatFile();
  } catch (const std::bad_alloc&) {
  }
}

void TForm1::WriteDatFile() {
  // A settings run owns the window's position, the choice and the presets; the
  // last point is the transform runs', and one may have ended while the dialog
  // was open.
  if (!TransformRun()) TakeLastPointFromDatFile();
  std::u16string text;
  auto add = [&text](std::u16string_view line) {
    text += line;
    text += u"\r\n";
  };
  add(IntStr(Left));
  add(IntStr(Top));
  add(FloatStr(LastPx));
  add(FloatStr(LastPy));
  add(IntStr(col));
  add(IntStr(ltp));
  add(IntStr(wid));
  add(IntStr(static_cast<int32_t>(ListBox1.Items.size())));
  for (const std::u16string& preset : ListBox1.Items) add(preset);
  // Where no file can be made beside it, the settings file is written in place,
  // and its old content is put back if that fails.
  platform::ReplaceOptions options;
  options.inPlace = platform::InPlaceWrite::Restore;
  platform::ReplaceFile(DatFile, "\xEF\xBB\xBF" + platform::EncodeUtf8(text), options);
}
