// Writing the output buffer back into the exchange file, or to any sink.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>

#include "JwwGaibu.h"
#include "MyFunc.h"
#include "Platform.h"

namespace {

// The answer goes out in chunks of this many bytes (the last one shorter), so
// that it never exists whole in memory a second time.
constexpr std::size_t kChunkBytes = std::size_t{1} << 16;

constexpr std::string_view kEmptyAnswer = "hq\r\n";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// A line break or U+0000 inside an entry would end the line early in the
// host's reading and turn the rest of a text into a command of its own; each
// one is written as a blank. Encoded text can be blanked as well as its
// units: no byte of a multi-byte character in UTF-8 or code page 932 is one
// of them.
constexpr char Blanked(char c) { return c == '\r' || c == '\n' || c == '\0' ? ' ' : c; }

}  // namespace

// Encodes the answer's lines into one fixed-size chunk and hands the chunk to
// the sink each time it is full. Entries stored one after another as plain
// ASCII are already the answer's bytes, CR LF included: whole chunks of them
// go to the sink straight from the storage. Other ASCII entries are blanked;
// the rest go through the file's code (UTF-8 or the ANSI code page), encoded
// straight into the chunk.
class TJwwAnswerEncoder {
 public:
  // The first entry given is line firstLine + 1 of the answer; what the code
  // cannot carry is counted into replaced.
  TJwwAnswerEncoder(bool utf8, const std::function<bool(std::string_view)>& sink, TJwwReplacements& replaced,
                    int64_t firstLine)
      : utf8_(utf8), sink_(sink), replaced_(replaced), firstLine_(firstLine) {
    // Room for a full chunk and one encoded piece beyond it: at most three
    // bytes a unit.
    chunk_.reserve(kChunkBytes + 3 * kPieceUnits);
  }

  bool Entries(const TJwwTextArray& mem, std::size_t count) {
    // The stored bytes at positions [run, runEnd) not yet written, in the
    // block whose bytes start at position base and end at limit.
    uint64_t run = 0;
    uint64_t runEnd = 0;
    const char* bytes = nullptr;
    uint64_t base = 0;
    uint64_t limit = 0;
    const auto written = [&] { return Stored(bytes + (run - base), bytes + (runEnd - base)); };
    const std::size_t stored = std::min(count, mem.spans_.size());
    for (std::size_t k = 0; k < stored;) {
      std::size_t n = 0;
      const TJwwTextArray::Span* span = mem.spans_.Page(k, n);
      const TJwwTextArray::Span* const page = span;
      const std::size_t pageStart = k;
      n = std::min(n, stored - k);
      k += n;
      for (const TJwwTextArray::Span* const end = span + n; span != end; ++span) {
        const uint64_t pos = span->pos;
        if (span->plain == 0 || span->wide != 0) {
          line_ = firstLine_ + static_cast<int64_t>(pageStart + static_cast<std::size_t>(span - page)) + 1;
          if (!written() || !Line(mem.At(*span), span->plain == 0)) return false;
          run = runEnd;
          continue;
        }
        // The usual case: the entry follows the run in its block.
        const uint64_t next = pos + span->length + 2;
        if (pos == runEnd && next <= limit && span->length != TJwwTextArray::kAloneLength) {
          runEnd = next;
          continue;
        }
        if (!written()) return false;
        if (pos - base >= limit - base) {
          const TJwwTextArray::Block& block = mem.BlockAt(pos);
          bytes = block.bytes;
          base = block.base;
          limit = block.base + block.room;
        }
        run = pos;
        runEnd = pos + mem.Length(*span) + 2;
      }
    }
    if (!written()) return false;
    // Entries past those stored are empty lines.
    for (std::size_t k = stored; k < count; ++k) {
      if (!Bytes("\r\n")) return false;
    }
    return true;
  }

  bool Bytes(std::string_view bytes) { return Copy(bytes, false); }

  bool Flush() {
    const bool taken = chunk_.empty() || sink_(chunk_);
    chunk_.clear();
    return taken;
  }

 private:
  // A stored entry that is not plain ASCII, blanked where it holds line
  // breaks or U+0000.
  bool Line(const TJwwTextArray::Text& text, bool blank) {
    if (text.ascii()) return Copy(text.bytes(), blank) && Bytes("\r\n");
    // A piece at a time, aligned, never ending between the two halves of a
    // surrogate pair.
    const char* units = text.bytes().data();
    std::size_t left = text.size();
    while (left > 0) {
      std::size_t take = std::min(left, kPieceUnits);
      // A call: quicker for the short lines most texts are than the block
      // copy a compiler puts in place of memcpy.
      std::memmove(units_, units, 2 * take);
      if (take < left && take > 1 && units_[take - 1] >= 0xD800 && units_[take - 1] < 0xDC00) --take;
      const std::u16string_view piece(units_, take);
      const std::size_t from = chunk_.size();
      if (utf8_) {
        platform::AppendEncodedUtf8(piece, chunk_);
        CountReplaced(piece, LoneSurrogates(piece));
      } else {
        platform::AppendEncodedAnsi(piece, chunk_);
        // "?" is no byte of any multi-byte character: each one the text did
        // not hold is a character the code page lacks.
        const auto marks = std::count(chunk_.begin() + static_cast<std::ptrdiff_t>(from), chunk_.end(), '?');
        CountReplaced(piece, static_cast<std::size_t>(marks) -
                                 static_cast<std::size_t>(std::count(piece.begin(), piece.end(), u'?')));
      }
      if (blank) BlankFrom(from);
      if (!Spill()) return false;
      units += 2 * take;
      left -= take;
    }
    return Bytes("\r\n");
  }

  // n characters of piece were replaced; the first of the answer is found.
  void CountReplaced(std::u16string_view piece, std::size_t n) {
    if (n == 0) return;
    if (replaced_.count == 0) replaced_ = {0, FirstReplaced(piece), line_};
    replaced_.count += static_cast<int64_t>(n);
  }

  // The first character of piece that the answer's code cannot carry.
  char32_t FirstReplaced(std::u16string_view piece) const {
    for (std::size_t i = 0; i < piece.size();) {
      const std::size_t length = PairAt(piece, i) ? 2 : 1;
      const std::u16string_view character = piece.substr(i, length);
      const bool replaced = utf8_ ? IsSurrogate(piece[i]) && length == 1
                                  : character != u"?" && platform::EncodeAnsi(character) == "?";
      if (replaced) return length == 2 ? 0x10000 + ((piece[i] - 0xD800u) << 10) + (piece[i + 1] - 0xDC00u) : piece[i];
      i += length;
    }
    return 0;
  }

  static bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
  // A surrogate pair starts at i.
  static bool PairAt(std::u16string_view text, std::size_t i) {
    return text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
           text[i + 1] <= 0xDFFF;
  }
  // The surrogates of text that are not half of a pair: UTF-8 writes U+FFFD
  // for each.
  static std::size_t LoneSurrogates(std::u16string_view text) {
    std::size_t lone = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!IsSurrogate(text[i])) continue;
      if (PairAt(text, i)) {
        ++i;
      } else {
        ++lone;
      }
    }
    return lone;
  }

  // Line breaks and U+0000 in the chunk from byte from on become blanks.
  void BlankFrom(std::size_t from) {
    const auto start = chunk_.begin() + static_cast<std::ptrdiff_t>(from);
    std::transform(start, chunk_.end(), start, Blanked);
  }

  // Full chunks to the sink, the bytes beyond them moved to the front.
  bool Spill() {
    while (chunk_.size() >= kChunkBytes) {
      if (!sink_(std::string_view(chunk_.data(), kChunkBytes))) return false;
      chunk_.erase(0, kChunkBytes);
    }
    return true;
  }

  // bytes into the chunk, line breaks and U+0000 blanked if blank.
  bool Copy(std::string_view bytes, bool blank) {
    while (!bytes.empty()) {
      if (chunk_.size() == kChunkBytes && !Flush()) return false;
      const std::size_t take = std::min(kChunkBytes - chunk_.size(), bytes.size());
      const std::size_t from = chunk_.size();
      chunk_.append(bytes.data(), take);
      if (blank) BlankFrom(from);
      bytes.remove_prefix(take);
    }
    return true;
  }

  // The stored bytes [run, end): whole chunks of them go to the sink as they
  // lie, the rest is copied into the chunk.
  bool Stored(const char* run, const char* end) {
    std::string_view bytes(run, static_cast<std::size_t>(end - run));
    while (!bytes.empty()) {
      if (chunk_.empty() && bytes.size() >= kChunkBytes) {
        if (!sink_(bytes.substr(0, kChunkBytes))) return false;
        bytes.remove_prefix(kChunkBytes);
        continue;
      }
      const std::size_t take = std::min(kChunkBytes - chunk_.size(), bytes.size());
      if (!Bytes(bytes.substr(0, take))) return false;
      bytes.remove_prefix(take);
      if (chunk_.size() == kChunkBytes && !Flush()) return false;
    }
    return true;
  }

  bool utf8_;
  const std::function<bool(std::string_view)>& sink_;
  TJwwReplacements& replaced_;
  int64_t firstLine_;
  int64_t line_ = 0;  // the answer's line being encoded
  // A piece of a stored UTF-16 entry, aligned for encoding.
  static constexpr std::size_t kPieceUnits = 4096;
  char16_t units_[kPieceUnits];
  std::string chunk_;  // the bytes of the chunk so far
};

bool TJGdata::EncodeLines(const std::function<bool(std::string_view bytes)>& sink, bool start,
                          int64_t firstLine) const {
  if (start) w_Replaced = TJwwReplacements();
  TJwwAnswerEncoder encoder(MojiCode, sink, w_Replaced, firstLine);
  if (start && MojiCode && !encoder.Bytes(kUtf8Mark)) return false;
  if (t_MemN <= 0) return (!start || encoder.Bytes(kEmptyAnswer)) && encoder.Flush();
  return encoder.Entries(t_Mem, static_cast<std::size_t>(t_MemN)) && encoder.Flush();
}

// An answer that lost a line for want of memory, or that memory cannot
// encode, is refused with errno ENOMEM.
bool TJGdata::WriteAnswer(const std::function<bool(std::string_view bytes)>& sink) const {
  if (t_MemLost) {
    errno = ENOMEM;
    return false;
  }
  try {
    return EncodeLines(sink, true, 0);
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  }
}

void TJGdata::StreamAnswer(std::function<bool(std::string_view bytes)> sink) {
  t_Stream = std::move(sink);
  t_Streaming = true;
  t_Streamed = false;
  t_StreamRefused = false;
  t_StreamedLines = 0;
}

// Once the answer is lost or refused, the lines still come and go unwritten.
bool TJGdata::StreamLines() {
  bool written = false;
  if (!t_MemLost && !t_StreamRefused) {
    try {
      written = EncodeLines(t_Stream, !t_Streamed, t_StreamedLines);
      t_StreamRefused = !written;
      t_Streamed = true;
      t_StreamedLines += t_MemN;
    } catch (const std::bad_alloc&) {
      t_MemLost = true;
    }
  }
  t_MemN = 0;
  t_Mem.Reuse();
  return written;
}

bool TJGdata::EndAnswerStream() {
  if (!t_Streaming) {
    errno = EINVAL;
    return false;
  }
  const bool written = StreamLines();
  if (t_MemLost) errno = ENOMEM;
  t_Streaming = false;
  t_Stream = nullptr;
  return written;
}

namespace {

// The caller reads the answer at once: the rename alone already makes the old
// content or the new visible, never a mixture, and the data's reaching the
// disk matters only to a crash of the whole system, after which the host has
// no run left to read it. So the answer is written without an fsync.
bool SaveAnswer(const std::filesystem::path& fn, platform::InPlaceWrite inPlace,
                const std::function<bool(const platform::ByteSink& sink)>& answer) {
  platform::ReplaceOptions options;
  options.inPlace = inPlace;
  options.durable = false;
  // A want of memory in the answer is the reason, whatever the cleaning up
  // after it says.
  bool outOfMemory = false;
  const auto write = [&answer, &outOfMemory](const platform::ByteSink& sink) {
    const bool written = answer(sink);
    outOfMemory = !written && errno == ENOMEM;
    return written;
  };
  try {
    if (platform::ReplaceFile(fn, write, options)) return true;
    if (outOfMemory) errno = ENOMEM;
    return false;
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  }
}

}  // namespace

namespace {

// The file operations given a UTF-16 path: its conversion may run out of
// memory, which fails them as any want of memory in writing does.
template <typename Write>
bool WithFsPath(const std::u16string& fn, Write write) {
  try {
    return write(platform::FsPath(fn));
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  }
}

}  // namespace

bool TJGdata::SaveAnswerFile(const std::u16string& fn) const {
  return WithFsPath(fn, [this](const std::filesystem::path& path) { return SaveAnswerFile(path); });
}

bool TJGdata::SaveAnswerFile(const std::filesystem::path& fn) const {
  return SaveAnswer(fn, platform::InPlaceWrite::Never,
                    [this](const platform::ByteSink& sink) { return WriteAnswer(sink); });
}

bool TJGdata::StreamAnswerFile(const std::u16string& fn, const std::function<void()>& send) {
  return WithFsPath(fn, [this, &send](const std::filesystem::path& path) { return StreamAnswerFile(path, send); });
}

bool TJGdata::StreamAnswerFile(const std::filesystem::path& fn, const std::function<void()>& send) {
  const bool saved = SaveAnswer(fn, platform::InPlaceWrite::Never, [this, &send](const platform::ByteSink& sink) {
    StreamAnswer(sink);
    send();
    return EndAnswerStream();
  });
  // A stream the writing never reached the end of keeps no sink of a write
  // that is over.
  t_Streaming = false;
  t_Stream = nullptr;
  return saved;
}

bool TJGdata::SaveTempFile(const std::u16string& fn) {
  if (WithFsPath(fn, [this](const std::filesystem::path& path) { return SaveTempFile(path); })) return true;
  // The host's file goes even where its name could not be made a path.
  const int reason = errno;
  try {
    if (FileExistsSafe(fn)) DeleteFileSafe(fn);
  } catch (const std::bad_alloc&) {
  }
  errno = reason;
  return false;
}

bool TJGdata::SaveTempFile(const std::filesystem::path& fn) {
  // Where no file can be made beside it, the host's file is written in place:
  // its own records read back as the answer would draw everything twice.
  if (SaveAnswer(fn, platform::InPlaceWrite::Truncate,
                 [this](const platform::ByteSink& sink) { return WriteAnswer(sink); })) {
    return true;
  }
  // The host must find no answer rather than a stale or partial one.
  const int reason = errno;
  try {
    if (platform::FileExists(fn)) platform::RemoveFile(fn);
  } catch (const std::bad_alloc&) {
  }
  errno = reason;
  return false;
}
