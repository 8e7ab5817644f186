// Command lines built in the output buffer's storage.
#include "command_line.h"

#include <cstring>
#include <string_view>

namespace {

bool HasBreakOrNul(const char* bytes, std::size_t size) {
  return std::memchr(bytes, '\r', size) != nullptr || std::memchr(bytes, '\n', size) != nullptr ||
         std::memchr(bytes, '\0', size) != nullptr;
}

bool HasBreakOrNul(std::u16string_view text) {
  for (const char16_t unit : text) {
    if (unit == u'\r' || unit == u'\n' || unit == u'\0') return true;
  }
  return false;
}

}  // namespace

// Slow path of Room, taken when the current block lacks space for n more bytes and the CR LF. The
// array may move the open line to another block, so Place sets line_ and free_ again; a pointer
// taken from an earlier Room call must not be used afterwards.
char* TJwwLineBuilder::MoreRoom(std::size_t n) {
  if (failed_) return nullptr;
  try {
    array_.Room(n, open_);
  } catch (const std::bad_alloc&) {
    failed_ = true;
    // With no free bytes the test in Room cannot pass, so every later piece comes back here and
    // gets null.
    free_ = 0;
    return nullptr;
  }
  Place(array_.blocks_.back());
  return line_ + open_;
}

TJwwLineBuilder& TJwwLineBuilder::Add(std::u16string_view text) {
  if (!wide_ && platform::detail::AsciiPrefix(text.data(), text.size()) == text.size()) {
    if (char* at = Room(text.size())) {
      platform::detail::NarrowAscii(text.data(), text.size(), at);
      if (plain_ && HasBreakOrNul(at, text.size())) plain_ = false;
      open_ += text.size();
    }
    return *this;
  }
  if (plain_ && HasBreakOrNul(text)) plain_ = false;
  // Widen fails only when memory has run out, and then the text is skipped.
  if (wide_ || Widen()) AddUnits(text.data(), text.size());
  return *this;
}

TJwwLineBuilder& TJwwLineBuilder::AddWide(std::string_view ascii) {
  for (const char c : ascii) {
    const char16_t unit = static_cast<unsigned char>(c);
    AddUnits(&unit, 1);
  }
  return *this;
}

template <typename Number>
TJwwLineBuilder& TJwwLineBuilder::AddNumberWide(Number v) {
  char16_t units[kFloatStrMax > kIntStrMax ? kFloatStrMax : kIntStrMax];
  char16_t* end = units;
  if constexpr (std::is_same_v<Number, double>) {
    end = FloatStrTo(units, v);
  } else {
    end = IntStrTo(units, v);
  }
  return AddUnits(units, static_cast<std::size_t>(end - units));
}

template TJwwLineBuilder& TJwwLineBuilder::AddNumberWide(double);
template TJwwLineBuilder& TJwwLineBuilder::AddNumberWide(int32_t);

TJwwLineBuilder& TJwwLineBuilder::AddUnits(const char16_t* units, std::size_t count) {
  if (char* at = Room(2 * count)) {
    // Copied as bytes, since a line may start at an odd address.
    if (count != 0) std::memcpy(at, units, 2 * count);
    open_ += 2 * count;
  }
  return *this;
}

// Doubles the line in place, so it asks for as many bytes again as it has. With "ab", b moves from
// offset 1 to 2 first, then a is rewritten at 0, and open_ goes from 2 to 4.
bool TJwwLineBuilder::Widen() {
  char* at = Room(open_);
  if (at == nullptr) return false;
  char* line = at - open_;
  // From the end, so that no byte is overwritten before it is read.
  for (std::size_t i = open_; i-- > 0;) {
    const char16_t unit = static_cast<unsigned char>(line[i]);
    std::memcpy(line + 2 * i, &unit, sizeof unit);
  }
  open_ *= 2;
  wide_ = true;
  return true;
}

bool TJwwLineBuilder::StoreAnywhere(std::size_t k) {
  if (Room(0) == nullptr) return false;
  const TJwwTextArray::Span span = Close();
  try {
    array_.Set(k, span);
  } catch (const std::bad_alloc&) {
    // Close has already counted the line and its CR LF as stored. Without an entry pointing at
    // them, those bytes are given back.
    array_.blocks_.back().size -= array_.Bytes(span) + 2;
    return false;
  }
  return true;
}
