// Lengths of ASCII runs, for the fast paths of the text codecs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::detail {

// The number of bytes below 0x80 at the start of [data, data + size).
inline std::size_t AsciiRunLength(const unsigned char* data, std::size_t size) {
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, sizeof word);
    if (word & 0x8080808080808080ull) break;
  }
  while (i < size && data[i] < 0x80) ++i;
  return i;
}

// The number of units below U+0080 at the start of [data, data + size).
inline std::size_t AsciiRunLength(const char16_t* data, std::size_t size) {
  std::size_t i = 0;
  for (; i + 4 <= size; i += 4) {
    std::uint64_t word;
    std::memcpy(&word, data + i, sizeof word);
    if (word & 0xFF80FF80FF80FF80ull) break;
  }
  while (i < size && data[i] < 0x80) ++i;
  return i;
}

// Widens count ASCII bytes into units.
inline void WidenAscii(const unsigned char* in, std::size_t count, char16_t* out) {
  for (std::size_t k = 0; k < count; ++k) out[k] = in[k];
}

// Narrows count ASCII units into bytes.
inline void NarrowAscii(const char16_t* in, std::size_t count, char* out) {
  for (std::size_t k = 0; k < count; ++k) out[k] = static_cast<char>(in[k]);
}

}  // namespace platform::detail
