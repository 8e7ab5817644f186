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

// The length of the run at the start of [p, p + size) that continues the
// current field: in the key part every byte above a blank except a double
// quote and an equals sign, after it every byte but a control character.
// Bytes of 0x80 and above continue a field in every encoding: no byte of a
// multi-byte character is a blank, a quote, an equals sign or a control
// character (code page 932's trail bytes are 0x40 to 0xFC). With SSE2 (every
// x86-64) sixteen bytes are looked at a time.
std::size_t FieldRun(const char* p, std::size_t size, bool keyPart) {
  const auto* in = reinterpret_cast<const unsigned char*>(p);
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i lastEnding = _mm_set1_epi8(static_cast<char>(keyPart ? 0x20 : 0x1F));
  const __m128i quote = _mm_set1_epi8(keyPart ? '"' : 0);
  const __m128i equals = _mm_set1_epi8(keyPart ? '=' : 0);
  for (; i + 16 <= size; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    // A byte at most lastEnding saturates to zero.
    const __m128i ending = _mm_or_si128(
        _mm_cmpeq_epi8(_mm_subs_epu8(bytes, lastEnding), _mm_setzero_si128()),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, equals)));
    const int mask = _mm_movemask_epi8(ending);
    if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
  }
#endif
  if (keyPart) {
    while (i < size && in[i] > ' ' && in[i] != '"' && in[i] != '=') ++i;
  } else {
    while (i < size && in[i] >= ' ') ++i;
  }
  return i;
}

}  // namespace

// ---- Fields --------------------------------------------------------------------

void TJGFields::AppendText(int32_t k, std::size_t from, std::u16string& text) const {
  const std::string_view bytes = Bytes(k).substr(from);
  if (wide_[static_cast<std::size_t>(k)] || code_ == FieldCode::Wide) {
    platform::AppendDecodedGeneralisedUtf8(bytes, text);
  } else if (code_ == FieldCode::Utf8) {
    platform::AppendDecodedUtf8(bytes, text);
  } else {
    platform::AppendDecodedAnsi(bytes, text);
  }
}

// Numbers are read from the field's bytes. Bytes that are not all ASCII are
// no number as they stand; the characters they stand for are read instead.
double TJGFields::Num(int32_t k) const {
  const std::string_view bytes = Bytes(k);
  const double value = StrToFloatSafe(bytes);
  if (value != 0 || IsAscii(bytes)) return value;
  return StrToFloatSafe(Text(k));
}

int32_t TJGFields::Int(int32_t k) const { return IntAfter(k, 0); }

int32_t TJGFields::IntAfter(int32_t k, std::size_t from) const {
  const std::string_view bytes = Bytes(k).substr(from);
  const int32_t value = StrToIntSafe(bytes);
  if (value != 0 || IsAscii(bytes)) return value;
  return StrToIntSafe(Text(k, from));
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
  } else if (code == FieldCode::Utf8) {
    buffer_.append(platform::EncodeGeneralisedUtf8(platform::DecodeUtf8(piece)));
  } else {
    buffer_.append(platform::EncodeGeneralisedUtf8(platform::DecodeAnsi(piece)));
  }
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

const char* TJGFieldCutter::Cut(const char* p, const char* end, bool breaks, TJGFields& fields,
                                bool& capped) {
  for (const Piece& piece : pieced_) fields.wide_[piece.field] = false;
  pieced_.clear();
  buffer_.clear();
  fields.keyEndsInField0_ = false;
  const FieldCode code = fields.code_;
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
  while (p < end) {
    const char* const special = p + FieldRun(p, static_cast<std::size_t>(end - p), keyPart);
    if (special != p) append(p, special);
    p = special;
    if (p == end) break;
    const char c = *p;
    if (breaks && (c == '\r' || c == '\n')) break;
    ++p;
    if (!keyPart) continue;  // a control character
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
      if (c == '=') append(p - 1, p);
      keyPart = false;
      if (current == 0) fields.keyEndsInField0_ = true;
    }
  }
  close();
  // The buffer is complete: views of it stay valid until the next line.
  for (const Piece& piece : pieced_) {
    fields.bytes_[piece.field] = std::string_view(buffer_).substr(piece.offset, piece.size);
    fields.wide_[piece.field] = true;
  }
  fields.count_ = static_cast<int32_t>(current + 1);
  return p;
}
