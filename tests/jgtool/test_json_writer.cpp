// Doubles in JSON: the quick path for short decimals must give exactly what
// std::to_chars gives, form and digits, with ".0" where neither a point nor
// an exponent shows.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "json_writer.h"

namespace {

std::string Json(double v) {
  jgtool::TextBuffer out;
  jgtool::AppendJson(out, v);
  return std::string(out.View());
}

std::string Expected(double v) {
  if (!std::isfinite(v)) return "null";
  char text[64];
  std::string s(text, std::to_chars(text, text + sizeof text, v).ptr);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

TEST(JsonWriter, DoublesAsTheShortestFormThatReadsBack) {
  const double cases[] = {0.0, -0.0, 1.0, -1.0, 0.5, 1189.0, 841.0, 12.25, -3.75, 1000000.0, 1e6 + 1, 123456789012.0,
                          1e15, 1e16, 4503599627370495.0, 4503599627370496.0, 9007199254740993.0, 0.1, 0.0001,
                          0.001234, 0.0001234, 1e-5, 1.5e-7, 1e-22, 1e-23, 1e22, 1e23, 123.456e10, 100.0,
                          1200.0, 12000000.0, 1.7976931348623157e308, 4.9e-324, 2.2250738585072014e-308,
                          0.30000000000000004, 1.0 / 3, 2.0 / 3, 20000.123456789, -19999.99,
                          std::nextafter(1.0, 2.0), std::nextafter(0.1, 1.0), NAN, INFINITY, -INFINITY,
                          // the point after the 7th, 8th and 9th digit; whole numbers of 8 digits and more
                          1234567.25, 12345678.5, 123456789.75, 1234567.8901234, 12345678.901234, 123456789.01234,
                          12345678.0, 10000000.0, 99999999.0, 123456789012345.0, 100000000000000.0,
                          999999999999999.0, 1e14, 1.5e14, 0.12345678, 1.2345678, 1e-8, 1.5e-8, 1.0000001e-8,
                          9.87654321e-8, 0.001, 0.0012345678901234, 1e-4, 1.5e-5, 99999999.99999999};
  for (const double v : cases) EXPECT_EQ(Json(v), Expected(v)) << v;
}

template <typename Int>
std::string JsonInteger(Int v) {
  jgtool::TextBuffer out;
  jgtool::AppendJson(out, v);
  return std::string(out.View());
}

template <typename Int>
std::string ExpectedInteger(Int v) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

TEST(JsonWriter, IntegersAsTheStandardForm) {
  const int64_t cases[] = {0,         1,         9,         10,        42,        99,         100,
                           101,       999,       1000,      123456,    1000000,   10000000,   12345678,
                           99999999,  100000000, -1,        -9,        -10,       -99,        -100,
                           -12345,    -99999999, INT32_MAX, INT32_MIN, INT64_MAX, -100000000, INT64_MIN};
  for (const int64_t v : cases) {
    EXPECT_EQ(JsonInteger(v), ExpectedInteger(v)) << v;
    if (v >= INT32_MIN && v <= INT32_MAX) {
      EXPECT_EQ(JsonInteger(static_cast<int32_t>(v)), ExpectedInteger(static_cast<int32_t>(v))) << v;
    }
  }
  for (int32_t v = -1000; v <= 1100000; v += v < 2000 ? 1 : 7) ASSERT_EQ(JsonInteger(v), ExpectedInteger(v)) << v;
}

TEST(JsonWriter, RandomDecimalsMatchTheStandardForm) {
  // Numbers as files hold them (a few decimals, all fifteen digits), and
  // doubles of any bit pattern.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> coordinate(-1e6, 1e6);
  std::uniform_int_distribution<int> decimals(0, 17);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-10, 16);
  for (int k = 0; k < 400000; ++k) {
    const double raw = coordinate(random);
    char text[64];
    const int places = decimals(random);
    std::snprintf(text, sizeof text, "%.*f", places, raw);
    const double v = std::strtod(text, nullptr) * (k % 5 == 0 ? 1e-9 : 1.0);
    ASSERT_EQ(Json(v), Expected(v)) << text;
    // 1 to 17 significant digits at every scale from 1e-10 to 1e16.
    std::snprintf(text, sizeof text, "%.*fe%d", decimals(random), mantissa(random), exponent(random));
    const double scaled = std::strtod(text, nullptr);
    ASSERT_EQ(Json(scaled), Expected(scaled)) << text;
    double bits;
    const uint64_t pattern = random();
    std::memcpy(&bits, &pattern, sizeof bits);
    ASSERT_EQ(Json(bits), Expected(bits)) << pattern;
  }
}

// The members of a record with texts, numbers and an object inside, through
// either kind of object.
template <typename Object>
void RecordMembers(Object& j, std::u16string_view text) {
  j.Member("x1", -3704.79451481032);
  {
    Object inner(j.Key("att"));
    inner.Member("Col", int32_t{-7});
    inner.Member("flg", true);
  }
  j.Member("st", text);
  j.Member("no", int64_t{1234567});
  j.Member("fo", text);
  j.Member("y2", 0.0);
}

// A record's members written into a JsonLine, without a check of room for
// each piece, come out as JsonObject writes them into a TextBuffer, also when
// texts longer than the line's first room make the buffer grow on the way.
TEST(JsonWriter, LineOfFieldsAsAnObject) {
  const std::u16string longText(3 * jgtool::JsonLine::kLineRoom, u'\u5BDD');
  const std::u16string texts[] = {u"", u"W=1200 \"H\"\n", longText, longText + u"\\" + longText};
  for (const std::u16string& text : texts) {
    jgtool::TextBuffer expected;
    {
      jgtool::JsonObject j(expected);
      RecordMembers(j, text);
    }
    jgtool::TextBuffer written;
    written += std::string_view("[");
    {
      jgtool::JsonLine line(written);
      jgtool::JsonFields j(line);
      RecordMembers(j, text);
    }
    EXPECT_EQ(written.View(), "[" + std::string(expected.View())) << text.size();
  }
}

}  // namespace
