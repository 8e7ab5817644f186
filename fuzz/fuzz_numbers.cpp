// Arbitrary UTF-16 texts through the number parsers, and what they read
// through the number formats and back; the same bytes read as they stand,
// alone and within the input.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "MyFunc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  const int32_t i = StrToIntSafe(text);
  if (StrToIntSafe(IntStr(i)) != i) std::abort();
  const double d = StrToFloatSafe(text);
  if (!std::isfinite(d)) std::abort();
  // Fifteen significant digits: the value read back lies within a few units
  // of the fifteenth digit. The largest doubles round up past the double range
  // at fifteen digits, and an overflowing text reads as 0, so they are left out.
  if (std::fabs(d) < 1.79769313486231e308) {
    const double back = StrToFloatSafe(FloatStr(d));
    if (std::fabs(back - d) > std::fabs(d) * 1e-14) std::abort();
  }
  // The input's bytes read as they stand give what their units give.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string units(data, data + size);
  if (StrToIntSafe(bytes) != StrToIntSafe(units)) std::abort();
  if (std::bit_cast<uint64_t>(StrToFloatSafe(bytes)) != std::bit_cast<uint64_t>(StrToFloatSafe(units))) std::abort();
  // The second half read within the input, the first half readable before it.
  const std::size_t half = size / 2;
  const std::u16string tail(data + half, data + size);
  const double within = StrToFloatSafe(bytes.substr(half), half);
  if (std::bit_cast<uint64_t>(within) != std::bit_cast<uint64_t>(StrToFloatSafe(tail))) std::abort();
  return 0;
}
