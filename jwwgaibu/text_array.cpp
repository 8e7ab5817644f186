// The output buffer's array of texts, kept in large blocks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "JwwGaibu.h"

namespace {

// Code units per block (256 KiB): a million command lines take a few hundred
// blocks instead of a million allocations. A longer text gets a block of its own.
constexpr std::size_t kBlockUnits = std::size_t{1} << 17;

}  // namespace

std::size_t TJwwTextArray::capacity() const {
  std::size_t units = 0;
  for (const std::vector<char16_t>& block : blocks_) units += block.capacity();
  return units;
}

void TJwwTextArray::resize(std::size_t n) {
  length_ = n;
  if (spans_.size() > n) spans_.resize(n);
}

std::u16string_view TJwwTextArray::operator[](std::size_t k) const {
  if (k >= spans_.size()) return {};
  const Span& span = spans_[k];
  return std::u16string_view(blocks_[span.block].data() + span.start, span.length);
}

void TJwwTextArray::assign(std::size_t k, std::u16string_view text) {
  if (k >= length_) return;
  if (k >= spans_.size()) {  // the usual case: the next entry
    spans_.resize(k);
    spans_.push_back(Store(text));
    return;
  }
  // A text no longer than the one it replaces takes its place; any other is
  // stored anew.
  Span& span = spans_[k];
  if (text.size() <= span.length) {
    std::copy(text.begin(), text.end(), blocks_[span.block].data() + span.start);
    span.length = static_cast<uint32_t>(text.size());
  } else {
    span = Store(text);
  }
}

TJwwTextArray::Span TJwwTextArray::Store(std::u16string_view text) {
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < text.size()) {
    blocks_.emplace_back().reserve(std::max(kBlockUnits, text.size()));
  }
  std::vector<char16_t>& block = blocks_.back();
  const Span span{static_cast<uint32_t>(blocks_.size() - 1), static_cast<uint32_t>(block.size()),
                  static_cast<uint32_t>(text.size())};
  block.insert(block.end(), text.begin(), text.end());
  return span;
}

TJwwTextArray::const_iterator TJwwTextArray::begin() const { return const_iterator(this, 0); }

TJwwTextArray::const_iterator TJwwTextArray::end() const { return const_iterator(this, length_); }
