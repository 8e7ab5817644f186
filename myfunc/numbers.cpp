// Numbers to and from the texts of the exchange file and the settings file.
#include "MyFunc.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "DecimalDigits.h"

namespace {

using decimal_digits::kPowersOfTen;

// The readings below take the text as UTF-16 units or as the bytes of ASCII
// text (Char is char16_t or char); every character they accept is ASCII, so a
// byte of 0x80 or above, like any unit beyond ASCII, is no part of a number.
template <typename Char>
bool IsDigit(Char c) {
  return c >= '0' && c <= '9';
}

template <typename Char>
int HexValue(Char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

template <typename Char>
size_t SkipBlanks(std::basic_string_view<Char> s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

// Length of a hexadecimal prefix at i ("$", "x" or "0x"), 0 when there is none.
template <typename Char>
size_t HexPrefixLength(std::basic_string_view<Char> s, size_t i) {
  if (i >= s.size()) return 0;
  if (s[i] == '$' || s[i] == 'x' || s[i] == 'X') return 1;
  if (s[i] == '0' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X')) return 2;
  return 0;
}

// The common shape of a coordinate, an optional "-", digits and an optional
// "." with more digits, read exactly: with at most 15 significant digits (zeros
// before the first other digit do not count) the digits form an integer below
// 2^53, and with at most 22 digits after the point the scale is a power of ten
// up to 10^22; both are exact doubles, so one division rounds correctly.
// False for any other text.
template <typename Char>
bool ReadPlainDecimal(std::basic_string_view<Char> s, double& value) {
  const Char* p = s.data();
  const Char* const end = p + s.size();
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  const Char* const first = p;
  uint64_t digits = 0;
  while (p < end && IsDigit(*p)) digits = digits * 10 + static_cast<uint64_t>(*p++ - '0');
  const Char* point = end;
  if (p < end && *p == '.') {
    point = p++;
    while (p < end && IsDigit(*p)) digits = digits * 10 + static_cast<uint64_t>(*p++ - '0');
  }
  if (p != end) return false;
  std::ptrdiff_t significant = (p - first) - (point != end ? 1 : 0);
  if (significant == 0) return false;
  if (significant > 15) {
    for (const Char* q = first; q < end && (*q == '0' || *q == '.'); ++q) {
      if (*q == '0') --significant;
    }
    if (significant > 15) return false;
  }
  const std::ptrdiff_t decimals = point != end ? end - point - 1 : 0;
  if (decimals > 22) return false;
  value = static_cast<double>(digits) / kPowersOfTen[decimals];
  if (negative) value = -value;
  return true;
}

#if defined(__SSE2__)

// ---- Sixteen bytes of a plain decimal ---------------------------------------

constexpr std::size_t kPlainDecimalBytes = 16;

// The number the sixteen digit values make, the first in byte 0: pairs, fours,
// then eights, by multiplying and adding neighbouring 16-bit lanes.
uint64_t SixteenDigits(__m128i values) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(values, zero), _mm_set1_epi32(0x1000A)),
                                        _mm_madd_epi16(_mm_unpackhi_epi8(values, zero), _mm_set1_epi32(0x1000A)));
  const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x10064));
  const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x12710));
  return static_cast<uint64_t>(_mm_cvtsi128_si32(eights)) * 100000000 +
         static_cast<uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(eights, 4)));
}

// All ones in the last `last` of sixteen bytes (-1 <= last <= 16), zeros before.
alignas(16) constexpr unsigned char kLastLanes[2 * kPlainDecimalBytes + 1] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

__m128i LanesFrom(std::ptrdiff_t last) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLastLanes + 1 + last));
}

// ReadPlainDecimal of bytes, sixteen of them at a time, without a branch on
// the number's length or on where its point is: for a text of at most 16
// bytes after its sign, where the 16 bytes that end where the text ends may be
// read (those before the text may be anything). False for any other text, and
// where ReadPlainDecimal is false.
bool ReadPlainDecimalSixteen(std::string_view s, double& value) {
  const bool negative = s.front() == '-';
  const std::size_t n = s.size() - (negative ? 1 : 0);
  if (n == 0 || n > kPlainDecimalBytes) return false;
  // Byte 15 is the text's last; the text's own are the last n.
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + s.size() - kPlainDecimalBytes));
  const __m128i values = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  const auto digits =
      static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values)));
  const auto points = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.'))));
  const uint32_t inText = (uint32_t{0xFFFF} << (kPlainDecimalBytes - n)) & 0xFFFF;
  // The point's byte, 16 when there is none; every other byte is a digit.
  const int point = std::countr_zero((points & inText) | 0x10000);
  const uint32_t pointBit = (uint32_t{1} << point) & 0xFFFF;
  if ((~digits & inText) != pointBit) return false;
  const bool hasPoint = pointBit != 0;
  if (n == (hasPoint ? 1u : 0u)) return false;
  // The digits before the point move up one byte, over it, next to those
  // after it; zeros before them are leading zeros.
  const std::ptrdiff_t fromPoint = 16 - point;  // the point's byte and those after it
  const __m128i inTextLanes = _mm_and_si128(values, LanesFrom(static_cast<std::ptrdiff_t>(n)));
  const __m128i before = _mm_andnot_si128(LanesFrom(fromPoint), inTextLanes);
  const __m128i moved = hasPoint ? _mm_slli_si128(before, 1) : before;
  const uint64_t integer = SixteenDigits(_mm_or_si128(moved, _mm_and_si128(values, LanesFrom(fromPoint - 1))));
  // Below 10^15 the digits have at most fifteen significant ones.
  if (integer >= 1000000000000000) return false;
  const double magnitude = static_cast<double>(integer) / kPowersOfTen[fromPoint - (hasPoint ? 1 : 0)];
  // The sign set without a branch, which half of all coordinates would miss.
  value = std::bit_cast<double>(std::bit_cast<uint64_t>(magnitude) | uint64_t{negative} << 63);
  return true;
}

#endif

template <typename Char>
int32_t ReadInt(std::basic_string_view<Char> s) {
  size_t i = SkipBlanks(s);
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  const size_t prefix = HexPrefixLength(s, i);
  const uint64_t base = prefix != 0 ? 16 : 10;
  i += prefix;
  if (i >= s.size()) return 0;

  // The magnitude may reach 2^31 for a negative value; anything larger is out.
  constexpr uint64_t kLimit = uint64_t{1} << 31;
  uint64_t magnitude = 0;
  for (; i < s.size(); ++i) {
    const int digit = base == 16 ? HexValue(s[i]) : (IsDigit(s[i]) ? s[i] - '0' : -1);
    if (digit < 0) return 0;
    magnitude = magnitude * base + static_cast<uint64_t>(digit);
    if (magnitude > kLimit) return 0;
  }
  if (negative) return static_cast<int32_t>(-static_cast<int64_t>(magnitude));
  if (magnitude == kLimit) return 0;
  return static_cast<int32_t>(magnitude);
}

// std::from_chars of a text already known to be a decimal number of ASCII
// characters (without a leading "+", which the converter does not take);
// std::errc::invalid_argument also when it does not take the whole text.
std::errc FromChars(std::string_view text, double& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc() && result.ptr != text.data() + text.size()) return std::errc::invalid_argument;
  return result.ec;
}

std::errc FromChars(std::u16string_view text, double& value) {
  std::string ascii(text.size(), '\0');
  for (size_t k = 0; k < text.size(); ++k) ascii[k] = static_cast<char>(text[k]);
  return FromChars(std::string_view(ascii), value);
}

// The whole text as a decimal number in value; false when it is none. A value
// too large for a double reads as 0, one too small as a zero of its sign.
template <typename Char>
bool ReadFloatText(std::basic_string_view<Char> s, double& value) {
  if (ReadPlainDecimal(s, value)) return true;
  size_t i = SkipBlanks(s);
  const size_t start = i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }

  // Decimal position of the first significant digit, counted from the point,
  // so that an out-of-range result can be told apart as too large or too small.
  int64_t intDigits = 0;
  int64_t leadingFractionZeros = 0;
  bool seenNonZero = false;
  size_t mantissaDigits = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i, ++mantissaDigits) {
    if (s[i] != '0') seenNonZero = true;
    if (seenNonZero) ++intDigits;
  }
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && IsDigit(s[i]); ++i, ++mantissaDigits) {
      if (s[i] != '0') seenNonZero = true;
      if (!seenNonZero) ++leadingFractionZeros;
    }
  }
  if (mantissaDigits == 0) return false;

  int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      negativeExponent = s[i] == '-';
      ++i;
    }
    size_t exponentDigits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++exponentDigits) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[i] - '0');
    }
    if (exponentDigits == 0) return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != s.size()) return false;

  // The text is now known to be plain ASCII; the converter takes no "+".
  const std::basic_string_view<Char> number = s.substr(s[start] == '+' ? start + 1 : start);
  const std::errc result = FromChars(number, value);
  if (result == std::errc::result_out_of_range) {
    // Too small rounds to a zero of the number's sign; too large reads as 0.
    const int64_t magnitude = intDigits > 0 ? intDigits + exponent : exponent - leadingFractionZeros;
    value = magnitude < 0 && negative ? -0.0 : 0.0;
    return true;
  }
  return result == std::errc() && std::isfinite(value);
}

template <typename Char>
double ReadFloat(std::basic_string_view<Char> s) {
  double value = 0;
  return ReadFloatText(s, value) ? value : 0;
}

}  // namespace

int32_t StrToIntSafe(std::u16string_view s) { return ReadInt(s); }

int32_t StrToIntSafe(std::string_view ascii) { return ReadInt(ascii); }

double StrToFloatSafe(std::u16string_view s) { return ReadFloat(s); }

double StrToFloatSafe(std::string_view ascii) { return ReadFloat(ascii); }

bool IsFloatStr(std::string_view ascii) {
  double value = 0;
  return ReadFloatText(ascii, value);
}

double StrToFloatSafe(std::string_view ascii, std::size_t readableBefore) {
#if defined(__SSE2__)
  double plain = 0;
  if (!ascii.empty() && ascii.size() + readableBefore >= kPlainDecimalBytes &&
      ReadPlainDecimalSixteen(ascii, plain)) {
    return plain;
  }
#else
  static_cast<void>(readableBefore);
#endif
  return ReadFloat(ascii);
}

namespace {

// ---- Sixteen bytes of digits --------------------------------------------------
//
// DigitBytes holds sixteen bytes, byte 0 first: the digits of a number as
// values 0 to 9, then the characters of the text laid out from them, written
// in pieces of fixed size straight from registers. With SSE2 it is one vector
// register; without, two words, byte 0 in the lowest byte of low.

#if defined(__SSE2__)

using DigitBytes = __m128i;

DigitBytes Load(const unsigned char (&bytes)[16]) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

DigitBytes And(DigitBytes a, DigitBytes b) { return _mm_and_si128(a, b); }

DigitBytes AndNot(DigitBytes mask, DigitBytes a) { return _mm_andnot_si128(mask, a); }

DigitBytes Or(DigitBytes a, DigitBytes b) { return _mm_or_si128(a, b); }

// Byte i moved to byte i + 1 (UpOneByte) or i - 1 (DownOneByte), zeros shifted in.
DigitBytes UpOneByte(DigitBytes a) { return _mm_slli_si128(a, 1); }

DigitBytes DownOneByte(DigitBytes a) { return _mm_srli_si128(a, 1); }

unsigned char FirstByte(DigitBytes a) { return static_cast<unsigned char>(_mm_cvtsi128_si32(a)); }

// The number of bytes up to the last one that is not 0 (the first never is).
int SignificantDigits(DigitBytes values) {
  const auto zeros = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(values, _mm_setzero_si128())));
  return 32 - std::countl_zero(~zeros & 0xFFFF);
}

// head and tail below 10^8 as sixteen digit values, head's first: each into
// two numbers of four digits, each of those into two pairs, each pair into two
// digits, all lanes at once.
DigitBytes SixteenDigitValues(uint32_t head, uint32_t tail) {
  const __m128i v = _mm_set_epi64x(tail, head);
  const __m128i high4 = _mm_srli_epi64(_mm_mul_epu32(v, _mm_set1_epi32(static_cast<int>(0xD1B71759))), 45);  // v / 10^4
  const __m128i low4 = _mm_sub_epi64(v, _mm_mul_epu32(high4, _mm_set1_epi32(10000)));
  const __m128i quads = _mm_or_si128(high4, _mm_slli_epi64(low4, 32));
  const __m128i high2 = _mm_srli_epi16(_mm_mulhi_epu16(quads, _mm_set1_epi16(5243)), 3);  // y / 100 for y < 10^4
  const __m128i low2 = _mm_sub_epi16(quads, _mm_mullo_epi16(high2, _mm_set1_epi16(100)));
  const __m128i pairs = _mm_or_si128(high2, _mm_slli_epi32(low2, 16));
  const __m128i tens = _mm_mulhi_epu16(pairs, _mm_set1_epi16(6554));  // y / 10 for y < 100
  const __m128i ones = _mm_sub_epi16(pairs, _mm_mullo_epi16(tens, _mm_set1_epi16(10)));
  return _mm_or_si128(tens, _mm_slli_epi16(ones, 8));
}

template <typename Char>
void Store16(Char* out, DigitBytes a) {
  if constexpr (sizeof(Char) == 1) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), a);
  } else {
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(a, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(a, zero));
  }
}

#else

struct DigitBytes {
  uint64_t low;   // bytes 0 to 7
  uint64_t high;  // bytes 8 to 15
};

DigitBytes Load(const unsigned char (&bytes)[16]) {
  DigitBytes a{0, 0};
  for (int k = 0; k < 8; ++k) {
    a.low |= static_cast<uint64_t>(bytes[k]) << (8 * k);
    a.high |= static_cast<uint64_t>(bytes[8 + k]) << (8 * k);
  }
  return a;
}

DigitBytes And(DigitBytes a, DigitBytes b) { return {a.low & b.low, a.high & b.high}; }

DigitBytes AndNot(DigitBytes mask, DigitBytes a) { return {a.low & ~mask.low, a.high & ~mask.high}; }

DigitBytes Or(DigitBytes a, DigitBytes b) { return {a.low | b.low, a.high | b.high}; }

// Byte i moved to byte i + 1 (UpOneByte) or i - 1 (DownOneByte), zeros shifted in.
DigitBytes UpOneByte(DigitBytes a) { return {a.low << 8, (a.high << 8) | (a.low >> 56)}; }

DigitBytes DownOneByte(DigitBytes a) { return {(a.low >> 8) | (a.high << 56), a.high >> 8}; }

unsigned char FirstByte(DigitBytes a) { return static_cast<unsigned char>(a.low); }

// The number of bytes up to the last one that is not 0 (the first never is).
int SignificantDigits(DigitBytes values) {
  return values.high != 0 ? 16 - std::countl_zero(values.high) / 8 : 8 - std::countl_zero(values.low) / 8;
}

// head and tail below 10^8 as sixteen digit values, head's first.
DigitBytes SixteenDigitValues(uint32_t head, uint32_t tail) {
  return {decimal_digits::EightDigitValues(head), decimal_digits::EightDigitValues(tail)};
}

// Four characters, one per byte of x, as four 16-bit units, one per lane.
uint64_t Widen(uint32_t x) {
  const uint64_t units = (x | (static_cast<uint64_t>(x) << 16)) & 0x0000FFFF0000FFFFull;
  return (units | (units << 8)) & 0x00FF00FF00FF00FFull;
}

template <typename Char>
void Store16(Char* out, DigitBytes a) {
  if constexpr (std::endian::native == std::endian::little && sizeof(Char) == 1) {
    const uint64_t words[2] = {a.low, a.high};
    std::memcpy(out, words, sizeof words);
  } else if constexpr (std::endian::native == std::endian::little && sizeof(Char) == 2) {
    const uint64_t units[4] = {Widen(static_cast<uint32_t>(a.low)), Widen(static_cast<uint32_t>(a.low >> 32)),
                               Widen(static_cast<uint32_t>(a.high)), Widen(static_cast<uint32_t>(a.high >> 32))};
    std::memcpy(out, units, sizeof units);
  } else {
    for (int k = 0; k < 8; ++k) {
      out[k] = static_cast<Char>((a.low >> (8 * k)) & 0xFF);
      out[8 + k] = static_cast<Char>((a.high >> (8 * k)) & 0xFF);
    }
  }
}

#endif

// ---- The decimal digits of a double -------------------------------------------

// A double's value as 0.d1d2...dk times 10 to the power e: the digits d1..dk
// rounded to fifteen significant digits (k from 1 to 15, d1 not 0, no
// trailing zeros) as digit values in bytes 0 to k - 1, zeros after them.
struct Decimal {
  DigitBytes digits;
  int count;
  int exponent;
};

// 10^-9 to 10^15, for placing a value between two powers of ten.
constexpr double kDecades[] = {1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1,
                               1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                               1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// 5^0 to 5^22, the powers that ExactScaled multiplies by.
constexpr auto kPowersOfFive = [] {
  std::array<uint64_t, 23> powers{};
  uint64_t power = 1;
  for (uint64_t& p : powers) {
    p = power;
    power *= 5;
  }
  return powers;
}();

// The product of two 64-bit numbers in two words.
struct Product {
  uint64_t high;
  uint64_t low;
};

inline Product Multiply(uint64_t a, uint64_t b) {
#if defined(__SIZEOF_INT128__)
  __extension__ typedef unsigned __int128 Wide;
  const Wide p = static_cast<Wide>(a) * b;
  return {static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p)};
#else
  const uint64_t low = (a & 0xFFFFFFFF) * (b & 0xFFFFFFFF);
  const uint64_t middle = (a >> 32) * (b & 0xFFFFFFFF) + (low >> 32);
  const uint64_t cross = (a & 0xFFFFFFFF) * (b >> 32) + (middle & 0xFFFFFFFF);
  return {(a >> 32) * (b >> 32) + (middle >> 32) + (cross >> 32), (cross << 32) | (low & 0xFFFFFFFF)};
#endif
}

// a * 10^scale rounded to an integer, when that integer n has fifteen digits
// and n / 10^scale reads back as a. If some decimal of at most fifteen
// significant digits reads back as a, it is the only one: two such decimals
// differ by at least 10^(e-15), more than four times the spacing of doubles
// there (10^15 < 2^53 / 4), so no other lies within half a spacing of a. That
// decimal is then also a rounded to fifteen digits, and this finds it with a
// few instructions; the quotient is exact in both operands and rounded once.
inline bool QuickScaled(double a, int scale, uint64_t& n) {
  const int64_t rounded = static_cast<int64_t>(a * kPowersOfTen[scale] + 0.5);  // below 2^63: one instruction
  if (rounded < 100'000'000'000'000 || rounded > 1'000'000'000'000'000) return false;
  if (static_cast<double>(rounded) / kPowersOfTen[scale] != a) return false;
  n = static_cast<uint64_t>(rounded);
  return true;
}

// a * 10^scale rounded to an integer from a's exact value, ties to the even
// one, for a normal a that this scale brings between 10^14 and 10^15. With a =
// m * 2^(b - 52) (m its 53-bit significand, b its binary exponent), a * 10^s =
// m * 5^s * 2^(s + b - 52): m * 5^s is below 2^105 (s is at most 22) and the
// binary point lies 3 to 57 bits above its lowest bit, so the integer part and
// the rest that decides the rounding are read off the 128-bit product exactly.
inline uint64_t ExactScaled(double a, int scale) {
  const uint64_t bits = std::bit_cast<uint64_t>(a);
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int point = 52 - (static_cast<int>(bits >> 52) - 1023) - scale;
  const Product p = Multiply(m, kPowersOfFive[static_cast<std::size_t>(scale)]);
  const uint64_t n = (p.high << (64 - point)) | (p.low >> point);
  const uint64_t rest = p.low & ((uint64_t{1} << point) - 1);
  const uint64_t half = uint64_t{1} << (point - 1);
  return n + (rest > half || (rest == half && (n & 1) != 0) ? 1 : 0);
}

// For a positive a from 1e-8 to below 1e15: a rounded to fifteen significant
// digits, the quick way when it reads back as a (any value of at most fifteen
// digits), otherwise from the exact value. Subnormals never come here.
// Always inlined into WriteFloat, so that the digits stay in registers.
[[gnu::always_inline]] inline bool ScaledDecimal(double a, Decimal& d) {
  if (!(a >= 1e-8 && a < 1e15)) return false;
  // floor(log10 a): from the binary exponent, one short at most, then corrected.
  // A double nearest a power of ten may lie below it and still count as in its
  // decade; it has one digit, so QuickScaled takes it, and every value left to
  // ExactScaled lies between 10^14 and 10^15 at this scale.
  const int binaryExponent = static_cast<int>((std::bit_cast<uint64_t>(a) >> 52) & 0x7FF) - 1023;
  int decade = (binaryExponent * 1233) >> 12;
  decade += a >= kDecades[decade + 10] ? 1 : 0;
  const int scale = 14 - decade;
  uint64_t n = 0;
  if (!QuickScaled(a, scale, n)) n = ExactScaled(a, scale);
  if (n == 1'000'000'000'000'000) {  // a rounded up to the next power of ten
    d.digits = SixteenDigitValues(10'000'000, 0);
    d.count = 1;
    d.exponent = 16 - scale;
    return true;
  }
  const uint64_t sixteen = n * 10;  // the fifteen digits and a 0
  d.digits = SixteenDigitValues(static_cast<uint32_t>(sixteen / 100'000'000),
                                static_cast<uint32_t>(sixteen % 100'000'000));
  d.count = SignificantDigits(d.digits);
  d.exponent = 15 - scale;
  return true;
}

// The full method for any positive finite a: the exact value rounded to
// fifteen significant digits (ties to even on the binary value).
Decimal RoundedDecimal(double a) {
  char buffer[32];  // d.dddddddddddddde±xxx
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific, 14);
  const char* p = buffer;
  unsigned char values[16] = {};
  for (int count = 0; p != written.ptr && *p != 'e'; ++p) {
    if (*p != '.') values[count++] = static_cast<unsigned char>(*p - '0');
  }
  Decimal d;
  d.digits = Load(values);
  d.count = SignificantDigits(d.digits);
  int sciExponent = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, sciExponent);
  d.exponent = sciExponent + 1;
  return d;
}

// ---- Layout ---------------------------------------------------------------------

template <typename Char>
Char* Copy(Char* out, std::string_view text) {
  for (char c : text) *out++ = static_cast<Char>(c);
  return out;
}

template <typename Char>
Char* WriteInt(Char* out, int32_t v) {
  char buffer[16];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, v);
  return Copy(out, std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer)));
}

// For a point after the first e digits (e from 1 to 15): the bytes before it,
// and the point in the byte it takes.
struct PointMask {
  unsigned char keep[16];
  unsigned char point[16];
};

constexpr auto kPointMasks = [] {
  std::array<PointMask, 16> masks{};
  for (std::size_t e = 1; e < masks.size(); ++e) {
    for (std::size_t k = 0; k < e; ++k) masks[e].keep[k] = 0xFF;
    masks[e].point[e] = '.';
  }
  return masks;
}();

constexpr unsigned char kAsciiZeros[16] = {'0', '0', '0', '0', '0', '0', '0', '0',
                                           '0', '0', '0', '0', '0', '0', '0', '0'};
constexpr unsigned char kZeroPoint[16] = {'0', '.', '0', '0', '0', '0', '0', '0',
                                          '0', '0', '0', '0', '0', '0', '0', '0'};

template <typename Char>
Char* WriteFloat(Char* out, double v) {
  Char* const start = out;
  *out = static_cast<Char>('-');
  out += std::signbit(v) ? 1 : 0;
  const double a = std::fabs(v);
  Decimal d;
  if (!ScaledDecimal(a, d)) {
    if (std::isnan(v)) return Copy(start, "NAN");
    if (std::isinf(v)) return Copy(start, v < 0 ? "-INF" : "INF");
    if (v == 0) return Copy(start, "0");
    d = RoundedDecimal(a);
  }

  const int e = d.exponent;
  const int k = d.count;
  const DigitBytes digits = Or(d.digits, Load(kAsciiZeros));
  if (e >= 1 && e <= 15) {
    Char* const end = out + (e >= k ? e : k + 1);
    if (e >= k) {
      Store16(out, digits);  // a whole number: the digits and the zeros after them
    } else {
      // The first e digits, the point, and the rest one byte on.
      const PointMask& m = kPointMasks[static_cast<std::size_t>(e)];
      const DigitBytes keep = Load(m.keep);
      Store16(out, Or(Or(And(digits, keep), Load(m.point)), UpOneByte(AndNot(keep, digits))));
    }
    return end;
  }
  if (e >= -3 && e <= 0) {
    Store16(out, Load(kZeroPoint));
    out += 2 - e;
    Store16(out, digits);
    return out + k;
  }
  *out++ = static_cast<Char>(FirstByte(digits));
  if (k > 1) {
    *out++ = static_cast<Char>('.');
    Store16(out, DownOneByte(digits));
    out += k - 1;
  }
  *out++ = static_cast<Char>('E');
  return WriteInt(out, e - 1);
}

}  // namespace

char16_t* IntStrTo(char16_t* out, int32_t v) { return WriteInt(out, v); }

char* IntStrTo(char* out, int32_t v) { return WriteInt(out, v); }

std::u16string IntStr(int32_t v) {
  char16_t buffer[kIntStrMax];
  return std::u16string(buffer, IntStrTo(buffer, v));
}

char16_t* FloatStrTo(char16_t* out, double v) { return WriteFloat(out, v); }

char* FloatStrTo(char* out, double v) { return WriteFloat(out, v); }

// The text is written in place into a string of kFloatStrMax units and then
// cut to its length: every number takes an allocation of the same size and
// no copy, where one of the text's own size and a copy of varying length cost
// more than the writing of the digits.
std::u16string FloatStr(double v) {
  std::u16string text(kFloatStrMax, u'\0');
  text.erase(static_cast<std::size_t>(FloatStrTo(text.data(), v) - text.data()));
  return text;
}
