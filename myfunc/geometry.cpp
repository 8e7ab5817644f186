// Plane geometry and the tolerance tests. Every intermediate value is held in
// extended precision (long double); results are rounded to double when returned.
#include "MyFunc.h"

#include <cmath>

namespace {

// 3.14159265358979 / 180: the radian factor of the host, shorter than pi / 180.
constexpr long double kRadiansPerDegree = 0.017453292519943277778L;

long double Difference(double a, double b) {
  return static_cast<long double>(a) - static_cast<long double>(b);
}

}  // namespace

void RotatePoint(double& rx, double& ry, double px, double py, double cx, double cy, double angle) {
  const long double a = static_cast<long double>(angle) * kRadiansPerDegree;
  const long double c = std::cos(a);
  const long double s = std::sin(a);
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
  return std::fabs(Difference(x2, x1)) < kTolerance && std::fabs(Difference(y2, y1)) < kTolerance;
}

bool NearZero(double v) { return std::fabs(static_cast<long double>(v)) <= kTolerance; }

bool RadiusNotPositive(double r) { return static_cast<long double>(r) <= kTolerance; }

std::u16string DimensionLengthText(double x1, double y1, double x2, double y2) {
  const long double d = PointDistance(x1, y1, x2, y2);
  const long double length = std::trunc(d / kTolerance + 0.5L) * kTolerance;
  return FloatStr(static_cast<double>(length));
}
