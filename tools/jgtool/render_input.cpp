#include "render_input.h"

#include <array>
#include <vector>

#include "JwwGaibu.h"
#include "Platform.h"

namespace jgtool {
namespace {

bool Blank(char16_t c) { return c == u' ' || c == u'\t'; }

// The line without leading and trailing blanks.
std::u16string_view Trimmed(std::u16string_view line) {
  while (!line.empty() && Blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && Blank(line.back())) line.remove_suffix(1);
  return line;
}

// The record key: the line's first field, up to a blank or a double quote.
std::u16string_view Key(std::u16string_view line) {
  line = Trimmed(line);
  std::size_t end = 0;
  while (end < line.size() && !Blank(line[end]) && line[end] != u'"') ++end;
  return line.substr(0, end);
}

bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool HostOnlyRecord(std::u16string_view line) {
  static constexpr std::array<std::u16string_view, 9> kExact{
      u"hk", u"hs", u"hzs", u"hcw", u"hch", u"hcd", u"hcc", u"hrgb", u"BL"};
  static constexpr std::array<std::u16string_view, 4> kPrefix{u"hp", u"hhp", u"lgn", u"lyn"};
  const std::u16string_view key = Key(line);
  if (key.find(u"file=") != std::u16string_view::npos) return true;
  for (const std::u16string_view k : kExact) {
    if (key == k) return true;
  }
  for (const std::u16string_view k : kPrefix) {
    if (StartsWith(key, k)) return true;
  }
  return false;
}

// A dimension's "cs " line as a tool writes it: the four text coordinates and
// the opening double quote, the text itself on the next line.
bool DimensionTextFollows(const std::vector<std::u16string_view>& lines, std::size_t i) {
  if (i < 2 || i + 1 >= lines.size()) return false;
  const std::u16string_view line = lines[i];
  return Key(line) == u"cs" && !line.empty() && line.back() == u'"' &&
         line.find(u'"') == line.size() - 1 && Trimmed(lines[i - 2]) == u"msg";
}

// The text as UTF-16 little-endian with its byte-order mark, which the reader
// decodes back to exactly these units.
std::string Utf16Bytes(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  bytes.reserve(2 + 2 * text.size());
  for (const char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

}  // namespace

RenderInput PrepareRenderInput(std::u16string_view decoded) {
  std::vector<std::u16string_view> lines;
  platform::LineCursor cursor(decoded);
  for (std::u16string_view line; cursor.Next(line);) lines.push_back(line);

  RenderInput input;
  input.answer = true;
  for (const std::u16string_view line : lines) {
    if (HostOnlyRecord(line)) {
      input.answer = false;
      return input;
    }
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (StartsWith(Key(lines[i]), u"h#")) {
      input.rewritten = true;
      continue;
    }
    input.text += lines[i];
    if (DimensionTextFollows(lines, i)) {
      input.text += lines[++i];
      input.rewritten = true;
    }
    input.text += u'\n';
  }
  if (!input.rewritten) input.text.clear();
  return input;
}

bool ReadForRender(TJGdata& jg, std::string_view bytes) {
  platform::TextEncoding encoding;
  const RenderInput input = PrepareRenderInput(platform::DecodeText(bytes, encoding));
  if (!input.rewritten) return jg.OpenTempData(bytes);
  return jg.OpenTempData(Utf16Bytes(input.text));
}

bool ReadAnswerForRender(TJGdata& reply, const TJGdata& host, std::string_view answer) {
  reply.A_LGrp(host.CurLGrp);
  reply.A_Lay(host.CurLay);
  return ReadForRender(reply, answer);
}

}  // namespace jgtool
