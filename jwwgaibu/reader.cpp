// Reading the host's exchange file: the encoding chosen by its byte-order mark,
// the text cut into lines, and each line cut into the field table.
#include <bit>
#include <new>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "JwwGaibu.h"
#include "MyFunc.h"
#include "Platform.h"
#include "reader_records.h"

namespace {

using namespace read_reason;

// UTF-8 and code page files are decoded piece by piece, each piece ending just
// after a line break, so that the file's bytes and one decoded piece are all
// the text held at a time. Neither encoding has a CR or LF byte inside a
// character, so the pieces decode exactly as the whole file would.
constexpr std::size_t kPieceBytes = 256 * 1024;

// The end of the piece that starts at begin: after the last line break within
// kPieceBytes (a CR LF pair kept whole), after the first break beyond them when
// they hold none, or the end of the bytes.
std::size_t PieceEnd(std::string_view bytes, std::size_t begin) {
  if (bytes.size() - begin <= kPieceBytes) return bytes.size();
  std::size_t pos = bytes.substr(begin, kPieceBytes).find_last_of("\r\n");
  if (pos != std::string_view::npos) {
    pos += begin;
  } else {
    pos = bytes.find_first_of("\r\n", begin + kPieceBytes);
    if (pos == std::string_view::npos) return bytes.size();
  }
  if (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ++pos;
  return pos + 1;
}

// The length of the run at the start of [p, p + size) that continues the
// current field: in the key part every unit above a blank except a double
// quote and an equals sign, after it every unit but a control character.
// With SSE2 (every x86-64) eight units are looked at a time.
std::size_t FieldRun(const char16_t* p, std::size_t size, bool keyPart) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i lastEnding = _mm_set1_epi16(keyPart ? 0x20 : 0x1F);
  const __m128i quote = _mm_set1_epi16(keyPart ? 0x22 : 0);
  const __m128i equals = _mm_set1_epi16(keyPart ? 0x3D : 0);
  for (; i + 8 <= size; i += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    // A unit at most lastEnding saturates to zero.
    const __m128i ending = _mm_or_si128(
        _mm_cmpeq_epi16(_mm_subs_epu16(units, lastEnding), _mm_setzero_si128()),
        _mm_or_si128(_mm_cmpeq_epi16(units, quote), _mm_cmpeq_epi16(units, equals)));
    const int mask = _mm_movemask_epi8(ending);
    if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask))) / 2;
  }
#endif
  if (keyPart) {
    while (i < size && p[i] > u' ' && p[i] != u'"' && p[i] != u'=') ++i;
  } else {
    while (i < size && p[i] >= u' ') ++i;
  }
  return i;
}

// Cuts one line into fields; returns the field count. A blank or tab separates
// fields while the key part lasts (runs of them open no empty fields); a double
// quote ends the key part and is dropped, an equals sign ends it and is kept.
// After that the rest of the line belongs to the current field. Control
// characters are dropped. At most fields.size() fields are opened: a separator
// that would open one more is ignored, and capped tells so.
template <std::size_t N>
int32_t Tokenise(std::u16string_view s, std::array<std::u16string, N>& fields, bool& capped) {
  const char16_t* p = s.data();
  const char16_t* const end = p + s.size();
  std::size_t current = 0;
  bool keyPart = true;
  while (p < end) {
    const std::size_t run = FieldRun(p, static_cast<std::size_t>(end - p), keyPart);
    if (run > 0) fields[current].append(p, run);
    p += run;
    if (p == end) break;
    const char16_t c = *p++;
    if (!keyPart) continue;  // a control character
    if (c == u' ' || c == u'\t') {
      if (!fields[current].empty()) {
        if (current + 1 < N) {
          ++current;
        } else {
          capped = true;
        }
      }
    } else if (c == u'"') {
      keyPart = false;
    } else if (c == u'=') {
      fields[current].push_back(c);
      keyPart = false;
    }
  }
  return static_cast<int32_t>(current + 1);
}

// The lines of the bytes that will most likely be plain lines: at least seven
// bytes long (four fields and three blanks) and starting with a digit, a sign
// or a point. At most one line in eight bytes counts.
std::size_t PlainLineCandidates(std::string_view bytes) {
  std::size_t count = 0;
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    std::size_t end = bytes.find('\n', begin);
    if (end == std::string_view::npos) end = bytes.size();
    std::size_t first = begin;
    while (first < end && (bytes[first] == ' ' || bytes[first] == '\t')) ++first;
    if (end - first >= 7) {
      const char c = bytes[first];
      if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') ++count;
    }
    begin = end + 1;
  }
  return count;
}

// Makes room beforehand for the lines the bytes will most likely add, so that
// the line array and the index do not copy themselves over and over while they
// grow (their lengths still follow the blocks of 1000). Only capacity is
// reserved, and only as a hint: without room the arrays grow as they read.
void ReserveForPlainLines(TJGdata& jg, std::string_view bytes) {
  const std::size_t lines = PlainLineCandidates(bytes) + 1000;
  try {
    jg.EntLine.reserve(static_cast<std::size_t>(jg.EntLineN) + lines);
    jg.EntNo.reserve(static_cast<std::size_t>(jg.EntN) + lines);
  } catch (const std::bad_alloc&) {
  }
}

// The text before a U+0000 is empty or ends with a line break: the U+0000
// starts a line of its own.
template <typename Char>
bool EndsLine(std::basic_string_view<Char> text) {
  return text.empty() || text.back() == Char('\r') || text.back() == Char('\n');
}

}  // namespace

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  if (!FileExistsSafe(fn)) return false;
  std::string bytes;
  if (!platform::ReadWholeFile(fn, bytes)) return false;
  return OpenTempData(bytes);
}

void TJGdata::SetReadHook(TJGReadHook hook, void* context) {
  r_Hook = hook;
  r_HookContext = context;
}

bool TJGdata::OpenTempData(std::string_view bytes) {
  MojiCode = false;
  // The mark alone decides the encoding; the rest is decoded below.
  platform::TextEncoding encoding = platform::TextEncoding::Ansi;
  platform::DecodeText(bytes.substr(0, 3), encoding);
  MojiCode = encoding == platform::TextEncoding::Utf8;

  r_LineNo = 0;
  std::u16string_view line;
  bool cut = false;  // a U+0000 ended the text
  if (encoding == platform::TextEncoding::Utf16LE || encoding == platform::TextEncoding::Utf16BE) {
    const std::u16string text = platform::DecodeText(bytes, encoding);
    const std::size_t nul = text.find(u'\0');
    cut = nul != std::u16string::npos;
    platform::LineCursor lines(text);
    while (lines.Next(line)) {
      ++r_LineNo;
      ParseLine(line);
    }
    if (cut && EndsLine(std::u16string_view(text).substr(0, nul))) ++r_LineNo;
  } else {
    std::string_view rest(bytes);
    if (MojiCode) rest.remove_prefix(3);
    // A U+0000 ends the text; in these encodings only a zero byte gives one.
    const std::size_t nul = rest.find('\0');
    cut = nul != std::string_view::npos;
    rest = rest.substr(0, nul);
    ReserveForPlainLines(*this, rest);
    std::size_t begin = 0;
    while (begin < rest.size()) {
      const std::size_t end = PieceEnd(rest, begin);
      const std::string_view piece = rest.substr(begin, end - begin);
      const std::u16string text =
          MojiCode ? platform::DecodeUtf8(piece) : platform::DecodeAnsi(piece);
      platform::LineCursor lines(text);
      while (lines.Next(line)) {
        ++r_LineNo;
        ParseLine(line);
      }
      begin = end;
    }
    if (cut && EndsLine(rest)) ++r_LineNo;
  }
  if (cut) ReportLine(kTextCut);
  // The field table's storage is only needed while lines are read.
  for (std::u16string& field : r_Field) std::u16string().swap(field);
  r_FieldN = 0;
  return true;
}

void TJGdata::ParseLine(std::u16string_view s) {
  for (int32_t k = 0; k < r_FieldN; ++k) r_Field[static_cast<std::size_t>(k)].clear();
  r_FieldN = 0;
  if (s.empty()) return;
  bool capped = false;
  r_FieldN = Tokenise(s, r_Field, capped);
  if (capped) ReportLine(kFieldCap);
  if (r_FieldN == 1 && r_Field[0].empty()) return;
  TJGdataRecords::Dispatch(*this);
}
