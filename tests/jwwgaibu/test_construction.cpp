// Entity construction: setters, the host colour table and the builders.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "FailingAllocation.h"
#include "JGTestAccess.h"
#include "JwwGaibu.h"
#include "NotFinite.h"
#include "StoredEntities.h"
#include "WriterOutput.h"

namespace {

using A = TJGdataTestAccess;
using Stored = std::vector<StoredEntity>;

// ---- Builders ---------------------------------------------------------------------

// Attributes in force for every builder row, each from a field of its own with
// a value of its own, so that a record field taken from the wrong place shows.
constexpr TJwwTextSize kEntry3{4.5, 5.5, 0.25, 6};
// Entries 3 and 10 differ from each other and from the free size in all four values, so a text
// that took its look from the wrong one of the three cannot match by chance.
constexpr TJwwTextSize kEntry10{7.5, 8.5, 0.75, 9};
constexpr TJwwTextSize kFreeSize{1.5, 2.5, 0.5, 11};
// Points and marks are expected with this colour, while the other attributes hold line colour 5. A
// builder that stamped the line colour on a point would therefore fail its row.
constexpr int32_t kPointColour = 8;
// Deliberately not the 65280 that ChooseAttributes passes to A_SCol. The solid rows expect 197121,
// which proves that the builders read the writer's remembered solid colour and not the public
// aSCol field.
constexpr int32_t kSolidColour = 197121;
// The values follow the calls in ChooseAttributes: 7 for the field set through w_IPNo, then group
// 3, layer 12, colour 5, line type 4, width 20 and attribute 9. Change both places together, or
// nearly every builder row fails.
const TJwwEntAttr kAtt{7, 3, 12, 5, 4, 20, 9};

// Brings a fresh object to the state that kAtt, kFreeSize, kPointColour and kSolidColour describe.
// Rows run after it, so a row may override a setting, as the text size rows do with a second
// A_Mjs.
void ChooseAttributes(TJGdata& jg) {
  // The two size entries are put straight into the host's table, because A_Mjs with a size number
  // from the table does not change the table itself. Rows that choose size 3 or 10 depend on these
  // entries.
  jg.Mojisyu[3] = kEntry3;
  jg.Mojisyu[10] = kEntry10;
  A::w_IPNo(jg) = 7;
  jg.A_LGrp(3);
  jg.A_Lay(12);
  jg.A_Col(5, 0);
  jg.A_Ltp(4, 0);
  jg.A_Wid(20);
  jg.A_Attr(9);
  jg.A_PCol(kPointColour, 0);
  jg.A_SCol(65280);
  // Has to follow A_SCol, which sets both fields to 65280 and would overwrite this value.
  A::w_SlCol(jg) = kSolidColour;  // as S_SCol stores it: aSCol stays 65280
  jg.A_Mbs(2);
  jg.A_Font(u"F");
  // Size number 0 means the free size, so width, height, spacing and colour come from the
  // arguments. This is the look that text and dimension rows get unless they call A_Mjs again.
  jg.A_Mjs(0, kFreeSize.MjsW, kFreeSize.MjsH, kFreeSize.MjsD, kFreeSize.MjsC, 0);
}

// For records whose colour does not come from the line colour: points and marks use the point
// colour, texts the colour that belongs to their size. The other attributes stay those of kAtt.
TJwwEntAttr WithColour(int32_t col) {
  TJwwEntAttr att = kAtt;
  att.Col = col;
  return att;
}

// The 0 after the attributes must also hold while a read curve is open with a number above 0. The
// rows named "inside an open read curve" check this for lines and for the line within a dimension.
StoredEntity Line(double x1, double y1, double x2, double y2) {
  return {kEntLine, TJwwEntLine{kAtt, 0, x1, y1, x2, y2}};
}
StoredEntity Circle(double cx, double cy, double cr) { return {kEntCirc, TJwwEntCircle{kAtt, cx, cy, cr}}; }
StoredEntity Arc(double cx, double cy, double cr, double sa, double ea, double he, double ka) {
  return {kEntArc, TJwwEntArc{kAtt, cx, cy, cr, sa, ea, he, ka}};
}
// Here no is the text kind and cn the size number, and the fixed 2 and "F" are what
// ChooseAttributes gave to A_Mbs and A_Font. The pair x2, y2 is the direction exactly as passed to
// A_Text, not an end point: a text at 5,5 with direction 0,1 is stored with 0,1.
TJwwEntText TextRecord(int32_t no, int32_t cn, const TJwwTextSize& look, double x1, double y1,
                       double x2, double y2, const std::u16string& st) {
  return TJwwEntText{WithColour(look.MjsC), no, 2, cn, look.MjsW, look.MjsH, look.MjsD,
                     x1, y1, x2, y2, u"F", st};
}
// The 4 has to equal the kind that StoredEntities reports for a text, or no text row could match.
StoredEntity Text(const TJwwEntText& t) { return {4, t}; }
StoredEntity Point(double px, double py) { return {kEntPnt, TJwwEntPnt{WithColour(kPointColour), px, py}}; }
StoredEntity Mark(double px, double py, double bai, double ang, int32_t cod) {
  return {kEntMark, TJwwEntMark{WithColour(kPointColour), px, py, bai, ang, cod}};
}
// A dimension carries three sets of attributes. Its own and its line's are both kAtt with colour
// 5, while the text inside keeps the colour of its size, for instance 11 with the free size.
StoredEntity Dim(double lx1, double ly1, double lx2, double ly2, const TJwwEntText& txt) {
  return {kEntDim, TJwwEntDim{kAtt, TJwwEntLine{kAtt, 0, lx1, ly1, lx2, ly2}, txt}};
}
// The solid colour is a field beside the attributes. The attribute colour stays 5 and is not
// replaced, unlike in points and texts.
StoredEntity Solid2(double x1, double y1, double x2, double y2) {
  return {kEntSld2, TJwwEntSld2{kAtt, kSolidColour, x1, y1, x2, y2}};
}
StoredEntity Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  return {kEntSld3, TJwwEntSld3{kAtt, kSolidColour, x1, y1, x2, y2, x3, y3}};
}
StoredEntity Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4) {
  return {kEntSld4, TJwwEntSld4{kAtt, kSolidColour, x1, y1, x2, y2, x3, y3, x4, y4}};
}
// Shared by the two kinds that A_SolidC and A_SolidD store, which use the same record type, so the
// kind is what tells them apart. The ratio he and ka stand before the angles here, whereas Arc has
// them after.
StoredEntity Circular(int32_t kind, double cx, double cy, double cr, double he, double ka, double sa,
                      double da, int32_t fl) {
  return {kind, TJwwEntSldC{kAtt, kSolidColour, cx, cy, cr, he, ka, sa, da, fl}};
}
// Like Circular, but the last field is the inner radius ri in place of a code. The kind separates
// what A_SolidO stores from what A_SolidG stores.
StoredEntity Ring(int32_t kind, double cx, double cy, double cr, double he, double ka, double sa,
                  double da, double ri) {
  return {kind, TJwwEntSldD{kAtt, kSolidColour, cx, cy, cr, he, ka, sa, da, ri}};
}

// Setters and builder calls after ChooseAttributes, and every record stored,
// in index order; empty when nothing may be stored.
struct BuildRow {
  const char* name;
  // Receives an object that ChooseAttributes has already prepared. It may make several calls, and
  // whatever they store together is compared with expected.
  std::function<void(TJGdata&)> build;
  Stored expected;
};

// N is deduced from the array, so a row added to a table is run without a count to maintain. Since
// the whole list is compared, a row also fails when a builder stores an extra record or a refused
// one leaves something behind.
template <std::size_t N>
void CheckRows(const BuildRow (&rows)[N]) {
  for (const BuildRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A new object for each row keeps setters and an opened read curve from leaking into the next
    // row.
    TJGdata jg;
    ChooseAttributes(jg);
    row.build(jg);
    EXPECT_EQ(StoredEntities(jg), row.expected);
    // Building is separate from writing: neither setters nor builders may raise t_MemN.
    EXPECT_EQ(jg.t_MemN, 0);
  }
}

// The reader leaves its curve open after a "pl" record without its "#".
void OpenReadCurve(TJGdata& jg) {
  A::ParseLine(jg, u"pl");
  // A failing ASSERT returns from this helper only. The calling row goes on to build its entity,
  // but the test is already marked as failed.
  ASSERT_TRUE(A::w_CrvFl(jg));
  ASSERT_GT(A::w_CrvNo(jg), 0);
}

// Lines shorter than the tolerance of 1e-10 are dropped. Ends 5e-11 apart in both x and y give
// nothing, exactly 1e-10 in x is enough, and a small x distance does not matter when y differs by
// 1.
const BuildRow kLineRows[] = {
    {"ends 5e-11 apart", [](TJGdata& g) { g.A_Line(0, 0, 5e-11, 5e-11); }, {}},
    {"ends 1e-10 apart in x", [](TJGdata& g) { g.A_Line(0, 0, 1e-10, 0); }, {Line(0, 0, 1e-10, 0)}},
    {"ends 5e-11 apart in x only", [](TJGdata& g) { g.A_Line(0, 0, 5e-11, 1); },
     {Line(0, 0, 5e-11, 1)}},
    {"coordinates", [](TJGdata& g) { g.A_Line(1, 2, 3, 4); }, {Line(1, 2, 3, 4)}},
    {"inside an open read curve",
     [](TJGdata& g) {
       OpenReadCurve(g);
       g.A_Line(1, 2, 3, 4);
     },
     {Line(1, 2, 3, 4)}},
    {"numbered per kind from 0 in the index",
     [](TJGdata& g) {
       g.A_Line(0, 0, 1, 0);
       g.A_Circle(0, 0, 1);
       g.A_Line(0, 0, 0, 1);
     },
     {Line(0, 0, 1, 0), Circle(0, 0, 1), Line(0, 0, 0, 1)}},
    {"a coordinate not finite",
     [](TJGdata& g) {
       // The starting values 0,0 to 1,1 would build a valid line, so an empty result can only come
       // from the value that is not finite. The same holds for the starting values in the other
       // tables.
       WithEachArgumentNotFinite<4>({0, 0, 1, 1},
                                    [&](const auto& a) { g.A_Line(a[0], a[1], a[2], a[3]); });
     },
     {}},
};

TEST(BuildLine, StoresTheWholeRecordOrNothing) { CheckRows(kLineRows); }

// A point has no size that could be too small, so a coordinate that is not finite is the one
// reason for refusal tried here. The stored colour is 8 from A_PCol, not 5 from A_Col.
const BuildRow kPointRows[] = {
    {"point colour", [](TJGdata& g) { g.A_Ten(5, 6); }, {Point(5, 6)}},
    {"a coordinate not finite",
     [](TJGdata& g) {
       WithEachArgumentNotFinite<2>({5, 6}, [&](const auto& a) { g.A_Ten(a[0], a[1]); });
     },
     {}},
};

TEST(BuildPoint, StoresTheWholeRecordOrNothing) { CheckRows(kPointRows); }

// Odd input is corrected here rather than refused. Codes -7 and 11 are kept, while -8 and 12, the
// first ones beyond them, become -3. A factor closer to 0 than 1e-10 becomes 1.0 whatever its
// sign, but -2 is stored as it is. Only values that are not finite store nothing.
const BuildRow kMarkRows[] = {
    {"code -8", [](TJGdata& g) { g.A_Mark(1, 2, 3, 30, -8); }, {Mark(1, 2, 3, 30, -3)}},
    {"code -7", [](TJGdata& g) { g.A_Mark(1, 2, 3, 30, -7); }, {Mark(1, 2, 3, 30, -7)}},
    {"code 11", [](TJGdata& g) { g.A_Mark(1, 2, 3, 30, 11); }, {Mark(1, 2, 3, 30, 11)}},
    {"code 12", [](TJGdata& g) { g.A_Mark(1, 2, 3, 30, 12); }, {Mark(1, 2, 3, 30, -3)}},
    {"factor 0", [](TJGdata& g) { g.A_Mark(1, 2, 0, 30, 4); }, {Mark(1, 2, 1.0, 30, 4)}},
    {"factor 5e-11", [](TJGdata& g) { g.A_Mark(1, 2, 5e-11, 30, 4); }, {Mark(1, 2, 1.0, 30, 4)}},
    {"factor -5e-11", [](TJGdata& g) { g.A_Mark(1, 2, -5e-11, 30, 4); }, {Mark(1, 2, 1.0, 30, 4)}},
    {"factor nearest 1e-10", [](TJGdata& g) { g.A_Mark(1, 2, kNearestTolerance, 30, 4); },
     {Mark(1, 2, kNearestTolerance, 30, 4)}},
    {"factor -2", [](TJGdata& g) { g.A_Mark(1, 2, -2, 30, 4); }, {Mark(1, 2, -2, 30, 4)}},
    {"a value not finite",
     [](TJGdata& g) {
       WithEachArgumentNotFinite<4>({1, 2, 3, 30},
                                    [&](const auto& a) { g.A_Mark(a[0], a[1], a[2], a[3], 4); });
     },
     {}},
};

TEST(BuildMark, StoresTheWholeRecordOrNothing) { CheckRows(kMarkRows); }

// The radius is tested with its sign: -5 is refused, not turned into 5. The limit is the tolerance
// itself, so 5e-11 stores nothing and the value nearest 1e-10 is stored unchanged.
const BuildRow kCircleRows[] = {
    {"radius 5e-11", [](TJGdata& g) { g.A_Circle(0, 0, 5e-11); }, {}},
    {"radius -5", [](TJGdata& g) { g.A_Circle(0, 0, -5); }, {}},
    {"radius 0", [](TJGdata& g) { g.A_Circle(0, 0, 0); }, {}},
    {"radius 2e-10", [](TJGdata& g) { g.A_Circle(0, 0, 2e-10); }, {Circle(0, 0, 2e-10)}},
    {"radius nearest 1e-10", [](TJGdata& g) { g.A_Circle(0, 0, kNearestTolerance); },
     {Circle(0, 0, kNearestTolerance)}},
    {"centre and radius", [](TJGdata& g) { g.A_Circle(1, 2, 3); }, {Circle(1, 2, 3)}},
    {"a value not finite",
     [](TJGdata& g) {
       WithEachArgumentNotFinite<3>({1, 2, 3}, [&](const auto& a) { g.A_Circle(a[0], a[1], a[2]); });
     },
     {}},
};

TEST(BuildCircle, StoresTheWholeRecordOrNothing) { CheckRows(kCircleRows); }

// Radius and ratio are treated differently. A radius of 0 or below refuses the arc, while a ratio
// closer to 0 than 1e-10 is replaced by 1.0. A ratio of -0.5 keeps its sign. The seven arguments
// of the "every field" row all differ, so two swapped fields would show.
const BuildRow kArcRows[] = {
    {"radius 0", [](TJGdata& g) { g.A_Arc(0, 0, 0, 0, 90, 1, 0); }, {}},
    {"radius -1", [](TJGdata& g) { g.A_Arc(0, 0, -1, 0, 90, 1, 0); }, {}},
    {"every field", [](TJGdata& g) { g.A_Arc(1, 2, 3, 10, 20, 0.5, 45); },
     {Arc(1, 2, 3, 10, 20, 0.5, 45)}},
    {"ratio 0", [](TJGdata& g) { g.A_Arc(1, 2, 3, 10, 20, 0, 45); }, {Arc(1, 2, 3, 10, 20, 1.0, 45)}},
    {"ratio 5e-11", [](TJGdata& g) { g.A_Arc(1, 2, 3, 10, 20, 5e-11, 45); },
     {Arc(1, 2, 3, 10, 20, 1.0, 45)}},
    {"ratio -5e-11", [](TJGdata& g) { g.A_Arc(1, 2, 3, 10, 20, -5e-11, 45); },
     {Arc(1, 2, 3, 10, 20, 1.0, 45)}},
    {"ratio nearest 1e-10", [](TJGdata& g) { g.A_Arc(1, 2, 3, 10, 20, kNearestTolerance, 45); },
     {Arc(1, 2, 3, 10, 20, kNearestTolerance, 45)}},
    {"ratio -0.5", [](TJGdata& g) { g.A_Arc(1, 2, 3, 10, 20, -0.5, 45); },
     {Arc(1, 2, 3, 10, 20, -0.5, 45)}},
    {"a value not finite",
     [](TJGdata& g) {
       WithEachArgumentNotFinite<7>({1, 2, 3, 10, 20, 0.5, 45}, [&](const auto& a) {
         g.A_Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
       });
     },
     {}},
};

TEST(BuildArc, StoresTheWholeRecordOrNothing) { CheckRows(kArcRows); }

// Kinds -1 and 10 fall back to 0 and 9 is kept. Nothing is stored when both direction components
// are within the tolerance or when the text holds only blanks, which include the ideographic
// space, tab and carriage return. The blank test must not trim what is stored: "  abc" keeps its
// two leading blanks.
const BuildRow kTextRows[] = {
    {"free size", [](TJGdata& g) { g.A_Text(4, 1, 2, 1, 0, u"a"); },
     {Text(TextRecord(4, 0, kFreeSize, 1, 2, 1, 0, u"a"))}},
    {"kind -1", [](TJGdata& g) { g.A_Text(-1, 1, 2, 1, 0, u"a"); },
     {Text(TextRecord(0, 0, kFreeSize, 1, 2, 1, 0, u"a"))}},
    {"kind 9", [](TJGdata& g) { g.A_Text(9, 1, 2, 1, 0, u"a"); },
     {Text(TextRecord(9, 0, kFreeSize, 1, 2, 1, 0, u"a"))}},
    {"kind 10", [](TJGdata& g) { g.A_Text(10, 1, 2, 1, 0, u"a"); },
     {Text(TextRecord(0, 0, kFreeSize, 1, 2, 1, 0, u"a"))}},
    {"direction 0,0", [](TJGdata& g) { g.A_Text(0, 5, 5, 0, 0, u"a"); }, {}},
    {"direction within the tolerance", [](TJGdata& g) { g.A_Text(0, 5, 5, 1e-10 / 2, -5e-11, u"a"); },
     {}},
    {"direction 0,1", [](TJGdata& g) { g.A_Text(0, 5, 5, 0, 1, u"a"); },
     {Text(TextRecord(0, 0, kFreeSize, 5, 5, 0, 1, u"a"))}},
    {"only blanks", [](TJGdata& g) { g.A_Text(0, 0, 0, 1, 0, u" \u3000\t\r"); }, {}},
    {"empty", [](TJGdata& g) { g.A_Text(0, 0, 0, 1, 0, u""); }, {}},
    {"leading blanks kept", [](TJGdata& g) { g.A_Text(0, 0, 0, 1, 0, u"  abc"); },
     {Text(TextRecord(0, 0, kFreeSize, 0, 0, 1, 0, u"  abc"))}},
    {"size 3 from the host table",
     [](TJGdata& g) {
       // The arguments 1, 1, 1 and colour 4 differ from entry 3 in every value, so the expected
       // 4.5, 5.5, 0.25 and colour 6 can only come from the table.
       g.A_Mjs(3, 1, 1, 1, 4, 0);
       g.A_Text(0, 0, 0, 1, 0, u"x");
     },
     {Text(TextRecord(0, 3, kEntry3, 0, 0, 1, 0, u"x"))}},
    {"size 10 from the host table",
     [](TJGdata& g) {
       // 10 still refers to the host's table, while the next number, 11, has the different meaning
       // tested in the row below.
       g.A_Mjs(10, 1, 1, 1, 4, 0);
       g.A_Text(0, 0, 0, 1, 0, u"x");
     },
     {Text(TextRecord(0, 10, kEntry10, 0, 0, 1, 0, u"x"))}},
    {"size 11 takes the host's free size",
     [](TJGdata& g) {
       // CurMjs 0 says that the host itself is using a free size. Number 11 then takes 7, 8, 9 and
       // colour 5 from the Cur fields, ignores the arguments 1, 2, 3, 4, and the record gets size
       // number 0.
       g.CurMjs = 0;
       g.CurMjsW = 7;
       g.CurMjsH = 8;
       g.CurMjsD = 9;
       g.CurMjsC = 5;
       g.A_Mjs(11, 1, 2, 3, 4, 0);
       g.A_Text(0, 0, 0, 1, 0, u"x");
     },
     {Text(TextRecord(0, 0, TJwwTextSize{7, 8, 9, 5}, 0, 0, 1, 0, u"x"))}},
    {"a coordinate not finite",
     [](TJGdata& g) {
       WithEachArgumentNotFinite<4>({1, 2, 1, 0}, [&](const auto& a) {
         g.A_Text(0, a[0], a[1], a[2], a[3], u"a");
       });
     },
     {}},
    {"a free size not finite",
     [](TJGdata& g) {
       // The refusal has to happen in A_Text. If A_Mjs rejected the value and kept the finite free
       // size set earlier, the text would be stored and the row would fail.
       WithEachArgumentNotFinite<3>({1, 1, 1}, [&](const auto& a) {
         g.A_Mjs(0, a[0], a[1], a[2], 1, 0);
         g.A_Text(0, 0, 0, 1, 0, u"a");
       });
     },
     {}},
};

TEST(BuildText, StoresTheWholeRecordOrNothing) { CheckRows(kTextRows); }

// The line and the text must both be valid, or nothing is stored: a text direction of 0,0 drops
// the dimension although its line is good. An empty or blank text is replaced by the length, so
// 0,0 to 3,4 gives "5", while " 12 " keeps its blanks. The text is stored as kind 2.
const BuildRow kDimRows[] = {
    {"ends coincide", [](TJGdata& g) { g.A_Dim(0, 0, 0, 5e-11, 0, 0, 1, 0, u"x"); }, {}},
    {"text direction 0,0", [](TJGdata& g) { g.A_Dim(0, 0, 3, 4, 0, 0, 0, 0, u""); }, {}},
    {"empty text is the length", [](TJGdata& g) { g.A_Dim(0, 0, 3, 4, 10, 11, 1, 0, u""); },
     {Dim(0, 0, 3, 4, TextRecord(2, 0, kFreeSize, 10, 11, 1, 0, u"5"))}},
    {"blank text is the length", [](TJGdata& g) { g.A_Dim(0, 0, 3, 4, 10, 11, 1, 0, u" "); },
     {Dim(0, 0, 3, 4, TextRecord(2, 0, kFreeSize, 10, 11, 1, 0, u"5"))}},
    {"length to a multiple of 1e-10",
     [](TJGdata& g) { g.A_Dim(0, 0, 1.23456789012345678, 0, 10, 11, 1, 0, u"\u3000"); },
     {Dim(0, 0, 1.23456789012345678, 0,
          TextRecord(2, 0, kFreeSize, 10, 11, 1, 0, u"1.2345678901"))}},
    {"own text kept", [](TJGdata& g) { g.A_Dim(0, 0, 3, 4, 10, 11, 0, -1, u" 12 "); },
     {Dim(0, 0, 3, 4, TextRecord(2, 0, kFreeSize, 10, 11, 0, -1, u" 12 "))}},
    {"text size from the host table",
     [](TJGdata& g) {
       // The dimension's text resolves its size as A_Text does: the number 3 is recorded, and
       // dimensions and colour come from entry 3. The line keeps colour 5.
       g.A_Mjs(3, 1, 1, 1, 4, 0);
       g.A_Dim(0, 0, 3, 4, 10, 11, 1, 0, u"x");
     },
     {Dim(0, 0, 3, 4, TextRecord(2, 3, kEntry3, 10, 11, 1, 0, u"x"))}},
    {"inside an open read curve",
     [](TJGdata& g) {
       // The line inside the dimension must not join the curve either, so its field after the
       // attributes is still expected to be 0.
       OpenReadCurve(g);
       g.A_Dim(0, 0, 3, 4, 10, 11, 1, 0, u"x");
     },
     {Dim(0, 0, 3, 4, TextRecord(2, 0, kFreeSize, 10, 11, 1, 0, u"x"))}},
    {"length beyond the largest double",
     [](TJGdata& g) { g.A_Dim(-1e308, 0, 1e308, 0, 10, 11, 1, 0, u""); }, {}},
    {"length beyond the largest double with a text",
     [](TJGdata& g) { g.A_Dim(-1e308, 0, 1e308, 0, 10, 11, 1, 0, u"x"); },
     {Dim(-1e308, 0, 1e308, 0, TextRecord(2, 0, kFreeSize, 10, 11, 1, 0, u"x"))}},
    {"a coordinate not finite",
     [](TJGdata& g) {
       // A text is supplied so that no length has to be formed. The refusal then depends on the
       // coordinates alone, unlike in the row from -1e308 to 1e308, where finite ends give a
       // length of 2e308 that overflows and only the missing text causes the refusal.
       WithEachArgumentNotFinite<8>({0, 0, 3, 4, 10, 11, 1, 0}, [&](const auto& a) {
         g.A_Dim(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], u"x");
       });
     },
     {}},
};

TEST(BuildDim, StoresTheWholeRecordOrNothing) { CheckRows(kDimRows); }

// Same tolerance as for lines: 1 and 1 + 5e-11 count as one position. The stored record holds the
// solid colour next to the unchanged line colour.
const BuildRow kSolid2Rows[] = {
    {"ends coincide", [](TJGdata& g) { g.A_Solid2(1, 1, 1, 1); }, {}},
    {"ends 5e-11 apart", [](TJGdata& g) { g.A_Solid2(1, 1, 1 + 5e-11, 1); }, {}},
    {"solid colour", [](TJGdata& g) { g.A_Solid2(1, 1, 2, 1); }, {Solid2(1, 1, 2, 1)}},
    {"a coordinate not finite",
     [](TJGdata& g) {
       WithEachArgumentNotFinite<4>({1, 1, 2, 1},
                                    [&](const auto& a) { g.A_Solid2(a[0], a[1], a[2], a[3]); });
     },
     {}},
};

TEST(BuildSolid2, StoresTheWholeRecordOrNothing) { CheckRows(kSolid2Rows); }

// Each of the three pairs of corners is made to coincide in turn, because a check of neighbours in
// argument order alone would miss P3=P1.
const BuildRow kSolid3Rows[] = {
    {"P1=P2", [](TJGdata& g) { g.A_Solid3(0, 0, 0, 0, 1, 1); }, {}},
    {"P2=P3", [](TJGdata& g) { g.A_Solid3(0, 0, 1, 1, 1, 1); }, {}},
    {"P3=P1", [](TJGdata& g) { g.A_Solid3(0, 0, 1, 1, 0, 0); }, {}},
    {"triangle", [](TJGdata& g) { g.A_Solid3(0, 0, 1, 0, 0, 1); }, {Solid3(0, 0, 1, 0, 0, 1)}},
    {"a coordinate not finite",
     [](TJGdata& g) {
       WithEachArgumentNotFinite<6>({0, 0, 1, 0, 0, 1}, [&](const auto& a) {
         g.A_Solid3(a[0], a[1], a[2], a[3], a[4], a[5]);
       });
     },
     {}},
};

TEST(BuildSolid3, StoresTheWholeRecordOrNothing) { CheckRows(kSolid3Rows); }

// P2 lies 5e-11 from P1 in rule 1, so a triangle built from the wrong corners shows.
const BuildRow kSolid4Rows[] = {
    {"rule 1: P1=P2 gives P1, P3, P4", [](TJGdata& g) { g.A_Solid4(0, 0, 5e-11, 0, 2, 2, 0, 3); },
     {Solid3(0, 0, 2, 2, 0, 3)}},
    {"rule 2: P3=P1", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }, {}},
    {"rule 3: P4=P1 gives P1, P2, P3", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 2, 2, 0, 0); },
     {Solid3(0, 0, 1, 0, 2, 2)}},
    {"rule 4: P3=P2 gives P1, P2, P4", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 1, 0, 0, 3); },
     {Solid3(0, 0, 1, 0, 0, 3)}},
    {"rule 5: P4=P2", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 2, 2, 1, 0); }, {}},
    {"rule 6: P4=P3 gives P1, P2, P3", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 2, 2, 2, 2); },
     {Solid3(0, 0, 1, 0, 2, 2)}},
    {"P1=P2 and P3=P4", [](TJGdata& g) { g.A_Solid4(0, 0, 0, 0, 1, 1, 1, 1); }, {}},
    {"quadrilateral", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 2, 2, 0, 3); },
     {Solid4(0, 0, 1, 0, 2, 2, 0, 3)}},
    {"a coordinate not finite",
     [](TJGdata& g) {
       WithEachArgumentNotFinite<8>({0, 0, 1, 0, 2, 2, 0, 3}, [&](const auto& a) {
         g.A_Solid4(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
       });
       // Here P1=P2, so finite values would be stored as the triangle P1, P3, P4. This makes sure
       // that the shortcut to a triangle also refuses values that are not finite.
       WithEachArgumentNotFinite<4>({2, 2, 0, 3}, [&](const auto& a) {
         g.A_Solid4(0, 0, 0, 0, a[0], a[1], a[2], a[3]);  // reduced by rule 1
       });
     },
     {}},
};

// Coinciding neighbours leave a triangle, whereas coinciding opposite corners, P1 with P3 or P2
// with P4, leave nothing. With P1=P2 and P3=P4 the remaining triangle P1, P3, P4 has two equal
// corners itself, so nothing is stored.
TEST(BuildSolid4, StoresTheWholeRecordOrNothing) { CheckRows(kSolid4Rows); }

// Codes 0, 5, 100 and -1 are stored as given and 1 is refused. In contrast to A_Arc, a ratio
// within the tolerance refuses the solid instead of becoming 1.0. A ratio of -0.5 is still
// accepted.
const BuildRow kSolidCRows[] = {
    {"code 0", [](TJGdata& g) { g.A_SolidC(1, 2, 3, 0.5, 10, 20, 30, 0); },
     {Circular(kEntSldC, 1, 2, 3, 0.5, 10, 20, 30, 0)}},
    {"code 5", [](TJGdata& g) { g.A_SolidC(1, 2, 3, 0.5, 10, 20, 30, 5); },
     {Circular(kEntSldC, 1, 2, 3, 0.5, 10, 20, 30, 5)}},
    {"code 100", [](TJGdata& g) { g.A_SolidC(1, 2, 3, 0.5, 10, 20, 30, 100); },
     {Circular(kEntSldC, 1, 2, 3, 0.5, 10, 20, 30, 100)}},
    {"code -1", [](TJGdata& g) { g.A_SolidC(1, 2, 3, 0.5, 10, 20, 30, -1); },
     {Circular(kEntSldC, 1, 2, 3, 0.5, 10, 20, 30, -1)}},
    {"code 1", [](TJGdata& g) { g.A_SolidC(1, 2, 3, 0.5, 10, 20, 30, 1); }, {}},
    {"ratio 0", [](TJGdata& g) { g.A_SolidC(1, 2, 3, 0, 10, 20, 30, 0); }, {}},
    {"ratio -5e-11", [](TJGdata& g) { g.A_SolidC(1, 2, 3, -5e-11, 10, 20, 30, 0); }, {}},
    {"ratio -0.5", [](TJGdata& g) { g.A_SolidC(1, 2, 3, -0.5, 10, 20, 30, 0); },
     {Circular(kEntSldC, 1, 2, 3, -0.5, 10, 20, 30, 0)}},
    {"radius 0", [](TJGdata& g) { g.A_SolidC(1, 2, 0, 0.5, 10, 20, 30, 0); }, {}},
    {"a value not finite",
     [](TJGdata& g) {
       WithEachArgumentNotFinite<7>({1, 2, 3, 0.5, 10, 20, 30}, [&](const auto& a) {
         g.A_SolidC(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 0);
       });
     },
     {}},
};

TEST(BuildSolidC, StoresTheWholeRecordOrNothing) { CheckRows(kSolidCRows); }

// Stricter than A_SolidC: codes 5 and -1, which that builder accepts, store nothing here. Accepted
// calls go to kEntSldE, so a record filed under kEntSldC would fail.
const BuildRow kSolidDRows[] = {
    {"code 0", [](TJGdata& g) { g.A_SolidD(1, 2, 3, 0.5, 10, 20, 30, 0); },
     {Circular(kEntSldE, 1, 2, 3, 0.5, 10, 20, 30, 0)}},
    {"code 100", [](TJGdata& g) { g.A_SolidD(1, 2, 3, 0.5, 10, 20, 30, 100); },
     {Circular(kEntSldE, 1, 2, 3, 0.5, 10, 20, 30, 100)}},
    {"code 5", [](TJGdata& g) { g.A_SolidD(1, 2, 3, 0.5, 10, 20, 30, 5); }, {}},
    {"code -1", [](TJGdata& g) { g.A_SolidD(1, 2, 3, 0.5, 10, 20, 30, -1); }, {}},
    {"ratio 5e-11", [](TJGdata& g) { g.A_SolidD(1, 2, 3, 5e-11, 10, 20, 30, 0); }, {}},
    {"radius -1", [](TJGdata& g) { g.A_SolidD(1, 2, -1, 0.5, 10, 20, 30, 0); }, {}},
    {"a value not finite",
     [](TJGdata& g) {
       WithEachArgumentNotFinite<7>({1, 2, 3, 0.5, 10, 20, 30}, [&](const auto& a) {
         // Code 100 is used so that both accepted codes are covered, since A_SolidC's matching row
         // uses 0.
         g.A_SolidD(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 100);
       });
     },
     {}},
};

TEST(BuildSolidD, StoresTheWholeRecordOrNothing) { CheckRows(kSolidDRows); }

// The inner radius has to be above 0 and clearly smaller than the outer one. With radius 1, an
// inner radius of 1 - 1e-11 counts as equal and is refused, while 1 - 1e-9 is stored. A ratio of 0
// refuses the ring as well.
const BuildRow kSolidORows[] = {
    {"every field", [](TJGdata& g) { g.A_SolidO(1, 2, 3, 0.5, 10, 20, 30, 2); },
     {Ring(kEntSldO, 1, 2, 3, 0.5, 10, 20, 30, 2)}},
    {"inner = radius", [](TJGdata& g) { g.A_SolidO(0, 0, 1, 1, 0, 0, 360, 1); }, {}},
    {"inner 1e-11 smaller", [](TJGdata& g) { g.A_SolidO(0, 0, 1, 1, 0, 0, 360, 1 - 1e-11); }, {}},
    {"inner 1e-9 smaller", [](TJGdata& g) { g.A_SolidO(0, 0, 1, 1, 0, 0, 360, 1 - 1e-9); },
     {Ring(kEntSldO, 0, 0, 1, 1, 0, 0, 360, 1 - 1e-9)}},
    {"inner 0", [](TJGdata& g) { g.A_SolidO(0, 0, 1, 1, 0, 0, 360, 0); }, {}},
    {"ratio 0", [](TJGdata& g) { g.A_SolidO(0, 0, 1, 0, 0, 0, 360, 0.5); }, {}},
    {"a value not finite",
     [](TJGdata& g) {
       WithEachArgumentNotFinite<8>({1, 2, 3, 0.5, 10, 20, 30, 2}, [&](const auto& a) {
         g.A_SolidO(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
       });
     },
     {}},
};

TEST(BuildSolidO, StoresTheWholeRecordOrNothing) { CheckRows(kSolidORows); }

// Takes the same arguments as A_SolidO but must be stored as kEntSldG. One row for the inner
// radius limit is enough to show that the limit applies here too.
const BuildRow kSolidGRows[] = {
    {"every field", [](TJGdata& g) { g.A_SolidG(1, 2, 3, 0.5, 10, 20, 30, 2); },
     {Ring(kEntSldG, 1, 2, 3, 0.5, 10, 20, 30, 2)}},
    {"inner = radius", [](TJGdata& g) { g.A_SolidG(0, 0, 1, 1, 0, 0, 360, 1); }, {}},
    {"a value not finite",
     [](TJGdata& g) {
       WithEachArgumentNotFinite<8>({1, 2, 3, 0.5, 10, 20, 30, 2}, [&](const auto& a) {
         g.A_SolidG(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
       });
     },
     {}},
};

TEST(BuildSolidG, StoresTheWholeRecordOrNothing) { CheckRows(kSolidGRows); }

// An array's size is its room, not the number of entities, so code that walks these arrays must
// use the N counters. After 1001 lines the size is 2000 and EntLineN is 1001.
TEST(Builders, ArraysGrowInBlocksOfAThousand) {
  TJGdata jg;
  for (int i = 0; i < 1000; ++i) jg.A_Line(0, 0, 1, i);
  EXPECT_EQ(jg.EntLine.size(), 1000u);
  EXPECT_EQ(jg.EntNo.size(), 1000u);
  // The 1001st line is the first that no longer fits, so the line array and the index must both
  // gain a second block.
  jg.A_Line(0, 0, 1, 1000);
  EXPECT_EQ(jg.EntLine.size(), 2000u);
  EXPECT_EQ(jg.EntNo.size(), 2000u);
  EXPECT_EQ(jg.EntLineN, 1001);
  // Entry 1000 is the first one in the new block. Its value shows that the record was written
  // after the growth and at the right place.
  EXPECT_EQ(jg.EntLine[1000].y2, 1000);
}

// Every allocation a builder makes is refused in turn, in a fresh object
// (the kind's array and the index both grow) and with the index full at 1000
// entries (only the index grows): the builder stores its whole record or
// nothing, and every array keeps the length its count gives.
TEST(Builders, RunningOutOfMemoryStoresNothing) {
  // The length forces the string onto the heap, so copying the text becomes an allocation that can
  // be refused as well.
  const std::u16string kLong(40, u'x');  // longer than a text stored in place
  // The expected lists stay empty and are not used. The result to compare with comes from running
  // the same builder without any refusal.
  const BuildRow kBuilders[] = {
      {"line", [](TJGdata& g) { g.A_Line(1, 2, 3, 4); }, {}},
      {"point", [](TJGdata& g) { g.A_Ten(1, 2); }, {}},
      {"mark", [](TJGdata& g) { g.A_Mark(1, 2, 3, 4, 5); }, {}},
      {"circle", [](TJGdata& g) { g.A_Circle(1, 2, 3); }, {}},
      {"arc", [](TJGdata& g) { g.A_Arc(1, 2, 3, 4, 5, 6, 7); }, {}},
      {"text", [&kLong](TJGdata& g) { g.A_Text(1, 1, 2, 1, 0, kLong); }, {}},
      {"dimension with its text", [&kLong](TJGdata& g) { g.A_Dim(0, 0, 1, 0, 0, 1, 1, 0, kLong); }, {}},
      {"dimension with its length", [](TJGdata& g) { g.A_Dim(0, 0, 1.25, 0, 0, 1, 1, 0, u""); }, {}},
      {"solid of two corners", [](TJGdata& g) { g.A_Solid2(0, 0, 1, 0); }, {}},
      {"solid of three corners", [](TJGdata& g) { g.A_Solid3(0, 0, 1, 0, 0, 1); }, {}},
      {"solid of four corners", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1); }, {}},
      {"quadrilateral as a triangle", [](TJGdata& g) { g.A_Solid4(0, 0, 0, 0, 1, 0, 0, 1); }, {}},
      {"circular solid", [](TJGdata& g) { g.A_SolidC(0, 0, 1, 1, 0, 0, 90, 0); }, {}},
      {"circular solid se", [](TJGdata& g) { g.A_SolidD(0, 0, 1, 1, 0, 0, 90, 100); }, {}},
      {"ring solid", [](TJGdata& g) { g.A_SolidO(0, 0, 2, 1, 0, 0, 90, 1); }, {}},
      {"ring solid sg", [](TJGdata& g) { g.A_SolidG(0, 0, 2, 1, 0, 0, 90, 1); }, {}},
  };
  const auto arraysFollowCounts = [](const TJGdata& g) {
    // Rounds the count up to whole blocks: 0 gives 0, 1 gives (1 + 999) / 1000 * 1000 = 1000, 1000
    // stays 1000 and 1001 gives 2000. An array that grew for an entity that was then not stored
    // breaks this rule.
    const auto rule = [](std::size_t length, int32_t count) {
      return length == (static_cast<std::size_t>(count) + 999) / 1000 * 1000;
    };
    // Checks the arrays of the other kinds too, since a builder may store a different kind than
    // its name suggests, as A_Solid4 does with a triangle.
    return rule(g.EntNo.size(), g.EntN) && rule(g.EntLine.size(), g.EntLineN) &&
           rule(g.EntPnt.size(), g.EntPntN) && rule(g.EntMark.size(), g.EntMarkN) &&
           rule(g.EntCirc.size(), g.EntCircN) && rule(g.EntArc.size(), g.EntArcN) &&
           rule(g.EntText.size(), g.EntTextN) && rule(g.EntDim.size(), g.EntDimN) &&
           rule(g.EntSld2.size(), g.EntSld2N) && rule(g.EntSld3.size(), g.EntSld3N) &&
           rule(g.EntSld4.size(), g.EntSld4N) && rule(g.EntSldC.size(), g.EntSldCN) &&
           rule(g.EntSldE.size(), g.EntSldEN) && rule(g.EntSldO.size(), g.EntSldON) &&
           rule(g.EntSldG.size(), g.EntSldGN);
  };
  for (const bool indexFull : {false, true}) {
    for (const BuildRow& row : kBuilders) {
      SCOPED_TRACE(std::string(row.name) + (indexFull ? ", index full" : ", fresh"));
      TJGdata base;
      ChooseAttributes(base);
      // The 16 builders add 16 entities and 984 points fill the rest. The point array then holds
      // 985, so even another point fits there and the index alone has to grow.
      if (indexFull) {
        // One entity of every kind built below, then points up to 1000 entries.
        for (const BuildRow& other : kBuilders) other.build(base);
        while (base.EntN < 1000) base.A_Ten(9, 9);
      }
      const Stored before = StoredEntities(base);
      TJGdata whole = base;
      row.build(whole);
      // Confirms that the builder works when memory is available. Without this, a row that stored
      // nothing would pass the checks below without testing anything.
      ASSERT_EQ(StoredEntities(whole).size(), before.size() + 1);
      // Run number allowed lets that many allocations succeed and refuses after them, so the
      // refusal moves one step further each time. The loop ends with the first run that completes
      // without a refusal.
      for (long allowed = 0;; ++allowed) {
        // The copy is made before refusals are armed, so its own allocations are neither counted
        // nor refused.
        TJGdata jg = base;
        failing_allocation::RefuseAfter(allowed);
        row.build(jg);
        // Must come before the comparisons, because StoredEntities builds a vector and would be
        // refused memory itself. Refused is read after this call and still has to report what
        // happened during the build.
        failing_allocation::Disarm();
        if (!failing_allocation::Refused()) {
          // If the run with 0 allowed allocations met no refusal, the builder allocated nothing
          // and the row would have tested nothing.
          EXPECT_GT(allowed, 0);
          EXPECT_EQ(StoredEntities(jg), StoredEntities(whole));
          break;
        }
        const Stored after = StoredEntities(jg);
        // A complete record is also accepted, since a builder may manage without the allocation it
        // was refused. What must not appear is a partial result, such as an index entry without
        // its record.
        ASSERT_TRUE(after == before || after == StoredEntities(whole)) << allowed;
        ASSERT_TRUE(arraysFollowCounts(jg)) << allowed;
      }
    }
  }
}

TEST(Setters, FontThatMemoryCannotHoldKeepsThePreviousOne) {
  const std::u16string first = u"<first font name, longer than a text stored in place>";
  // At 202 characters it does not fit into the room held for the first name, so storing it
  // requires a new allocation, which is the one refused below.
  const std::u16string second = u"<" + std::u16string(200, u'x') + u">";  // more than first's room
  TJGdata jg;
  jg.A_Font(first);
  // Cleared because the first A_Font may have set it. Otherwise the last check could not tell
  // whether the failed call raised the flag.
  A::w_FlgFont(jg) = false;
  failing_allocation::RefuseAfter(0);
  jg.A_Font(second);
  failing_allocation::Disarm();
  EXPECT_TRUE(failing_allocation::Refused());
  EXPECT_EQ(A::w_Font(jg), first);
  // With the old font still in force there is nothing new to tell the host, so the flag must stay
  // down.
  EXPECT_FALSE(A::w_FlgFont(jg));
}

// ---- Setters ----------------------------------------------------------------------

// The writer's remembered values and force flags, and the two RGB fields.
struct Remembered {
  int32_t LGrp, Lay, Col, Ltp, Wid, Mjs;
  double MjsW, MjsH, MjsD;
  int32_t MjsC, Mbs;
  std::u16string Font;
  // Attr has no force flag. Its rows show how the value is reduced: 32 leaves 0, 24 gives 16, and
  // 255 and -1 give 23, so 8 is dropped when 16 is set but kept alone. The fields aCol and aSCol
  // are public members of the object, not part of the writer's memory.
  int32_t PtCol, SlCol, Attr, aCol, aSCol;
  // A raised flag makes the writer send the next command even when its value equals the remembered
  // one. ShareTheWritersRememberedState shows this with lc5.
  bool FlgLGrp, FlgLay, FlgCol, FlgLtp, FlgWid, FlgMjs, FlgMbs, FlgFont, FlgPCol, FlgSCol;
};

// Ties the fields by reference for the comparison below. A field added to Remembered has to be
// added here too, or differences in it go unnoticed.
auto Fields(const Remembered& r) {
  return std::tie(r.LGrp, r.Lay, r.Col, r.Ltp, r.Wid, r.Mjs, r.MjsW, r.MjsH, r.MjsD, r.MjsC, r.Mbs,
                  r.Font, r.PtCol, r.SlCol, r.Attr, r.aCol, r.aSCol, r.FlgLGrp, r.FlgLay, r.FlgCol,
                  r.FlgLtp, r.FlgWid, r.FlgMjs, r.FlgMbs, r.FlgFont, r.FlgPCol, r.FlgSCol);
}
bool operator==(const Remembered& a, const Remembered& b) { return Fields(a) == Fields(b); }
void PrintTo(const Remembered& r, std::ostream* os) { *os << testing::PrintToString(Values(r)); }

// The initialisers follow the declaration order of Remembered; two swapped fields of one type
// would compile without complaint. The values are copied, so a snapshot does not change when the
// object does. The parameter is not const because the access functions give references that tests
// also write through.
Remembered Snapshot(TJGdata& jg) {
  return Remembered{A::w_LGrp(jg),   A::w_Lay(jg),     A::w_Col(jg),     A::w_Ltp(jg),
                    A::w_Wid(jg),    A::w_Mjs(jg),     A::w_MjsW(jg),    A::w_MjsH(jg),
                    A::w_MjsD(jg),   A::w_MjsC(jg),    A::w_Mbs(jg),     A::w_Font(jg),
                    A::w_PtCol(jg),  A::w_SlCol(jg),   A::w_Attr(jg),    jg.aCol,
                    jg.aSCol,        A::w_FlgLGrp(jg), A::w_FlgLay(jg),  A::w_FlgCol(jg),
                    A::w_FlgLtp(jg), A::w_FlgWid(jg),  A::w_FlgMjs(jg),  A::w_FlgMbs(jg),
                    A::w_FlgFont(jg), A::w_FlgPCol(jg), A::w_FlgSCol(jg)};
}

// Setter calls right after S_Init with every force flag cleared (as once every
// attribute has been written), and how the remembered state differs afterwards.
struct SetterRow {
  const char* name;
  std::function<void(TJGdata&)> set;
  // Edits a snapshot taken before the setter runs. Fields it does not touch are thereby expected
  // to stay as they were.
  std::function<void(Remembered&)> changes;
};

void Unchanged(Remembered&) {}

// The rows rely on the state after S_Init: group 0, colour, line type and point colour 1, width 0,
// size 1 with 2, 2, 0 and colour 1, and the default font. A value already held raises no flag, yet
// the colour setters still refresh aCol, as A_Col(1, 0) does with 12632064. Groups and layers out
// of range are ignored, while widths out of range become 0.
const SetterRow kSetterRows[] = {
    {"A_LGrp 3", [](TJGdata& g) { g.A_LGrp(3); }, [](Remembered& r) { r.LGrp = 3; r.FlgLGrp = true; }},
    {"A_LGrp of the value held", [](TJGdata& g) { g.A_LGrp(0); }, Unchanged},
    {"A_LGrp -1, 16, 99", [](TJGdata& g) { g.A_LGrp(-1); g.A_LGrp(16); g.A_LGrp(99); }, Unchanged},
    {"A_LGrp 15 then 16", [](TJGdata& g) { g.A_LGrp(15); g.A_LGrp(16); },
     [](Remembered& r) { r.LGrp = 15; r.FlgLGrp = true; }},
    {"A_Lay 15", [](TJGdata& g) { g.A_Lay(15); }, [](Remembered& r) { r.Lay = 15; r.FlgLay = true; }},
    {"A_Lay -1, 16", [](TJGdata& g) { g.A_Lay(-1); g.A_Lay(16); }, Unchanged},
    {"A_Col 5", [](TJGdata& g) { g.A_Col(5, 0); },
     [](Remembered& r) { r.Col = 5; r.aCol = 12583104; r.FlgCol = true; }},
    {"A_Col mode 1 converts", [](TJGdata& g) { g.A_Col(11, 1); },
     [](Remembered& r) { r.Col = 102; r.aCol = 255; r.FlgCol = true; }},
    {"A_Col mode 1, position 0", [](TJGdata& g) { g.A_Col(0, 1); },
     [](Remembered& r) { r.Col = 3; r.aCol = 49152; r.FlgCol = true; }},
    {"A_Col mode 2 is a host number", [](TJGdata& g) { g.A_Col(11, 2); },
     [](Remembered& r) { r.Col = 11; r.aCol = 0; r.FlgCol = true; }},
    {"A_Col of the value held", [](TJGdata& g) { g.A_Col(1, 0); },
     [](Remembered& r) { r.aCol = 12632064; }},
    {"A_Ltp mode 1 converts", [](TJGdata& g) { g.A_Ltp(19, 1); },
     [](Remembered& r) { r.Ltp = 31; r.FlgLtp = true; }},
    {"A_Ltp mode 1, position -3", [](TJGdata& g) { g.A_Ltp(-3, 1); },
     [](Remembered& r) { r.Ltp = 2; r.FlgLtp = true; }},
    {"A_Ltp mode 0", [](TJGdata& g) { g.A_Ltp(19, 0); }, [](Remembered& r) { r.Ltp = 19; r.FlgLtp = true; }},
    {"A_Ltp of the value held", [](TJGdata& g) { g.A_Ltp(1, 0); }, Unchanged},
    {"A_Wid -1 is the host's", [](TJGdata& g) { g.A_Wid(-1); }, [](Remembered& r) { r.Wid = 12; r.FlgWid = true; }},
    {"A_Wid -1 with the host's out of range",
     [](TJGdata& g) {
       // -1 asks for the host's width, but that value passes the same range check as an argument.
       // 30001 therefore becomes 0, which is already held.
       g.CurWid = 30001;
       g.A_Wid(-1);
     },
     Unchanged},
    {"A_Wid 30000", [](TJGdata& g) { g.A_Wid(30000); }, [](Remembered& r) { r.Wid = 30000; r.FlgWid = true; }},
    {"A_Wid 30001 and -2 are 0", [](TJGdata& g) { g.A_Wid(30001); g.A_Wid(-2); }, Unchanged},
    {"A_Mjs size 3", [](TJGdata& g) { g.A_Mjs(3, 1, 1, 1, 4, 0); },
     [](Remembered& r) {
       r.Mjs = 3;
       // The size arguments are remembered although number 3 refers to the table. The table is
       // consulted when a text is built, so this snapshot shows 1, 1, 1 and not the entry.
       r.MjsW = r.MjsH = r.MjsD = 1;
       r.MjsC = 4;
       r.aCol = 49344;
       r.FlgMjs = true;
     }},
    {"A_Mjs 11 with the host's free size",
     [](TJGdata& g) {
       g.CurMjs = 0;
       g.CurMjsW = 7;
       g.CurMjsH = 8;
       g.CurMjsD = 9;
       g.CurMjsC = 5;
       g.A_Mjs(11, 1, 2, 3, 4, 0);
     },
     [](Remembered& r) {
       // Both the number and the four free size values come from the host, and aCol follows the
       // host's colour 5 rather than the argument 4.
       r.Mjs = 0;
       r.MjsW = 7;
       r.MjsH = 8;
       r.MjsD = 9;
       r.MjsC = 5;
       r.aCol = 12583104;
       r.FlgMjs = true;
     }},
    {"A_Mjs -1 with the host's size number",
     [](TJGdata& g) {
       // With a host size number other than 0, only the number is taken over. Width, height and
       // spacing stay those of the arguments, and colour 11 is converted by mode 1 to 102, whose
       // RGB value is 255.
       g.CurMjs = 4;
       g.A_Mjs(-1, 1, 2, 3, 11, 1);
     },
     [](Remembered& r) {
       r.Mjs = 4;
       r.MjsW = 1;
       r.MjsH = 2;
       r.MjsD = 3;
       r.MjsC = 102;
       r.aCol = 255;
       r.FlgMjs = true;
     }},
    {"A_Mjs size 10 stores the free size too", [](TJGdata& g) { g.A_Mjs(10, 6, 6, 6, 6, 0); },
     [](Remembered& r) {
       r.Mjs = 10;
       r.MjsW = r.MjsH = r.MjsD = 6;
       r.MjsC = 6;
       r.aCol = 16711680;
       r.FlgMjs = true;
     }},
    {"A_Mjs changing only the free size", [](TJGdata& g) { g.A_Mjs(1, 2.5, 2, 0, 1, 0); },
     [](Remembered& r) {
       // The number stays 1 and only the width changes, yet the flag is raised: a change in any of
       // the remembered size values has to count.
       r.MjsW = 2.5;
       r.aCol = 12632064;
       r.FlgMjs = true;
     }},
    {"A_Mjs of the values held", [](TJGdata& g) { g.A_Mjs(1, 2, 2, 0, 1, 0); },
     [](Remembered& r) { r.aCol = 12632064; }},
    {"A_Mbs 8", [](TJGdata& g) { g.A_Mbs(8); }, [](Remembered& r) { r.Mbs = 8; r.FlgMbs = true; }},
    {"A_Mbs 9 and -1 are 0", [](TJGdata& g) { g.A_Mbs(9); g.A_Mbs(-1); }, Unchanged},
    {"A_Font <> is the host's", [](TJGdata& g) { g.A_Font(u"<>"); },
     [](Remembered& r) { r.Font = u"host"; r.FlgFont = true; }},
    {"A_Font empty is the host's", [](TJGdata& g) { g.A_Font(u"mine"); g.A_Font(u""); },
     [](Remembered& r) { r.Font = u"host"; r.FlgFont = true; }},
    {"A_Font of the value held", [](TJGdata& g) { g.A_Font(kDefaultFont); }, Unchanged},
    {"A_PCol 6", [](TJGdata& g) { g.A_PCol(6, 0); },
     [](Remembered& r) { r.PtCol = 6; r.aCol = 16711680; r.FlgPCol = true; }},
    {"A_PCol mode 1 converts", [](TJGdata& g) { g.A_PCol(11, 1); },
     [](Remembered& r) { r.PtCol = 102; r.aCol = 255; r.FlgPCol = true; }},
    {"A_PCol of the value held", [](TJGdata& g) { g.A_PCol(1, 0); },
     [](Remembered& r) { r.aCol = 12632064; }},
    {"A_SCol 16777215", [](TJGdata& g) { g.A_SCol(16777215); },
     [](Remembered& r) { r.SlCol = r.aSCol = 16777215; r.FlgSCol = true; }},
    {"A_SCol 16777216 and -1 are 0", [](TJGdata& g) { g.A_SCol(16777216); g.A_SCol(-1); }, Unchanged},
    {"A_SColRGB 300, 0, 0 is 0", [](TJGdata& g) { g.A_SColRGB(300, 0, 0); }, Unchanged},
    {"A_SColRGB 0, 0, 255", [](TJGdata& g) { g.A_SColRGB(0, 0, 255); },
     [](Remembered& r) { r.SlCol = r.aSCol = 16711680; r.FlgSCol = true; }},
    {"A_SColRGB 255, -1, 7", [](TJGdata& g) { g.A_SColRGB(255, -1, 7); },
     [](Remembered& r) { r.SlCol = r.aSCol = 255 + 7 * 65536; r.FlgSCol = true; }},
    {"A_Attr 24", [](TJGdata& g) { g.A_Attr(24); }, [](Remembered& r) { r.Attr = 16; }},
    {"A_Attr 8", [](TJGdata& g) { g.A_Attr(8); }, [](Remembered& r) { r.Attr = 8; }},
    {"A_Attr 255", [](TJGdata& g) { g.A_Attr(255); }, [](Remembered& r) { r.Attr = 23; }},
    {"A_Attr 7", [](TJGdata& g) { g.A_Attr(7); }, [](Remembered& r) { r.Attr = 7; }},
    {"A_Attr 32", [](TJGdata& g) { g.A_Attr(32); }, Unchanged},
    {"A_Attr -1", [](TJGdata& g) { g.A_Attr(-1); }, [](Remembered& r) { r.Attr = 23; }},
};

TEST(Setters, StoreTheirValueAndForceTheNextCommandWhenItChanges) {
  for (const SetterRow& row : kSetterRows) {
    SCOPED_TRACE(row.name);
    TJGdata jg;
    // These host values differ from the state after S_Init, so a fallback to the host is visible.
    // Colour position 0 is expected to give 3, line type position -3 to give 2, width -1 to give
    // 12 and an empty font name to give "host".
    jg.CurCol = 3;
    jg.CurLtp = 2;
    jg.CurWid = 12;
    jg.CurFont = u"host";
    jg.S_Init();
    // A flag that was already up would hide whether the setter raised it.
    for (bool* flag : {&A::w_FlgLGrp(jg), &A::w_FlgLay(jg), &A::w_FlgCol(jg), &A::w_FlgLtp(jg),
                       &A::w_FlgWid(jg), &A::w_FlgMjs(jg), &A::w_FlgMbs(jg), &A::w_FlgFont(jg),
                       &A::w_FlgPCol(jg), &A::w_FlgSCol(jg)})
      *flag = false;
    // Taken before the setter runs and after the flags are cleared, so whatever the row does not
    // list must remain exactly as it is here.
    Remembered expected = Snapshot(jg);
    row.changes(expected);
    row.set(jg);
    EXPECT_EQ(Snapshot(jg), expected);
    // Setters only change state: they neither write a command nor store an entity.
    EXPECT_EQ(jg.t_MemN, 0);
    EXPECT_EQ(jg.EntN, 0);
  }
}

TEST(Setters, ShareTheWritersRememberedState) {
  TJGdata jg;
  jg.S_Init();
  // Traced through: this writes lc3 and A_Col remembers 5 with its flag raised. The next S_Col(5)
  // therefore writes lc5 although 5 is already remembered, and the one after it writes nothing.
  // The second A_Col(5) changes nothing and raises no flag, so S_Col(5) stays silent again and
  // S_Col(7) writes lc7.
  jg.S_Col(3, 0);
  jg.A_Col(5, 0);
  jg.S_Col(5, 0);  // the setter's colour has not reached the host yet
  jg.S_Col(5, 0);
  jg.A_Col(5, 0);  // nothing new to tell
  jg.S_Col(5, 0);
  jg.S_Col(7, 0);
  jg.A_Line(0, 0, 1, 1);
  EXPECT_EQ(BufferLines(jg), (Lines{u"lc3", u"lc5", u"lc7"}));
  EXPECT_EQ(jg.EntLine[0].att.Col, 7);  // a written command sets what the builders stamp
}

TEST(Setters, BuiltEntitiesAreReplayedWithTheirOwnAttributes) {
  TJGdata jg;
  jg.S_Init();
  jg.S_Col(3, 0);
  jg.S_Mjs(1, 2, 2, 0, 1, 0);
  jg.S_LGrp(2);
  jg.S_Lay(0);
  jg.A_Col(5, 0);
  // 99 and -1 are out of range and ignored, so the line keeps group 2 and layer 0. The host
  // already has both, which is why no lg or ly stands between ly0 and lc5.
  jg.A_LGrp(99);
  jg.A_Lay(-1);
  jg.A_Line(0, 0, 1, 1);
  // The zeros are harmless because number 4 refers to the host's table. The replay accordingly
  // writes cn4 without any dimensions.
  jg.A_Mjs(4, 0, 0, 0, 0, 0);
  jg.A_Text(0, 0, 0, 1, 0, u"a");
  // The A_ calls above have written nothing so far. The replay sends only what differs from the
  // host's present state: lc5 precedes the line and is not repeated for the text.
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(BufferLines(jg), (Lines{u"lc3", u"cn1", u"lg2", u"ly0",                  // before
                                    u"lc5", u"lt1", u"0 0 1 1",                      // the line
                                    u"cn4", u"cc0", u"cn\"$" + kDefaultFont, u"ch 0 0 1 0 \"a",
                                    u"lg0", u"ly0"}));                               // closing
}

TEST(ColToRGB, HostColourTable) {
  // The values pack red in the low byte, green times 256 and blue times 65536: 102 is 255, 103 is
  // 65280 and 104 is 16711680. Colours 2, 101 and 108 are listed with 0, the same result that
  // unlisted numbers give.
  const std::map<int32_t, int32_t> table = {
      {1, 12632064},  {2, 0},         {3, 49152},     {4, 49344},     {5, 12583104},
      {6, 16711680},  {7, 8421376},   {8, 8388863},   {9, 16744703},  {101, 0},
      {102, 255},     {103, 65280},   {104, 16711680}, {105, 65535},  {106, 16711935},
      {107, 16776960}, {108, 0},      {109, 8388800}, {110, 4227264}, {111, 33023},
      {112, 8437888}, {113, 16744448}, {114, 16728192}, {115, 12632256}, {116, 8421504},
  };
  TJGdata jg;
  // Runs past both ends of the two listed ranges, 1 to 9 and 101 to 116, and through the gap
  // between them, where the result has to be 0.
  for (int32_t col = -2; col <= 400; ++col) {
    const auto it = table.find(col);
    EXPECT_EQ(A::ColToRGB(jg, col), it == table.end() ? 0 : it->second) << col;
  }
  // The extreme values would overflow if the lookup subtracted or added an offset before checking
  // the range.
  EXPECT_EQ(A::ColToRGB(jg, INT32_MIN), 0);
  EXPECT_EQ(A::ColToRGB(jg, INT32_MAX), 0);
}

}  // namespace
