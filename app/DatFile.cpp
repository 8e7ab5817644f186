// The settings file: one value per line (left, top, last point x and y, col,
// ltp, wid, the number of presets), then one preset per line.
#include <string>
#include <string_view>

#include "MyFunc.h"
#include "Platform.h"
#include "Unit1.h"

void TForm1::OpenDatFile() {
  Left = 50;
  Top = 50;
  LastPx = 0.0;
  LastPy = 0.0;
  col = 0;
  ltp = 0;
  wid = -1;
  ListBox1.Clear();
  datUnreadable_ = false;
  if (!FileExistsSafe(DatFile)) return;
  std::string bytes;
  if (!platform::ReadWholeFile(DatFile, bytes)) {
    datUnreadable_ = true;
    return;
  }
  platform::TextEncoding encoding;
  const std::u16string text = platform::DecodeText(bytes, encoding);

  platform::LineCursor lines(text);
  std::u16string_view line;
  for (int number = 1; lines.Next(line); ++number) {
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
  }
}

void TForm1::SaveDatFile() {
  if (datUnreadable_) return;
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
  platform::ReplaceFile(DatFile, "\xEF\xBB\xBF" + platform::EncodeUtf8(text));
}
