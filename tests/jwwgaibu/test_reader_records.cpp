// The records of the host's exchange file, line by line: every key of the
// dispatch table, the running attributes, solids, dimensions, curve groups and
// indicated points.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "JGTestAccess.h"
#include "JwwGaibu.h"

namespace {

using A = TJGdataTestAccess;
using Lines = std::vector<std::u16string>;

// Feeds the lines in order to one object. Running attributes, an open curve group and pending
// marks carry over from line to line, so the order within a case is part of what it tests. No
// closing call follows the last line, and the checks see the object exactly as that line left it.
void ParseAll(TJGdata& jg, const Lines& lines) {
  for (const std::u16string& line : lines) A::ParseLine(jg, line);
}

// What a case expects of the object after its lines.
using Check = std::function<void(TJGdata&)>;

// One row of a record table. The name becomes part of the gtest test name, so it must be unique
// within its table and made of letters, digits and underscores.
struct RecordCase {
  const char* name;
  Lines lines;
  Check check;
};

// gtest finds this by argument-dependent lookup and prints the case name on failure. Without it
// the parameter would be shown as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

// Holds no state; the same test body runs for the context, attribute and entity tables below.
class RecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordTest, Reads) {
  // Each case starts from a new object, so expectations such as colour 1 or free text width 2.0
  // rest on the starting values and not on an earlier case.
  TJGdata jg;
  ParseAll(jg, GetParam().lines);
  GetParam().check(jg);
}

// EntN counts entities of all kinds. The plain lines are checked as well because a record with the
// wrong number of fields can end up as a plain line.
void ExpectNothingStored(TJGdata& jg) {
  EXPECT_EQ(jg.EntN, 0);
  EXPECT_EQ(jg.EntLineN, 0);
}

// ---- Drawing context -------------------------------------------------------------

const RecordCase kContextCases[] = {
    {"FileNameKeepsItsBlanks",
     {u"file=D:\\図面\\平面図 2.dat"},
     [](TJGdata& jg) { EXPECT_EQ(jg.ZumenFile, u"D:\\図面\\平面図 2.dat"); }},
    {"FileNameIsFoundAnywhereInTheKeyAndComesFirst",
     {u"lc5file=x"},
     [](TJGdata& jg) {
       // The name is cut at a fixed offset of five characters, the length of "file=", wherever the
       // key was found. In "lc5file=x" that skips "lc5fi" and leaves "le=x".
       EXPECT_EQ(jg.ZumenFile, u"le=x");
       // The file key wins over the "lc" prefix, so the colour keeps its starting value 1 and does
       // not become 5.
       EXPECT_EQ(A::w_Col(jg), 1);
     }},
    {"AxisAngle", {u"hk 30"}, [](TJGdata& jg) { EXPECT_EQ(jg.Jikukaku, 30.0); }},
    {"AxisAngleWithoutValueIsIgnored", {u"hk"}, [](TJGdata& jg) { EXPECT_EQ(jg.Jikukaku, 0.0); }},
    {"AxisAngleMalformedReadsAsZero",
     {u"hk 45", u"hk 1,5"},
     [](TJGdata& jg) { EXPECT_EQ(jg.Jikukaku, 0.0); }},
    {"LayerGroupScales",
     {u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 0.5"},
     [](TJGdata& jg) {
       // A full record has the key and sixteen values, one for each layer group from 0 to 15.
       EXPECT_EQ(jg.LGrpScale[0], 1.0);
       EXPECT_EQ(jg.LGrpScale[9], 10.0);
       EXPECT_EQ(jg.LGrpScale[15], 0.5);
       ExpectNothingStored(jg);
     }},
    {"LayerGroupScalesTooFewAreAPlainLine",
     {u"hs 1 2 3"},
     [](TJGdata& jg) {
       EXPECT_EQ(jg.LGrpScale[0], 1.0);
       ASSERT_EQ(jg.EntLineN, 1);
       const TJwwEntLine& line = jg.EntLine[0];
       // With the key counted, "hs 1 2 3" has four fields, which is the shape of a plain line. The
       // word "hs" is then read as the first coordinate and gives 0, which moves 1, 2 and 3 on to
       // y1, x2 and y2.
       EXPECT_EQ(line.x1, 0.0);
       EXPECT_EQ(line.y1, 1.0);
       EXPECT_EQ(line.x2, 2.0);
       EXPECT_EQ(line.y2, 3.0);
     }},
    {"SheetSize",
     {u"hzs 420 297"},
     [](TJGdata& jg) {
       EXPECT_EQ(jg.ZumenXsize, 420.0);
       EXPECT_EQ(jg.ZumenYsize, 297.0);
     }},
    {"TextSizeTable",
     {u"hcw 1 2 3 4 5 6 7 8 9 10", u"hch 11 12 13 14 15 16 17 18 19 20",
      u"hcd 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1", u"hcc 1 2 3 4 5 6 7 8 9 $A"},
     [](TJGdata& jg) {
       // The table is indexed by text size number, 1 to 10, so the first value of each record goes
       // to entry 1. The four records fill width, height, spacing field MjsD and colour
       // separately.
       EXPECT_EQ(jg.Mojisyu[1].MjsW, 1.0);
       EXPECT_EQ(jg.Mojisyu[10].MjsW, 10.0);
       EXPECT_EQ(jg.Mojisyu[4].MjsH, 14.0);
       EXPECT_EQ(jg.Mojisyu[3].MjsD, 0.3);
       EXPECT_EQ(jg.Mojisyu[2].MjsC, 2);
       // The tenth colour is written "$A": a leading dollar sign marks a hexadecimal number, so it
       // reads as 10.
       EXPECT_EQ(jg.Mojisyu[10].MjsC, 10);
     }},
    {"TextSizeTableTooShortIsIgnored",
     {u"hcw 1 2 3 4 5 6 7 8 9"},
     [](TJGdata& jg) { EXPECT_EQ(jg.Mojisyu[1].MjsW, 3.0); }},
    {"DimensionFlag", {u"bz"}, [](TJGdata& jg) { EXPECT_TRUE(jg.Zusun); }},
    {"Area",
     {u"hn -10 -20 30 40.5"},
     [](TJGdata& jg) {
       EXPECT_EQ(jg.AreaX1, -10.0);
       EXPECT_EQ(jg.AreaY1, -20.0);
       EXPECT_EQ(jg.AreaX2, 30.0);
       EXPECT_EQ(jg.AreaY2, 40.5);
     }},
    {"Palette",
     {u"hrgb 1 2 3 4 5 6 7 255"},
     [](TJGdata& jg) {
       // The eight colours go to entries 1 to 8, and entry 9 must stay untouched.
       EXPECT_EQ(jg.RGB[1], 1);
       EXPECT_EQ(jg.RGB[8], 255);
       EXPECT_EQ(jg.RGB[9], 0);
     }},
    {"PaletteTooShortIsIgnored",
     {u"hrgb 1 2 3 4 5 6 7"},
     [](TJGdata& jg) { EXPECT_EQ(jg.RGB[1], 0); }},
    {"LayerGroupAndLayerNamesJoinTheirFields",
     {u"lg3", u"lgnOuter  walls\tnorth", u"ly\u0041", u"lyn\u58C1 \u4E0B\u5730"},
     [](TJGdata& jg) {
       // The name is split into fields at blanks and tabs and joined again with single blanks, so
       // the double blank and the tab each become one blank. The file name, by contrast, keeps its
       // blanks as they are.
       EXPECT_EQ(jg.LGrpName[3], u"Outer walls north");
       // Layer names are stored in one flat array, sixteen to a group. The running group is 3 and
       // "lyA" selects layer 10, so the name goes to entry 3 * 16 + 10 = 58.
       EXPECT_EQ(jg.LayName[3 * 16 + 10], u"\u58C1 \u4E0B\u5730");
       EXPECT_TRUE(jg.LGrpName[0].empty());
     }},
};
// The lambda replaces gtest's running numbers with the case names, giving test names such as
// Context/RecordTest.Reads/SheetSize that can be used in a filter.
INSTANTIATE_TEST_SUITE_P(Context, RecordTest, ::testing::ValuesIn(kContextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Running attributes -------------------------------------------------------------

const RecordCase kAttributeCases[] = {
    {"FirstLayerGroupIsTheHostsCurrentOne",
     {u"lgA 2", u"lg3"},
     [](TJGdata& jg) {
       // The first "lg" record sets both the current group and the running one; a later record
       // moves the running group alone. Hence 10 stays here while w_LGrp goes on to 3.
       EXPECT_EQ(jg.CurLGrp, 10);
       EXPECT_EQ(A::w_LGrp(jg), 3);
       // The number after the key is the state of the group named in that same record. "lg3"
       // carries none, so its state remains 0.
       EXPECT_EQ(jg.LGrpStat[10], 2);
       EXPECT_EQ(jg.LGrpStat[3], 0);
       EXPECT_FALSE(A::w_FlgLGrp(jg));
     }},
    {"LayerGroupDigitInEitherCase", {u"lgf"}, [](TJGdata& jg) { EXPECT_EQ(A::w_LGrp(jg), 15); }},
    {"LayerGroupWithoutDigitIsZero",
     {u"lg5", u"lgZ"},
     [](TJGdata& jg) { EXPECT_EQ(A::w_LGrp(jg), 0); }},
    {"LayerStateGoesToTheCurrentGroup",
     {u"lg2", u"ly5 7", u"ly1"},
     [](TJGdata& jg) {
       EXPECT_EQ(jg.CurLay, 5);
       EXPECT_EQ(A::w_Lay(jg), 1);
       // The state is filed under the group that is running when the layer record arrives: group
       // 2, layer 5, entry 2 * 16 + 5 = 37.
       EXPECT_EQ(jg.LayStat[2 * 16 + 5], 7);
     }},
    {"LineColourAndSolidColour",
     {u"lc3", u"lc10 255"},
     [](TJGdata& jg) {
       EXPECT_EQ(jg.CurCol, 3);
       EXPECT_EQ(A::w_Col(jg), 10);
       // Colour number 10 takes a second field, the colour value for solids. Other colour numbers
       // leave that value as it was, as the next case shows with "lc4 255".
       EXPECT_EQ(A::w_SlCol(jg), 255);
     }},
    {"LineColourOtherThanTenLeavesTheSolidColour",
     {u"lc10 99", u"lc4 255"},
     [](TJGdata& jg) { EXPECT_EQ(A::w_SlCol(jg), 99); }},
    {"LineTypeAndWidth",
     {u"lt2", u"lw3", u"lt5", u"lw0"},
     [](TJGdata& jg) {
       EXPECT_EQ(jg.CurLtp, 2);
       EXPECT_EQ(A::w_Ltp(jg), 5);
       EXPECT_EQ(jg.CurWid, 3);
       EXPECT_EQ(A::w_Wid(jg), 0);
       // The flag records that a width record was read, not that the width differs from 0; the
       // last width here is 0 and the flag is still set.
       EXPECT_TRUE(jg.WidF);
     }},
    {"WithoutWidthRecordWidFStaysClear", {u"lt2"}, [](TJGdata& jg) { EXPECT_FALSE(jg.WidF); }},
    {"FontAfterTheQuoteKeepsItsBlank",
     {u"cn\"$\uFF2D\uFF33 \u660E\u671D", u"cn\"$Arial"},
     [](TJGdata& jg) {
       // The font name is whatever follows the quote and the dollar sign, blanks included. As with
       // the other attributes, the first name is kept as the current one and later names change
       // the running font alone.
       EXPECT_EQ(jg.CurFont, u"\uFF2D\uFF33 \u660E\u671D");
       EXPECT_EQ(A::w_Font(jg), u"Arial");
     }},
    {"FirstNonEmptyFontIsTheHostsCurrentOne",
     {u"cn\"$", u"cn\"$Arial", u"cn\"$Gothic"},
     [](TJGdata& jg) { EXPECT_EQ(jg.CurFont, u"Arial"); }},
    {"FreeTextSize",
     {u"cn0 2.5 3.5 0.5 4", u"cn0 1 1 1 9"},
     [](TJGdata& jg) {
       // Size number 0 means a free size, with width, height, spacing field and colour given in
       // the record itself. The first record fills the Cur fields; the second one changes the
       // running values alone.
       EXPECT_EQ(jg.CurMjs, 0);
       EXPECT_EQ(jg.CurMjsW, 2.5);
       EXPECT_EQ(jg.CurMjsH, 3.5);
       EXPECT_EQ(jg.CurMjsD, 0.5);
       EXPECT_EQ(jg.CurMjsC, 4);
       EXPECT_EQ(A::w_MjsW(jg), 1.0);
       EXPECT_EQ(A::w_MjsC(jg), 9);
     }},
    {"TableTextSizeLeavesTheFreeSize",
     {u"cn3", u"cn0"},
     [](TJGdata& jg) {
       EXPECT_EQ(jg.CurMjs, 3);
       // "cn3" points into the table and brings no size of its own, so the free width keeps its
       // starting value 2.0, and a "cn0" without values does not change it either.
       EXPECT_EQ(jg.CurMjsW, 2.0);
       EXPECT_EQ(A::w_Mjs(jg), 0);
       EXPECT_EQ(A::w_MjsW(jg), 2.0);
     }},
    {"BasePoint", {u"cc5"}, [](TJGdata& jg) { EXPECT_EQ(A::w_Mbs(jg), 5); }},
    {"BasePointOutOfRangeIsZero", {u"cc5", u"cc9"}, [](TJGdata& jg) { EXPECT_EQ(A::w_Mbs(jg), 0); }},
    {"BasePointReadsOneCharacter", {u"cc12"}, [](TJGdata& jg) { EXPECT_EQ(A::w_Mbs(jg), 1); }},
    {"BasePointMissingIsZero", {u"cc4", u"cc"}, [](TJGdata& jg) { EXPECT_EQ(A::w_Mbs(jg), 0); }},
    {"AttributeBitsCollect",
     {u"z1", u"z3", u"z3"},
     [](TJGdata& jg) { EXPECT_EQ(A::w_Attr(jg), 5); }},
    {"AttributeKeysMatchExactly",
     {u"z6", u"z1x", u"z"},
     [](TJGdata& jg) { EXPECT_EQ(A::w_Attr(jg), 0); }},
    {"PointColour", {u"pn4"}, [](TJGdata& jg) { EXPECT_EQ(A::w_PtCol(jg), 4); }},
};
INSTANTIATE_TEST_SUITE_P(Attributes, RecordTest, ::testing::ValuesIn(kAttributeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Entities ---------------------------------------------------------------------------

const RecordCase kEntityCases[] = {
    {"Circle",
     {u"lg1", u"ly2", u"lc3", u"lt4", u"lw5", u"ci 10 20 5"},
     [](TJGdata& jg) {
       // "ci" is told apart by its field count: four fields with the key make a circle, eight or
       // more an arc, and five are dropped.
       ASSERT_EQ(jg.EntCircN, 1);
       const TJwwEntCircle& c = jg.EntCirc[0];
       EXPECT_EQ(c.cx, 10.0);
       EXPECT_EQ(c.cy, 20.0);
       EXPECT_EQ(c.cr, 5.0);
       EXPECT_EQ(c.att.LGrp, 1);
       EXPECT_EQ(c.att.Lay, 2);
       EXPECT_EQ(c.att.Col, 3);
       EXPECT_EQ(c.att.Ltp, 4);
       EXPECT_EQ(c.att.Wid, 5);
       // EntNo lists the entities in the order they were read, across all kinds; yn tells which
       // array holds the entity.
       EXPECT_EQ(jg.EntNo[0].yn, kEntCirc);
     }},
    {"CircleWithFiveFieldsIsIgnored", {u"ci 10 20 5 1"}, ExpectNothingStored},
    {"Arc",
     {u"ci 1 2 3 10 80 0.5 30"},
     [](TJGdata& jg) {
       ASSERT_EQ(jg.EntArcN, 1);
       const TJwwEntArc& a = jg.EntArc[0];
       EXPECT_EQ(a.cx, 1.0);
       EXPECT_EQ(a.cr, 3.0);
       // The start and end angles come directly after the radius, followed by he and ka. The
       // circular solids further down use a different order.
       EXPECT_EQ(a.sa, 10.0);
       EXPECT_EQ(a.ea, 80.0);
       EXPECT_EQ(a.he, 0.5);
       EXPECT_EQ(a.ka, 30.0);
       EXPECT_EQ(jg.EntNo[0].yn, kEntArc);
     }},
    {"ArcWithExtraFields", {u"ci 1 2 3 10 80 1 0 9 9"}, [](TJGdata& jg) { EXPECT_EQ(jg.EntArcN, 1); }},
    {"TextTakesItsSizeAndColourFromTheTable",
     {u"hcw 1 2 3 4 5 6 7 8 9 10", u"hcc 1 2 3 4 5 6 7 8 9 10", u"cn3", u"cc7", u"lc9",
      u"cn\"$Gothic", u"ch 1 2 3 4 \"A  B\""},
     [](TJGdata& jg) {
       ASSERT_EQ(jg.EntTextN, 1);
       const TJwwEntText& t = jg.EntText[0];
       EXPECT_EQ(t.no, 0);
       EXPECT_EQ(t.cc, 7);
       EXPECT_EQ(t.cn, 3);
       // Size number 3 lies within the table, so the width and height come from entry 3 as filled
       // by "hcw", or from its starting values when no record set them, as the height here.
       EXPECT_EQ(t.mw, 3.0);
       EXPECT_EQ(t.mh, 3.0);
       // A text takes its colour from the size table as well. The running line colour 9 has no
       // effect on it.
       EXPECT_EQ(t.att.Col, 3);
       EXPECT_EQ(t.x1, 1.0);
       EXPECT_EQ(t.y1, 2.0);
       EXPECT_EQ(t.x2, 3.0);
       EXPECT_EQ(t.y2, 4.0);
       EXPECT_EQ(t.fo, u"Gothic");
       // The string starts after the opening quote and runs to the end of the line. Inner blanks
       // are kept, and a closing quote counts as part of the text.
       EXPECT_EQ(t.st, u"A  B\"");
     }},
    {"TextOfFreeSize",
     {u"cn0 2.5 3.5 0.5 6", u"cv 0 0 1 0 \"x"},
     [](TJGdata& jg) {
       ASSERT_EQ(jg.EntTextN, 1);
       const TJwwEntText& t = jg.EntText[0];
       EXPECT_EQ(t.no, 1);
       EXPECT_EQ(t.cn, 0);
       EXPECT_EQ(t.mw, 2.5);
       EXPECT_EQ(t.mh, 3.5);
       EXPECT_EQ(t.md, 0.5);
       // For a free size the colour is the fourth value of the "cn0" record.
       EXPECT_EQ(t.att.Col, 6);
     }},
    {"TextSizeNumberOutsideTheTableIsFree",
     {u"cn11", u"ch 0 0 1 0 \"x"},
     [](TJGdata& jg) {
       // The number is stored as read, although the table ends at 10. Size and colour then come
       // from the running free size, here still at its starting values of width 2.0 and colour 1.
       EXPECT_EQ(jg.EntText[0].cn, 11);
       EXPECT_EQ(jg.EntText[0].mw, 2.0);
       EXPECT_EQ(jg.EntText[0].att.Col, 1);
     }},
    {"TextWithQuoteGluedToTheNumberIsNoText", {u"ch 1 2 3 4\"A"}, ExpectNothingStored},
    {"TextWithoutStringHasAnEmptyOne",
     {u"ch 1 2 3 4 \""},
     [](TJGdata& jg) {
       // The opening quote has to begin a field of its own. Here it does and yields an empty
       // string, whereas the case above, with the quote attached to the 4, yields no text at all.
       ASSERT_EQ(jg.EntTextN, 1);
       EXPECT_TRUE(jg.EntText[0].st.empty());
     }},
    {"TextTooShortIsAPlainLine", {u"ch 1 2 3"}, [](TJGdata& jg) { EXPECT_EQ(jg.EntLineN, 1); }},
    {"Point",
     {u"pn7", u"lc2", u"pt 3 4"},
     [](TJGdata& jg) {
       ASSERT_EQ(jg.EntPntN, 1);
       EXPECT_EQ(jg.EntPnt[0].px, 3.0);
       EXPECT_EQ(jg.EntPnt[0].py, 4.0);
       // Points are coloured by the running "pn" value 7, not by the line colour 2.
       EXPECT_EQ(jg.EntPnt[0].att.Col, 7);
     }},
    {"Mark",
     {u"pn7", u"pt 3 4 2 45 12"},
     [](TJGdata& jg) {
       // Five values after "pt" make a mark and two make a point. Three values give four fields in
       // all, which is read as a plain line.
       ASSERT_EQ(jg.EntMarkN, 1);
       const TJwwEntMark& m = jg.EntMark[0];
       EXPECT_EQ(m.px, 3.0);
       EXPECT_EQ(m.bai, 2.0);
       EXPECT_EQ(m.ang, 45.0);
       EXPECT_EQ(m.cod, 12);
       EXPECT_EQ(m.att.Col, 7);
       EXPECT_EQ(jg.EntNo[0].yn, kEntMark);
     }},
    {"PointWithFourFieldsIsAPlainLine",
     {u"pt 3 4 5"},
     [](TJGdata& jg) { EXPECT_EQ(jg.EntLineN, 1); }},
    {"Block",
     {u"BL 5 6 door-01"},
     [](TJGdata& jg) {
       ASSERT_EQ(jg.EntBlkN, 1);
       EXPECT_EQ(jg.EntBlk[0].px, 5.0);
       EXPECT_EQ(jg.EntBlk[0].nam, u"door-01");
       EXPECT_EQ(jg.EntNo[0].yn, kEntBlk);
     }},
    {"CircularSolids",
     {u"lc10 65280", u"sc 1 2 3 0.5 10 20 90 3", u"se 4 5 6 1 0 0 360 0"},
     [](TJGdata& jg) {
       ASSERT_EQ(jg.EntSldCN, 1);
       ASSERT_EQ(jg.EntSldEN, 1);
       const TJwwEntSldC& c = jg.EntSldC[0];
       EXPECT_EQ(c.Color, 65280);
       EXPECT_EQ(c.cx, 1.0);
       EXPECT_EQ(c.cr, 3.0);
       EXPECT_EQ(c.he, 0.5);
       // Here he and ka stand before sa and da. The distinct values 0.5, 10, 20 and 90 would
       // expose a swap with the order used by arcs.
       EXPECT_EQ(c.ka, 10.0);
       EXPECT_EQ(c.sa, 20.0);
       EXPECT_EQ(c.da, 90.0);
       EXPECT_EQ(c.fl, 3);
       EXPECT_EQ(jg.EntSldE[0].cx, 4.0);
       EXPECT_EQ(jg.EntNo[0].yn, kEntSldC);
       EXPECT_EQ(jg.EntNo[1].yn, kEntSldE);
     }},
    {"RingSolids",
     {u"lc10 255", u"so 1 2 3 1 0 0 360 1.5", u"sg 4 5 6 1 0 0 180 2"},
     [](TJGdata& jg) {
       ASSERT_EQ(jg.EntSldON, 1);
       ASSERT_EQ(jg.EntSldGN, 1);
       // For the two ring records the last value is ri, where "sc" and "se" have fl in the same
       // position.
       EXPECT_EQ(jg.EntSldO[0].ri, 1.5);
       EXPECT_EQ(jg.EntSldO[0].Color, 255);
       EXPECT_EQ(jg.EntSldG[0].da, 180.0);
       EXPECT_EQ(jg.EntSldG[0].ri, 2.0);
       EXPECT_EQ(jg.EntNo[0].yn, kEntSldO);
       EXPECT_EQ(jg.EntNo[1].yn, kEntSldG);
     }},
    {"CircularSolidTooShortIsIgnored", {u"sc 1 2 3 1 0 0 360"}, ExpectNothingStored},
    {"PlainLine",
     {u"lc6", u"-1.5 2 3e2 .5"},
     [](TJGdata& jg) {
       ASSERT_EQ(jg.EntLineN, 1);
       const TJwwEntLine& l = jg.EntLine[0];
       EXPECT_EQ(l.x1, -1.5);
       EXPECT_EQ(l.y1, 2.0);
       // Numbers may have a sign, an exponent or no digit before the point: "3e2" reads as 300 and
       // ".5" as 0.5.
       EXPECT_EQ(l.x2, 300.0);
       EXPECT_EQ(l.y2, 0.5);
       EXPECT_EQ(l.att.Col, 6);
       // Zero means that the line belongs to no curve group; group numbers start at 1.
       EXPECT_EQ(l.CrvNo, 0);
     }},
    {"PlainLineOfWordsReadsAsZeros",
     {u"a b c d"},
     [](TJGdata& jg) {
       // Four fields are enough to make a plain line when no key matches. Fields that are not
       // numbers read as 0.
       ASSERT_EQ(jg.EntLineN, 1);
       EXPECT_EQ(jg.EntLine[0].x1, 0.0);
       EXPECT_EQ(jg.EntLine[0].y2, 0.0);
     }},
    {"LinesOfOtherFieldCountsAreIgnored", {u"1 2 3", u"1 2 3 4 5", u"xy"}, ExpectNothingStored},
    {"UnknownKeysAreIgnored", {u"hq", u"h#comment", u"Lc3", u"HK 30"}, [](TJGdata& jg) {
       ExpectNothingStored(jg);
       // Keys are case-sensitive: "Lc3" and "HK 30" match nothing, so colour and axis angle stay
       // at their starting values.
       EXPECT_EQ(A::w_Col(jg), 1);
       EXPECT_EQ(jg.Jikukaku, 0.0);
     }},
};
INSTANTIATE_TEST_SUITE_P(Entities, RecordTest, ::testing::ValuesIn(kEntityCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The ten text keys and their kinds.
TEST(TextRecordTest, EachKeyGivesItsKind) {
  // The position in this array is the expected kind number, 0 for "ch" up to 9 for "c2", so the
  // order must not change.
  const std::u16string kKeys[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                  u"cp", u"ct", u"ck", u"cz", u"c2"};
  TJGdata jg;
  // Each record carries its own key as its string, which ties the stored text to the key that made
  // it.
  for (const std::u16string& key : kKeys) A::ParseLine(jg, key + u" 0 0 1 0 \"" + key);
  ASSERT_EQ(jg.EntTextN, 10);
  for (int32_t k = 0; k < 10; ++k) {
    EXPECT_EQ(jg.EntText[k].no, k);
    EXPECT_EQ(jg.EntText[k].st, kKeys[k]);
    EXPECT_EQ(jg.EntNo[k].yn, kEntText);
  }
}

// ---- Per-entity marks and groups ------------------------------------------------------------

TEST(EntityMarksTest, AttributesAndPointNumberGoToTheNextEntityOnly) {
  TJGdata jg;
  ParseAll(jg, {u"z2", u"z5", u"hhp3ln", u"1 2 3 4", u"5 6 7 8", u"z1", u"hhp12", u"ci 0 0 1",
                u"pt 1 1"});
  ASSERT_EQ(jg.EntLineN, 2);
  // Each "z" record sets one bit, with z1 as 1, z2 as 2 and z5 as 16, so z2 and z5 together give
  // 18. The entity that takes the bits and the point number also clears them, and the next line
  // starts at 0.
  EXPECT_EQ(jg.EntLine[0].att.Attr, 18);
  EXPECT_EQ(jg.EntLine[0].att.IPNo, 3);
  EXPECT_EQ(jg.EntLine[1].att.Attr, 0);
  EXPECT_EQ(jg.EntLine[1].att.IPNo, 0);
  EXPECT_EQ(jg.EntCirc[0].att.Attr, 1);
  EXPECT_EQ(jg.EntCirc[0].att.IPNo, 12);
  EXPECT_EQ(jg.EntPnt[0].att.Attr, 0);
  EXPECT_EQ(jg.EntPnt[0].att.IPNo, 0);
}

// The text in front of a suffix must be a whole number, otherwise the result is 0. "hhp12ch3ln" is
// cut at "ch" and gives 12, while "hhp4ln5ci" gives 0. The "-" suffix, valid for "hp", is not
// accepted here, so "hhp5-" is also 0.
TEST(EntityMarksTest, PointNumberEndsAtItsSuffix) {
  const struct {
    std::u16string key;
    int32_t number;
  } kCases[] = {{u"hhp7", 7},     {u"hhp7ln", 7}, {u"hhp8ci", 8},  {u"hhp9ch", 9},
                {u"hhp", 0},      {u"hhpx", 0},   {u"hhp5-", 0},   {u"hhp12ch3ln", 12},
                {u"hhp4ln5ci", 0}};
  for (const auto& c : kCases) {
    TJGdata jg;
    A::ParseLine(jg, c.key);
    EXPECT_EQ(A::w_IPNo(jg), c.number) << std::string(c.key.begin(), c.key.end());
  }
}

TEST(IndicatedPointTest, NumbersAndSuffixCodes) {
  TJGdata jg;
  ParseAll(jg, {u"hp1 10 20", u"hp2ln 5 6", u"hp3- 7 8", u"hp4ci 1 1", u"hp5ch 2 2",
                u"hp99 3 3"});
  EXPECT_EQ(jg.IPointN, 6);
  // The table is indexed by the point number itself, which leaves entry 0 without a use.
  const TJwwIndPoint& first = jg.IPoints[1];
  EXPECT_TRUE(first.flg);
  EXPECT_EQ(first.x, 10.0);
  EXPECT_EQ(first.y, 20.0);
  // The suffix code is 0 for none, 1 for "-", 2 for "ln", 3 for "ci" and 4 for "ch".
  EXPECT_EQ(first.sta, 0);
  EXPECT_EQ(jg.IPoints[2].sta, 2);
  EXPECT_EQ(jg.IPoints[2].x, 5.0);
  EXPECT_EQ(jg.IPoints[3].sta, 1);
  EXPECT_EQ(jg.IPoints[4].sta, 3);
  EXPECT_EQ(jg.IPoints[5].sta, 4);
  EXPECT_TRUE(jg.IPoints[99].flg);
  // Indicated points live in their own table and do not count as entities.
  EXPECT_EQ(jg.EntN, 0);
}

// Valid numbers run from 1 to 99. Each record here has three fields, so a rejected one cannot turn
// into a plain line.
TEST(IndicatedPointTest, NumbersOutsideTheTableChangeNothing) {
  TJGdata jg;
  ParseAll(jg, {u"hp0 1 2", u"hp100 1 2", u"hp-1 1 2", u"hp 1 2", u"hpx 1 2"});
  EXPECT_EQ(jg.IPointN, 0);
  for (const TJwwIndPoint& point : jg.IPoints) EXPECT_FALSE(point.flg);
}

TEST(IndicatedPointTest, RepeatedPointCountsAgainAndTooFewFieldsDoNot) {
  TJGdata jg;
  ParseAll(jg, {u"hp1 1 2", u"hp1 3 4", u"hp2 5"});
  // The counter goes up with each accepted record, not with each distinct number: "hp1" read twice
  // counts 2, and its entry holds the later coordinates.
  EXPECT_EQ(jg.IPointN, 2);
  EXPECT_EQ(jg.IPoints[1].x, 3.0);
  EXPECT_FALSE(jg.IPoints[2].flg);
}

TEST(IndicatedPointTest, LastSuffixFoundCounts) {
  TJGdata jg;
  A::ParseLine(jg, u"hp12ch3ln 1 2");
  EXPECT_TRUE(jg.IPoints[12].flg);
  // The winning suffix is not the one furthest to the right: "ln" stands after "ch" in the key,
  // yet the code is 4 for "ch" and the number is the 12 in front of it.
  EXPECT_EQ(jg.IPoints[12].sta, 4);
}

// Which records close an open curve group: each case runs "pl", a line, the
// record, a line, and says whether the second line is still in the group.
TEST(CurveGroupTest, RecordsThatCloseOrKeepTheGroup) {
  // A record that sets a running drawing attribute, or stores an entity other than a plain line,
  // closes the group. Names, per-entity marks, indicated points, drawing settings and unknown keys
  // keep it open. "lg1" and "lgnName" share a prefix but behave differently.
  const struct {
    std::u16string record;
    bool keepsGroup;
  } kCases[] = {
      {u"#", false},          {u"lg1", false},
      {u"ly1", false},        {u"lgnName", true},     {u"lynName", true},
      {u"lc2", false},        {u"lt2", false},        {u"lw2", false},
      {u"cn\"$Gothic", false}, {u"cn2", false},        {u"cc2", false},
      {u"pn2", false},        {u"z1", true},          {u"hp1 1 2", true},
      {u"hhp1", true},        {u"hk 30", true},       {u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", true},
      {u"bz", true},          {u"file=x", true},      {u"hrgb 1 2 3 4 5 6 7 8", true},
      {u"ci 0 0 1", false},   {u"pt 0 0", false},     {u"ch 0 0 1 0 \"t", false},
      {u"sl 0 0 1 0", false}, {u"BL 0 0 b", false},   {u"hq", true},
  };
  for (const auto& c : kCases) {
    TJGdata jg;
    ParseAll(jg, {u"pl", u"0 0 1 1", c.record, u"2 2 3 3"});
    const std::string name(c.record.begin(), c.record.end());
    ASSERT_GE(jg.EntLineN, 2) << name;
    // Taking the last stored line gives the one read after the record, even if the record itself
    // were to add a line.
    const TJwwEntLine& second = jg.EntLine[jg.EntLineN - 1];
    EXPECT_EQ(jg.EntLine[0].CrvNo, 1) << name;
    EXPECT_EQ(second.CrvNo, c.keepsGroup ? 1 : 0) << name;
  }
}

// The number advances at "pl" and not at "#", so the line between the two groups gets 0 and the
// second group gets 2.
TEST(CurveGroupTest, GroupsAreNumberedFromOne) {
  TJGdata jg;
  ParseAll(jg, {u"pl", u"0 0 1 1", u"1 1 2 2", u"#", u"5 5 6 6", u"pl", u"7 7 8 8", u"#"});
  ASSERT_EQ(jg.EntLineN, 4);
  EXPECT_EQ(jg.EntLine[0].CrvNo, 1);
  EXPECT_EQ(jg.EntLine[1].CrvNo, 1);
  EXPECT_EQ(jg.EntLine[2].CrvNo, 0);
  EXPECT_EQ(jg.EntLine[3].CrvNo, 2);
}

TEST(CurveGroupTest, CounterWrapsInTwosComplement) {
  TJGdata jg;
  // The accessor returns a reference, which lets the test place the counter at its maximum so that
  // the next "pl" steps past it. Signed overflow is undefined in C++, so the wrap to the minimum
  // has to be made explicitly.
  A::w_CrvNo(jg) = std::numeric_limits<int32_t>::max();
  ParseAll(jg, {u"pl", u"0 0 1 1"});
  EXPECT_EQ(jg.EntLine[0].CrvNo, std::numeric_limits<int32_t>::min());
}

// ---- Dimensions ---------------------------------------------------------------------------

TEST(DimensionTest, MessageLineAndTextMakeOneDimension) {
  TJGdata jg;
  // "msg" opens a dimension. While it is open a plain line is held back instead of stored, and a
  // second line replaces the first, so "10 0 20 0" is used and "0 0 9 9" is lost. The "cs" text
  // then completes the dimension.
  ParseAll(jg, {u"lc4", u"z3", u"msg", u"0 0 9 9", u"hhp5", u"z1", u"10 0 20 0", u"cn4",
                u"cs 15 1 1 0 \"1820"});
  EXPECT_EQ(jg.EntLineN, 0);
  EXPECT_EQ(jg.EntTextN, 0);
  ASSERT_EQ(jg.EntDimN, 1);
  ASSERT_EQ(jg.EntN, 1);
  EXPECT_EQ(jg.EntNo[0].yn, kEntDim);
  EXPECT_EQ(jg.EntNo[0].no, 0);
  const TJwwEntDim& dim = jg.EntDim[0];
  EXPECT_EQ(dim.lin.x1, 10.0);
  EXPECT_EQ(dim.lin.x2, 20.0);
  EXPECT_EQ(dim.lin.CrvNo, 0);
  EXPECT_EQ(dim.lin.att.Col, 4);
  // Just z1, read directly before this line, counts. The bit from z3 was no longer pending by
  // then.
  EXPECT_EQ(dim.lin.att.Attr, 1);
  EXPECT_EQ(dim.lin.att.IPNo, 5);
  EXPECT_EQ(dim.att.Col, 4);
  EXPECT_EQ(dim.att.Attr, 0);
  EXPECT_EQ(dim.txt.no, 2);
  EXPECT_EQ(dim.txt.cn, 4);
  // The text colour is the starting one of table entry 4, not the running line colour 4 that the
  // line and the dimension carry.
  EXPECT_EQ(dim.txt.att.Col, 2);
  EXPECT_EQ(dim.txt.x1, 15.0);
  EXPECT_EQ(dim.txt.st, u"1820");
  EXPECT_FALSE(A::w_DimFl(jg));
  // The held line stays in EntSunLine after the dimension has been stored.
  EXPECT_EQ(jg.EntSunLine.x1, 10.0);
}

TEST(DimensionTest, DimensionWithoutLineTakesTheHeldOne) {
  TJGdata jg;
  ParseAll(jg, {u"msg", u"cs 0 0 1 0 \"x"});
  ASSERT_EQ(jg.EntDimN, 1);
  // With no line since "msg", the dimension takes the held line as it stands, here with its
  // starting value of 1 for x2.
  EXPECT_EQ(jg.EntDim[0].lin.x2, 1.0);
}

TEST(DimensionTest, OtherRecordsEndTheDimensionWithoutOne) {
  // Each record ends the open dimension and the held line "0 0 1 1" is dropped. Only "2 2 3 3" is
  // stored as a line, and the final "cs" becomes an ordinary text, which makes two texts in the
  // "ch" case.
  const struct {
    std::u16string record;
    int32_t lines, texts;
  } kCases[] = {{u"#", 1, 1}, {u"pl", 1, 1}, {u"ch 0 0 1 0 \"t", 1, 2}, {u"ci 0 0 1", 1, 1}};
  for (const auto& c : kCases) {
    TJGdata jg;
    ParseAll(jg, {u"msg", u"0 0 1 1", c.record, u"2 2 3 3", u"cs 0 0 1 0 \"x"});
    const std::string name(c.record.begin(), c.record.end());
    EXPECT_EQ(jg.EntDimN, 0) << name;
    EXPECT_EQ(jg.EntLineN, c.lines) << name;
    EXPECT_EQ(jg.EntTextN, c.texts) << name;
  }
}

TEST(DimensionTest, AttributeRecordsKeepTheDimensionOpen) {
  TJGdata jg;
  ParseAll(jg, {u"msg", u"0 0 1 1", u"lc3", u"z2", u"cs 0 0 1 0 \"x"});
  EXPECT_EQ(jg.EntDimN, 1);
  // The line was read before z2, so the mark is still pending and goes to the text.
  EXPECT_EQ(jg.EntDim[0].txt.att.Attr, 2);
  // The attributes of the dimension are taken when the text completes it: "lc3" comes after both
  // "msg" and the line, and still counts.
  EXPECT_EQ(jg.EntDim[0].att.Col, 3);
}

// ---- Solids --------------------------------------------------------------------------------

struct SolidCase {
  const char* name;
  std::u16string line;
  int32_t kind;                 // kEntSld2, kEntSld3 or kEntSld4; 0 for no solid
  std::vector<double> corners;  // x1 y1 x2 y2 ...
};

void PrintTo(const SolidCase& c, std::ostream* os) { *os << c.name; }

class SolidTest : public ::testing::TestWithParam<SolidCase> {};

// Reads entry 0 of the array for the given kind, so the caller must first make sure that such a
// solid was stored. Any kind other than the first two is read as a four-cornered solid.
std::vector<double> CornersOf(const TJGdata& jg, int32_t kind) {
  switch (kind) {
    case kEntSld2: {
      const TJwwEntSld2& s = jg.EntSld2[0];
      return {s.x1, s.y1, s.x2, s.y2};
    }
    case kEntSld3: {
      const TJwwEntSld3& s = jg.EntSld3[0];
      return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
    }
    default: {
      const TJwwEntSld4& s = jg.EntSld4[0];
      return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
    }
  }
}

TEST_P(SolidTest, MergesCoincidentCorners) {
  const SolidCase& c = GetParam();
  TJGdata jg;
  ParseAll(jg, {u"lc10 4660", u"z4", c.line});
  // Checked for each case, including those without a solid, so that a rejected "sl" record cannot
  // pass unnoticed as a plain line.
  EXPECT_EQ(jg.EntLineN, 0);
  if (c.kind == 0) {
    EXPECT_EQ(jg.EntN, 0);
    return;
  }
  ASSERT_EQ(jg.EntN, 1);
  EXPECT_EQ(jg.EntNo[0].yn, c.kind);
  // Compares the number of corners and their exact values. When two corners merge the first one's
  // coordinates survive unrounded: 0 and 1e-12 leave 0.
  EXPECT_EQ(CornersOf(jg, c.kind), c.corners);
  const int32_t colour =
      c.kind == kEntSld2 ? jg.EntSld2[0].Color : c.kind == kEntSld3 ? jg.EntSld3[0].Color : jg.EntSld4[0].Color;
  const TJwwEntAttr& att =
      c.kind == kEntSld2 ? jg.EntSld2[0].att : c.kind == kEntSld3 ? jg.EntSld3[0].att : jg.EntSld4[0].att;
  EXPECT_EQ(colour, 4660);
  EXPECT_EQ(att.Attr, 8);
  // A solid uses up the pending marks like other entities; z4 gave it bit 8 and nothing is left
  // over.
  EXPECT_EQ(A::w_Attr(jg), 0);
}

// Neighbouring corners that coincide are merged, and the kind follows from what is left. Three
// corners whose last equals the first stay three, but with four corners the same repeat is
// dropped: "0 0 4 0 4 4 0 0" leaves three. In "0 0 4 0 0 0 9 9" the third equals the first and
// goes, leaving 0 0, 4 0 and 9 9. A difference of 1e-12 in x or y still counts as equal, 2e-12
// does not. The field counts in the names include the key.
const SolidCase kSolidCases[] = {
    {"TwoCorners", u"sl 0 0 5 5", kEntSld2, {0, 0, 5, 5}},
    {"TwoCornersThatCoincideStayTwo", u"sl 1 1 1 1", kEntSld2, {1, 1, 1, 1}},
    {"ThreeFirstTwoCoincide", u"sl 0 0 0 0 4 4", kEntSld2, {0, 0, 4, 4}},
    {"ThreeLastTwoCoincide", u"sl 0 0 4 4 4 4", kEntSld2, {0, 0, 4, 4}},
    {"ThreeFirstAndLastCoincide", u"sl 0 0 4 4 0 0", kEntSld3, {0, 0, 4, 4, 0, 0}},
    {"ThreeDistinct", u"sl 0 0 4 0 4 4", kEntSld3, {0, 0, 4, 0, 4, 4}},
    {"FourFirstThreeCoincide", u"sl 1 1 1 1 1 1 5 5", kEntSld2, {1, 1, 5, 5}},
    {"FourLastThreeCoincide", u"sl 0 0 5 5 5 5 5 5", kEntSld2, {0, 0, 5, 5}},
    {"FourInTwoPairs", u"sl 0 0 0 0 5 5 5 5", kEntSld2, {0, 0, 5, 5}},
    {"FourLastEqualsFirst", u"sl 0 0 4 0 4 4 0 0", kEntSld3, {0, 0, 4, 0, 4, 4}},
    {"FourLastEqualsSecond", u"sl 0 0 4 0 4 4 4 0", kEntSld3, {0, 0, 4, 0, 4, 4}},
    {"FourLastEqualsThird", u"sl 0 0 4 0 4 4 4 4", kEntSld3, {0, 0, 4, 0, 4, 4}},
    {"FourThirdEqualsFirst", u"sl 0 0 4 0 0 0 9 9", kEntSld3, {0, 0, 4, 0, 9, 9}},
    {"FourThirdEqualsSecond", u"sl 0 0 4 0 4 0 9 9", kEntSld3, {0, 0, 4, 0, 9, 9}},
    {"FourSecondEqualsFirst", u"sl 0 0 0 0 4 0 9 9", kEntSld3, {0, 0, 4, 0, 9, 9}},
    {"FourDistinct", u"sl 0 0 4 0 4 4 0 4", kEntSld4, {0, 0, 4, 0, 4, 4, 0, 4}},
    {"FieldsBeyondTheFourthCornerAreIgnored", u"sl 0 0 4 0 4 4 0 4 7 7", kEntSld4, {0, 0, 4, 0, 4, 4, 0, 4}},
    {"CornersWithinTheToleranceCoincide", u"sl 0 0 1e-12 0 4 4", kEntSld2, {0, 0, 4, 4}},
    {"CornersWithinTheToleranceInYCoincide", u"sl 0 0 0 -1e-12 4 4", kEntSld2, {0, 0, 4, 4}},
    {"CornersTwiceTheToleranceApartDoNot", u"sl 0 0 2e-12 0 4 4", kEntSld3, {0, 0, 2e-12, 0, 4, 4}},
    {"SixFieldsAreNoSolid", u"sl 0 0 1 1 2", 0, {}},
    {"EightFieldsAreNoSolid", u"sl 0 0 1 1 2 2 3", 0, {}},
};
INSTANTIATE_TEST_SUITE_P(Solids, SolidTest, ::testing::ValuesIn(kSolidCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Six or eight fields are dropped, but four fields with the key have the shape of a plain line,
// and "sl" reads as 0 for x1.
TEST(SolidRecordTest, ThreeFieldsMakeAPlainLine) {
  TJGdata jg;
  A::ParseLine(jg, u"sl 1 2 3");
  ASSERT_EQ(jg.EntLineN, 1);
  EXPECT_EQ(jg.EntLine[0].x1, 0.0);
  EXPECT_EQ(jg.EntLine[0].y1, 1.0);
}

}  // namespace
