// Reading the host's exchange file: the encoding chosen by its byte-order mark,
// the bytes cut into lines and each line into fields, handed to the records.
#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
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

// Where the line after the one that ended at p starts: CR LF, a lone CR and
// a lone LF each end one line.
const char* NextLine(const char* p, const char* end) {
  if (p == end) return p;
  return p + (*p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1);
}

// The entities the lines of the text will most likely add, by kind, estimated
// from the lines that start within a few evenly spread windows of the text,
// each line counted once.
using EntityCounts = std::array<std::size_t, kLastEntKind + 1>;

EntityCounts EstimateEntities(std::string_view text, FieldCode code) {
  constexpr std::size_t kSamples = 16;
  constexpr std::size_t kSampleBytes = 16 * 1024;
  EntityCounts counts{};
  TJGFields fields(code);
  // Bytes after a zero byte count too: the estimate is only a hint.
  TJGFieldCutter cutter(text, false);
  const char* const end = text.data() + text.size();
  const std::size_t stride = text.size() <= kSamples * kSampleBytes ? text.size() : text.size() / kSamples;
  const std::size_t window = text.size() <= kSamples * kSampleBytes ? text.size() : kSampleBytes;
  std::size_t sampled = 0;
  const char* covered = text.data();
  for (std::size_t s = 0; s < kSamples && s * stride < text.size(); ++s) {
    const char* p = std::max(text.data() + s * stride, covered);
    if (p == end) break;
    const char* const stop = std::min(end, p + window);
    sampled += static_cast<std::size_t>(stop - p);
    // The line that started before the window is not the window's.
    if (p != text.data() && p[-1] != '\n') {
      p = std::find(p, end, '\n');
      if (p != end) ++p;
    }
    while (p < stop) {
      bool capped = false;
      p = NextLine(cutter.Cut(p, true, fields, capped), end);
      if (fields.Count() > 1 || !fields.Bytes(0).empty()) TJGdataRecords::CountEntities(fields, counts);
    }
    covered = p;
  }
  if (sampled == 0 || sampled == text.size()) return counts;
  const double scale = static_cast<double>(text.size()) / static_cast<double>(sampled);
  for (std::size_t& count : counts) count = static_cast<std::size_t>(static_cast<double>(count) * scale);
  return counts;
}

// Room for the likely entities and a quarter more, so that the estimate is
// rarely short: room never used costs no memory, only addresses. Huge pages
// are asked for the likely ones only: a huge page is memory as soon as it is
// touched, and the last one would mostly stand empty.
template <typename Rec>
void ReserveAhead(std::vector<Rec>& array, std::size_t likely) {
  if (likely < 1000) return;
  const std::size_t more = likely + likely / 4;
  array.reserve(platform::WholeHugePagesRoom((array.size() + more) * sizeof(Rec)) / sizeof(Rec));
  platform::AdviseHugePages(array.data() + array.size(), likely * sizeof(Rec));
}

// Makes room beforehand for the entities the text will most likely add, so
// that the arrays of the model and the index do not copy themselves over and
// over while they grow (their lengths still follow the blocks of 1000), and
// asks for huge pages for that room. Only capacity is reserved, and only as a
// hint: without room the arrays grow as they read.
void ReserveForEntities(TJGdata& jg, std::string_view text, FieldCode code) {
  const EntityCounts n = EstimateEntities(text, code);
  std::size_t all = 0;
  for (int32_t kind = kFirstEntKind; kind <= kLastEntKind; ++kind) all += n[static_cast<std::size_t>(kind)];
  try {
    ReserveAhead(jg.EntNo, all);
    ReserveAhead(jg.EntLine, n[kEntLine]);
    ReserveAhead(jg.EntCirc, n[kEntCirc]);
    ReserveAhead(jg.EntArc, n[kEntArc]);
    ReserveAhead(jg.EntText, n[kEntText]);
    ReserveAhead(jg.EntPnt, n[kEntPnt]);
    ReserveAhead(jg.EntMark, n[kEntMark]);
    ReserveAhead(jg.EntDim, n[kEntDim]);
    ReserveAhead(jg.EntBlk, n[kEntBlk]);
    ReserveAhead(jg.EntSld2, n[kEntSld2]);
    ReserveAhead(jg.EntSld3, n[kEntSld3]);
    ReserveAhead(jg.EntSld4, n[kEntSld4]);
    ReserveAhead(jg.EntSldC, n[kEntSldC]);
    ReserveAhead(jg.EntSldE, n[kEntSldE]);
    ReserveAhead(jg.EntSldO, n[kEntSldO]);
    ReserveAhead(jg.EntSldG, n[kEntSldG]);
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  try {
    return OpenTempFile(platform::FsPath(fn));
  } catch (const std::bad_alloc&) {
    MojiCode = false;
    errno = ENOMEM;
    return false;
  }
}

bool TJGdata::OpenTempFile(const std::filesystem::path& fn) {
  MojiCode = false;
  try {
    // A folder is no file to read (EISDIR); a FIFO or a device is read as it
    // comes.
    const platform::FileLookup found = platform::LookUpFile(fn);
    if (found == platform::FileLookup::Absent || found == platform::FileLookup::Failed) return false;
    if (found == platform::FileLookup::NotAFile && errno == EISDIR) return false;
    std::string bytes;
    if (!platform::ReadWholeFile(fn, bytes)) return false;
    return OpenTempData(bytes);
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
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
    errno = ENOMEM;
    return false;
  }
}

bool TJGdataRecords::ReadBytes(TJGdata& jg, std::string_view bytes) {
  jg.MojiCode = false;
  jg.r_Undecoded = TJwwReplacements();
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
  ReserveForEntities(jg, text, code);
  // A U+0000 ends the text (in every one of these encodings only a zero byte
  // stands for it); it belongs to the line it is in, or starts one.
  if (ReadLines(jg, text, code, true) != text.size()) jg.ReportLine(kTextCut);
  // The odd last byte of a UTF-16 file is no unit: it belongs to the last line.
  if (code == FieldCode::Wide && bytes.size() % 2 == 1) jg.CountUndecoded(1);
  return true;
}

void TJGdataRecords::Forget(TJGdata& jg) {
  jg.DataInit();
  // Texts give their storage back too.
  for (std::u16string* text : {&jg.ZumenFile, &jg.CurFont}) std::u16string().swap(*text);
  for (std::u16string& name : jg.LGrpName) std::u16string().swap(name);
  for (std::u16string& name : jg.LayName) std::u16string().swap(name);
}

std::size_t TJGdataRecords::ReadLines(TJGdata& jg, std::string_view text, FieldCode code,
                                      bool breaks) {
  TJGFields fields(code);
  // Lines of a file end at a line break, and the text at a zero byte.
  TJGFieldCutter cutter(text, breaks);
  const char* p = text.data();
  jg.r_LineNo = 0;
  while (p < cutter.End()) {
    ++jg.r_LineNo;
    bool capped = false;
    p = cutter.Cut(p, breaks, fields, capped);
    if (capped) jg.ReportLine(kFieldCap);
    jg.CountUndecoded(cutter.TakeUndecoded());
    if (fields.Count() > 1 || !fields.Bytes(0).empty()) Dispatch(jg, fields);
    jg.CountUndecoded(fields.TakeUndecoded());
    p = NextLine(p, cutter.End());
  }
  return static_cast<std::size_t>(cutter.End() - text.data());
}

void TJGdata::ParseLine(std::u16string_view s) {
  const int32_t line = r_LineNo;
  TJGdataRecords::ReadLines(*this, platform::EncodeGeneralisedUtf8(s), FieldCode::Wide, false);
  r_LineNo = line;
}
