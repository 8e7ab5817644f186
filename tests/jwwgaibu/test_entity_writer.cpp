/*
 * Checks the command lines that a TJGdata object queues when its entity methods are called. Most
 * checks are table rows: a row's callback makes the calls on a fresh object, and the queued lines
 * must equal the row's expected list, where an empty list means that the entities were dropped.
 * Many rows probe both sides of a limit, above all the tolerance of 1e-10 below which a length,
 * radius or factor counts as zero. The plain tests at the end look at state instead: the buffer of
 * polyline segments, the effect of refused allocations, and the attributes remembered between
 * entities.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FailingAllocation.h"
#include "JwwGaibu.h"
#include "NotFinite.h"
#include "WriterOutput.h"

namespace {

using EntityCase = BufferCase;

// The tables below all instantiate this one fixture, so a new row needs no new test body. A row
// supplies the name, the calls to run and the lines expected from them.
class EntityCommandTest : public testing::TestWithParam<EntityCase> {};

TEST_P(EntityCommandTest, WritesExpectedLines) {
  TJGdata jg;
  // Adds no line of its own, so the expected lists hold only what the row's calls queue.
  jg.S_Init();
  // The calls of a row share one object, so a row can also show what one call leaves behind for
  // the next, as the polyline rows do.
  GetParam().run(jg);
  // Compares the whole list in order, so a line too many fails as surely as a missing one.
  EXPECT_EQ(BufferLines(jg), GetParam().expected);
}

// GoogleTest builds the test names from this, so row names must be unique within a table and hold
// only letters, digits and underscores.
const auto CaseName = BufferCaseName;

// A line is dropped when its ends nearly coincide: from (1, 1) to (1 + 5e-11, 1 - 5e-11) the
// distance is about 7.1e-11, below 1e-10. For polylines, the brackets "pl" and "#" depend on how
// many segments were set, not on how many turn out to be worth writing.
INSTANTIATE_TEST_SUITE_P(
    Lines, EntityCommandTest,
    testing::Values(
        EntityCase{"Coordinates", [](TJGdata& jg) { jg.S_Line(1.5, -2, 3, 1e20); }, {u"1.5 -2 3 1E20"}},
        EntityCase{"EndsWithinToleranceDropped", [](TJGdata& jg) { jg.S_Line(0, 0, 5e-11, 0); jg.S_Line(1, 1, 1 + 5e-11, 1 - 5e-11); }, {}},
        EntityCase{"EndsApartWritten",
                   [](TJGdata& jg) {
                     jg.S_Line(0, 0, 2e-10, 0);
                     // A gap of exactly the tolerance is still written: only smaller ones are
                     // dropped.
                     jg.S_Line(0, 0, kNearestTolerance, 0);
                     jg.S_Line(0, 0, 0, -kNearestTolerance);
                   },
                   {u"0 0 2E-10 0", u"0 0 1E-10 0", u"0 0 0 -1E-10"}},
        EntityCase{"BracketsAlone", [](TJGdata& jg) { jg.S_PLineStart(); jg.S_PLineEnd(); }, {u"pl", u"#"}},
        EntityCase{"PolylineOfOneIsBareLine", [](TJGdata& jg) { jg.S_PLineSet(0, 0, 1, 1); jg.S_PLine(); }, {u"0 0 1 1"}},
        EntityCase{"PolylineSkipsDegenerateSegment",
                   [](TJGdata& jg) {
                     jg.S_PLineSet(0, 0, 1, 0);
                     // Starts and ends at (1, 0), so it leaves no line, while its neighbours still
                     // go out between the brackets.
                     jg.S_PLineSet(1, 0, 1, 0);
                     jg.S_PLineSet(1, 0, 1, 1);
                     jg.S_PLine();
                   },
                   {u"pl", u"0 0 1 0", u"1 0 1 1", u"#"}},
        EntityCase{"PolylineOfDegenerateSegmentsKeepsBrackets",
                   [](TJGdata& jg) {
                     // Two segments are set and neither can be written, yet the count of two still
                     // brings out both brackets.
                     jg.S_PLineSet(1, 1, 1, 1);
                     jg.S_PLineSet(2, 2, 2, 2);
                     jg.S_PLine();
                   },
                   {u"pl", u"#"}},
        EntityCase{"PolylineSentTwiceUntilReset",
                   [](TJGdata& jg) {
                     // With no segment set, nothing is queued, not even the brackets.
                     jg.S_PLine();
                     jg.S_PLineSet(0, 0, 1, 0);
                     jg.S_PLineSet(1, 0, 2, 0);
                     jg.S_PLine();
                     // Touches neither the lines already queued nor the segments set, so the next
                     // S_PLine repeats the same four lines.
                     jg.S_Init();
                     jg.S_PLine();
                     // Only this empties the segments: the S_PLine after it adds nothing to the
                     // eight lines.
                     jg.S_PLineReset();
                     jg.S_PLine();
                   },
                   {u"pl", u"0 0 1 0", u"1 0 2 0", u"#", u"pl", u"0 0 1 0", u"1 0 2 0", u"#"}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    PointsAndMarks, EntityCommandTest,
    testing::Values(
        EntityCase{"Point", [](TJGdata& jg) { jg.S_Ten(1.25, -3); jg.S_Ten(0, 0); }, {u"pt 1.25 -3", u"pt 0 0"}},
        EntityCase{"MarkCodeRange",
                   [](TJGdata& jg) {
                     // Codes from -7 to 11 pass unchanged. The first value beyond either end, 12
                     // or -8, is written as -3.
                     jg.S_Mark(1, 2, 1, 45, 12);
                     jg.S_Mark(1, 2, 1, 45, -8);
                     jg.S_Mark(1, 2, 1, 45, -7);
                     jg.S_Mark(1, 2, 1, 45, 11);
                   },
                   {u"pt 1 2 1 45 -3", u"pt 1 2 1 45 -3", u"pt 1 2 1 45 -7", u"pt 1 2 1 45 11"}},
        EntityCase{"MarkZeroFactorBecomesOne",
                   [](TJGdata& jg) {
                     jg.S_Mark(0, 0, 0, 0, 1);
                     // The size decides, not the sign: -5e-11 counts as zero and becomes 1, while
                     // -2 below keeps its value.
                     jg.S_Mark(0, 0, -5e-11, 0, 1);
                     jg.S_Mark(0, 0, -2, 0, 1);
                     jg.S_Mark(0, 0, kNearestTolerance, 0, 1);
                   },
                   {u"pt 0 0 1 0 1", u"pt 0 0 1 0 1", u"pt 0 0 -2 0 1", u"pt 0 0 1E-10 0 1"}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    CirclesAndArcs, EntityCommandTest,
    testing::Values(
        EntityCase{"Circle", [](TJGdata& jg) { jg.S_Circle(1, 2, 2.5); }, {u"ci 1 2 2.5"}},
        EntityCase{"CircleRadiusNotPositiveDropped",
                   [](TJGdata& jg) {
                     // Zero, negative and below the tolerance are all refused. A radius of exactly
                     // 1e-10 is accepted by the next row.
                     jg.S_Circle(1, 2, 0);
                     jg.S_Circle(1, 2, -5);
                     jg.S_Circle(1, 2, 5e-11);
                   },
                   {}},
        EntityCase{"CircleOfNearestToleranceWritten", [](TJGdata& jg) { jg.S_Circle(0, 0, kNearestTolerance); }, {u"ci 0 0 1E-10"}},
        EntityCase{"Arc",
                   [](TJGdata& jg) {
                     // The sixth argument may be negative and keeps its sign. It drops the arc
                     // only when it is within the tolerance of zero, as the next row shows.
                     jg.S_Arc(1, 2, 3, 0, 90, -0.5, 30);
                     jg.S_Arc(1, 2, 3, 0, 90, 1, 0);
                   },
                   {u"ci 1 2 3 0 90 -0.5 30", u"ci 1 2 3 0 90 1 0"}},
        EntityCase{"ArcDegenerateDropped",
                   [](TJGdata& jg) {
                     jg.S_Arc(1, 2, 3, 0, 90, 0, 0);
                     jg.S_Arc(1, 2, 3, 0, 90, -5e-11, 0);
                     // Here the sixth argument is fine, so the radius alone drops the arc.
                     jg.S_Arc(1, 2, 0, 0, 90, 1, 0);
                     jg.S_Arc(1, 2, -3, 0, 90, 1, 0);
                   },
                   {}}),
    CaseName);

// Blank text means opposite things here: a plain text is dropped, while a dimension gets its
// measured length instead, so (0, 0) to (3, 4) gives 5. That length is rounded to ten decimals,
// 0.3333333333 for a third, though the coordinate itself keeps fifteen digits. Ideographic spaces,
// tabs and control characters count as blank too.
INSTANTIATE_TEST_SUITE_P(
    Texts, EntityCommandTest,
    testing::Values(
        EntityCase{"KeyByKind",
                   [](TJGdata& jg) {
                     // Kinds 0 to 9 each have a key of their own. Values outside, here 10, 12 and
                     // -1, fall back to "ch", the key of kind 0.
                     for (int32_t no : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, -1}) jg.S_Text(no, 1, 2, 3, 4, u"t");
                   },
                   {u"ch 1 2 3 4 \"t", u"cv 1 2 3 4 \"t", u"cs 1 2 3 4 \"t", u"cr 1 2 3 4 \"t", u"co 1 2 3 4 \"t",
                    u"cp 1 2 3 4 \"t", u"ct 1 2 3 4 \"t", u"ck 1 2 3 4 \"t", u"cz 1 2 3 4 \"t", u"c2 1 2 3 4 \"t",
                    u"ch 1 2 3 4 \"t", u"ch 1 2 3 4 \"t", u"ch 1 2 3 4 \"t"}},
        EntityCase{"TextWrittenAsItStands",
                   [](TJGdata& jg) {
                     // The text runs from the opening quote to the end of the line, so inner
                     // quotes are not escaped and leading blanks are kept.
                     jg.S_Text(0, 0, 0, 1, 0, u"  lead\u3000 \"q\"");
                     jg.S_Text(0, 0, 0, 0, 1, u"\u65E5\u672C");
                   },
                   {u"ch 0 0 1 0 \"  lead\u3000 \"q\"", u"ch 0 0 0 1 \"\u65E5\u672C"}},
        EntityCase{"BlankTextDropped", [](TJGdata& jg) { jg.S_Text(0, 0, 0, 1, 0, u" \u3000\t \u0001"); jg.S_Text(0, 0, 0, 1, 0, u""); }, {}},
        EntityCase{"ZeroDirectionDropped",
                   [](TJGdata& jg) {
                     jg.S_Text(0, 5, 6, 0, 0, u"t");
                     // Both parts of the direction are below the tolerance, which counts as no
                     // direction at all.
                     jg.S_Text(0, 5, 6, 5e-11, -5e-11, u"t");
                   },
                   {}},
        EntityCase{"DimensionWithLength",
                   [](TJGdata& jg) { jg.S_Dim(0, 0, 3, 4, 1, 2, 1, 0, u""); },
                   {u"msg", u"0 0 3 4", u"cs 1 2 1 0 \"", u"5"}},
        EntityCase{"DimensionBlankTextGivesLengthToTenthOfNano",
                   [](TJGdata& jg) { jg.S_Dim(0, 0, 1.0 / 3.0, 0, 0, 0, 0, 1, u" \u3000"); },
                   {u"msg", u"0 0 0.333333333333333 0", u"cs 0 0 0 1 \"", u"0.3333333333"}},
        EntityCase{"DimensionOwnText",
                   [](TJGdata& jg) { jg.S_Dim(0, 0, 3, 4, 1, 2, 1, 0, u" 12 "); },
                   {u"msg", u"0 0 3 4", u"cs 1 2 1 0 \"", u" 12 "}},
        EntityCase{"DimensionDegenerateDropped",
                   [](TJGdata& jg) {
                     jg.S_Dim(1, 1, 1 + 5e-11, 1, 0, 0, 1, 0, u"t");
                     // The ends are 5 apart and the text is not blank, so the zero direction alone
                     // drops the dimension, including its "msg" line.
                     jg.S_Dim(0, 0, 3, 4, 1, 2, 0, 0, u"t");
                   },
                   {}}),
    CaseName);

// With four points, it matters which corners coincide. Neighbours, such as P2 on P1 or P4 on P3,
// leave a triangle of the three remaining corners. Opposite corners, P3 on P1 or P4 on P2, drop
// the solid. A reduced triangle is checked again: with P2 on P1 and P3 only 5e-11 away from P1,
// nothing is written.
INSTANTIATE_TEST_SUITE_P(
    Solids, EntityCommandTest,
    testing::Values(
        EntityCase{"TwoPoints", [](TJGdata& jg) { jg.S_Solid2(0, 0, 1, 1); jg.S_Solid2(1, 1, 1, 1 + 5e-11); }, {u"sl 0 0 1 1"}},
        EntityCase{"ThreePoints",
                   [](TJGdata& jg) {
                     jg.S_Solid3(0, 0, 1, 0, 1, 1);
                     // This call and the two after it make each pair of corners coincide in turn,
                     // and any one pair is enough to drop the triangle.
                     jg.S_Solid3(0, 0, 0, 0, 1, 1);
                     jg.S_Solid3(0, 0, 1, 0, 0, 0);
                     jg.S_Solid3(0, 0, 1, 1, 1, 1);
                   },
                   {u"sl 0 0 1 0 1 1"}},
        // Corners P1 (0, 0), P2 (1, 0), P3 (1, 1), P4 (0, 1), one pair made to coincide.
        EntityCase{"FourDistinct", [](TJGdata& jg) { jg.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1); }, {u"sl 0 0 1 0 1 1 0 1"}},
        EntityCase{"FourP2OnP1", [](TJGdata& jg) { jg.S_Solid4(0, 0, 0, 0, 1, 1, 0, 1); }, {u"sl 0 0 1 1 0 1"}},
        EntityCase{"FourP3OnP1", [](TJGdata& jg) { jg.S_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }, {}},
        EntityCase{"FourP4OnP1", [](TJGdata& jg) { jg.S_Solid4(0, 0, 1, 0, 1, 1, 0, 0); }, {u"sl 0 0 1 0 1 1"}},
        EntityCase{"FourP3OnP2", [](TJGdata& jg) { jg.S_Solid4(0, 0, 1, 0, 1, 0, 0, 1); }, {u"sl 0 0 1 0 0 1"}},
        EntityCase{"FourP4OnP2", [](TJGdata& jg) { jg.S_Solid4(0, 0, 1, 0, 1, 1, 1, 0); }, {}},
        EntityCase{"FourP4OnP3", [](TJGdata& jg) { jg.S_Solid4(0, 0, 1, 0, 1, 1, 1, 1); }, {u"sl 0 0 1 0 1 1"}},
        EntityCase{"FourReducedTriangleStillDegenerate", [](TJGdata& jg) { jg.S_Solid4(0, 0, 0, 0, 0, 5e-11, 0, 1); }, {}},
        EntityCase{"CircularCodes",
                   [](TJGdata& jg) {
                     // S_SolidC writes codes 0, 5, 100 and -1 and drops 1, 2 and 99.
                     for (int32_t cod : {0, 5, 100, -1, 1, 2, 99}) jg.S_SolidC(1, 2, 3, 1, 0, 0, 360, cod);
                     // S_SolidD accepts fewer codes: 5 and -1, good for S_SolidC, are dropped
                     // here.
                     for (int32_t cod : {0, 100, 5, -1}) jg.S_SolidD(1, 2, 3, 0.5, 10, 20, 90, cod);
                   },
                   {u"sc 1 2 3 1 0 0 360 0", u"sc 1 2 3 1 0 0 360 5", u"sc 1 2 3 1 0 0 360 100",
                    u"sc 1 2 3 1 0 0 360 -1", u"se 1 2 3 0.5 10 20 90 0", u"se 1 2 3 0.5 10 20 90 100"}},
        EntityCase{"CircularDegenerateDropped",
                   [](TJGdata& jg) {
                     jg.S_SolidC(1, 2, 0, 1, 0, 0, 360, 0);
                     jg.S_SolidC(1, 2, 3, 0, 0, 0, 360, 0);
                     jg.S_SolidD(1, 2, -1, 1, 0, 0, 360, 0);
                     jg.S_SolidD(1, 2, 3, 5e-11, 0, 0, 360, 0);
                   },
                   {}},
        EntityCase{"Rings",
                   [](TJGdata& jg) {
                     // The last argument must stay below the third by at least the tolerance; here
                     // the gap is 1e-9.
                     jg.S_SolidO(0, 0, 5, 1, 0, 0, 360, 5 - 1e-9);
                     jg.S_SolidG(0, 0, 5, -1, 0, 0, 360, 2);
                     jg.S_SolidO(0, 0, 1, 1, 0, 0, 360, 1 - 1e-10);
                     // The last argument may be as small as the tolerance itself, but no smaller.
                     jg.S_SolidO(0, 0, 5, 1, 0, 0, 360, kNearestTolerance);
                   },
                   {u"so 0 0 5 1 0 0 360 4.999999999", u"sg 0 0 5 -1 0 0 360 2", u"so 0 0 1 1 0 0 360 0.9999999999",
                    u"so 0 0 5 1 0 0 360 1E-10"}},
        EntityCase{"RingsDegenerateDropped",
                   [](TJGdata& jg) {
                     jg.S_SolidO(0, 0, 5, 1, 0, 0, 360, 5);
                     jg.S_SolidO(0, 0, 5, 1, 0, 0, 360, 6);
                     // A gap of 5e-11 counts as none, just like the equal and larger values above.
                     jg.S_SolidG(0, 0, 5, 1, 0, 0, 360, 5 - 5e-11);
                     // A last argument of zero drops the ring; it is not written as a full shape.
                     jg.S_SolidG(0, 0, 5, 1, 0, 0, 360, 0);
                     jg.S_SolidO(0, 0, 5, 1, 0, 0, 360, 5e-11);
                     jg.S_SolidG(0, 0, 0, 1, 0, 0, 360, -1);
                     jg.S_SolidO(0, 0, 5, 0, 0, 0, 360, 2);
                   },
                   {}}),
    CaseName);

// A value that is not a finite number would reach the host as a text it reads
// as another number: such an entity is degenerate, whichever value it is.
INSTANTIATE_TEST_SUITE_P(
    NotFinite, EntityCommandTest,
    testing::Values(
        EntityCase{"Line",
                   [](TJGdata& jg) {
                     // The base values would give a line if they were all finite, so an empty
                     // result is due to the replaced value. The other rows choose their base
                     // values in the same way.
                     WithEachArgumentNotFinite<4>({0, 0, 1, 1}, [&](const auto& a) { jg.S_Line(a[0], a[1], a[2], a[3]); });
                   },
                   {}},
        EntityCase{"PolylineSegmentLeftOut",
                   [](TJGdata& jg) {
                     // Leaves no line but still counts as a segment; otherwise the one good
                     // segment would be written bare, without brackets.
                     jg.S_PLineSet(0, 0, kInf, 0);
                     jg.S_PLineSet(0, 0, 1, 0);
                     jg.S_PLine();
                   },
                   {u"pl", u"0 0 1 0", u"#"}},
        EntityCase{"PointAndMark",
                   [](TJGdata& jg) {
                     WithEachArgumentNotFinite<2>({1, 2}, [&](const auto& a) { jg.S_Ten(a[0], a[1]); });
                     WithEachArgumentNotFinite<4>({1, 2, 3, 30}, [&](const auto& a) { jg.S_Mark(a[0], a[1], a[2], a[3], 1); });
                   },
                   {}},
        EntityCase{"CircleAndArc",
                   [](TJGdata& jg) {
                     WithEachArgumentNotFinite<3>({1, 2, 3}, [&](const auto& a) { jg.S_Circle(a[0], a[1], a[2]); });
                     WithEachArgumentNotFinite<7>({1, 2, 3, 0, 90, 1, 0}, [&](const auto& a) {
                       jg.S_Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
                     });
                   },
                   {}},
        EntityCase{"TextAndDimension",
                   [](TJGdata& jg) {
                     WithEachArgumentNotFinite<4>({1, 2, 1, 0}, [&](const auto& a) { jg.S_Text(0, a[0], a[1], a[2], a[3], u"t"); });
                     WithEachArgumentNotFinite<8>({0, 0, 3, 4, 1, 2, 1, 0}, [&](const auto& a) {
                       jg.S_Dim(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], u"t");
                     });
                   },
                   {}},
        EntityCase{"DimensionLengthBeyondTheLargestDouble",
                   [](TJGdata& jg) {
                     // Both ends are finite, but the length, 2e308, is beyond the largest double,
                     // about 1.8e308. With no text to write in its place, the whole dimension is
                     // dropped.
                     jg.S_Dim(-1e308, 0, 1e308, 0, 1, 2, 1, 0, u"");
                     // The same ends with a text of their own need no length, so this one is
                     // written.
                     jg.S_Dim(-1e308, 0, 1e308, 0, 1, 2, 1, 0, u"t");
                   },
                   {u"msg", u"-1E308 0 1E308 0", u"cs 1 2 1 0 \"", u"t"}},
        EntityCase{"PointSolids",
                   [](TJGdata& jg) {
                     WithEachArgumentNotFinite<4>({0, 0, 1, 1}, [&](const auto& a) { jg.S_Solid2(a[0], a[1], a[2], a[3]); });
                     WithEachArgumentNotFinite<6>({0, 0, 1, 0, 1, 1}, [&](const auto& a) {
                       jg.S_Solid3(a[0], a[1], a[2], a[3], a[4], a[5]);
                     });
                     // A corner that is not finite drops the solid; it is not reduced to a
                     // triangle of the other three.
                     WithEachArgumentNotFinite<8>({0, 0, 1, 0, 1, 1, 0, 1}, [&](const auto& a) {
                       jg.S_Solid4(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
                     });
                   },
                   {}},
        EntityCase{"CircularAndRingSolids",
                   [](TJGdata& jg) {
                     // Code 0 is accepted by both methods, so it cannot be what drops the shape.
                     WithEachArgumentNotFinite<7>({1, 2, 3, 1, 0, 0, 360}, [&](const auto& a) {
                       jg.S_SolidC(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 0);
                       jg.S_SolidD(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 0);
                     });
                     WithEachArgumentNotFinite<8>({1, 2, 3, 1, 0, 0, 360, 2}, [&](const auto& a) {
                       jg.S_SolidO(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
                       jg.S_SolidG(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
                     });
                   },
                   {}}),
    CaseName);

// Keeps t_PLineN in step with the size of t_PLine, since both describe the same segments.
TEST(PolylineBuffer, LengthFollowsCountAndResetReleases) {
  TJGdata jg;
  for (int k = 0; k < 3; ++k) jg.S_PLineSet(k, 0, k + 1, 0);
  EXPECT_EQ(jg.t_PLineN, 3);
  EXPECT_EQ(jg.t_PLine.size(), 3u);
  EXPECT_EQ(jg.t_PLine[2].x1, 2.0);
  EXPECT_EQ(jg.t_PLine[2].x2, 3.0);
  jg.S_PLineReset();
  EXPECT_EQ(jg.t_PLineN, 0);
  // The capacity is checked as well as the count: a reset must give the memory back, not just
  // clear the segments.
  EXPECT_EQ(jg.t_PLine.capacity(), 0u);
}

// A segment the buffer cannot take is dropped and the answer, which would
// lack it, cannot be written.
TEST(PolylineBuffer, SegmentThatMemoryCannotHoldLosesTheAnswer) {
  TJGdata jg;
  jg.S_PLineSet(0, 0, 1, 0);
  // Takes away spare room, so that the next segment has to allocate and meets the refusal.
  jg.t_PLine.shrink_to_fit();
  failing_allocation::RefuseAfter(0);
  jg.S_PLineSet(1, 0, 1, 1);
  // Must come before the checks, which may allocate memory themselves.
  failing_allocation::Disarm();
  // Proves that the refusal was really met; without it the checks below would test nothing.
  EXPECT_TRUE(failing_allocation::Refused());
  EXPECT_EQ(jg.t_PLineN, 1);
  EXPECT_EQ(jg.t_PLine.size(), 1u);
  jg.S_PLine();
  // The sink accepts everything, so a false result can only come from the lost segment. The
  // remaining segment alone must not pass for the full polyline.
  EXPECT_FALSE(jg.WriteAnswer([](std::string_view) { return true; }));
}

TEST(EntityCommands, RunningOutOfMemoryLosesTheAnswer) {
  const std::u16string kLong(300, u'x');  // longer than the first room of a line
  const std::u16string kWide = u"\u65E5" + kLong;  // stored as UTF-16 units
  // The lambdas hold references to the two strings, which therefore must be declared ahead of this
  // list and outlive it.
  const std::function<void(TJGdata&)> kCommands[] = {
      [](TJGdata& g) { g.S_Line(0.1, 0.2, 1.3, 1.4); },
      [&kLong](TJGdata& g) { g.S_Text(0, 0, 0, 1, 0, kLong); },
      [&kWide](TJGdata& g) { g.S_Text(0, 0, 0, 1, 0, kWide); },
      [&kLong](TJGdata& g) { g.S_Dim(0, 0, 1, 0, 0, 1, 1, 0, kLong); },
      [](TJGdata& g) { g.S_Dim(0, 0, 1.25, 0, 0, 1, 1, 0, u""); },
      [](TJGdata& g) {
        // Forty segments make the buffer take memory first, and S_PLine then queues 42 lines: one
        // for each segment and the two brackets.
        for (int k = 0; k < 40; ++k) g.S_PLineSet(k, 0, k + 1, 0);
        g.S_PLine();
      },
  };
  for (const auto& commands : kCommands) ExpectCompleteOrLost(commands);
}

// Entities must not disturb what the object remembers of the attributes last sent, or repeated
// attributes would be queued again.
TEST(EntityCommands, LeaveRememberedAttributesAlone) {
  TJGdata jg;
  jg.S_Init();
  jg.S_Col(5, 0);
  jg.S_Line(0, 0, 1, 1);
  jg.S_SolidC(1, 2, 3, 1, 0, 0, 360, 0);
  jg.S_Text(0, 0, 0, 1, 0, u"t");
  jg.S_Col(5, 0);
  // One line for the first S_Col and one for each of the three entities. The repeated S_Col adds
  // none, because its values are still remembered; a fifth line would mean that an entity had
  // cleared them.
  EXPECT_EQ(jg.t_MemN, 4);
}

}  // namespace
