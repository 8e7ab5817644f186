// The output buffer's array of texts, kept in large blocks of bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "AsciiRun.h"
#include "JwwGaibu.h"
#include "Platform.h"
#include "command_line.h"

namespace {

// Bytes of the first block (256 KiB, more than most answers need); each next
// block is twice as large up to 8 MiB, which the system may back with huge
// pages, so that a long answer costs few allocations and few page faults. A
// longer text gets a block of its own.
constexpr std::size_t kFirstBlockBytes = std::size_t{1} << 18;
constexpr std::size_t kLargestBlockBytes = std::size_t{8} << 20;

}  // namespace

// ---- Text ------------------------------------------------------------------------

std::u16string TJwwTextArray::Text::str() const {
  std::u16string text(size_, u'\0');
  if (wide_) {
    if (size_ != 0) std::memcpy(text.data(), data_, 2 * size_);
  } else {
    platform::detail::WidenAscii(reinterpret_cast<const unsigned char*>(data_), size_, text.data());
  }
  return text;
}

bool TJwwTextArray::Text::Equals(std::u16string_view other) const {
  if (other.size() != size_) return false;
  for (std::size_t i = 0; i < size_; ++i) {
    if ((*this)[i] != other[i]) return false;
  }
  return true;
}

// ---- Blocks ----------------------------------------------------------------------

TJwwTextArray::Block::Block(std::size_t room) : bytes(new char[room]), room(room) {}

TJwwTextArray::Block::Block(const Block& other)
    : bytes(other.size == 0 ? nullptr : new char[other.size]), size(other.size), room(other.size) {
  if (size != 0) std::memcpy(bytes.get(), other.bytes.get(), size);
}

TJwwTextArray::Block& TJwwTextArray::Block::operator=(const Block& other) {
  if (this != &other) *this = Block(other);
  return *this;
}

char* TJwwTextArray::Room(std::size_t n, std::size_t open) {
  // Two bytes more for the CR LF that ends every entry.
  const std::size_t need = open + n + 2;
  if (blocks_.empty() || blocks_.back().room - blocks_.back().size < need) {
    const std::size_t next =
        blocks_.empty() ? kFirstBlockBytes : std::min(kLargestBlockBytes, 2 * blocks_.back().room);
    Block block(std::max(next, need));
    platform::AdviseHugePages(block.bytes.get(), block.room);
    if (open != 0) std::memcpy(block.bytes.get(), blocks_.back().bytes.get() + blocks_.back().size, open);
    blocks_.push_back(std::move(block));
  }
  return blocks_.back().bytes.get() + blocks_.back().size;
}

// ---- Spans -----------------------------------------------------------------------

TJwwTextArray::SpanPages::SpanPages(const SpanPages& other) : count_(other.count_) {
  const std::size_t pages = (count_ + kPage - 1) / kPage;
  pages_.reserve(pages);
  for (std::size_t p = 0; p < pages; ++p) {
    std::unique_ptr<Span[]> page(new Span[kPage]);
    std::copy_n(other.pages_[p].get(), std::min(kPage, count_ - p * kPage), page.get());
    pages_.push_back(std::move(page));
  }
}

TJwwTextArray::SpanPages& TJwwTextArray::SpanPages::operator=(const SpanPages& other) {
  if (this != &other) *this = SpanPages(other);
  return *this;
}

void TJwwTextArray::SpanPages::push_back(const Span& span) {
  if (!HasRoom()) {
    std::unique_ptr<Span[]> page(new Span[kPage]);
    pages_.push_back(std::move(page));
  }
  Append(span);
}

void TJwwTextArray::SpanPages::resize(std::size_t n) {
  while (count_ < n) push_back(Span{});
  count_ = n;
}

// ---- Entries ---------------------------------------------------------------------

std::size_t TJwwTextArray::capacity() const {
  std::size_t bytes = 0;
  for (const Block& block : blocks_) bytes += block.room;
  return bytes;
}

void TJwwTextArray::resize(std::size_t n) {
  length_ = n;
  if (spans_.size() > n) spans_.resize(n);
}

TJwwTextArray::Text TJwwTextArray::At(const Span& span) const {
  if (span.length == 0) return Text();
  return Text(blocks_[span.block].bytes.get() + span.start, span.length, span.wide != 0);
}

TJwwTextArray::Text TJwwTextArray::operator[](std::size_t k) const {
  if (k >= spans_.size()) return Text();
  return At(spans_[k]);
}

bool TJwwTextArray::assign(std::size_t k, std::u16string_view text) {
  if (k >= length_) return true;
  TJwwLineBuilder line(*this);
  return line.Add(text).Store(k);
}

void TJwwTextArray::Set(std::size_t k, const Span& span) {
  if (k >= length_) return;
  if (k >= spans_.size()) {  // the usual case: the next entry
    spans_.resize(k);
    spans_.push_back(span);
    return;
  }
  // A text that fits where the one it replaces lay takes its place, and the
  // storage it was just built in is given back.
  Span& old = spans_[k];
  const std::size_t bytes = Bytes(span);
  if (old.length != 0 && bytes <= Bytes(old)) {
    char* to = blocks_[old.block].bytes.get() + old.start;
    std::memmove(to, blocks_[span.block].bytes.get() + span.start, bytes + 2);
    blocks_[span.block].size -= bytes + 2;
    old.length = span.length;
    old.wide = span.wide;
    old.plain = span.plain;
    return;
  }
  old = span;
}

TJwwTextArray::const_iterator TJwwTextArray::begin() const { return const_iterator(this, 0); }

TJwwTextArray::const_iterator TJwwTextArray::end() const { return const_iterator(this, length_); }
