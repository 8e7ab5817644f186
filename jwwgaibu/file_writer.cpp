// Writing the output buffer back into the exchange file.
#include <cstddef>
#include <string>
#include <string_view>

#include "JwwGaibu.h"
#include "MyFunc.h"
#include "Platform.h"

namespace {

// Lines are gathered into pieces of about this many code units and encoded a
// piece at a time, so the whole text never exists twice in memory.
constexpr std::size_t kPieceUnits = 1u << 15;

const std::u16string kEmptyAnswer = u"hq";

// A line break or U+0000 inside an entry would end the line early in the
// host's reading and turn the rest of a text into a command of its own; each
// one is written as a blank instead.
void AppendLine(std::u16string& piece, const std::u16string& line) {
  const std::size_t start = piece.size();
  piece.append(line);
  for (std::size_t i = start; i < piece.size(); ++i) {
    const char16_t c = piece[i];
    if (c == u'\r' || c == u'\n' || c == u'\0') piece[i] = u' ';
  }
}

// The lines, each followed by CR LF, as the file's bytes: UTF-8 behind a
// byte-order mark, or the ANSI code page without one.
std::string EncodeLines(const std::u16string* lines, std::size_t count, bool utf8) {
  std::size_t units = 0;
  for (std::size_t k = 0; k < count; ++k) units += lines[k].size() + 2;
  std::string bytes;
  bytes.reserve(units + 3);  // exact for ASCII text, the usual content
  if (utf8) bytes.append("\xEF\xBB\xBF");
  std::u16string piece;
  piece.reserve(kPieceUnits);
  const auto flush = [&] {
    bytes.append(utf8 ? platform::EncodeUtf8(piece) : platform::EncodeAnsi(piece));
    piece.clear();
  };
  for (std::size_t k = 0; k < count; ++k) {
    AppendLine(piece, lines[k]);
    piece.append(u"\r\n");
    if (piece.size() >= kPieceUnits) flush();
  }
  if (!piece.empty()) flush();
  return bytes;
}

}  // namespace

bool TJGdata::SaveTempFile(const std::u16string& fn) {
  const std::string bytes = t_MemN > 0
                                ? EncodeLines(t_Mem.data(), static_cast<std::size_t>(t_MemN), MojiCode)
                                : EncodeLines(&kEmptyAnswer, 1, MojiCode);
  if (platform::ReplaceFile(fn, bytes)) return true;
  // The host must find no answer rather than a stale or partial one.
  if (FileExistsSafe(fn)) DeleteFileSafe(fn);
  return false;
}
