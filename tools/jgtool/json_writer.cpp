#include "json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace jgtool {
namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::size_t kNumberRoom = 32;   // the longest double or integer, and ".0"
constexpr std::size_t kUnitRoom = 6;      // the most one UTF-16 unit takes: \u00XX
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

template <typename Int>
void AppendInteger(TextBuffer& out, Int value) {
  char* p = out.Room(kNumberRoom);
  out.Advance(std::to_chars(p, p + kNumberRoom, value).ptr);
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

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// "00" to "99", two digits a step.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839404142434445464748495051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// Below this, the doubles next to v * 10^k lie less than 1 apart, so at most
// one integer d has d / 10^k read back as v: every decimal with k places or
// fewer that reads back as v is that d, trailing zeros aside.
constexpr double kUniqueBelow = 4503599627370496.0;  // 2^52

// The shortest form of value that reads back to it, as std::to_chars gives it
// (fixed or scientific, whichever is shorter, fixed on a tie), for a value of
// at most fifteen significant digits from 1e-8 to below 1e15: numbers as
// drawings hold them. It is the one integer d of fifteen digits or so with d /
// 10^k read back as the value, without its trailing zeros. Null for any other
// value; std::to_chars then does the work.
char* ShortDecimal(char* p, double value) {
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1e-8 && magnitude < 1e15)) return nullptr;
  // k for about fifteen digits before the point, from the binary exponent;
  // one off either way only costs a value the general method then takes.
  uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int binary = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  int k = 14 - ((binary * 78913) >> 18);  // 78913 / 2^18 is log10(2)
  if (k > 22) k = 22;
  if (k < 0) k = 0;
  double scaled = magnitude * kPowersOfTen[k];
  if (!(scaled < kUniqueBelow) && k > 0) scaled = magnitude * kPowersOfTen[--k];
  if (!(scaled < kUniqueBelow)) return nullptr;
  // The integer that reads back lies within 0.75 of the rounded product: its
  // floor or the next above.
  uint64_t d = static_cast<uint64_t>(scaled);
  const auto readsBack = [&](uint64_t candidate) {
    return candidate != 0 && static_cast<double>(candidate) / kPowersOfTen[k] == magnitude;
  };
  if (!readsBack(d) && !readsBack(++d)) return nullptr;
  // The digits of d, and where the decimal point goes (exponent of the first).
  char digits[20];
  char* first = digits + sizeof digits;
  for (; d >= 100; d /= 100) {
    first -= 2;
    std::memcpy(first, kDigitPairs + 2 * (d % 100), 2);
  }
  if (d >= 10) {
    first -= 2;
    std::memcpy(first, kDigitPairs + 2 * d, 2);
  } else {
    *--first = static_cast<char>('0' + d);
  }
  const int count = static_cast<int>(digits + sizeof digits - first);
  int significant = count;
  while (significant > 1 && first[significant - 1] == '0') --significant;
  const int exponent = count - 1 - k;  // value = first[0].first[1]... x 10^exponent
  // Lengths without the sign: fixed has every digit up to the last
  // significant one, at least one before the point; scientific is
  // d[.ddd]e±XX with at least two exponent digits.
  const int fixed = exponent >= 0 ? std::max(exponent + 1, significant) + (significant > exponent + 1 ? 1 : 0)
                                  : 1 + 1 + (-exponent - 1) + significant;
  const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
  const int scientific = significant + (significant > 1 ? 1 : 0) + 2 + exponentDigits;
  if (std::signbit(value)) *p++ = '-';
  if (fixed <= scientific) {
    if (exponent >= 0) {
      for (int i = 0; i <= exponent; ++i) *p++ = i < significant ? first[i] : '0';
      if (significant > exponent + 1) {
        *p++ = '.';
        for (int i = exponent + 1; i < significant; ++i) *p++ = first[i];
      }
    } else {
      *p++ = '0';
      *p++ = '.';
      for (int i = 0; i < -exponent - 1; ++i) *p++ = '0';
      for (int i = 0; i < significant; ++i) *p++ = first[i];
    }
    return p;
  }
  *p++ = first[0];
  if (significant > 1) {
    *p++ = '.';
    for (int i = 1; i < significant; ++i) *p++ = first[i];
  }
  *p++ = 'e';
  *p++ = exponent < 0 ? '-' : '+';
  const int e = std::abs(exponent);
  if (e >= 100) *p++ = static_cast<char>('0' + e / 100);
  *p++ = static_cast<char>('0' + e / 10 % 10);
  *p++ = static_cast<char>('0' + e % 10);
  return p;
}

}  // namespace

void AppendJson(TextBuffer& out, double value) {
  if (!std::isfinite(value)) {
    out += std::string_view("null");
    return;
  }
  char* start = out.Room(kNumberRoom);
  char* end = ShortDecimal(start, value);
  if (end == nullptr) end = std::to_chars(start, start + kNumberRoom, value).ptr;
  if (std::find_if(start, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
    *end++ = '.';
    *end++ = '0';
  }
  out.Advance(end);
}

void AppendJson(TextBuffer& out, int32_t value) { AppendInteger(out, value); }
void AppendJson(TextBuffer& out, int64_t value) { AppendInteger(out, value); }
void AppendJson(TextBuffer& out, bool value) { out += std::string_view(value ? "true" : "false"); }

void AppendJson(TextBuffer& out, std::u16string_view text) {
  char* p = out.Room(2 + kUnitRoom * text.size());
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
  out.Advance(p);
}

void AppendJson(TextBuffer& out, std::string_view utf8) {
  char* p = out.Room(2 + kUnitRoom * utf8.size());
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
  out.Advance(p);
}

}  // namespace jgtool
