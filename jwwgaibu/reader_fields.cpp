// Cutting a line's bytes into fields, and reading numbers and texts from them.
#include "reader_fields.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "MyFunc.h"
#include "Platform.h"

namespace {

bool IsAscii(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Bit k set when byte k of the 64 bytes from p may end a run of a field's
// bytes: a byte up to a blank, a double quote or an equals sign. Bytes of 0x80
// and above are never among them in any encoding: no byte of a multi-byte
// character is a blank, a quote, an equals sign or a control character (code
// page 932's trail bytes are 0x40 to 0xFC). With SSE2 (every x86-64) sixteen
// bytes are looked at a time.
uint64_t SpecialMask(const unsigned char* p) {
  uint64_t mask = 0;
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' ');
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i equals = _mm_set1_epi8('=');
  for (int k = 0; k < 4; ++k) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    // A byte at most a blank saturates to zero.
    const __m128i special = _mm_or_si128(
        _mm_cmpeq_epi8(_mm_subs_epu8(bytes, blank), _mm_setzero_si128()),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, equals)));
    mask |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(special))) << (16 * k);
  }
#else
  for (int k = 0; k < 64; ++k) {
    mask |= static_cast<uint64_t>(p[k] <= ' ' || p[k] == '"' || p[k] == '=') << k;
  }
#endif
  return mask;
}

}  // namespace

// ---- Fields --------------------------------------------------------------------

void TJGFields::AppendText(int32_t k, std::size_t from, std::u16string& text) const {
  const std::string_view bytes = Bytes(k).substr(from);
  const std::size_t start = text.size();
  if (wide_[static_cast<std::size_t>(k)] || code_ == FieldCode::Wide) {
    platform::AppendDecodedGeneralisedUtf8(bytes, text);
    return;
  }
  if (code_ == FieldCode::Utf8) {
    platform::AppendDecodedUtf8(bytes, text);
  } else {
    platform::AppendDecodedAnsi(bytes, text);
  }
  // A field taken twice (a number, then its text) is counted once.
  if (counted_[static_cast<std::size_t>(k)]) return;
  counted_[static_cast<std::size_t>(k)] = true;
  undecoded_ += platform::UndecodedSequences(bytes, std::u16string_view(text).substr(start), code_ == FieldCode::Utf8);
}

std::size_t TJGFields::TakeUndecoded() {
  const std::size_t n = undecoded_;
  undecoded_ = 0;
  counted_.reset();
  return n;
}

double TJGFields::NumOfCharacters(int32_t k, double value) const {
  return IsAscii(Bytes(k)) ? value : StrToFloatSafe(Text(k));
}

int32_t TJGFields::IntOfCharacters(int32_t k, std::size_t from) const {
  return IsAscii(Bytes(k).substr(from)) ? 0 : StrToIntSafe(Text(k, from));
}

std::u16string TJGFields::Text(int32_t k, std::size_t from) const {
  std::u16string text;
  AppendText(k, from, text);
  return text;
}

bool TJGFields::MayHideAscii(int32_t k) const {
  return code_ == FieldCode::Ansi && !wide_[static_cast<std::size_t>(k)] && !IsAscii(Bytes(k));
}

std::u16string TJGFields::UnitAt(int32_t k, int32_t pos) const {
  const std::string_view bytes = Bytes(k);
  const std::size_t at = static_cast<std::size_t>(pos);
  // Within an ASCII start, bytes and units are one to one.
  if (pos >= 0 && at < bytes.size() && IsAscii(bytes.substr(0, at + 1))) {
    return std::u16string(1, static_cast<char16_t>(bytes[at]));
  }
  return CharAt(Text(k), pos);
}

// ---- Cutter --------------------------------------------------------------------

void TJGFieldCutter::AppendPiece(const char* p, std::size_t size, FieldCode code) {
  const std::string_view piece(p, size);
  if (code == FieldCode::Wide || IsAscii(piece)) {
    buffer_.append(piece);
    return;
  }
  const std::u16string units = code == FieldCode::Utf8 ? platform::DecodeUtf8(piece) : platform::DecodeAnsi(piece);
  undecoded_ += platform::UndecodedSequences(piece, units, code == FieldCode::Utf8);
  buffer_.append(platform::EncodeGeneralisedUtf8(units));
}

std::size_t TJGFieldCutter::TakeUndecoded() {
  const std::size_t n = undecoded_;
  undecoded_ = 0;
  return n;
}

void TJGFieldCutter::StartPieces(const char* begin, const char* stop, const char* end,
                                 FieldCode code, std::size_t& offset) {
  // The pieces of every field of the line fit in as many bytes as are left of
  // the line, three times over where pieces are decoded and written anew.
  if (buffer_.empty()) {
    const std::string_view rest(begin, static_cast<std::size_t>(end - begin));
    const std::size_t line = std::min(rest.find_first_of("\r\n"), rest.size());
    buffer_.reserve(code == FieldCode::Wide ? line : line * 3);
  }
  offset = buffer_.size();
  AppendPiece(begin, static_cast<std::size_t>(stop - begin), code);
}

TJGFieldCutter::TJGFieldCutter(std::string_view text, bool zeroEnds)
    : begin_(text.data()), end_(text.data() + text.size()), zeroEnds_(zeroEnds), block_(end_) {}

const char* TJGFieldCutter::NextSpecialInNewBlock(const char* p) {
  for (;;) {
    // p before the held block wraps round to a large offset.
    const auto offset = static_cast<std::size_t>(p - block_);
    if (offset < kBlock) {
      const uint64_t later = mask_ >> offset;
      if (later != 0) return p + std::countr_zero(later);
      p = block_ + kBlock;
    }
    if (p >= end_) return end_;
    block_ = p;
    const auto size = static_cast<std::size_t>(end_ - p);
    if (size >= kBlock) {
      mask_ = SpecialMask(reinterpret_cast<const unsigned char*>(p));
    } else {
      // The last bytes, padded with bytes that are not special.
      unsigned char last[kBlock];
      std::memset(last, 'a', sizeof last);
      std::memcpy(last, p, size);
      mask_ = SpecialMask(last);
    }
  }
}

const char* TJGFieldCutter::Cut(const char* p, bool breaks, TJGFields& fields, bool& capped) {
  if (!pieced_.empty()) {
    for (const Piece& piece : pieced_) fields.wide_[piece.field] = false;
    pieced_.clear();
    buffer_.clear();
  }
  fields.keyEndsInField0_ = false;
  fields.textBegin_ = begin_;
  if (breaks) {
    if (const char* const stop = CutPlainLine(p, fields)) return stop;
  }
  return CutAnyLine(p, breaks, fields, capped);
}

// Most lines hold only blanks between their fields and end at a line break:
// they are cut here. Any other special byte, or one field too many, leaves
// the line to CutAnyLine (nullptr), which then cuts it from its start.
const char* TJGFieldCutter::CutPlainLine(const char* p, TJGFields& fields) {
  std::size_t current = 0;
  const char* begin = p;  // the current field's first byte
  const char* q = p;
  for (;;) {
    q = NextSpecial(q);
    const char c = q == end_ ? '\n' : *q;
    if (c == ' ' || c == '\t') {
      if (q != begin) {
        if (current + 1 == static_cast<std::size_t>(TJGFields::kCapacity)) return nullptr;
        fields.bytes_[current++] = std::string_view(begin, static_cast<std::size_t>(q - begin));
      }
      begin = ++q;
      continue;
    }
    if (c != '\n' && c != '\r') return nullptr;
    fields.bytes_[current] = q != begin ? std::string_view(begin, static_cast<std::size_t>(q - begin))
                                        : std::string_view();
    fields.count_ = static_cast<int32_t>(current + 1);
    return q;
  }
}

const char* TJGFieldCutter::CutAnyLine(const char* p, bool breaks, TJGFields& fields, bool& capped) {
  const FieldCode code = fields.code_;
  const char* const end = end_;
  std::size_t current = 0;
  // The current field: its bytes [begin, stop) while they are one run of the
  // line; once bytes were dropped inside it (pieced), buffer_ from offset.
  const char* begin = nullptr;
  const char* stop = nullptr;
  bool pieced = false;
  std::size_t offset = 0;
  const auto append = [&](const char* from, const char* to) {
    if (!pieced) {
      if (begin == stop) {
        begin = from;
        stop = to;
        return;
      }
      if (stop == from) {
        stop = to;
        return;
      }
      // Bytes were dropped inside the field: from here on it is put together
      // piece by piece, each piece decoded as the whole line would decode it.
      pieced = true;
      StartPieces(begin, stop, end, code, offset);
    }
    AppendPiece(from, static_cast<std::size_t>(to - from), code);
  };
  const auto close = [&] {
    if (pieced) {
      pieced_.push_back({current, offset, buffer_.size() - offset});
    } else {
      fields.bytes_[current] = std::string_view(begin, static_cast<std::size_t>(stop - begin));
    }
  };
  bool keyPart = true;
  // [run, q): bytes of the current field not yet appended.
  const char* run = p;
  const char* q = p;
  for (;;) {
    q = NextSpecial(q);
    if (q == end) break;
    const auto c = static_cast<unsigned char>(*q);
    // After the key part only control characters end a run.
    if (!keyPart && c >= ' ') {
      ++q;
      continue;
    }
    if (breaks && (c == '\r' || c == '\n')) break;
    if (c == '\0' && zeroEnds_) {
      end_ = q;
      break;
    }
    if (run != q) append(run, q);
    run = ++q;
    if (!keyPart) continue;  // a control character, dropped
    if (c == ' ' || c == '\t') {
      if (begin != stop || pieced) {
        if (current + 1 < static_cast<std::size_t>(TJGFields::kCapacity)) {
          close();
          ++current;
          begin = stop = nullptr;
          pieced = false;
        } else {
          capped = true;
        }
      }
    } else if (c == '"' || c == '=') {
      if (c == '=') append(q - 1, q);
      keyPart = false;
      if (current == 0) fields.keyEndsInField0_ = true;
    }
  }
  if (run != q) append(run, q);
  close();
  // The buffer is complete: views of it stay valid until the next line.
  for (const Piece& piece : pieced_) {
    fields.bytes_[piece.field] = std::string_view(buffer_).substr(piece.offset, piece.size);
    fields.wide_[piece.field] = true;
  }
  fields.count_ = static_cast<int32_t>(current + 1);
  return q;
}
