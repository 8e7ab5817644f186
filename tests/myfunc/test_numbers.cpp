#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "MyFunc.h"
#include "Narrow.h"

namespace {

struct IntCase {
  std::u16string_view text;
  int32_t expected;
};

class StrToIntSafeTest : public testing::TestWithParam<IntCase> {};

// The text's bytes when every unit of it is ASCII.
std::optional<std::string> AsciiBytes(std::u16string_view text) {
  if (std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x80; })) return std::nullopt;
  return std::string(text.begin(), text.end());
}

TEST_P(StrToIntSafeTest, ReadsWholeTextOrGivesZero) {
  EXPECT_EQ(StrToIntSafe(GetParam().text), GetParam().expected);
  if (const auto bytes = AsciiBytes(GetParam().text)) {
    EXPECT_EQ(StrToIntSafe(*bytes), GetParam().expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrToIntSafeTest,
    testing::Values(
        // Decimal form, blanks and signs.
        IntCase{u"", 0}, IntCase{u"12", 12}, IntCase{u" 12", 12}, IntCase{u"   12", 12}, IntCase{u"12 ", 0},
        IntCase{u"+7", 7}, IntCase{u"-7", -7}, IntCase{u"0012", 12}, IntCase{u"1.5", 0}, IntCase{u"1e3", 0},
        IntCase{u"- 5", 0}, IntCase{u"--5", 0}, IntCase{u"+", 0}, IntCase{u"-", 0}, IntCase{u"   ", 0},
        IntCase{u"1x", 0}, IntCase{std::u16string_view(u"12\0", 3), 0},
        // Only U+0020 is a leading blank, only ASCII digits count.
        IntCase{u"\t12", 0}, IntCase{u"\u300012", 0}, IntCase{u"\u00A012", 0}, IntCase{u"\uFF11\uFF12", 0},
        IntCase{u"\u0661", 0},
        // The signed 32-bit range.
        IntCase{u"2147483647", 2147483647}, IntCase{u"2147483648", 0}, IntCase{u"+2147483648", 0},
        IntCase{u"-2147483648", std::numeric_limits<int32_t>::min()}, IntCase{u"-2147483649", 0},
        IntCase{u"99999999999999999999", 0}, IntCase{u"-00000000000000000002147483648", std::numeric_limits<int32_t>::min()},
        // Hexadecimal prefixes in either case, a sign before the prefix.
        IntCase{u"$1F", 31}, IntCase{u"$1f", 31}, IntCase{u"x1F", 31}, IntCase{u"X1f", 31}, IntCase{u"0x1F", 31},
        IntCase{u"0X1F", 31}, IntCase{u" $A", 10}, IntCase{u"-$10", -16}, IntCase{u"+0x10", 16}, IntCase{u"-x10", -16},
        IntCase{u"$0000000000FF", 255}, IntCase{u"$1G", 0}, IntCase{u"$-5", 0}, IntCase{u"$ 1", 0}, IntCase{u"00x1F", 0},
        IntCase{u"$\uFF11", 0},
        // A hexadecimal value with its sign must fit the signed range too.
        IntCase{u"$7FFFFFFF", 2147483647}, IntCase{u"$80000000", 0}, IntCase{u"$FFFFFFFF", 0},
        IntCase{u"-$80000000", std::numeric_limits<int32_t>::min()}, IntCase{u"-$80000001", 0},
        IntCase{u"$100000000", 0},
        // A prefix without digits.
        IntCase{u"$", 0}, IntCase{u"x", 0}, IntCase{u"0x", 0}, IntCase{u"-$", 0}, IntCase{u"+0X", 0}));

struct FloatCase {
  std::u16string_view text;
  double expected;
};

class StrToFloatSafeTest : public testing::TestWithParam<FloatCase> {};

TEST_P(StrToFloatSafeTest, ReadsWholeTextOrGivesZero) {
  // Compared bit for bit so that the sign of a zero counts.
  const double got = StrToFloatSafe(GetParam().text);
  EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(GetParam().expected))
      << got << " != " << GetParam().expected;
  if (const auto bytes = AsciiBytes(GetParam().text)) {
    EXPECT_EQ(std::bit_cast<uint64_t>(StrToFloatSafe(*bytes)), std::bit_cast<uint64_t>(GetParam().expected));
  }
}

constexpr double kDenormMin = std::numeric_limits<double>::denorm_min();

INSTANTIATE_TEST_SUITE_P(
    Cases, StrToFloatSafeTest,
    testing::Values(
        FloatCase{u"", 0.0}, FloatCase{u"-2.5E3", -2500.0}, FloatCase{u" 1.5", 1.5}, FloatCase{u"   -1.5", -1.5},
        FloatCase{u"1.5 ", 0.0}, FloatCase{u"1,5", 0.0}, FloatCase{u"1e", 0.0}, FloatCase{u"1e+", 0.0},
        FloatCase{u"1E-", 0.0}, FloatCase{u"-", 0.0}, FloatCase{u"+", 0.0}, FloatCase{u"5.", 5.0},
        FloatCase{u".5", 0.5}, FloatCase{u"+.5e1", 5.0}, FloatCase{u"-5.e-1", -0.5}, FloatCase{u"1e0005", 1e5},
        FloatCase{u"0.1", 0.1}, FloatCase{u"12", 12.0}, FloatCase{u"1e5.5", 0.0}, FloatCase{u"1.2.3", 0.0},
        FloatCase{u"1e 5", 0.0}, FloatCase{u"- 1", 0.0}, FloatCase{u"+-1", 0.0},
        // The mantissa needs a digit.
        FloatCase{u".", 0.0}, FloatCase{u".e5", 0.0}, FloatCase{u"-.", 0.0}, FloatCase{u"e5", 0.0},
        // Only U+0020 is a leading blank, only ASCII digits, no words or hexadecimal.
        FloatCase{u"\t1", 0.0}, FloatCase{u"\u30001", 0.0}, FloatCase{u"\uFF11", 0.0}, FloatCase{u"1\uFF10", 0.0},
        FloatCase{u"inf", 0.0}, FloatCase{u"INF", 0.0}, FloatCase{u"nan", 0.0}, FloatCase{u"0x10", 0.0},
        FloatCase{u"1d5", 0.0},
        // Signed zeros.
        FloatCase{u"-0", -0.0}, FloatCase{u"-0.0e7", -0.0}, FloatCase{u"0", 0.0},
        // Correct rounding, ties to even, the edges of the range.
        FloatCase{u"9007199254740993", 9007199254740992.0}, FloatCase{u"9007199254740995", 9007199254740996.0},
        FloatCase{u"2.2250738585072011e-308", 2.2250738585072011e-308},
        FloatCase{u"1.7976931348623157e308", std::numeric_limits<double>::max()},
        FloatCase{u"0.001e310", 1e307},
        // Plain decimals with leading zeros: fifteen significant digits, up to
        // 22 decimals, and just beyond either.
        FloatCase{u"0.0123456789012345", 0.0123456789012345},
        FloatCase{u"-000.000123456789012345", -0.000123456789012345},
        FloatCase{u"0.0000000000000000000001", 1e-22}, FloatCase{u"0.00000000000000000000001", 1e-23},
        FloatCase{u"0.1234567890123456", 0.1234567890123456},
        FloatCase{u"1234567890.12345678", 1234567890.12345678},
        // Overflow reads as 0; underflow rounds normally.
        FloatCase{u"1e999", 0.0}, FloatCase{u"-1e999", 0.0}, FloatCase{u"1.8e308", 0.0},
        FloatCase{u"1.7976931348623159e308", 0.0}, FloatCase{u"1e99999999999999999999", 0.0},
        FloatCase{u"4.9e-324", kDenormMin}, FloatCase{u"3e-324", kDenormMin}, FloatCase{u"2e-324", 0.0},
        FloatCase{u"1e-400", 0.0}, FloatCase{u"-1e-400", -0.0}, FloatCase{u"-1000e-99999999999999999999", -0.0},
        FloatCase{u"-0.0000001e-320", -0.0}));

// A text read from its bytes gives what its UTF-16 units give, bit for bit,
// and bytes beyond ASCII are no number, as the characters they might stand
// for are not.
TEST(NumberBytesTest, BytesReadAsTheirUnits) {
  using namespace std::string_view_literals;
  static constexpr std::string_view kTexts[] = {
      // Signs and zeros.
      "+1", "-1", "+-1", "-+1", "--1", "+", "-", "-0", "+0", "-0.0", "-.0", "-0e5", "-0E-999", "0", "-0x0",
      // Hexadecimal integers.
      "$7FFFFFFF", "$80000000", "-$80000000", "-$80000001", "0x1f", "0X1F", "x1F", "-x10", "$", "0x", "00x1F",
      "$1G", "$ 1", "$-5", "0x1.8p3",
      // Exponents.
      "1e308", "1e309", "1e-324", "2e-324", "2.5E+3", "1E+", "1e-0", "-1.e-5", "1e5.5", ".e5", "1e99999999999",
      "-1e-99999999999", "1.7976931348623157e308", "1.7976931348623159e308", "0.001e310",
      // 15, 16 and 17 significant digits, with and without a point or leading zeros.
      "123456789012345", "1234567890123456", "12345678901234567", "0.123456789012345", "0.1234567890123456",
      "0.12345678901234567", "-12345.6789012345", "-12345.67890123456", "9007199254740993", "-9007199254740995",
      "1.00000000000000011", "0.0000000000000000000001", "0.00000000000000000000001",
      "0.000000000000000000000123456789012345", "99999999999999999999", "2147483647", "2147483648",
      "-2147483648", "-2147483649",
      // Leading zeros.
      "0012", "-0000.0001", "000000000000000000001", "0000000000000000000000000000.5",
      // Blanks, and texts that are no number.
      " 12", "  1.5", "   -7", "1 ", " ", "", "\t1", "1,5", "1.2.3", "inf", "nan", "1d5", "1\0"sv, "\0"sv,
      // Bytes beyond ASCII: a lone byte, and UTF-8 and code page 932 forms of digits.
      "1\xA0", "\xA0" "1", "\xEF\xBC\x91", "\x82\x50", "1\x80" "5"};
  for (const std::string_view text : kTexts) {
    std::u16string units;
    for (const char c : text) units.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    EXPECT_EQ(StrToIntSafe(text), StrToIntSafe(units)) << text;
    EXPECT_EQ(std::bit_cast<uint64_t>(StrToFloatSafe(text)), std::bit_cast<uint64_t>(StrToFloatSafe(units)))
        << text;
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
      EXPECT_EQ(StrToIntSafe(text), 0) << text;
      EXPECT_EQ(StrToFloatSafe(text), 0.0) << text;
      EXPECT_FALSE(IsFloatStr(text)) << text;
    }
    if (StrToFloatSafe(text) != 0) {
      EXPECT_TRUE(IsFloatStr(text)) << text;
    }
  }
}

// Texts that read as 0: numbers of the value 0 or beyond a double's range,
// and texts that are no number.
TEST(NumberBytesTest, TextsReadingAsZeroAreNumbersOnlyWhenWhollyDecimal) {
  using namespace std::string_view_literals;
  static constexpr struct {
    std::string_view text;
    bool number;
  } kCases[] = {
      {"0", true}, {"-0", true}, {"+0", true}, {"-0.0", true}, {".0", true}, {"0.", true}, {" 0", true},
      {"0e5", true}, {"-0E-999", true}, {"1e999", true}, {"-1e-400", true},
      {"", false}, {" ", false}, {".", false}, {"-", false}, {"e5", false}, {"0e", false}, {"0 ", false},
      {"0x0", false}, {"$0", false}, {"0,0", false}, {"inf", false}, {"nan", false}, {"0\0"sv, false},
      {"0\x80", false}, {"\x82\x4F", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(StrToFloatSafe(c.text), 0.0) << c.text;
    EXPECT_EQ(IsFloatStr(c.text), c.number) << c.text;
  }
}

// A text read within a buffer, bytes before it readable, gives what its
// UTF-16 units give (the reading one unit at a time), whatever those bytes
// are; a plain decimal also gives what std::from_chars gives.
void ExpectReadWithinBuffer(std::string_view text) {
  static constexpr std::string_view kBefore[] = {
      "", "1", "-", ".", "9999999999999999", "................", "----------------",
      std::string_view("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16),
      "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", "0.5 -1.25 12 x  "};
  std::u16string units;
  for (const char c : text) units.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  const uint64_t expected = std::bit_cast<uint64_t>(StrToFloatSafe(units));
  const bool plain = !text.empty() && text.find_first_not_of("0123456789.-") == std::string_view::npos;
  double exact = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), exact);
  if (plain && parsed.ec == std::errc() && parsed.ptr == text.data() + text.size()) {
    EXPECT_EQ(std::bit_cast<uint64_t>(exact), expected) << text;
  }
  for (const std::string_view before : kBefore) {
    // Only the bytes before the text, and the text, are in the buffer.
    const std::string buffer = std::string(before) + std::string(text);
    const std::string_view within = std::string_view(buffer).substr(before.size());
    EXPECT_EQ(std::bit_cast<uint64_t>(StrToFloatSafe(within, before.size())), expected)
        << text << " after " << before.size() << " bytes";
  }
}

TEST(NumberBytesTest, WithinBufferReadsAsTheUnits) {
  static constexpr std::string_view kTexts[] = {
      // Every length up to 17 digits, with the point at every place, signs.
      "1", "12", "123", "1234", "12345", "123456", "1234567", "12345678", "123456789", "1234567890",
      "12345678901", "123456789012", "1234567890123", "12345678901234", "123456789012345",
      "1234567890123456", "12345678901234567", "-1", "-123456789012345", "-1234567890123456",
      ".123456789012345", "1.23456789012345", "12.3456789012345", "123.456789012345", "1234.56789012345",
      "12345.6789012345", "123456.789012345", "1234567.89012345", "12345678.9012345", "123456789.012345",
      "1234567890.12345", "12345678901.2345", "123456789012.345", "1234567890123.45", "12345678901234.5",
      "123456789012345.", "-.123456789012345", "-12345.6789012345", "-123456789012345.", "9426.41105145888",
      "-11349.3308033434", "-12701.46", "578.347447376509", "999999999999999", "999999999999999.9",
      // Sixteen significant digits, zeros before them, trailing zeros.
      "1234567890123456.", "0.1234567890123456", "1000000000000000", "100000000000000.0", "0.000000000000001",
      "000000000000001", "0000000000000001", "00000000000000001", "-000000000000000.5", "0.00000000000000",
      "10.0000000000000", "0.30000000000000004", "2.5000000000000",
      // Signs and zeros.
      "0", "-0", "-0.0", "-.0", "0.", "-0.", "00", "+1", "+1.5", "--1", "-+1", "-", "+", ".", "-.", "..",
      "1..", "1.2.3", ".1.", "-1-", "1-",
      // Exponents, blanks, and texts that are no number.
      "1e5", "-2.5E3", "1e", "1e-", "1.5e+2", "12345678901234e5", "1e308", "1e309", "4.9e-324", " 1", "1 ",
      " -1.5", "1,5", "1\t", "\t1", "$F", "0x10", "x1", "inf", "nan", "1d5", std::string_view("1\0", 2),
      std::string_view("\0", 1), "1\xA0", "\x82\x50", "12345678901234\xFF", "", "                ",
      // Longer than sixteen bytes after the sign.
      "0.0000000000000001", "-0.0000000000000001", "12345678.901234567", "1234567890.1234567",
      "000000000000000000001", "0.000000000000000000000123456789012345", "99999999999999999999"};
  for (const std::string_view text : kTexts) ExpectReadWithinBuffer(text);
}

TEST(NumberBytesTest, RandomTextsWithinBufferReadAsTheUnits) {
  // Texts of the characters numbers are made of, and a few others.
  static constexpr std::string_view kAlphabet = "0123456789012345678900000.....--+eE $x";
  uint64_t state = 15;
  const auto next = [&state] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<std::size_t>(state >> 33);
  };
  for (int k = 0; k < 200000; ++k) {
    std::string text(next() % 20, ' ');
    for (char& c : text) c = kAlphabet[next() % kAlphabet.size()];
    // Mostly the shape of a coordinate: digits, one point, perhaps a sign.
    if (k % 2 == 0) {
      for (char& c : text) c = static_cast<char>('0' + next() % 10);
      if (!text.empty() && next() % 4 != 0) text[next() % text.size()] = '.';
      if (next() % 2 == 0) text = "-" + text;
    }
    ExpectReadWithinBuffer(text);
    if (HasFailure()) break;
  }
}

struct FormatCase {
  double value;
  std::u16string_view text;
};

class FloatStrTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FloatStrTest, WritesGeneralFormat) {
  const std::string expected = Narrow(std::u16string(GetParam().text));
  EXPECT_EQ(Narrow(FloatStr(GetParam().value)), expected);
  // The buffer forms write the same text whatever the buffer held before.
  char16_t wide[kFloatStrMax];
  std::fill(std::begin(wide), std::end(wide), u'#');
  EXPECT_EQ(Narrow(std::u16string(wide, FloatStrTo(wide, GetParam().value))), expected);
  char narrow[kFloatStrMax];
  std::fill(std::begin(narrow), std::end(narrow), '#');
  EXPECT_EQ(std::string(narrow, FloatStrTo(narrow, GetParam().value)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatStrTest,
    testing::Values(
        FormatCase{100.0, u"100"}, FormatCase{-2.25, u"-2.25"}, FormatCase{1.0 / 3.0, u"0.333333333333333"},
        FormatCase{0.1 + 0.2, u"0.3"}, FormatCase{0.0001, u"0.0001"}, FormatCase{0.00001, u"1E-5"},
        FormatCase{123456789012345.0, u"123456789012345"}, FormatCase{1e15, u"1E15"}, FormatCase{1.5e20, u"1.5E20"},
        FormatCase{1.0, u"1"}, FormatCase{-1.0, u"-1"}, FormatCase{0.5, u"0.5"}, FormatCase{123.456, u"123.456"},
        FormatCase{0.000123, u"0.000123"}, FormatCase{0.0000123, u"1.23E-5"}, FormatCase{-0.00001, u"-1E-5"},
        FormatCase{1e14, u"100000000000000"}, FormatCase{999999999999999.0, u"999999999999999"},
        FormatCase{9999999999999999.0, u"1E16"}, FormatCase{9007199254740992.0, u"9.00719925474099E15"},
        FormatCase{1.5e-300, u"1.5E-300"}, FormatCase{kDenormMin, u"4.94065645841247E-324"},
        FormatCase{std::numeric_limits<double>::max(), u"1.79769313486232E308"},
        FormatCase{-1.25e-7, u"-1.25E-7"}, FormatCase{2e100, u"2E100"}, FormatCase{0.99999999999999994, u"1"},
        // Ties at the fifteenth digit go to even, judged on the exact binary value.
        FormatCase{1000000000000005.0, u"1E15"}, FormatCase{1000000000000015.0, u"1.00000000000002E15"},
        FormatCase{999999999999999.5, u"1E15"}, FormatCase{0.30000000000000004, u"0.3"},
        // Edges of the two ways for values from 1e-8 to below 1e15 (the quick one for
        // fifteen digits or fewer, the exact product for more): the range's ends,
        // rounding up into the next power of ten, sixteen and seventeen digits, ties
        // at the sixteenth digit, and subnormals, whose fifteen digits are not their
        // shortest.
        FormatCase{0x1.5798ee2308c3ap-27, u"1E-8"}, FormatCase{0x1.5798ee2308c39p-27, u"1E-8"},
        FormatCase{0x1.5798ee2308c34p-27, u"9.99999999999999E-9"},
        FormatCase{0x1.a831bd731a26p-27, u"1.23456789012345E-8"}, FormatCase{1.5e-9, u"1.5E-9"},
        FormatCase{0x1.0624dd2f1a9f7p-10, u"0.000999999999999999"}, FormatCase{0.001, u"0.001"},
        FormatCase{0x1.c6bf52633fffbp+49, u"999999999999999"}, FormatCase{0x1.6bcc41e8ffffdp+46, u"100000000000000"},
        FormatCase{0x1.6bcc41e8ffffcp+46, u"99999999999999.9"}, FormatCase{0x1.3fffffffffffap+3, u"9.99999999999999"},
        FormatCase{0x1.3ffffffffffffp+3, u"10"}, FormatCase{123456.789012345, u"123456.789012345"},
        FormatCase{-12345.67, u"-12345.67"}, FormatCase{0x1.f9add3746f659p-4, u"0.123456789012346"},
        FormatCase{1.0000000000000002, u"1"}, FormatCase{4.35e-5, u"4.35E-5"}, FormatCase{1e22, u"1E22"},
        FormatCase{123456789012345.5, u"123456789012346"}, FormatCase{-123456789012344.5, u"-123456789012344"},
        FormatCase{0x1.c6bf52633ffffp+49, u"1E15"}, FormatCase{0x1.8p-25, u"4.4703483581543E-8"},
        FormatCase{0x1.0c6f7a0b5ed8dp-20, u"1E-6"}, FormatCase{0x1.0c6f7a0b5ed8cp-20, u"1E-6"},
        FormatCase{0x1.6666666666667p-1, u"0.7"}, FormatCase{-0x1.3333333333334p-2, u"-0.3"},
        // The point after the seventh, eighth and ninth digit, where the digits
        // cross from one piece of eight characters to the next.
        FormatCase{-1234567.5, u"-1234567.5"}, FormatCase{12345678.25, u"12345678.25"},
        FormatCase{123456789.012345, u"123456789.012345"}, FormatCase{12345678.9012345, u"12345678.9012345"},
        FormatCase{1e23, u"1E23"}, FormatCase{0x1p-1022, u"2.2250738585072E-308"},
        FormatCase{0x0.fffffffffffffp-1022, u"2.2250738585072E-308"},
        FormatCase{0x0.0000000000003p-1022, u"1.48219693752374E-323"},
        // Zeros and values no reading can give.
        FormatCase{0.0, u"0"}, FormatCase{-0.0, u"0"},
        FormatCase{std::numeric_limits<double>::infinity(), u"INF"},
        FormatCase{-std::numeric_limits<double>::infinity(), u"-INF"},
        FormatCase{std::numeric_limits<double>::quiet_NaN(), u"NAN"}));

TEST(IntStrTest, WritesPlainDecimal) {
  EXPECT_EQ(IntStr(0), u"0");
  EXPECT_EQ(IntStr(42), u"42");
  EXPECT_EQ(IntStr(-7), u"-7");
  EXPECT_EQ(IntStr(std::numeric_limits<int32_t>::max()), u"2147483647");
  EXPECT_EQ(IntStr(std::numeric_limits<int32_t>::min()), u"-2147483648");
}

TEST(NumberRoundTripTest, WrittenValueReadsBackRoundedToFifteenDigits) {
  // The C library's "%.14e" is the reference for the rounding to 15 digits.
  const auto check = [](double v) {
    char reference[40];
    std::snprintf(reference, sizeof reference, "%.14e", v);
    const std::u16string text = FloatStr(v);
    ASSERT_EQ(StrToFloatSafe(text), std::strtod(reference, nullptr)) << Narrow(text) << " from " << reference;
  };
  uint64_t state = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 20000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // Any bit pattern, and values of the sizes drawings hold (fixed notation).
    const double any = std::bit_cast<double>(state);
    if (std::isfinite(any)) check(any);
    check(std::ldexp(static_cast<double>(state >> 11), i % 80 - 90));
  }
}

TEST(NumberRoundTripTest, IntegersReadBack) {
  for (const int32_t v : {0, 1, -1, 123456, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
    EXPECT_EQ(StrToIntSafe(IntStr(v)), v);
  }
}

}  // namespace
