// Transforms of the stored entities: one similarity (a move, a turn, a scale or
// a mirror) applied to every field of every kind that carries geometry.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "JwwGaibu.h"
#include "MyFunc.h"

namespace {

constexpr double kTurn = 360.0;

// An angle brought back into the turn when it has left it.
double InTurn(double degrees) {
  return std::abs(degrees) >= kTurn ? std::fmod(degrees, kTurn) : degrees;
}

// p' = m p + t for points; vectors turn (and mirror) by m / scale, lengths are
// multiplied by scale, and an angle a becomes sign a + turn.
struct Similarity {
  double m11 = 1.0, m12 = 0.0, m21 = 0.0, m22 = 1.0;
  double tx = 0.0, ty = 0.0;
  double scale = 1.0;
  double sign = 1.0;  // -1 for a mirror
  double turn = 0.0;  // degrees

  void Point(double& x, double& y) const {
    const double nx = m11 * x + m12 * y + tx;
    const double ny = m21 * x + m22 * y + ty;
    x = nx;
    y = ny;
  }
  void Vector(double& x, double& y) const {
    const double nx = (m11 * x + m12 * y) / scale;
    const double ny = (m21 * x + m22 * y) / scale;
    x = nx;
    y = ny;
  }
  // A move or a scale leaves every angle as it is.
  bool Turns() const { return sign < 0 || turn != 0.0; }
  double Angle(double a) const { return Turns() ? InTurn(sign * a + turn) : a; }

  // The shift of the parameter angles of an ellipse with ratio he and tilt
  // ka (t' = sign t + shift); its new tilt goes to tilt.
  double ParameterShift(double he, double ka, double& tilt) const {
    if (he == 1.0) {  // circular: the tilt stays and the angles carry the turn
      tilt = ka;
      return turn - (sign < 0 ? 2.0 * ka : 0.0);
    }
    tilt = Angle(ka);
    return 0.0;
  }
  // An arc from sa counter-clockwise to ea.
  void Arc(double he, double& ka, double& sa, double& ea) const {
    if (!Turns()) return;
    const double shift = ParameterShift(he, ka, ka);
    const double span = ea - sa;
    const double start = sign > 0 ? sa + shift : shift - ea;
    sa = InTurn(start);
    ea = sa + span;
  }
  // A sector from sa over the span da, which keeps its value.
  void Sector(double he, double& ka, double& sa, double da) const {
    if (!Turns()) return;
    const double shift = ParameterShift(he, ka, ka);
    sa = InTurn(sign > 0 ? sa + shift : shift - sa - da);
  }
};

void Apply(const Similarity& s, TJwwEntLine& r) {
  s.Point(r.x1, r.y1);
  s.Point(r.x2, r.y2);
}
bool Finite(const TJwwEntLine& r) { return AllFinite(r.x1, r.y1, r.x2, r.y2); }

// The centre and radius every round kind has.
template <typename Round>
void ApplyCentre(const Similarity& s, Round& r) {
  s.Point(r.cx, r.cy);
  r.cr *= s.scale;
}

void Apply(const Similarity& s, TJwwEntCircle& r) { ApplyCentre(s, r); }
bool Finite(const TJwwEntCircle& r) { return AllFinite(r.cx, r.cy, r.cr); }

void Apply(const Similarity& s, TJwwEntArc& r) {
  ApplyCentre(s, r);
  s.Arc(r.he, r.ka, r.sa, r.ea);
}
bool Finite(const TJwwEntArc& r) { return AllFinite(r.cx, r.cy, r.cr, r.sa, r.ea, r.he, r.ka); }

void Apply(const Similarity& s, TJwwEntText& r) {
  s.Point(r.x1, r.y1);
  s.Vector(r.x2, r.y2);
  r.mw *= s.scale;
  r.mh *= s.scale;
  r.md *= s.scale;
}
bool Finite(const TJwwEntText& r) { return AllFinite(r.mw, r.mh, r.md, r.x1, r.y1, r.x2, r.y2); }

void Apply(const Similarity& s, TJwwEntPnt& r) { s.Point(r.px, r.py); }
bool Finite(const TJwwEntPnt& r) { return AllFinite(r.px, r.py); }

void Apply(const Similarity& s, TJwwEntMark& r) {
  s.Point(r.px, r.py);
  r.bai *= s.scale;
  r.ang = s.Angle(r.ang);
}
bool Finite(const TJwwEntMark& r) { return AllFinite(r.px, r.py, r.bai, r.ang); }

void Apply(const Similarity& s, TJwwEntDim& r) {
  Apply(s, r.lin);
  Apply(s, r.txt);
}
bool Finite(const TJwwEntDim& r) { return Finite(r.lin) && Finite(r.txt); }

void Apply(const Similarity& s, TJwwEntBlk& r) { s.Point(r.px, r.py); }
bool Finite(const TJwwEntBlk& r) { return AllFinite(r.px, r.py); }

void Apply(const Similarity& s, TJwwEntSld2& r) {
  s.Point(r.x1, r.y1);
  s.Point(r.x2, r.y2);
}
bool Finite(const TJwwEntSld2& r) { return AllFinite(r.x1, r.y1, r.x2, r.y2); }

void Apply(const Similarity& s, TJwwEntSld3& r) {
  s.Point(r.x1, r.y1);
  s.Point(r.x2, r.y2);
  s.Point(r.x3, r.y3);
}
bool Finite(const TJwwEntSld3& r) { return AllFinite(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3); }

void Apply(const Similarity& s, TJwwEntSld4& r) {
  s.Point(r.x1, r.y1);
  s.Point(r.x2, r.y2);
  s.Point(r.x3, r.y3);
  s.Point(r.x4, r.y4);
}
bool Finite(const TJwwEntSld4& r) {
  return AllFinite(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4);
}

void Apply(const Similarity& s, TJwwEntSldC& r) {
  ApplyCentre(s, r);
  s.Sector(r.he, r.ka, r.sa, r.da);
}
bool Finite(const TJwwEntSldC& r) { return AllFinite(r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da); }

void Apply(const Similarity& s, TJwwEntSldD& r) {
  ApplyCentre(s, r);
  r.ri *= s.scale;
  s.Sector(r.he, r.ka, r.sa, r.da);
}
bool Finite(const TJwwEntSldD& r) {
  return AllFinite(r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.ri);
}

// Hands a record's texts back from the transformed copy they were moved into.
template <typename Rec>
void TakeTexts(Rec&, Rec&) noexcept {}
void TakeTexts(TJwwEntText& to, TJwwEntText& from) noexcept {
  to.fo = std::move(from.fo);
  to.st = std::move(from.st);
}
void TakeTexts(TJwwEntDim& to, TJwwEntDim& from) noexcept { TakeTexts(to.txt, from.txt); }
void TakeTexts(TJwwEntBlk& to, TJwwEntBlk& from) noexcept { to.nam = std::move(from.nam); }

// Transforms the first n records; a record whose result is not finite keeps
// its fields. The texts are moved, never copied, so that nothing allocates.
// Returns how many were kept.
template <typename Rec>
int32_t ApplyAll(const Similarity& s, std::vector<Rec>& records, int32_t n) {
  int32_t left = 0;
  for (int32_t i = 0; i < n; ++i) {
    Rec& r = records[static_cast<std::size_t>(i)];
    Rec moved = std::move(r);  // r keeps its numbers
    Apply(s, moved);
    if (Finite(moved)) {
      r = std::move(moved);
    } else {
      TakeTexts(r, moved);
      ++left;
    }
  }
  return left;
}

// A similarity that maps c onto itself with the linear part m11..m22.
Similarity AboutPoint(Similarity s, double cx, double cy) {
  s.tx = cx - (s.m11 * cx + s.m12 * cy);
  s.ty = cy - (s.m21 * cx + s.m22 * cy);
  return s;
}

// Every stored entity, kind by kind; returns how many kept their fields.
int32_t ApplyAll(const Similarity& s, TJGdata& d) {
  return ApplyAll(s, d.EntLine, d.EntLineN) + ApplyAll(s, d.EntCirc, d.EntCircN) +
         ApplyAll(s, d.EntArc, d.EntArcN) + ApplyAll(s, d.EntText, d.EntTextN) +
         ApplyAll(s, d.EntPnt, d.EntPntN) + ApplyAll(s, d.EntMark, d.EntMarkN) +
         ApplyAll(s, d.EntDim, d.EntDimN) + ApplyAll(s, d.EntBlk, d.EntBlkN) +
         ApplyAll(s, d.EntSld2, d.EntSld2N) + ApplyAll(s, d.EntSld3, d.EntSld3N) +
         ApplyAll(s, d.EntSld4, d.EntSld4N) + ApplyAll(s, d.EntSldC, d.EntSldCN) +
         ApplyAll(s, d.EntSldE, d.EntSldEN) + ApplyAll(s, d.EntSldO, d.EntSldON) +
         ApplyAll(s, d.EntSldG, d.EntSldGN);
}

}  // namespace

int32_t TJGdata::MoveAll(double dx, double dy) {
  Similarity s;
  s.tx = dx;
  s.ty = dy;
  return ApplyAll(s, *this);
}

int32_t TJGdata::RotateAll(double cx, double cy, double degrees) {
  Similarity s;
  const double c = CosDegrees(degrees), n = SinDegrees(degrees);
  s.m11 = c;
  s.m12 = -n;
  s.m21 = n;
  s.m22 = c;
  s.turn = degrees;
  return ApplyAll(AboutPoint(s, cx, cy), *this);
}

int32_t TJGdata::ScaleAll(double cx, double cy, double factor) {
  if (!(std::isfinite(factor) && factor > 0.0)) return EntN;
  Similarity s;
  s.m11 = s.m22 = s.scale = factor;
  return ApplyAll(AboutPoint(s, cx, cy), *this);
}

int32_t TJGdata::MirrorAll(double x1, double y1, double x2, double y2) {
  if (!AllFinite(x1, y1, x2, y2) || PointsCoincide(x1, y1, x2, y2)) return EntN;
  const double dx = x2 - x1, dy = y2 - y1;
  const double length = std::hypot(dx, dy);
  const double ux = dx / length, uy = dy / length;
  // The reflection in the line's direction u: 2 u u^T - I.
  Similarity s;
  s.m11 = ux * ux - uy * uy;
  s.m12 = s.m21 = 2.0 * ux * uy;
  s.m22 = uy * uy - ux * ux;
  s.sign = -1.0;
  s.turn = 2.0 * std::atan2(dy, dx) * 180.0 / std::numbers::pi;
  return ApplyAll(AboutPoint(s, x1, y1), *this);
}
