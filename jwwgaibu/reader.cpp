// Reading the host's exchange file: the encoding chosen by its byte-order mark,
// the bytes cut into lines and each line into fields, handed to the records.
#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <string_view>

#include "JwwGaibu.h"
#include "MyFunc.h"
#include "Platform.h"
#include "reader_fields.h"
#include "reader_records.h"

namespace {

using namespace read_reason;

// A plain line is at least seven bytes long (four fields and three blanks)
// and starts with a digit, a sign or a point.
bool LooksPlain(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) ++first;
  if (line.size() - first < 7) return false;
  const char c = line[first];
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

// The lines of the bytes, and those of them that will most likely be plain
// lines, estimated from a few evenly spread samples of the bytes.
struct LineEstimate {
  std::size_t lines = 0;
  std::size_t plain = 0;
};

LineEstimate EstimateLines(std::string_view bytes) {
  constexpr std::size_t kSamples = 16;
  constexpr std::size_t kSampleBytes = 16 * 1024;
  LineEstimate estimate;
  if (bytes.size() <= kSamples * kSampleBytes) {
    std::size_t begin = 0;
    while (begin < bytes.size()) {
      std::size_t end = bytes.find('\n', begin);
      if (end == std::string_view::npos) end = bytes.size();
      ++estimate.lines;
      if (LooksPlain(bytes.substr(begin, end - begin))) ++estimate.plain;
      begin = end + 1;
    }
    return estimate;
  }
  // The lines that start within each window of kSampleBytes, each counted once.
  std::size_t sampled = 0;
  std::size_t covered = 0;
  const std::size_t stride = bytes.size() / kSamples;
  for (std::size_t s = 0; s < kSamples; ++s) {
    const std::size_t begin = std::max(s * stride, covered);
    if (begin >= bytes.size()) break;
    const std::size_t stop = std::min(bytes.size(), begin + kSampleBytes);
    sampled += stop - begin;
    std::size_t pos = begin;
    if (pos != 0 && bytes[pos - 1] != '\n') {
      pos = bytes.find('\n', pos);
      pos = pos == std::string_view::npos ? bytes.size() : pos + 1;
    }
    while (pos < stop) {
      std::size_t end = bytes.find('\n', pos);
      if (end == std::string_view::npos) end = bytes.size();
      ++estimate.lines;
      if (LooksPlain(bytes.substr(pos, end - pos))) ++estimate.plain;
      pos = end + 1;
    }
    covered = pos;
  }
  if (sampled == 0) return {};
  // A quarter more than the samples promise, so that the estimate is rarely
  // short: room never used costs no memory, only addresses.
  const double scale = 1.25 * static_cast<double>(bytes.size()) / static_cast<double>(sampled);
  estimate.lines = static_cast<std::size_t>(static_cast<double>(estimate.lines) * scale);
  estimate.plain = static_cast<std::size_t>(static_cast<double>(estimate.plain) * scale);
  return estimate;
}

template <typename Rec>
void ReserveAhead(std::vector<Rec>& array, std::size_t more) {
  if (more < 1000) return;
  array.reserve(array.size() + more);
  platform::AdviseHugePages(array.data() + array.size(),
                            (array.capacity() - array.size()) * sizeof(Rec));
}

// Makes room beforehand for the lines the bytes will most likely add, so that
// the line array and the index do not copy themselves over and over while they
// grow (their lengths still follow the blocks of 1000), and asks for huge
// pages for that room. Only capacity is reserved, and only as a hint: without
// room the arrays grow as they read.
void ReserveForLines(TJGdata& jg, std::string_view bytes) {
  const LineEstimate estimate = EstimateLines(bytes);
  try {
    ReserveAhead(jg.EntLine, estimate.plain);
    ReserveAhead(jg.EntNo, estimate.lines);
  } catch (const std::bad_alloc&) {
  }
}

// The text before a U+0000 is empty or ends with a line break: the U+0000
// starts a line of its own.
bool EndsLine(std::string_view text) {
  return text.empty() || text.back() == '\r' || text.back() == '\n';
}

}  // namespace

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  try {
    if (!FileExistsSafe(fn)) return false;
    std::string bytes;
    if (!platform::ReadWholeFile(fn, bytes)) return false;
    return OpenTempData(bytes);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void TJGdata::SetReadHook(TJGReadHook hook, void* context) {
  r_Hook = hook;
  r_HookContext = context;
}

bool TJGdata::OpenTempData(std::string_view bytes) {
  // Running out of memory part way leaves the model as a new object has it,
  // the palette as it was: the file counts as one that could not be read.
  const std::array<int32_t, 357> palette = RGB;
  try {
    return TJGdataRecords::ReadBytes(*this, bytes);
  } catch (const std::bad_alloc&) {
    TJGdataRecords::Forget(*this);
    RGB = palette;
    return false;
  }
}

bool TJGdataRecords::ReadBytes(TJGdata& jg, std::string_view bytes) {
  jg.MojiCode = false;
  // The mark alone decides the encoding.
  platform::TextEncoding encoding = platform::TextEncoding::Ansi;
  platform::DecodeText(bytes.substr(0, 3), encoding);
  jg.MojiCode = encoding == platform::TextEncoding::Utf8;

  FieldCode code = FieldCode::Ansi;
  std::string wide;  // a UTF-16 file's text as generalised UTF-8
  std::string_view text = bytes;
  if (encoding == platform::TextEncoding::Utf16LE || encoding == platform::TextEncoding::Utf16BE) {
    code = FieldCode::Wide;
    wide = platform::Utf16ToGeneralisedUtf8(bytes.substr(2),
                                            encoding == platform::TextEncoding::Utf16BE);
    text = wide;
  } else if (jg.MojiCode) {
    code = FieldCode::Utf8;
    text.remove_prefix(3);
  }
  // A U+0000 ends the text; in every one of these encodings only a zero byte
  // stands for it.
  const std::size_t nul = text.find('\0');
  text = text.substr(0, nul);
  ReserveForLines(jg, text);
  ReadLines(jg, text, code, true);
  if (nul != std::string_view::npos) {
    if (EndsLine(text)) ++jg.r_LineNo;
    jg.ReportLine(kTextCut);
  }
  return true;
}

void TJGdataRecords::Forget(TJGdata& jg) {
  jg.DataInit();
  // Texts give their storage back too.
  for (std::u16string* text : {&jg.ZumenFile, &jg.CurFont}) std::u16string().swap(*text);
  for (std::u16string& name : jg.LGrpName) std::u16string().swap(name);
  for (std::u16string& name : jg.LayName) std::u16string().swap(name);
}

void TJGdataRecords::ReadLines(TJGdata& jg, std::string_view text, FieldCode code,
                               bool breaks) {
  TJGFields fields(code);
  TJGFieldCutter cutter(text);
  const char* p = text.data();
  const char* const end = p + text.size();
  jg.r_LineNo = 0;
  while (p < end) {
    ++jg.r_LineNo;
    bool capped = false;
    p = cutter.Cut(p, breaks, fields, capped);
    if (capped) jg.ReportLine(kFieldCap);
    if (fields.Count() > 1 || !fields.Bytes(0).empty()) Dispatch(jg, fields);
    // CR LF, a lone CR and a lone LF each end one line.
    if (p < end) p += *p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
  }
}

void TJGdata::ParseLine(std::u16string_view s) {
  const int32_t line = r_LineNo;
  TJGdataRecords::ReadLines(*this, platform::EncodeGeneralisedUtf8(s), FieldCode::Wide, false);
  r_LineNo = line;
}
