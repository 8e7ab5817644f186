// Runs of ASCII, for the fast paths of the text codecs: each function takes
// the run at the start of its input (copying it where it has an output) and
// returns the run's length, so that a codec handles the other characters one
// by one between two runs. With SSE2
// (every x86-64) sixteen characters go at a time.
#pragma once

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::detail {

// Widens the bytes below 0x80 at the start of [in, in + size) into out; out
// has room for size units.
inline std::size_t WidenAscii(const unsigned char* in, std::size_t size, char16_t* out) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= size; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    if (_mm_movemask_epi8(bytes) != 0) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
  }
#endif
  for (; i < size && in[i] < 0x80; ++i) out[i] = in[i];
  return i;
}

// The run of units below U+0080 at the start of [in, in + size), narrowed
// into out (room for size bytes) when Store.
template <bool Store>
inline std::size_t AsciiUnits(const char16_t* in, std::size_t size, char* out) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  for (; i + 16 <= size; i += 16) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 8));
    const __m128i either = _mm_and_si128(_mm_or_si128(first, second), high);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(either, _mm_setzero_si128())) != 0xFFFF) break;
    if constexpr (Store) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(first, second));
  }
#endif
  for (; i < size && in[i] < 0x80; ++i) {
    if constexpr (Store) out[i] = static_cast<char>(in[i]);
  }
  return i;
}

// Narrows the units below U+0080 at the start of [in, in + size) into out; out
// has room for size bytes.
inline std::size_t NarrowAscii(const char16_t* in, std::size_t size, char* out) {
  return AsciiUnits<true>(in, size, out);
}

// The number of units below U+0080 at the start of [in, in + size).
inline std::size_t AsciiPrefix(const char16_t* in, std::size_t size) {
  return AsciiUnits<false>(in, size, nullptr);
}

}  // namespace platform::detail
