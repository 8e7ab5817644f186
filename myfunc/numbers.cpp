// Numbers to and from the texts of the exchange file and the settings file.
#include "MyFunc.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace {

// The powers of ten that are exact doubles.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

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

template <typename Char>
double ReadFloat(std::basic_string_view<Char> s) {
  double plain = 0;
  if (ReadPlainDecimal(s, plain)) return plain;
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
  if (mantissaDigits == 0) return 0;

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
    if (exponentDigits == 0) return 0;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != s.size()) return 0;

  // The text is now known to be plain ASCII; the converter takes no "+".
  const std::basic_string_view<Char> number = s.substr(s[start] == '+' ? start + 1 : start);
  double value = 0;
  const std::errc result = FromChars(number, value);
  if (result == std::errc::result_out_of_range) {
    // Too small rounds to a zero of the number's sign; too large reads as 0.
    const int64_t magnitude = intDigits > 0 ? intDigits + exponent : exponent - leadingFractionZeros;
    return magnitude < 0 && negative ? -0.0 : 0.0;
  }
  if (result != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

}  // namespace

int32_t StrToIntSafe(std::u16string_view s) { return ReadInt(s); }

int32_t StrToIntSafe(std::string_view ascii) { return ReadInt(ascii); }

double StrToFloatSafe(std::u16string_view s) { return ReadFloat(s); }

double StrToFloatSafe(std::string_view ascii) { return ReadFloat(ascii); }

namespace {

// A double's value as 0.d1d2...dk times 10 to the power e: the digits
// d1..dk rounded to fifteen significant digits (k from 1 to 15, d1 not 0, no
// trailing zeros), followed by '0's to the end of the array so that the
// layout can copy them in pieces of fixed size.
struct Decimal {
  char digits[32];
  int count;
  int exponent;
};

constexpr uint64_t kAsciiZeros = 0x3030303030303030ull;

void PadWithZeros(Decimal& d, int from) {
  for (int k = from; k < static_cast<int>(sizeof d.digits); ++k) d.digits[k] = '0';
}

// The number of digits up to the last one that is not '0' (the first never is).
int SignificantDigits(const Decimal& d) {
  int count = static_cast<int>(sizeof d.digits);
  while (count > 1 && d.digits[count - 1] == '0') --count;
  return count;
}

// x below 10^8 as eight decimal digit values (0 to 9, not yet characters),
// one per byte, the first digit in the lowest byte: split into halves of four
// digits, then pairs, then single digits, all lanes at once.
uint64_t EightDigitValues(uint32_t x) {
  const uint64_t quads = (x / 10000) | (static_cast<uint64_t>(x % 10000) << 32);
  const uint64_t hundreds = ((quads * 10486) >> 20) & 0x0000007F0000007Full;  // y / 100 for y < 10^4
  const uint64_t pairs = hundreds | ((quads - hundreds * 100) << 16);
  const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;  // y / 10 for y < 100
  return tens | ((pairs - tens * 10) << 8);
}

// n from 10^14 to below 10^15 into d: its fifteen digits and their count
// without trailing zeros. The digits are built in two words and stored whole.
void FifteenDigits(int64_t n, Decimal& d) {
  const auto sixteen = static_cast<uint64_t>(n) * 10;  // the fifteen digits and a '0'
  const uint64_t head = EightDigitValues(static_cast<uint32_t>(sixteen / 100'000'000));
  const uint64_t tail = EightDigitValues(static_cast<uint32_t>(sixteen % 100'000'000));
  if constexpr (std::endian::native == std::endian::little) {
    // The last digit other than 0 is the highest non-zero byte.
    d.count = tail != 0 ? 16 - std::countl_zero(tail) / 8 : 8 - std::countl_zero(head) / 8;
    const uint64_t words[4] = {head | kAsciiZeros, tail | kAsciiZeros, kAsciiZeros, kAsciiZeros};
    std::memcpy(d.digits, words, sizeof words);
  } else {
    for (int k = 0; k < 8; ++k) {
      d.digits[k] = static_cast<char>('0' + ((head >> (8 * k)) & 0xFF));
      d.digits[8 + k] = static_cast<char>('0' + ((tail >> (8 * k)) & 0xFF));
    }
    PadWithZeros(d, 16);
    d.count = SignificantDigits(d);
  }
}

// 10^-9 to 10^15, for placing a value between two powers of ten.
constexpr double kDecades[] = {1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1,
                               1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                               1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The fast path, for a positive a from 1e-8 to below 1e15. If some decimal of
// at most fifteen significant digits reads back as a, it is the only one: two
// such decimals differ by at least 10^(e-15), more than four times the
// spacing of doubles there (10^15 < 2^53 / 4), so no other lies within half a
// spacing of a. That decimal is then also a rounded to fifteen digits. It is
// found as n / 10^s with n = a * 10^s rounded to an integer of fifteen
// digits, and it is accepted only when that quotient, exact as both operands
// are and rounded once, gives back a. Subnormals never come here: their
// spacing is wider than their digits.
bool ShortDecimal(double a, Decimal& d) {
  if (!(a >= 1e-8 && a < 1e15)) return false;
  // floor(log10 a): from the binary exponent, one short at most, then corrected.
  const int binaryExponent = static_cast<int>((std::bit_cast<uint64_t>(a) >> 52) & 0x7FF) - 1023;
  int decade = (binaryExponent * 1233) >> 12;
  decade += a >= kDecades[decade + 10] ? 1 : 0;
  const int scale = 14 - decade;
  const double m = a * kPowersOfTen[scale];
  const int64_t n = static_cast<int64_t>(m + 0.5);  // below 2^63: a signed conversion is one instruction
  if (n < 100'000'000'000'000 || n > 1'000'000'000'000'000) return false;
  if (static_cast<double>(n) / kPowersOfTen[scale] != a) return false;
  if (n == 1'000'000'000'000'000) {  // a rounded up to the next power of ten
    d.digits[0] = '1';
    PadWithZeros(d, 1);
    d.count = 1;
    d.exponent = 16 - scale;
    return true;
  }
  FifteenDigits(n, d);
  d.exponent = 15 - scale;
  return true;
}

// The full method for any positive finite a: the exact value rounded to
// fifteen significant digits (ties to even on the binary value).
void RoundedDecimal(double a, Decimal& d) {
  char buffer[32];  // d.dddddddddddddde±xxx
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific, 14);
  const char* p = buffer;
  int count = 0;
  for (; p != written.ptr && *p != 'e'; ++p) {
    if (*p != '.') d.digits[count++] = *p;
  }
  PadWithZeros(d, count);
  d.count = SignificantDigits(d);
  int sciExponent = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, sciExponent);
  d.exponent = sciExponent + 1;
}

template <typename Char>
Char* Copy(Char* out, std::string_view text) {
  for (char c : text) *out++ = static_cast<Char>(c);
  return out;
}

// Sixteen characters from text, of which the caller keeps as many as it needs:
// one copy of fixed size instead of a loop of varying length.
template <typename Char>
void Copy16(Char* out, const char* text) {
  // Widened in a local array first: it shares no memory with the text, so the
  // compiler turns the loop into a few vector instructions.
  Char wide[16];
  for (int k = 0; k < 16; ++k) wide[k] = static_cast<Char>(static_cast<unsigned char>(text[k]));
  std::memcpy(out, wide, sizeof wide);
}

template <typename Char>
Char* WriteInt(Char* out, int32_t v) {
  char buffer[16];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, v);
  return Copy(out, std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer)));
}

template <typename Char>
Char* WriteFloat(Char* out, double v) {
  if (std::isnan(v)) return Copy(out, "NAN");
  if (std::isinf(v)) return Copy(out, v < 0 ? "-INF" : "INF");
  if (v == 0) return Copy(out, "0");
  *out = static_cast<Char>('-');
  out += std::signbit(v) ? 1 : 0;
  const double a = std::fabs(v);
  Decimal d;
  if (!ShortDecimal(a, d)) RoundedDecimal(a, d);

  const int e = d.exponent;
  const int k = d.count;
  if (e >= 1 && e <= 15) {
    // The first e digits (with the zeros after the digits), then the rest after a point.
    Copy16(out, d.digits);
    out += e;
    if (e >= k) return out;
    *out++ = static_cast<Char>('.');
    Copy16(out, d.digits + e);
    return out + (k - e);
  }
  if (e >= -3 && e <= 0) {
    out = Copy(out, "0.");
    Copy(out, "000");
    out += -e;
    Copy16(out, d.digits);
    return out + k;
  }
  *out++ = static_cast<Char>(d.digits[0]);
  if (k > 1) {
    *out++ = static_cast<Char>('.');
    out = Copy(out, std::string_view(d.digits + 1, static_cast<std::size_t>(k - 1)));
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

std::u16string FloatStr(double v) {
  char16_t buffer[kFloatStrMax];
  return std::u16string(buffer, FloatStrTo(buffer, v));
}
