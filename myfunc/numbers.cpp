// Numbers to and from the texts of the exchange file and the settings file.
#include "MyFunc.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <system_error>

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

size_t SkipBlanks(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  return i;
}

// Length of a hexadecimal prefix at i ("$", "x" or "0x"), 0 when there is none.
size_t HexPrefixLength(std::u16string_view s, size_t i) {
  if (i >= s.size()) return 0;
  if (s[i] == u'$' || s[i] == u'x' || s[i] == u'X') return 1;
  if (s[i] == u'0' && i + 1 < s.size() && (s[i + 1] == u'x' || s[i + 1] == u'X')) return 2;
  return 0;
}

std::u16string Widen(const char* first, const char* last) { return std::u16string(first, last); }

// The common shape of a coordinate, an optional "-", digits and an optional
// "." with more digits, read exactly: with at most 15 significant digits (zeros
// before the first other digit do not count) the digits form an integer below
// 2^53, and with at most 22 digits after the point the scale is a power of ten
// up to 10^22; both are exact doubles, so one division rounds correctly.
// False for any other text.
bool ReadPlainDecimal(std::u16string_view s, double& value) {
  const char16_t* p = s.data();
  const char16_t* const end = p + s.size();
  const bool negative = p < end && *p == u'-';
  if (negative) ++p;
  const char16_t* const first = p;
  uint64_t digits = 0;
  while (p < end && IsDigit(*p)) digits = digits * 10 + static_cast<uint64_t>(*p++ - u'0');
  const char16_t* point = end;
  if (p < end && *p == u'.') {
    point = p++;
    while (p < end && IsDigit(*p)) digits = digits * 10 + static_cast<uint64_t>(*p++ - u'0');
  }
  if (p != end) return false;
  std::ptrdiff_t significant = (p - first) - (point != end ? 1 : 0);
  if (significant == 0) return false;
  if (significant > 15) {
    for (const char16_t* q = first; q < end && (*q == u'0' || *q == u'.'); ++q) {
      if (*q == u'0') --significant;
    }
    if (significant > 15) return false;
  }
  const std::ptrdiff_t decimals = point != end ? end - point - 1 : 0;
  if (decimals > 22) return false;
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  value = static_cast<double>(digits) / kPowersOfTen[decimals];
  if (negative) value = -value;
  return true;
}

}  // namespace

int32_t StrToIntSafe(std::u16string_view s) {
  size_t i = SkipBlanks(s);
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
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
    const int digit = base == 16 ? HexValue(s[i]) : (IsDigit(s[i]) ? s[i] - u'0' : -1);
    if (digit < 0) return 0;
    magnitude = magnitude * base + static_cast<uint64_t>(digit);
    if (magnitude > kLimit) return 0;
  }
  if (negative) return static_cast<int32_t>(-static_cast<int64_t>(magnitude));
  if (magnitude == kLimit) return 0;
  return static_cast<int32_t>(magnitude);
}

double StrToFloatSafe(std::u16string_view s) {
  double plain = 0;
  if (ReadPlainDecimal(s, plain)) return plain;
  size_t i = SkipBlanks(s);
  const size_t start = i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }

  // Decimal position of the first significant digit, counted from the point,
  // so that an out-of-range result can be told apart as too large or too small.
  int64_t intDigits = 0;
  int64_t leadingFractionZeros = 0;
  bool seenNonZero = false;
  size_t mantissaDigits = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i, ++mantissaDigits) {
    if (s[i] != u'0') seenNonZero = true;
    if (seenNonZero) ++intDigits;
  }
  if (i < s.size() && s[i] == u'.') {
    for (++i; i < s.size() && IsDigit(s[i]); ++i, ++mantissaDigits) {
      if (s[i] != u'0') seenNonZero = true;
      if (!seenNonZero) ++leadingFractionZeros;
    }
  }
  if (mantissaDigits == 0) return 0;

  int64_t exponent = 0;
  if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
      negativeExponent = s[i] == u'-';
      ++i;
    }
    size_t exponentDigits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++exponentDigits) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[i] - u'0');
    }
    if (exponentDigits == 0) return 0;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != s.size()) return 0;

  // The text is now known to be plain ASCII; the converter takes no "+".
  std::string ascii;
  ascii.reserve(s.size() - start);
  for (size_t k = start; k < s.size(); ++k) {
    if (s[k] != u'+' || k != start) ascii.push_back(static_cast<char>(s[k]));
  }
  double value = 0;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small rounds to a zero of the number's sign; too large reads as 0.
    const int64_t magnitude = intDigits > 0 ? intDigits + exponent : exponent - leadingFractionZeros;
    return magnitude < 0 && negative ? -0.0 : 0.0;
  }
  if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size() || !std::isfinite(value)) return 0;
  return value;
}

std::u16string IntStr(int32_t v) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return Widen(buffer, result.ptr);
}

std::u16string FloatStr(double v) {
  if (std::isnan(v)) return u"NAN";
  if (std::isinf(v)) return v < 0 ? u"-INF" : u"INF";
  if (v == 0) return u"0";

  // d.dddddddddddddde±x: the value rounded to 15 significant digits.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 14);
  const char* p = buffer;
  const bool negative = *p == '-';
  if (negative) ++p;
  std::string digits;
  for (; p != result.ptr && *p != 'e'; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  int sciExponent = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, sciExponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // The value is 0.d1d2...dk times 10 to the power e.
  const int e = sciExponent + 1;
  const int k = static_cast<int>(digits.size());
  std::string text = negative ? "-" : "";
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      text += "0.";
      text.append(static_cast<size_t>(-e), '0');
      text += digits;
    } else if (e >= k) {
      text += digits;
      text.append(static_cast<size_t>(e - k), '0');
    } else {
      text.append(digits, 0, static_cast<size_t>(e));
      text += '.';
      text.append(digits, static_cast<size_t>(e));
    }
  } else {
    text += digits[0];
    if (k > 1) {
      text += '.';
      text.append(digits, 1);
    }
    text += 'E';
    text += std::to_string(e - 1);
  }
  return Widen(text.data(), text.data() + text.size());
}
