// Decimal digits taken from a number several at a time, and the powers of ten
// that are exact doubles: the number formats here and jgtool's JSON writer
// share them.
#pragma once

#include <cstdint>

namespace decimal_digits {

// The powers of ten that are exact doubles.
inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// x below 10^8 as eight decimal digit values, leading zeros included, the
// first digit in the lowest byte: split into halves of four digits, then
// pairs, then single digits, all lanes at once.
constexpr uint64_t EightDigitValues(uint32_t x) {
  const uint64_t quads = (x / 10000) | (static_cast<uint64_t>(x % 10000) << 32);
  const uint64_t hundreds = ((quads * 10486) >> 20) & 0x0000007F0000007Full;  // y / 100 for y < 10^4
  const uint64_t pairs = hundreds | ((quads - hundreds * 100) << 16);
  const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;  // y / 10 for y < 100
  return tens | ((pairs - tens * 10) << 8);
}

}  // namespace decimal_digits
