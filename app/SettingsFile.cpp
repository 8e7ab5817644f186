#include "SettingsFile.h"

#include <cerrno>
#include <new>
#include <string_view>

#include "MyFunc.h"
#include "Platform.h"

namespace {

constexpr int kMostSetAside = 99;

// The name of a hidden file beside path: path's name with a dot before it on
// POSIX (the lock makes it hidden on Windows) and the suffix after it.
std::u16string HiddenBeside(const std::u16string& path, std::u16string_view suffix) {
  std::size_t name = path.size();
  while (name > 0 && path[name - 1] != u'/' && path[name - 1] != platform::PathSeparator()) --name;
#ifdef _WIN32
  const std::u16string_view dot;
#else
  const std::u16string_view dot = u".";
#endif
  return path.substr(0, name) + std::u16string(dot) + path.substr(name) + std::u16string(suffix);
}

}  // namespace

TDatRead ReadDat(const std::u16string& path, TDatValues& values) {
  values = TDatValues();
  try {
    switch (platform::LookUpFile(path)) {
      case platform::FileLookup::Absent: return TDatRead::Absent;
      case platform::FileLookup::File: break;
      case platform::FileLookup::NotAFile:
      case platform::FileLookup::Failed: return TDatRead::Unreadable;
    }
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
      // Set aside or replaced by another run between the two looks.
      return errno == ENOENT ? TDatRead::Absent : TDatRead::Unreadable;
    }
    platform::TextEncoding encoding;
    const std::u16string text = platform::DecodeText(bytes, encoding);
    // A U+0000 would end the text early (a UTF-16 file without a mark, read in
    // the ANSI code page, is full of them): what could be taken is not the
    // whole file.
    if (text.find(u'\0') != std::u16string::npos) return TDatRead::Damaged;
    platform::LineCursor lines(text);
    std::u16string_view line;
    for (int number = 1; lines.Next(line); ++number) {
      switch (number) {
        case 1: values.left = StrToIntSafe(line); break;
        case 2: values.top = StrToIntSafe(line); break;
        case 3: values.lastPx = StrToFloatSafe(line); break;
        case 4: values.lastPy = StrToFloatSafe(line); break;
        case 5: values.col = StrToIntSafe(line); break;
        case 6: values.ltp = StrToIntSafe(line); break;
        case 7: values.wid = StrToIntSafe(line); break;
        case 8: break;  // the number of presets: the lines after it are the presets
        default: values.presets.emplace_back(line); break;
      }
    }
    return TDatRead::Loaded;
  } catch (const std::bad_alloc&) {
    // Memory ran out part way: the file could not be taken whole.
    values = TDatValues();
    errno = ENOMEM;
    return TDatRead::Unreadable;
  }
}

std::string DatBytes(const TDatValues& values) {
  std::u16string text;
  auto add = [&text](std::u16string_view line) {
    text += line;
    text += u"\r\n";
  };
  add(IntStr(values.left));
  add(IntStr(values.top));
  add(FloatStr(values.lastPx));
  add(FloatStr(values.lastPy));
  add(IntStr(values.col));
  add(IntStr(values.ltp));
  add(IntStr(values.wid));
  add(IntStr(static_cast<int32_t>(values.presets.size())));
  for (const std::u16string& preset : values.presets) add(preset);
  return "\xEF\xBB\xBF" + platform::EncodeUtf8(text);
}

bool SetAsideDat(const std::u16string& path, std::u16string& keptAs) {
  for (int n = 1; n <= kMostSetAside; ++n) {
    keptAs = path + u".bad" + (n == 1 ? std::u16string() : IntStr(n));
    if (platform::RenameWithoutReplacing(path, keptAs)) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

std::u16string DatChangeLock(const std::u16string& path) { return HiddenBeside(path, u".lock"); }

std::u16string DatWindowLock(const std::u16string& path) { return HiddenBeside(path, u".open"); }
