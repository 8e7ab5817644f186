// Command lines assembled in place: a key, then values, each number written
// as the host's files write it (FloatStr for doubles, IntStr for integers)
// straight into the output buffer's storage, with no text of its own. A line
// of ASCII characters, which every line is but for the texts of texts and
// names, stays one byte per unit; a piece that is not ASCII turns the line
// into UTF-16 units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>

#include "AsciiRun.h"
#include "JwwGaibu.h"
#include "MyFunc.h"

class TJwwLineBuilder {
 public:
  explicit TJwwLineBuilder(TJwwTextArray& array) : array_(array) {
    if (!array.blocks_.empty()) Place(array.blocks_.back());
  }
  TJwwLineBuilder(const TJwwLineBuilder&) = delete;
  TJwwLineBuilder& operator=(const TJwwLineBuilder&) = delete;

  // Characters known to be ASCII: keys, blanks, quotes.
  TJwwLineBuilder& Add(std::string_view ascii) {
    if (wide_) return AddWide(ascii);
    if (char* at = Room(ascii.size())) {
      if (!ascii.empty()) std::memcpy(at, ascii.data(), ascii.size());
      open_ += ascii.size();
    }
    return *this;
  }
  TJwwLineBuilder& Add(const char* ascii) { return Add(std::string_view(ascii)); }
  TJwwLineBuilder& Add(double v) {
    if (wide_) return AddNumberWide(v);
    if (char* at = Room(kFloatStrMax)) open_ += static_cast<std::size_t>(FloatStrTo(at, v) - at);
    return *this;
  }
  TJwwLineBuilder& Add(int32_t v) {
    if (wide_) return AddNumberWide(v);
    if (char* at = Room(kIntStrMax)) open_ += static_cast<std::size_t>(IntStrTo(at, v) - at);
    return *this;
  }
  // Any text.
  TJwwLineBuilder& Add(std::u16string_view text);
  // key, then the numbers separated by single blanks: on a line still of
  // bytes, room for all of them is made once.
  template <typename... Numbers>
  TJwwLineBuilder& AddNumbers(std::string_view key, const Numbers&... values) {
    constexpr std::size_t most = sizeof...(Numbers) * (1 + (kFloatStrMax > kIntStrMax ? kFloatStrMax : kIntStrMax));
    char* at = wide_ ? nullptr : Room(key.size() + most);
    if (at == nullptr) {  // UTF-16 units, or no memory
      Add(key);
      bool first = true;
      ((first ? void(first = false) : void(Add(" ")), Add(values)), ...);
      return *this;
    }
    char* to = at;
    if (!key.empty()) std::memcpy(to, key.data(), key.size());
    to += key.size();
    bool first = true;
    ((first ? void(first = false) : void(*to++ = ' '), to = PutNumber(to, values)), ...);
    open_ += static_cast<std::size_t>(to - at);
    return *this;
  }

  // The line becomes entry k of the array; false, and nothing stored, when
  // memory ran out on the way.
  bool Store(std::size_t k) {
    TJwwTextArray::SpanPages& spans = array_.spans_;
    // The usual case: the next entry, with room for its CR LF and its span.
    if (open_ + 2 <= free_ && k == spans.size() && k < array_.length_ && spans.HasRoom()) {
      spans.Append(Close());
      return true;
    }
    return StoreAnywhere(k);
  }

 private:
  // Store for any k, or when the line, its CR LF or its span needs more room.
  bool StoreAnywhere(std::size_t k);
  // The line, with room for its CR LF, ends at the end of the storage: the
  // span of the stored line, and the builder ready for the next one.
  TJwwTextArray::Span Close() {
    TJwwTextArray::Block& block = array_.blocks_.back();
    line_[open_] = '\r';
    line_[open_ + 1] = '\n';
    const std::size_t length = wide_ ? open_ / 2 : open_;
    TJwwTextArray::Span span;
    span.pos = block.base + block.size;
    span.length = length < TJwwTextArray::kAloneLength ? length : TJwwTextArray::kAloneLength;
    span.wide = wide_ ? 1u : 0u;
    span.plain = plain_ ? 1u : 0u;
    block.size += open_ + 2;
    // A line that long has outgrown every block of the usual size and was
    // moved to the start of one made for it: nothing more goes there.
    if (length >= TJwwTextArray::kAloneLength) block.room = block.size;
    Place(block);
    open_ = 0;
    wide_ = false;
    plain_ = true;
    return span;
  }
  // Where the next n bytes go, or null once memory has run out.
  char* Room(std::size_t n) { return open_ + n + 2 <= free_ ? line_ + open_ : MoreRoom(n); }
  char* MoreRoom(std::size_t n);
  static char* PutNumber(char* at, double v) { return FloatStrTo(at, v); }
  static char* PutNumber(char* at, int32_t v) { return IntStrTo(at, v); }
  // The line starts where block's stored bytes end.
  void Place(const TJwwTextArray::Block& block) {
    line_ = block.bytes + block.size;
    free_ = block.room - block.size;
  }
  TJwwLineBuilder& AddWide(std::string_view ascii);
  template <typename Number>
  TJwwLineBuilder& AddNumberWide(Number v);
  TJwwLineBuilder& AddUnits(const char16_t* units, std::size_t count);
  // The bytes so far become UTF-16 units.
  bool Widen();

  TJwwTextArray& array_;
  char* line_ = nullptr;  // where the line starts
  std::size_t free_ = 0;  // bytes from line_ to the end of its block
  std::size_t open_ = 0;  // bytes of the line so far
  bool wide_ = false;
  bool plain_ = true;  // no CR, LF or U+0000 so far
  bool failed_ = false;
};

inline TJwwLineBuilder TJGdata::Line() { return TJwwLineBuilder(t_Mem); }

// A line that cannot be queued for want of memory is dropped, and the answer
// then counts as one that cannot be written.
inline void TJGdata::SendLine(TJwwLineBuilder& line) {
  const int32_t count = t_MemN + 1;
  const std::size_t length = t_Mem.size();
  if (count % 1000 == 1) t_Mem.resize(static_cast<std::size_t>(count) + 999);
  if (!line.Store(static_cast<std::size_t>(count) - 1)) {
    t_Mem.resize(length);
    t_MemLost = true;
    return;
  }
  t_MemN = count;
  if (t_Streaming && count >= kAnswerStreamLines) StreamLines();
}

namespace command_line {

// key, then the values separated by single blanks.
template <typename... Values>
TJwwLineBuilder& Numbers(TJwwLineBuilder&& line, std::string_view key, const Values&... values) {
  return line.AddNumbers(key, values...);
}

// The pieces one after another.
template <typename... Pieces>
TJwwLineBuilder& Concat(TJwwLineBuilder&& line, const Pieces&... pieces) {
  (line.Add(pieces), ...);
  return line;
}

}  // namespace command_line
