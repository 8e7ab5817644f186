#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "MyFunc.h"
#include "Narrow.h"
#include "NotFinite.h"

namespace {

// The double nearest to 1e-10 lies just above the extended constant; the one
// below it lies under the constant.
const double kTenth = 1e-10;
const double kBelowTenth = std::nextafter(1e-10, 0.0);

TEST(GeometryTest, ToleranceSitsBetweenNeighbouringDoubles) {
  EXPECT_GT(static_cast<long double>(kTenth), kTolerance);
  EXPECT_LT(static_cast<long double>(kBelowTenth), kTolerance);
}

TEST(GeometryTest, RotatePointUsesShortenedRadianFactor) {
  double rx = 0;
  double ry = 0;
  RotatePoint(rx, ry, 1, 0, 0, 0, 90);
  // cos of 90 times 3.14159265358979 / 180: about 1.6e-15, not the 6e-17 of pi / 180.
  EXPECT_GT(rx, 1.5e-15);
  EXPECT_LT(rx, 1.7e-15);
  EXPECT_EQ(ry, 1.0);
}

// Whole quarter turns carry the shortened factor's error in all their digits
// (pi / 2 minus the turned angle, worked out exactly and rounded to a double),
// on every system alike.
TEST(GeometryTest, RotatePointQuarterTurnsExactToFifteenDigits) {
  struct Case {
    double angle;
    const char16_t* rx;
    const char16_t* ry;
  };
  const Case cases[] = {
      {90, u"1.61923086181904E-15", u"1"},
      {180, u"-1", u"3.23846172363807E-15"},
      {-90, u"1.61923086181904E-15", u"-1"},
      {450, u"8.09593746866069E-15", u"1"},
  };
  for (const Case& c : cases) {
    double rx = 0;
    double ry = 0;
    RotatePoint(rx, ry, 1, 0, 0, 0, c.angle);
    EXPECT_EQ(FloatStr(rx), c.rx) << c.angle;
    EXPECT_EQ(FloatStr(ry), c.ry) << c.angle;
  }
}

TEST(GeometryTest, RotatePointTurnsAboutCentre) {
  double rx = 0;
  double ry = 0;
  RotatePoint(rx, ry, 12.5, -3.25, 12.5, -3.25, 37);
  EXPECT_EQ(rx, 12.5);
  EXPECT_EQ(ry, -3.25);
  RotatePoint(rx, ry, 123.456, -78.9, 10, 20, 0);
  EXPECT_EQ(rx, 123.456);
  EXPECT_EQ(ry, -78.9);
  RotatePoint(rx, ry, 3, 1, 1, 1, 180);
  EXPECT_NEAR(rx, -1.0, 1e-14);
  EXPECT_NEAR(ry, 1.0, 1e-14);
  RotatePoint(rx, ry, 2, 1, 1, 1, -90);
  EXPECT_NEAR(rx, 1.0, 1e-14);
  EXPECT_NEAR(ry, 0.0, 1e-14);
  RotatePoint(rx, ry, 1, 0, 0, 0, 30);
  EXPECT_NEAR(rx, std::sqrt(3.0) / 2, 1e-14);
  EXPECT_NEAR(ry, 0.5, 1e-14);
}

TEST(GeometryTest, PointDistanceInExtendedPrecision) {
  EXPECT_EQ(PointDistance(0, 0, 3, 4), 5.0);
  EXPECT_EQ(PointDistance(3, 4, 0, 0), 5.0);
  EXPECT_EQ(PointDistance(1, 1, 1, 1), 0.0);
  // The squares would leave the double range either way.
  EXPECT_DOUBLE_EQ(PointDistance(0, 0, 3e200, 4e200), 5e200);
  EXPECT_DOUBLE_EQ(PointDistance(0, 0, 3e-200, 4e-200), 5e-200);
}

struct PairCase {
  double x1, y1, x2, y2;
  bool same;      // SamePoint: both differences at most the tolerance
  bool coincide;  // PointsCoincide: both differences strictly below it
};

class PointToleranceTest : public testing::TestWithParam<PairCase> {};

TEST_P(PointToleranceTest, ComparesDifferencesInExtendedPrecision) {
  const PairCase& c = GetParam();
  EXPECT_EQ(SamePoint(c.x1, c.y1, c.x2, c.y2), c.same);
  EXPECT_EQ(PointsCoincide(c.x1, c.y1, c.x2, c.y2), c.coincide);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointToleranceTest,
    testing::Values(PairCase{0, 0, 0, 0, true, true}, PairCase{0, 0, 0.5e-10, -0.5e-10, true, true},
                    PairCase{0, 0, 5e-11, 5e-11, true, true}, PairCase{0, 0, 2e-10, 0, false, false},
                    PairCase{0, 0, kTenth, 0, false, false}, PairCase{0, 0, 0, -kTenth, false, false},
                    PairCase{0, 0, kBelowTenth, -kBelowTenth, true, true},
                    PairCase{1e6, 0, 1e6 + 1.2e-10, 0, false, false}, PairCase{kNaN, 0, 0, 0, false, false},
                    PairCase{0, 0, 0, kNaN, false, false}, PairCase{kInf, 0, kInf, 0, false, false}));

// Pairs about the tolerance and twice it, at coordinates of every size, where
// the difference in double and the one in extended precision round apart.
TEST(GeometryTest, PointsCoincideAgreesWithTheExtendedDifferenceNearItsBounds) {
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> spread(-3e-10, 3e-10);
  const auto extended = [](double x1, double y1, double x2, double y2) {
    return std::fabs(static_cast<long double>(x2) - static_cast<long double>(x1)) < kTolerance &&
           std::fabs(static_cast<long double>(y2) - static_cast<long double>(y1)) < kTolerance;
  };
  for (const double at : {0.0, 1e-9, 0.7, -1.0, 12345.678, -9.87e5, 4.5e6}) {
    for (int k = 0; k < 20000; ++k) {
      const double x2 = at + spread(random);
      const double y2 = -at + (k % 2 == 0 ? spread(random) : 0.0);
      ASSERT_EQ(PointsCoincide(at, -at, x2, y2), extended(at, -at, x2, y2)) << at << " " << x2 << " " << y2;
    }
  }
  for (const double d : {1e-10, kBelowTenth, 2e-10, std::nextafter(2e-10, 0.0), std::nextafter(2e-10, 1.0)}) {
    EXPECT_EQ(PointsCoincide(0, 0, d, 0), extended(0, 0, d, 0)) << d;
    EXPECT_EQ(PointsCoincide(0, 0, 0, -d), extended(0, 0, 0, -d)) << d;
  }
}

TEST(GeometryTest, NearZeroIsInclusiveAgainstExtendedConstant) {
  EXPECT_TRUE(NearZero(0));
  EXPECT_TRUE(NearZero(-0.0));
  EXPECT_TRUE(NearZero(kBelowTenth));
  EXPECT_TRUE(NearZero(-kBelowTenth));
  EXPECT_FALSE(NearZero(kTenth));
  EXPECT_FALSE(NearZero(-kTenth));
  EXPECT_FALSE(NearZero(1));
  EXPECT_FALSE(NearZero(kNaN));
}

TEST(GeometryTest, RadiusNotPositiveIncludesNegatives) {
  EXPECT_TRUE(RadiusNotPositive(0));
  EXPECT_TRUE(RadiusNotPositive(-5));
  EXPECT_TRUE(RadiusNotPositive(-kInf));
  EXPECT_TRUE(RadiusNotPositive(kBelowTenth));
  EXPECT_FALSE(RadiusNotPositive(kTenth));
  EXPECT_FALSE(RadiusNotPositive(1));
}

struct LengthCase {
  double d;
  std::u16string_view text;
};

class DimensionLengthTextTest : public testing::TestWithParam<LengthCase> {};

TEST_P(DimensionLengthTextTest, RoundsToMultipleOfTolerance) {
  EXPECT_EQ(Narrow(DimensionLengthText(0, 0, GetParam().d, 0)), Narrow(std::u16string(GetParam().text)));
}

// Near a half the outcome follows the exact binary value of the length divided
// by the extended constant: 1.5e-10 lies below one and a half of it, 2.5e-10 above.
INSTANTIATE_TEST_SUITE_P(Cases, DimensionLengthTextTest,
                         testing::Values(LengthCase{5, u"5"}, LengthCase{0.25, u"0.25"},
                                         LengthCase{1.4142135623730951, u"1.4142135624"},
                                         LengthCase{12345.678901234567, u"12345.6789012346"},
                                         LengthCase{1e20, u"1E20"}, LengthCase{4e-11, u"0"},
                                         LengthCase{5e-11, u"1E-10"}, LengthCase{1e-10, u"1E-10"},
                                         LengthCase{1.5e-10, u"1E-10"}, LengthCase{2.5e-10, u"3E-10"},
                                         LengthCase{3.5e-10, u"3E-10"}, LengthCase{4.5e-10, u"4E-10"},
                                         LengthCase{7.5e-10, u"7E-10"}, LengthCase{kInf, u""},
                                         LengthCase{kNaN, u""}));

TEST(GeometryTest, DimensionLengthTextUsesBothEnds) {
  EXPECT_EQ(Narrow(DimensionLengthText(1, 2, 4, 6)), "5");
  EXPECT_EQ(Narrow(DimensionLengthText(-1, -1, 0, 0)), "1.4142135624");
  EXPECT_EQ(Narrow(DimensionLengthText(-1e308, 0, 1e308, 0)), "");  // beyond the largest double
}

}  // namespace
