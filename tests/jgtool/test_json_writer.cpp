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
                          std::nextafter(1.0, 2.0), std::nextafter(0.1, 1.0), NAN, INFINITY, -INFINITY};
  for (const double v : cases) EXPECT_EQ(Json(v), Expected(v)) << v;
}

TEST(JsonWriter, RandomDecimalsMatchTheStandardForm) {
  // Numbers as files hold them (a few decimals, all fifteen digits), and
  // doubles of any bit pattern.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> coordinate(-1e6, 1e6);
  std::uniform_int_distribution<int> decimals(0, 17);
  for (int k = 0; k < 400000; ++k) {
    const double raw = coordinate(random);
    char text[64];
    const int places = decimals(random);
    std::snprintf(text, sizeof text, "%.*f", places, raw);
    const double v = std::strtod(text, nullptr) * (k % 5 == 0 ? 1e-9 : 1.0);
    ASSERT_EQ(Json(v), Expected(v)) << text;
    double bits;
    const uint64_t pattern = random();
    std::memcpy(&bits, &pattern, sizeof bits);
    ASSERT_EQ(Json(bits), Expected(bits)) << pattern;
  }
}

}  // namespace
