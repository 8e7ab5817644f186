// Writing the output buffer back into the exchange file, or to any sink.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "JwwGaibu.h"
#include "MyFunc.h"
#include "Platform.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The answer goes out in chunks of this many bytes (the last one shorter), so
// that it never exists whole in memory a second time.
constexpr std::size_t kChunkBytes = std::size_t{1} << 16;

constexpr std::u16string_view kEmptyAnswer = u"hq";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// A line break or U+0000 inside an entry would end the line early in the
// host's reading and turn the rest of a text into a command of its own; each
// one is written as a blank.
constexpr char BlankedAscii(char16_t unit) {
  return unit == u'\r' || unit == u'\n' || unit == u'\0' ? ' ' : static_cast<char>(unit);
}

// Narrows the units below U+0080 at the start of [in, in + size) into out,
// blanking line breaks and U+0000 on the way; returns how many it took.
std::size_t NarrowAsciiBlanked(const char16_t* in, std::size_t size, char* out) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), blank = _mm_set1_epi8(' ');
  for (; i + 16 <= size; i += 16) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 8));
    const __m128i either = _mm_and_si128(_mm_or_si128(first, second), high);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(either, zero)) != 0xFFFF) break;
    const __m128i bytes = _mm_packus_epi16(first, second);
    const __m128i breaks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                                        _mm_cmpeq_epi8(bytes, zero));
    const __m128i kept = _mm_or_si128(_mm_and_si128(breaks, blank), _mm_andnot_si128(breaks, bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), kept);
  }
#endif
  for (; i < size && in[i] < 0x80; ++i) out[i] = BlankedAscii(in[i]);
  return i;
}

}  // namespace

// Encodes the answer's lines into one fixed-size chunk and hands the chunk to
// the sink each time it is full. Runs of ASCII are narrowed in place; the
// characters between them go through the file's code (UTF-8 or the ANSI code
// page), which is the same for a run as for the whole line. Entries stored one
// after another as plain ASCII are already the answer's bytes, CR LF
// included: a long run of them goes to the sink straight from the storage.
class TJwwAnswerEncoder {
 public:
  TJwwAnswerEncoder(bool utf8, const std::function<bool(std::string_view)>& sink)
      : utf8_(utf8), sink_(sink), chunk_(kChunkBytes, '\0') {}

  bool Entries(const TJwwTextArray& mem, std::size_t count) {
    const char* run = nullptr;  // the stored bytes [run, runEnd) not yet written
    const char* runEnd = nullptr;
    for (std::size_t k = 0; k < count; ++k) {
      if (k >= mem.spans_.size()) {
        if (!Stored(run, runEnd) || !Bytes("\r\n")) return false;
        continue;
      }
      const TJwwTextArray::Span& span = mem.spans_[k];
      if (span.plain != 0) {
        const char* at = mem.blocks_[span.block].bytes.get() + span.start;
        if (at != runEnd) {
          if (!Stored(run, runEnd)) return false;
          run = at;
        }
        runEnd = at + span.length + 2;
        continue;
      }
      if (!Stored(run, runEnd) || !Line(mem[k])) return false;
    }
    return Stored(run, runEnd);
  }

  bool Line(std::u16string_view line) { return Units(line) && Bytes("\r\n"); }

  // Units of a line, without its end.
  bool Units(std::u16string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
      if (filled_ == kChunkBytes && !Flush()) return false;
      const std::size_t room = std::min(kChunkBytes - filled_, line.size() - i);
      const std::size_t run = NarrowAsciiBlanked(line.data() + i, room, chunk_.data() + filled_);
      filled_ += run;
      i += run;
      if (run == room) continue;
      std::size_t end = i;
      while (end < line.size() && line[end] >= 0x80) ++end;
      const std::u16string_view others = line.substr(i, end - i);
      if (!Bytes(utf8_ ? platform::EncodeUtf8(others) : platform::EncodeAnsi(others))) return false;
      i = end;
    }
    return true;
  }

  bool Bytes(std::string_view bytes) {
    while (!bytes.empty()) {
      if (filled_ == kChunkBytes && !Flush()) return false;
      const std::size_t take = std::min(kChunkBytes - filled_, bytes.size());
      std::memcpy(chunk_.data() + filled_, bytes.data(), take);
      filled_ += take;
      bytes.remove_prefix(take);
    }
    return true;
  }

  bool Flush() {
    const bool taken = filled_ == 0 || sink_(std::string_view(chunk_.data(), filled_));
    filled_ = 0;
    return taken;
  }

 private:
  // A stored entry that is not plain ASCII: an ASCII one with line breaks or
  // U+0000 blanked, any other encoded.
  bool Line(const TJwwTextArray::Text& text) {
    if (!text.ascii()) {
      // Through a piece at a time, aligned, never ending between the two
      // halves of a surrogate pair.
      const char* units = text.bytes().data();
      std::size_t left = text.size();
      while (left > 0) {
        std::size_t take = std::min(left, kPieceUnits);
        units_.resize(take);
        std::memcpy(units_.data(), units, 2 * take);
        if (take < left && take > 1 && units_[take - 1] >= 0xD800 && units_[take - 1] < 0xDC00) {
          units_.resize(--take);
        }
        if (!Units(units_)) return false;
        units += 2 * take;
        left -= take;
      }
      return Bytes("\r\n");
    }
    std::string_view bytes = text.bytes();
    while (!bytes.empty()) {
      if (filled_ == kChunkBytes && !Flush()) return false;
      const std::size_t take = std::min(kChunkBytes - filled_, bytes.size());
      std::transform(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take), chunk_.data() + filled_,
                     [](char c) { return BlankedAscii(static_cast<unsigned char>(c)); });
      filled_ += take;
      bytes.remove_prefix(take);
    }
    return Bytes("\r\n");
  }

  // The stored bytes [run, end): whole chunks of them go to the sink as they
  // lie, the rest is copied into the chunk.
  bool Stored(const char*& run, const char*& end) {
    std::string_view bytes(run, static_cast<std::size_t>(end - run));
    run = end = nullptr;
    while (!bytes.empty()) {
      if (filled_ == 0 && bytes.size() >= kChunkBytes) {
        if (!sink_(bytes.substr(0, kChunkBytes))) return false;
        bytes.remove_prefix(kChunkBytes);
        continue;
      }
      if (filled_ == kChunkBytes && !Flush()) return false;
      const std::size_t take = std::min(kChunkBytes - filled_, bytes.size());
      std::memcpy(chunk_.data() + filled_, bytes.data(), take);
      filled_ += take;
      bytes.remove_prefix(take);
      if (filled_ == kChunkBytes && !Flush()) return false;
    }
    return true;
  }

  bool utf8_;
  const std::function<bool(std::string_view)>& sink_;
  std::string chunk_;
  std::size_t filled_ = 0;
  // A piece of a stored UTF-16 entry, aligned for encoding.
  static constexpr std::size_t kPieceUnits = 4096;
  std::u16string units_;
};

bool TJGdata::WriteAnswer(const std::function<bool(std::string_view bytes)>& sink) const {
  if (t_MemLost) return false;
  TJwwAnswerEncoder encoder(MojiCode, sink);
  if (MojiCode && !encoder.Bytes(kUtf8Mark)) return false;
  if (t_MemN <= 0) return encoder.Line(kEmptyAnswer) && encoder.Flush();
  return encoder.Entries(t_Mem, static_cast<std::size_t>(t_MemN)) && encoder.Flush();
}

namespace {

// The caller reads the answer at once: the rename alone already makes the old
// content or the new visible, never a mixture, and the data's reaching the
// disk matters only to a crash of the whole system, after which the host has
// no run left to read it. So the answer is written without an fsync.
bool SaveAnswer(const TJGdata& jg, const std::u16string& fn, platform::InPlaceWrite inPlace) {
  platform::ReplaceOptions options;
  options.inPlace = inPlace;
  options.durable = false;
  return platform::ReplaceFile(fn, [&jg](const platform::ByteSink& sink) { return jg.WriteAnswer(sink); },
                               options);
}

}  // namespace

bool TJGdata::SaveAnswerFile(const std::u16string& fn) const {
  return SaveAnswer(*this, fn, platform::InPlaceWrite::Never);
}

bool TJGdata::SaveTempFile(const std::u16string& fn) {
  // Where no file can be made beside it, the host's file is written in place:
  // its own records read back as the answer would draw everything twice.
  if (SaveAnswer(*this, fn, platform::InPlaceWrite::Truncate)) return true;
  // The host must find no answer rather than a stale or partial one.
  if (FileExistsSafe(fn)) DeleteFileSafe(fn);
  return false;
}
