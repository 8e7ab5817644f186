// Plane geometry and the tolerance tests. Every intermediate value is held in
// extended precision (long double); results are rounded to double when returned.
#include "MyFunc.h"

#include <cmath>
#include <numbers>

namespace {

// 3.14159265358979 / 180: the radian factor of the host, shorter than pi / 180.
constexpr long double kRadiansPerDegree = 0.017453292519943277778L;

#if defined(__MINGW32__)
// The mingw-w64 runtime's extended cosine and sine reduce their argument with
// the processor's 66-bit pi, which loses the digits of cos a near a quarter
// turn, the common case with the host's shortened radian factor (a quarter
// turn of (1, 0) has an x of about 1.6e-15). So the angle is reduced here to
// the quarter turn about 0, as a head and tail, with pi / 2 in three parts
// (32, 32 and 64 bits: k * part is exact for every quadrant count k below
// 2^32); the runtime is exact enough there, and the results then agree with
// the other systems' extended cosine and sine to the last written digit in
// all but about one case in twenty thousand.
constexpr long double kHalfPi1 = 0xc90fdaa2p-31L;
constexpr long double kHalfPi2 = 0x85a308d3p-65L;
constexpr long double kHalfPi3 = 0x98cc51701b839a25p-132L;

void CosSin(long double a, long double& c, long double& s) {
  const long double quarters = std::nearbyint(a / kHalfPi1);
  if (!(std::fabs(quarters) < 0x1p32L)) {
    c = std::cos(a);
    s = std::sin(a);
    return;
  }
  const long double r1 = a - quarters * kHalfPi1;
  const long double p2 = quarters * kHalfPi2;
  const long double r2 = r1 - p2;
  const long double lost = r1 - r2;
  const long double tail = ((r1 - (r2 + lost)) + (lost - p2)) - quarters * kHalfPi3;
  const long double head = r2 + tail;
  const long double rest = (r2 - head) + tail;
  const long double ch = std::cos(head);
  const long double sh = std::sin(head);
  const long double cr = ch - sh * rest;
  const long double sr = sh + ch * rest;
  switch (static_cast<long long>(quarters) & 3) {
    case 0: c = cr; s = sr; break;
    case 1: c = -sr; s = cr; break;
    case 2: c = -cr; s = -sr; break;
    default: c = sr; s = -cr; break;
  }
}
#else
void CosSin(long double a, long double& c, long double& s) {
  c = std::cos(a);
  s = std::sin(a);
}
#endif

long double Difference(double a, double b) {
  return static_cast<long double>(a) - static_cast<long double>(b);
}

}  // namespace

double CosDegrees(double degrees) {
  const double turn = std::fmod(degrees, 360.0);
  const double a = turn < 0 ? turn + 360.0 : turn;
  if (a == 0.0) return 1.0;
  if (a == 90.0 || a == 270.0) return 0.0;
  if (a == 180.0) return -1.0;
  return std::cos(degrees * std::numbers::pi / 180.0);
}

double SinDegrees(double degrees) { return CosDegrees(degrees - 90.0); }

void RotatePoint(double& rx, double& ry, double px, double py, double cx, double cy, double angle) {
  const long double a = static_cast<long double>(angle) * kRadiansPerDegree;
  long double c = 0.0L;
  long double s = 0.0L;
  CosSin(a, c, s);
  const long double dx = Difference(px, cx);
  const long double dy = Difference(py, cy);
  const long double x = (static_cast<long double>(cx) + dx * c) - dy * s;
  const long double y = (static_cast<long double>(cy) + dx * s) + dy * c;
  rx = static_cast<double>(x);
  ry = static_cast<double>(y);
}

double PointDistance(double x1, double y1, double x2, double y2) {
  const long double dx = Difference(x2, x1);
  const long double dy = Difference(y2, y1);
  return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

bool SamePoint(double x1, double y1, double x2, double y2) {
  return std::fabs(Difference(x2, x1)) <= kTolerance && std::fabs(Difference(y2, y1)) <= kTolerance;
}

bool PointsCoincide(double x1, double y1, double x2, double y2) {
  // Almost every pair lies clearly apart, which the differences in double show
  // at once: one of at least 2e-10 there is within a relative 2^-53 of the exact
  // difference, so the exact and the extended one exceed 1e-10 too, and a NaN
  // or an overflow to infinity is not below it either way.
  constexpr double kClearlyApart = 2e-10;
  if (!(std::fabs(x2 - x1) < kClearlyApart && std::fabs(y2 - y1) < kClearlyApart)) return false;
  return std::fabs(Difference(x2, x1)) < kTolerance && std::fabs(Difference(y2, y1)) < kTolerance;
}

bool NearZero(double v) { return std::fabs(static_cast<long double>(v)) <= kTolerance; }

bool RadiusNotPositive(double r) { return static_cast<long double>(r) <= kTolerance; }

bool RingDegenerate(double r, double h, double ri) {
  return RadiusNotPositive(r) || RadiusNotPositive(ri) ||
         static_cast<long double>(ri) >= static_cast<long double>(r) - kTolerance || NearZero(h);
}

std::u16string DimensionLengthText(double x1, double y1, double x2, double y2) {
  const long double d = PointDistance(x1, y1, x2, y2);
  if (!std::isfinite(d)) return std::u16string();
  const long double length = std::trunc(d / kTolerance + 0.5L) * kTolerance;
  return FloatStr(static_cast<double>(length));
}
