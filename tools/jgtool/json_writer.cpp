#include "json_writer.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "DecimalDigits.h"

namespace jgtool {
namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::size_t kFirstCapacity = 1 << 16;

char* CodePoint(char* p, char32_t c) {
  if (c < 0x80) {
    *p++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *p++ = static_cast<char>(0xC0 | (c >> 6));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (c >> 12));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | (c >> 18));
    *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return p;
}

// One character of a string's content, escaped where JSON requires it.
char* Escaped(char* p, char32_t c) {
  const char* escape = nullptr;
  switch (c) {
    case U'"': escape = "\\\""; break;
    case U'\\': escape = "\\\\"; break;
    case U'\b': escape = "\\b"; break;
    case U'\f': escape = "\\f"; break;
    case U'\n': escape = "\\n"; break;
    case U'\r': escape = "\\r"; break;
    case U'\t': escape = "\\t"; break;
    default: break;
  }
  if (escape != nullptr) {
    *p++ = escape[0];
    *p++ = escape[1];
    return p;
  }
  if (c < 0x20) {
    for (const char x : {'\\', 'u', '0', '0'}) *p++ = x;
    *p++ = kHex[c >> 4];
    *p++ = kHex[c & 0xF];
    return p;
  }
  return CodePoint(p, c);
}

}  // namespace

void TextBuffer::Grow(std::size_t n) {
  const std::size_t size = Size();
  const std::size_t capacity = std::max({kFirstCapacity, 2 * static_cast<std::size_t>(limit_ - data_.get()),
                                         size + n});
  std::unique_ptr<char[]> bigger(new char[capacity]);
  if (size != 0) std::memcpy(bigger.get(), data_.get(), size);
  data_ = std::move(bigger);
  end_ = data_.get() + size;
  limit_ = data_.get() + capacity;
}

namespace {

using decimal_digits::EightDigitValues;
using decimal_digits::kPowersOfTen;

// "00" to "99", two digits a step.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839404142434445464748495051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

static_assert(std::endian::native == std::endian::little, "digits are assembled in the bytes of an integer");

constexpr uint64_t kZeroDigits = 0x3030303030303030ULL;  // "00000000"

// The text std::to_chars gives for the decimal digits[0] . digits[1] ...
// digits[significant - 1] x 10^exponent, |exponent| < 100, when that is not
// fixed with digits before the point: fixed below 1 ("0.00ddd") or scientific
// ("d.ddde-05"), whichever is shorter, fixed on a tie.
char* OtherForm(char* p, const char* digits, int significant, int exponent) {
  const int scientific = significant + (significant > 1 ? 1 : 0) + 4;
  if (exponent < 0 && 1 - exponent + significant <= scientific) {
    *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < -exponent - 1; ++i) *p++ = '0';
    std::memcpy(p, digits, static_cast<std::size_t>(significant));
    return p + significant;
  }
  *p++ = digits[0];
  if (significant > 1) {
    *p++ = '.';
    std::memcpy(p, digits + 1, static_cast<std::size_t>(significant - 1));
    p += significant - 1;
  }
  *p++ = 'e';
  *p++ = exponent < 0 ? '-' : '+';
  std::memcpy(p, kDigitPairs + 2 * std::abs(exponent), 2);
  return p + 2;
}

// The JSON text of a value of at most fifteen significant digits from 1e-8 to
// below 1e15 (numbers as drawings hold them), or of a zero: the shortest form
// that reads back to it, as std::to_chars gives it (fixed or scientific,
// whichever is shorter, fixed on a tie), with ".0" when it shows neither a
// point nor an exponent. Null for any other value.
//
// At a scale 10^k that puts the value between 10^13 and 2 x 10^15, below
// 2^51, the doubles next to it lie less than 0.45 apart and the product is
// rounded by at most 0.125: an integer d with d / 10^k read back as the value
// is within 0.35 of the product, so it is the nearest integer, and the only
// one. Every decimal with k places or fewer that reads back as the value is
// that d, trailing zeros aside, and so is the shortest.
char* ShortDecimal(char* p, double value) {
  const double magnitude = std::fabs(value);
  *p = '-';
  p += std::signbit(value) ? 1 : 0;
  if (magnitude == 0) {
    std::memcpy(p, "0.0", 3);
    return p + 3;
  }
  if (!(magnitude >= 1e-8 && magnitude < 1e15)) return nullptr;
  // k = 14 - floor(log10(2^binary)); 78913 / 2^18 is log10(2).
  uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int binary = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  const int k = std::min(14 - ((binary * 78913) >> 18), 22);
  const double power = kPowersOfTen[k];
  const auto d = static_cast<uint64_t>(static_cast<int64_t>(magnitude * power + 0.5));
  if (static_cast<double>(d) / power != magnitude) return nullptr;
  // The sixteen digits of d, then zeros: the fraction below reads on into them.
  const uint64_t high = EightDigitValues(static_cast<uint32_t>(d / 100000000));
  const uint64_t low = EightDigitValues(static_cast<uint32_t>(d % 100000000));
  char digits[48];
  const uint64_t text[6] = {high + kZeroDigits, low + kZeroDigits, kZeroDigits, kZeroDigits, kZeroDigits, kZeroDigits};
  std::memcpy(digits, text, sizeof digits);
  // high holds d's first digit, d >= 10^13 (| 2^63 changes no count but that of a zero word).
  const int leading = std::countr_zero(high | (uint64_t{1} << 63)) >> 3;
  // Zero digits at the end: of low, and of high as well when low has no
  // other. Counted without a branch, since numbers of both kinds come mixed
  // (| 1 changes no count but that of a zero word, then 7 instead of 8).
  const int lowZero = low == 0 ? 1 : 0;
  const int trailing = (std::countl_zero(low | 1) >> 3) + lowZero * (1 + (std::countl_zero(high | 1) >> 3));
  const char* first = digits + leading;
  const int significant = 16 - leading - trailing;
  const int exponent = 15 - leading - k;  // value = first[0].first[1]... x 10^exponent
  // Fixed with digits before the point, unless the trailing zeros of a whole
  // number make the scientific form (d.ddde+XX) shorter than its exponent + 1
  // digits: the digits up to the point, the point, then the fraction's, at
  // least one.
  if (exponent >= 0 && exponent + 1 <= significant + (significant > 1 ? 1 : 0) + 4) {
    std::memcpy(p, first, 16);
    p[exponent + 1] = '.';
    std::memcpy(p + exponent + 2, first + exponent + 1, 16);
    return p + exponent + 2 + std::max(significant - exponent - 1, 1);
  }
  return OtherForm(p, first, significant, exponent);
}

}  // namespace

char* WriteJson(char* p, double value) {
  if (char* end = ShortDecimal(p, value)) return end;
  if (!std::isfinite(value)) {
    std::memcpy(p, "null", 4);
    return p + 4;
  }
  char* end = std::to_chars(p, p + kNumberRoom, value).ptr;
  if (std::find_if(p, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
    *end++ = '.';
    *end++ = '0';
  }
  return end;
}

// Integers as std::to_chars writes them, without a branch on their length:
// those below 100, most of a drawing's, from the table of digit pairs; those
// below 10^8, such as the positions of a large drawing's entities, as eight
// digits whose leading zeros are shifted out.
char* WriteJson(char* p, int64_t value) {
  *p = '-';
  p += value < 0 ? 1 : 0;
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  if (magnitude < 100) {
    const int single = magnitude < 10 ? 1 : 0;
    std::memcpy(p, kDigitPairs + 2 * magnitude + single, 2);
    return p + 2 - single;
  }
  if (magnitude >= 100000000) return std::to_chars(p, p + kNumberRoom, magnitude).ptr;
  const uint64_t digits = EightDigitValues(static_cast<uint32_t>(magnitude));
  const int leading = std::countr_zero(digits) >> 3;  // at most 5: magnitude >= 100
  const uint64_t text = (digits + kZeroDigits) >> (8 * leading);
  std::memcpy(p, &text, sizeof text);
  return p + 8 - leading;
}

char* WriteJson(char* p, bool value) {
  const std::string_view text = value ? "true" : "false";
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

char* WriteJson(char* p, std::u16string_view text) {
  *p++ = '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0x20 && c < 0x80 && c != U'"' && c != U'\\') {
      *p++ = static_cast<char>(c);
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    p = Escaped(p, c);
  }
  *p++ = '"';
  return p;
}

char* WriteJson(char* p, std::string_view utf8) {
  *p++ = '"';
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      p = Escaped(p, byte);
    } else {
      *p++ = c;
    }
  }
  *p++ = '"';
  return p;
}

}  // namespace jgtool
