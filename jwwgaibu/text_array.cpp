// The output buffer's array of texts, kept in large blocks of bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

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
using platform::kHugePageBytes;

// Storage for room bytes, returned at the first of them. Room of a huge page
// or more starts on a huge page's boundary and is asked to be backed with
// huge pages: the bytes before that boundary are never touched and cost no
// memory, only addresses.
char* HugePageRoom(std::unique_ptr<char[]>& storage, std::size_t room) {
  storage.reset(new char[room < kHugePageBytes ? room : room + kHugePageBytes - 1]);
  char* bytes = storage.get();
  if (room >= kHugePageBytes) {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(bytes);
    bytes += (kHugePageBytes - at % kHugePageBytes) % kHugePageBytes;
    platform::AdviseHugePages(bytes, room);
  }
  return bytes;
}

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

TJwwTextArray::Block::Block(std::size_t room, uint64_t base)
    : bytes(HugePageRoom(storage, room)), room(room), base(base) {}

TJwwTextArray::Block::Block(const Block& other)
    : storage(other.size == 0 ? nullptr : new char[other.size]), size(other.size), room(other.size), base(other.base) {
  bytes = storage.get();
  if (size != 0) std::memcpy(bytes, other.bytes, size);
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
    const uint64_t base = blocks_.empty() ? 0 : blocks_.back().base + blocks_.back().room;
    const std::size_t room = std::max(next, need);
    // Positions beyond what a span holds count as memory the array cannot have.
    if (room >= kPositionLimit - base) throw std::bad_alloc();
    Block block(room, base);
    if (open != 0) std::memcpy(block.bytes, blocks_.back().bytes + blocks_.back().size, open);
    blocks_.push_back(std::move(block));
  }
  return blocks_.back().bytes + blocks_.back().size;
}

// ---- Spans -----------------------------------------------------------------------

TJwwTextArray::SpanPages::SpanPages(const SpanPages& other) : count_(other.count_) {
  for (std::size_t p = 0; p * kPage < count_; ++p) {
    AddPage();
    std::copy_n(other.pages_[p], std::min(kPage, count_ - p * kPage), pages_[p]);
  }
}

// The pages moved leave none behind, nor any spare page of theirs.
TJwwTextArray::SpanPages::SpanPages(SpanPages&& other) noexcept
    : pages_(std::exchange(other.pages_, {})),
      slabs_(std::exchange(other.slabs_, {})),
      spare_(std::exchange(other.spare_, 0)),
      firstSpare_(std::exchange(other.firstSpare_, nullptr)),
      count_(std::exchange(other.count_, 0)) {}

TJwwTextArray::SpanPages& TJwwTextArray::SpanPages::operator=(const SpanPages& other) {
  if (this != &other) *this = SpanPages(other);
  return *this;
}

TJwwTextArray::SpanPages& TJwwTextArray::SpanPages::operator=(SpanPages&& other) noexcept {
  if (this != &other) {
    pages_ = std::exchange(other.pages_, {});
    slabs_ = std::exchange(other.slabs_, {});
    spare_ = std::exchange(other.spare_, 0);
    firstSpare_ = std::exchange(other.firstSpare_, nullptr);
    count_ = std::exchange(other.count_, 0);
  }
  return *this;
}

void TJwwTextArray::SpanPages::AddPage() {
  if (spare_ == 0) {
    // The slabs so far hold 1, 2, 4 ... pages, all of them taken: one page
    // more than all of them together is twice the last.
    const std::size_t pages = std::min(kSlabPages, pages_.size() + 1);
    pages_.reserve(pages_.size() + pages);
    std::unique_ptr<char[]> slab;
    firstSpare_ = reinterpret_cast<Span*>(HugePageRoom(slab, pages * kPage * sizeof(Span)));
    slabs_.push_back(std::move(slab));
    spare_ = pages;
  }
  pages_.push_back(firstSpare_);
  firstSpare_ += kPage;
  --spare_;
}

void TJwwTextArray::SpanPages::push_back(const Span& span) {
  if (!HasRoom()) AddPage();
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

void TJwwTextArray::Reuse() {
  // The vector keeps its room when cleared: putting the block back allocates nothing.
  if (!blocks_.empty()) {
    Block last = std::move(blocks_.back());
    blocks_.clear();
    last.size = 0;
    last.base = 0;
    blocks_.push_back(std::move(last));
  }
  spans_.resize(0);
  length_ = 0;
}

const TJwwTextArray::Block& TJwwTextArray::BlockAt(uint64_t pos) const {
  const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), pos,
                                      [](uint64_t p, const Block& block) { return p < block.base; });
  return *(after - 1);
}

TJwwTextArray::Text TJwwTextArray::At(const Span& span) const {
  if (span.length == 0) return Text();
  const Block& block = BlockAt(span.pos);
  return Text(block.bytes + (span.pos - block.base), Length(span), span.wide != 0);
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
  // span was just built at the end of the last block.
  Span& old = spans_[k];
  const std::size_t bytes = Bytes(span);
  // A text too long for a span is not moved where it would not stand alone.
  if (old.length != 0 && bytes <= Bytes(old) && (span.length != kAloneLength || old.length == kAloneLength)) {
    Block& into = BlockAt(old.pos);
    Block& from = blocks_.back();
    std::memmove(into.bytes + (old.pos - into.base), from.bytes + (span.pos - from.base), bytes + 2);
    from.size -= bytes + 2;
    // A block the old text had alone holds the new one alone.
    if (old.length == kAloneLength) into.size = into.room = bytes + 2;
    old.length = span.length;
    old.wide = span.wide;
    old.plain = span.plain;
    return;
  }
  old = span;
}

TJwwTextArray::const_iterator TJwwTextArray::begin() const { return const_iterator(this, 0); }

TJwwTextArray::const_iterator TJwwTextArray::end() const { return const_iterator(this, length_); }
