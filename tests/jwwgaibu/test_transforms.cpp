// Transforms of the stored entities: each kind's fields after a turn, a mirror,
// a scale and a move (values worked out by hand), the round trips, and the
// entities left when a result would not be finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "JwwGaibu.h"

namespace {

// Keeps a kind's vector and its separate count in step, since the buffer stores both. EntN, the
// count over all kinds, is not touched here.
template <typename Rec>
void Add(std::vector<Rec>& records, int32_t& n, const Rec& r) {
  records.push_back(r);
  ++n;
}

// One entity of every kind, two of the arcs and circular solids: circular
// (ratio 1) and flattened.
void Fill(TJGdata& d) {
  // One attribute set serves every record, the dimension's inner line and text included.
  const TJwwEntAttr att{0, 1, 2, 3, 1, 0, 0};
  Add(d.EntLine, d.EntLineN, TJwwEntLine{att, 0, 1.0, 0.0, 3.0, 4.0});
  Add(d.EntCirc, d.EntCircN, TJwwEntCircle{att, 2.0, 0.0, 1.0});
  Add(d.EntArc, d.EntArcN, TJwwEntArc{att, 2.0, 0.0, 1.0, 10.0, 100.0, 1.0, 0.0});
  Add(d.EntArc, d.EntArcN, TJwwEntArc{att, 0.0, 2.0, 2.0, 10.0, 100.0, 0.5, 30.0});
  Add(d.EntText, d.EntTextN, TJwwEntText{att, 0, 0, 0, 3.0, 4.0, 1.0, 1.0, 1.0, 1.0, 0.0, u"f", u"t"});
  Add(d.EntPnt, d.EntPntN, TJwwEntPnt{att, 5.0, 6.0});
  Add(d.EntMark, d.EntMarkN, TJwwEntMark{att, 1.0, 2.0, 2.0, 45.0, 3});
  // A dimension owns a line and a text of its own, so a transform has to reach both nested records
  // as well as the top-level kinds.
  Add(d.EntDim, d.EntDimN,
      TJwwEntDim{att, TJwwEntLine{att, 0, 0.0, 0.0, 4.0, 0.0},
                 TJwwEntText{att, 3, 0, 0, 2.0, 2.0, 0.0, 2.0, 1.0, 1.0, 0.0, u"f", u"4"}});
  Add(d.EntBlk, d.EntBlkN, TJwwEntBlk{att, 7.0, 8.0, u"b"});
  Add(d.EntSld2, d.EntSld2N, TJwwEntSld2{att, 0, 0.0, 0.0, 1.0, 0.0});
  Add(d.EntSld3, d.EntSld3N, TJwwEntSld3{att, 0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0});
  Add(d.EntSld4, d.EntSld4N, TJwwEntSld4{att, 0, 0.0, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0, 1.0});
  Add(d.EntSldC, d.EntSldCN, TJwwEntSldC{att, 0, 1.0, 0.0, 1.0, 1.0, 0.0, 0.0, 90.0, 0});
  Add(d.EntSldE, d.EntSldEN, TJwwEntSldC{att, 0, 1.0, 0.0, 2.0, 0.5, 20.0, 10.0, 90.0, 0});
  Add(d.EntSldO, d.EntSldON, TJwwEntSldD{att, 0, 0.0, 0.0, 3.0, 1.0, 0.0, 45.0, 180.0, 1.0});
  Add(d.EntSldG, d.EntSldGN, TJwwEntSldD{att, 0, 0.0, 0.0, 3.0, 0.5, 10.0, 0.0, 360.0, 1.0});
  // Add raises only the counts per kind, so the total is set by hand: sixteen calls above, the
  // arcs counting twice. Adding or removing an entity means changing this number and the 16
  // expected where every entity is left.
  d.EntN = 16;
}

// Every Double field of every entity, and whether it is an angle (compared
// modulo a turn).
struct Field {
  double value;
  bool angle;
};
// Flattens the buffer into one list in a fixed order of kinds and fields, so that two buffers with
// the same number of entities per kind can be compared index by index.
std::vector<Field> Fields(const TJGdata& d) {
  std::vector<Field> f;
  // The flag holds for a whole call, which is why kinds that mix lengths and angles call this
  // twice, joined by a comma operator so that both calls stay inside the unbraced loop.
  auto v = [&f](std::initializer_list<double> values, bool angle = false) {
    for (double x : values) f.push_back({x, angle});
  };
  auto line = [&](const TJwwEntLine& r) { v({r.x1, r.y1, r.x2, r.y2}); };
  auto text = [&](const TJwwEntText& r) { v({r.mw, r.mh, r.md, r.x1, r.y1, r.x2, r.y2}); };
  for (const auto& r : d.EntLine) line(r);
  for (const auto& r : d.EntCirc) v({r.cx, r.cy, r.cr});
  for (const auto& r : d.EntArc) v({r.cx, r.cy, r.cr, r.he}), v({r.sa, r.ea, r.ka}, true);
  for (const auto& r : d.EntText) text(r);
  for (const auto& r : d.EntPnt) v({r.px, r.py});
  for (const auto& r : d.EntMark) v({r.px, r.py, r.bai}), v({r.ang}, true);
  for (const auto& r : d.EntDim) line(r.lin), text(r.txt);
  for (const auto& r : d.EntBlk) v({r.px, r.py});
  for (const auto& r : d.EntSld2) v({r.x1, r.y1, r.x2, r.y2});
  for (const auto& r : d.EntSld3) v({r.x1, r.y1, r.x2, r.y2, r.x3, r.y3});
  for (const auto& r : d.EntSld4) v({r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4});
  // The sweep da goes with the plain values, not the angles: modulo a turn, a full sweep of 360
  // would pass for 0.
  for (const auto* a : {&d.EntSldC, &d.EntSldE})
    for (const auto& r : *a) v({r.cx, r.cy, r.cr, r.he, r.da}), v({r.ka, r.sa}, true);
  for (const auto* a : {&d.EntSldO, &d.EntSldG})
    for (const auto& r : *a) v({r.cx, r.cy, r.cr, r.he, r.da, r.ri}), v({r.ka, r.sa}, true);
  return f;
}

// Compares within 1e-9, relative for values above 1 in size and absolute below that. A NaN
// difference fails too, as no comparison with it holds.
void ExpectSameFields(const TJGdata& a, const TJGdata& b) {
  const auto fa = Fields(a), fb = Fields(b);
  // Stops this helper on a mismatch, because the loop indexes both lists by the length of the
  // first.
  ASSERT_EQ(fa.size(), fb.size());
  for (std::size_t i = 0; i < fa.size(); ++i) {
    double diff = fa[i].value - fb[i].value;
    // Brings the difference to the nearest whole turn: 350 against -10 differs by 360, which
    // becomes 0, and 359.9999999999 against 0 becomes a tiny negative number instead of almost a
    // turn.
    if (fa[i].angle) diff = std::remainder(diff, 360.0);
    EXPECT_LE(std::abs(diff), 1e-9 * std::max(1.0, std::abs(fa[i].value))) << "field " << i;
  }
}

// Every kind after one transform, worked out by hand.
struct Expected {
  TJwwEntLine line;
  TJwwEntCircle circle;
  // The circular arc and the flattened one are kept apart because a turn or mirror changes
  // different fields: sa and ea for the first, ka for the second under a turn.
  TJwwEntArc round, flat;
  // The text's position, its direction vector and its width; height and spacing are derived from
  // the width when checked.
  double textX, textY, dirX, dirY, textW;
  double markX, markY, markBai, markAng;
  double blkX, blkY;
  double sld2X2, sld2Y2;
  TJwwEntSldC sldc, slde;
  double sldoSa, sldgKa, sldgSa, sldoRi;
};

// Reads fixed indexes, so it needs a buffer filled by Fill, with the circular arc at 0 and the
// flattened one at 1.
void ExpectKinds(const TJGdata& d, const Expected& e) {
  // Angles are compared as plain numbers here, not modulo a turn, so the expected values also pin
  // the form of the result: -100 is not accepted as 260.
  auto near = [](double a, double b) { EXPECT_NEAR(a, b, 1e-12); };
  const auto& l = d.EntLine[0];
  near(l.x1, e.line.x1), near(l.y1, e.line.y1), near(l.x2, e.line.x2), near(l.y2, e.line.y2);
  near(d.EntCirc[0].cx, e.circle.cx), near(d.EntCirc[0].cy, e.circle.cy);
  near(d.EntCirc[0].cr, e.circle.cr);
  for (const auto& [got, want] : {std::pair{d.EntArc[0], e.round}, std::pair{d.EntArc[1], e.flat}}) {
    near(got.cx, want.cx), near(got.cy, want.cy), near(got.cr, want.cr);
    near(got.sa, want.sa), near(got.ea, want.ea), near(got.ka, want.ka), near(got.he, want.he);
  }
  const auto& t = d.EntText[0];
  near(t.x1, e.textX), near(t.y1, e.textY), near(t.x2, e.dirX), near(t.y2, e.dirY);
  // Fill stores width 3, height 4 and spacing 1, so the other two follow from the width: after
  // scaling by 2, width 6 requires height 8 and spacing 2.
  near(t.mw, e.textW), near(t.mh, e.textW * 4.0 / 3.0), near(t.md, e.textW / 3.0);
  const auto& m = d.EntMark[0];
  near(m.px, e.markX), near(m.py, e.markY), near(m.bai, e.markBai), near(m.ang, e.markAng);
  near(d.EntBlk[0].px, e.blkX), near(d.EntBlk[0].py, e.blkY);
  near(d.EntSld2[0].x2, e.sld2X2), near(d.EntSld2[0].y2, e.sld2Y2);
  for (const auto& [got, want] : {std::pair{d.EntSldC[0], e.sldc}, std::pair{d.EntSldE[0], e.slde}}) {
    near(got.cx, want.cx), near(got.cy, want.cy), near(got.cr, want.cr);
    near(got.ka, want.ka), near(got.sa, want.sa), near(got.da, want.da);
  }
  near(d.EntSldO[0].sa, e.sldoSa), near(d.EntSldO[0].ri, e.sldoRi);
  near(d.EntSldG[0].ka, e.sldgKa), near(d.EntSldG[0].sa, e.sldgSa);
}

// Filler for the expected records; ExpectKinds does not compare attributes.
const TJwwEntAttr kAtt{};

TEST(TransformTest, QuarterTurnAboutTheOrigin) {
  TJGdata d;
  Fill(d);
  // The return value is the number of entities left unchanged, so 0 means that all sixteen were
  // turned.
  EXPECT_EQ(d.RotateAll(0.0, 0.0, 90.0), 0);
  // (x, y) becomes (-y, x); a circular arc turns its angles, a flattened one its tilt.
  ExpectKinds(d, {{kAtt, 0, 0.0, 1.0, -4.0, 3.0},
                  {kAtt, 0.0, 2.0, 1.0},
                  {kAtt, 0.0, 2.0, 1.0, 100.0, 190.0, 1.0, 0.0},
                  {kAtt, -2.0, 0.0, 2.0, 10.0, 100.0, 0.5, 120.0},
                  -1.0, 1.0, 0.0, 1.0, 3.0,
                  -2.0, 1.0, 2.0, 135.0,
                  -8.0, 7.0,
                  0.0, 1.0,
                  {kAtt, 0, 0.0, 1.0, 1.0, 1.0, 0.0, 90.0, 90.0, 0},
                  {kAtt, 0, 0.0, 1.0, 2.0, 0.5, 110.0, 10.0, 90.0, 0},
                  135.0, 100.0, 0.0, 1.0});
  // Exact comparison on purpose: a quarter turn must give true zeros and ones. With a cosine of
  // about 6e-17 for 90 degrees, the end (4, 0) would land near 2.4e-16 instead of 0.
  EXPECT_EQ(d.EntDim[0].lin.x2, 0.0);
  EXPECT_EQ(d.EntDim[0].lin.y2, 4.0);
  EXPECT_EQ(d.EntDim[0].txt.y2, 1.0);
}

TEST(TransformTest, MirrorInTheYAxisReversesArcs) {
  TJGdata d;
  Fill(d);
  // The two points (0, -1) and (0, 5) define the axis. Solids store a start and a sweep, and the
  // sweep stays positive, so the new start is the image of the old end: the one starting at 45
  // with sweep 180 ends at 225 and now starts at 180 - 225 = -45.
  EXPECT_EQ(d.MirrorAll(0.0, -1.0, 0.0, 5.0), 0);
  // (x, y) becomes (-x, y); directions a become 180 - a; an arc from 10 to 100
  // runs from 80 to 170, a flattened one's parameters from -100 to -10.
  ExpectKinds(d, {{kAtt, 0, -1.0, 0.0, -3.0, 4.0},
                  {kAtt, -2.0, 0.0, 1.0},
                  {kAtt, -2.0, 0.0, 1.0, 80.0, 170.0, 1.0, 0.0},
                  {kAtt, 0.0, 2.0, 2.0, -100.0, -10.0, 0.5, 150.0},
                  -1.0, 1.0, -1.0, 0.0, 3.0,
                  -1.0, 2.0, 2.0, 135.0,
                  -7.0, 8.0,
                  -1.0, 0.0,
                  {kAtt, 0, -1.0, 0.0, 1.0, 1.0, 0.0, 90.0, 90.0, 0},
                  {kAtt, 0, -1.0, 0.0, 2.0, 0.5, 160.0, -100.0, 90.0, 0},
                  -45.0, 170.0, 0.0, 1.0});
}

TEST(TransformTest, ScaleAboutAPointAndMove) {
  TJGdata d;
  Fill(d);
  // Each point becomes 1 + 2(p - 1), so the line's end (3, 4) goes to (5, 7). Radii, text sizes,
  // the mark's bai and the solid's ri double, while angles, ratios and the text direction stay.
  EXPECT_EQ(d.ScaleAll(1.0, 1.0, 2.0), 0);
  ExpectKinds(d, {{kAtt, 0, 1.0, -1.0, 5.0, 7.0},
                  {kAtt, 3.0, -1.0, 2.0},
                  {kAtt, 3.0, -1.0, 2.0, 10.0, 100.0, 1.0, 0.0},
                  {kAtt, -1.0, 3.0, 4.0, 10.0, 100.0, 0.5, 30.0},
                  1.0, 1.0, 1.0, 0.0, 6.0,
                  1.0, 3.0, 4.0, 45.0,
                  13.0, 15.0,
                  1.0, -1.0,
                  {kAtt, 0, 1.0, -1.0, 2.0, 1.0, 0.0, 0.0, 90.0, 0},
                  {kAtt, 0, 1.0, -1.0, 4.0, 0.5, 20.0, 10.0, 90.0, 0},
                  45.0, 10.0, 0.0, 2.0});

  TJGdata m;
  Fill(m);
  // Only positions shift: the text direction stays (1, 0), because x2 and y2 of a text are a
  // vector and not a second point.
  EXPECT_EQ(m.MoveAll(10.0, -5.0), 0);
  ExpectKinds(m, {{kAtt, 0, 11.0, -5.0, 13.0, -1.0},
                  {kAtt, 12.0, -5.0, 1.0},
                  {kAtt, 12.0, -5.0, 1.0, 10.0, 100.0, 1.0, 0.0},
                  {kAtt, 10.0, -3.0, 2.0, 10.0, 100.0, 0.5, 30.0},
                  11.0, -4.0, 1.0, 0.0, 3.0,
                  11.0, -3.0, 2.0, 45.0,
                  17.0, 3.0,
                  11.0, -5.0,
                  {kAtt, 0, 11.0, -5.0, 1.0, 1.0, 0.0, 0.0, 90.0, 0},
                  {kAtt, 0, 11.0, -5.0, 2.0, 0.5, 20.0, 10.0, 90.0, 0},
                  45.0, 10.0, 0.0, 1.0});
}

// The point of an ellipse (centre, radius, ratio, tilt) at a parameter angle.
std::pair<double, double> At(double cx, double cy, double r, double he, double ka, double t) {
  const double rad = std::numbers::pi / 180.0;
  // Coordinates along the ellipse's own axes, before the tilt. With radius 2, ratio 0.5 and
  // parameter 90 they are 0 and 1, and a tilt of 30 then puts the point at about (-0.5, 0.866)
  // from the centre. At ratio 1 tilt and parameter simply add up.
  const double u = r * std::cos(t * rad), v = r * he * std::sin(t * rad);
  return {cx + u * std::cos(ka * rad) - v * std::sin(ka * rad),
          cy + u * std::sin(ka * rad) + v * std::cos(ka * rad)};
}

// An arc's ends land on the images of its ends (swapped by a mirror), for
// turns and mirrors at angles that are not round.
TEST(TransformTest, ArcEndsFollowThePoints) {
  struct Case {
    bool mirror;
    // For a mirror, two points (a, b) and (c, dd) of the axis; for a turn, the centre (a, b) and
    // the angle c, with dd unused.
    double a, b, c, dd;
  };
  for (const Case& k : {Case{false, 1.0, -2.0, 37.0, 0}, Case{true, 1.0, -2.0, 3.0, 5.0},
                        Case{true, -4.0, 1.0, 2.5, -7.0}}) {
    TJGdata d;
    Fill(d);
    const TJGdata before = d;
    if (k.mirror) {
      d.MirrorAll(k.a, k.b, k.c, k.dd);
    } else {
      d.RotateAll(k.a, k.b, k.c);
    }
    for (int i = 0; i < 2; ++i) {
      const auto& o = before.EntArc[i];
      const auto& n = d.EntArc[i];
      // A mirror reverses the sense of the arc, so the image of the old start must be the new end,
      // and the other way round.
      for (const auto& [from, to] : {std::pair{o.sa, k.mirror ? n.ea : n.sa},
                                     std::pair{o.ea, k.mirror ? n.sa : n.ea}}) {
        auto [x, y] = At(o.cx, o.cy, o.cr, o.he, o.ka, from);
        // A buffer with just the old end point goes through the same transform, so the arc's
        // angles are checked against the plain mapping of a point.
        TJGdata p;
        Add(p.EntPnt, p.EntPntN, TJwwEntPnt{kAtt, x, y});
        if (k.mirror) {
          p.MirrorAll(k.a, k.b, k.c, k.dd);
        } else {
          p.RotateAll(k.a, k.b, k.c);
        }
        const auto [nx, ny] = At(n.cx, n.cy, n.cr, n.he, n.ka, to);
        EXPECT_NEAR(p.EntPnt[0].px, nx, 1e-9) << i;
        EXPECT_NEAR(p.EntPnt[0].py, ny, 1e-9) << i;
      }
    }
  }
}

// Each sequence composes to the identity: four quarter turns, three turns of 120, the same mirror
// twice, and factors 2 and 0.5 about one centre. Angles may come back a whole turn apart, which
// the comparison allows.
TEST(TransformTest, RoundTripsGiveEveryFieldBack) {
  TJGdata original;
  Fill(original);

  TJGdata turned = original;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(turned.RotateAll(3.0, -7.0, 90.0), 0);
  ExpectSameFields(turned, original);

  TJGdata oblique = original;
  for (int i = 0; i < 3; ++i) oblique.RotateAll(1.5, 2.5, 120.0);
  ExpectSameFields(oblique, original);

  TJGdata mirrored = original;
  mirrored.MirrorAll(1.0, 2.0, 4.0, 7.0);
  mirrored.MirrorAll(1.0, 2.0, 4.0, 7.0);
  ExpectSameFields(mirrored, original);

  TJGdata scaled = original;
  scaled.ScaleAll(-3.0, 5.0, 2.0);
  scaled.ScaleAll(-3.0, 5.0, 0.5);
  ExpectSameFields(scaled, original);

  // Counts and texts are not among the compared fields, so they are checked separately.
  EXPECT_EQ(original.EntN, turned.EntN);
  EXPECT_EQ(turned.EntText[0].st, u"t");
  EXPECT_EQ(turned.EntBlk[0].nam, u"b");
}

TEST(TransformTest, ResultsThatAreNotFiniteLeaveTheEntity) {
  TJGdata d;
  Fill(d);
  // Ten times this value exceeds the largest double, while the line's other coordinates would
  // scale without trouble.
  d.EntLine[0].x2 = 1e308;
  EXPECT_EQ(d.ScaleAll(0.0, 0.0, 10.0), 1);
  // The entity is kept or changed as a whole: x1 must not have become 10 although its own result
  // is finite.
  EXPECT_EQ(d.EntLine[0].x1, 1.0);  // left whole
  EXPECT_EQ(d.EntLine[0].x2, 1e308);
  EXPECT_EQ(d.EntCirc[0].cr, 10.0);  // the rest scaled

  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  TJGdata e;
  Fill(e);
  const TJGdata before = e;
  EXPECT_EQ(e.MoveAll(inf, 0.0), 16);
  EXPECT_EQ(e.RotateAll(0.0, 0.0, nan), 16);
  // Zero and -2 would give finite coordinates, yet they are refused as well: the factor must be
  // positive and finite.
  for (double factor : {0.0, -2.0, nan, inf}) EXPECT_EQ(e.ScaleAll(0.0, 0.0, factor), 16) << factor;
  // Points only 1e-11 apart do not define an axis, so every entity is left and counted.
  EXPECT_EQ(e.MirrorAll(1.0, 1.0, 1.0 + 1e-11, 1.0), 16);
  EXPECT_EQ(e.MirrorAll(nan, 0.0, 1.0, 1.0), 16);
  ExpectSameFields(e, before);
  EXPECT_EQ(e.EntText[0].st, u"t");  // a record left keeps its texts
  EXPECT_EQ(e.EntDim[0].txt.st, u"4");
  EXPECT_EQ(e.EntBlk[0].nam, u"b");
}

// Angles are normalised only by a transform that changes them; a move or a scale must hand back
// 400 and -725 as stored.
TEST(TransformTest, MovesAndScalesLeaveAnglesOutsideATurnAlone) {
  TJGdata d;
  Fill(d);
  d.EntArc[0].sa = 400.0;
  d.EntMark[0].ang = -725.0;
  d.MoveAll(1.0, 1.0);
  d.ScaleAll(0.0, 0.0, 3.0);
  EXPECT_EQ(d.EntArc[0].sa, 400.0);
  EXPECT_EQ(d.EntMark[0].ang, -725.0);
  d.RotateAll(0.0, 0.0, 10.0);
  EXPECT_DOUBLE_EQ(d.EntArc[0].sa, 50.0);  // back into the turn, the span kept
  // The end takes the same whole turn off as the start, 410 to 50 and 110 to -250, so the span
  // stays at -300. Reducing each on its own would change it.
  EXPECT_DOUBLE_EQ(d.EntArc[0].ea, -250.0);  // 110 less a turn
  // -725 + 10 = -715, and one turn added gives -355: the reduction keeps the sign and does not go
  // on to 5.
  EXPECT_DOUBLE_EQ(d.EntMark[0].ang, -355.0);
}

// The transforms act on stored entities only; the indicated points and the area bounds keep their
// values.
TEST(TransformTest, IndicatedPointsAndTheAreaStay) {
  TJGdata d;
  Fill(d);
  d.IPoints[1] = {true, 4.0, 5.0, 2};
  d.AreaX2 = 9.0;
  d.MoveAll(1.0, 1.0);
  d.RotateAll(0.0, 0.0, 30.0);
  EXPECT_EQ(d.IPoints[1].x, 4.0);
  EXPECT_EQ(d.IPoints[1].y, 5.0);
  EXPECT_EQ(d.AreaX2, 9.0);
}

}  // namespace
