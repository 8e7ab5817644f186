// Entity construction: setters, the host colour table and the builders.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "JGTestAccess.h"
#include "JwwGaibu.h"

namespace {

using A = TJGdataTestAccess;

int32_t CountOfKind(const TJGdata& jg, int32_t kind) {
  switch (kind) {
    case 1: return jg.EntLineN;
    case 2: return jg.EntCircN;
    case 3: return jg.EntArcN;
    case 4: return jg.EntTextN;
    case 5: return jg.EntPntN;
    case 6: return jg.EntMarkN;
    case 7: return jg.EntDimN;
    case 8: return jg.EntBlkN;
    case 9: return jg.EntSld2N;
    case 10: return jg.EntSld3N;
    case 11: return jg.EntSld4N;
    case 12: return jg.EntSldCN;
    case 13: return jg.EntSldEN;
    case 14: return jg.EntSldON;
    case 15: return jg.EntSldGN;
    default: return -1;
  }
}

struct BuildCase {
  const char* name;
  std::function<void(TJGdata&)> build;
  int32_t kind;  // 0: nothing may be stored
};

const BuildCase kBuildCases[] = {
    {"line ends 5e-11 apart", [](TJGdata& g) { g.A_Line(0, 0, 5e-11, 5e-11); }, 0},
    {"line ends 1e-10 apart in x", [](TJGdata& g) { g.A_Line(0, 0, 1e-10, 0); }, 1},
    {"line ends 5e-11 apart in x only", [](TJGdata& g) { g.A_Line(0, 0, 5e-11, 1); }, 1},
    {"point", [](TJGdata& g) { g.A_Ten(0, 0); }, 5},
    {"mark with every odd value", [](TJGdata& g) { g.A_Mark(0, 0, 0, 0, 99); }, 6},
    {"circle radius 5e-11", [](TJGdata& g) { g.A_Circle(0, 0, 5e-11); }, 0},
    {"circle radius -5", [](TJGdata& g) { g.A_Circle(0, 0, -5); }, 0},
    {"circle radius 2e-10", [](TJGdata& g) { g.A_Circle(0, 0, 2e-10); }, 2},
    {"circle radius the double nearest 1e-10", [](TJGdata& g) { g.A_Circle(0, 0, 1e-10); }, 2},
    {"arc radius 0", [](TJGdata& g) { g.A_Arc(0, 0, 0, 0, 90, 1, 0); }, 0},
    {"arc ratio 0", [](TJGdata& g) { g.A_Arc(0, 0, 1, 0, 90, 0, 0); }, 3},
    {"text direction 0,0", [](TJGdata& g) { g.A_Text(0, 5, 5, 0, 0, u"a"); }, 0},
    {"text direction 0,1", [](TJGdata& g) { g.A_Text(0, 5, 5, 0, 1, u"a"); }, 4},
    {"text of blanks", [](TJGdata& g) { g.A_Text(0, 0, 0, 1, 0, u" \u3000\t\r"); }, 0},
    {"empty text", [](TJGdata& g) { g.A_Text(0, 0, 0, 1, 0, u""); }, 0},
    {"dimension ends coincide", [](TJGdata& g) { g.A_Dim(0, 0, 0, 5e-11, 0, 0, 1, 0, u"x"); }, 0},
    {"dimension text direction 0,0", [](TJGdata& g) { g.A_Dim(0, 0, 3, 4, 0, 0, 0, 0, u""); }, 0},
    {"dimension", [](TJGdata& g) { g.A_Dim(0, 0, 3, 4, 0, 0, 0, -1, u""); }, 7},
    {"solid2 ends coincide", [](TJGdata& g) { g.A_Solid2(1, 1, 1, 1); }, 0},
    {"solid2", [](TJGdata& g) { g.A_Solid2(1, 1, 2, 1); }, 9},
    {"solid3 P1=P2", [](TJGdata& g) { g.A_Solid3(0, 0, 0, 0, 1, 1); }, 0},
    {"solid3 P2=P3", [](TJGdata& g) { g.A_Solid3(0, 0, 1, 1, 1, 1); }, 0},
    {"solid3 P3=P1", [](TJGdata& g) { g.A_Solid3(0, 0, 1, 1, 0, 0); }, 0},
    {"solid3", [](TJGdata& g) { g.A_Solid3(0, 0, 1, 0, 0, 1); }, 10},
    {"solid4 P1=P2", [](TJGdata& g) { g.A_Solid4(0, 0, 0, 0, 1, 0, 0, 1); }, 10},
    {"solid4 P3=P1", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }, 0},
    {"solid4 P4=P1", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 1, 1, 0, 0); }, 10},
    {"solid4 P3=P2", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 1, 0, 0, 1); }, 10},
    {"solid4 P4=P2", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 1, 1, 1, 0); }, 0},
    {"solid4 P4=P3", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 1, 1, 1, 1); }, 10},
    {"solid4 P1=P2, P3=P4", [](TJGdata& g) { g.A_Solid4(0, 0, 0, 0, 1, 1, 1, 1); }, 0},
    {"solid4", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1); }, 11},
    {"solidC code 1", [](TJGdata& g) { g.A_SolidC(0, 0, 1, 1, 0, 0, 360, 1); }, 0},
    {"solidC code 5", [](TJGdata& g) { g.A_SolidC(0, 0, 1, 1, 0, 0, 360, 5); }, 12},
    {"solidC code -1", [](TJGdata& g) { g.A_SolidC(0, 0, 1, 1, 0, 0, 360, -1); }, 12},
    {"solidC ratio 0", [](TJGdata& g) { g.A_SolidC(0, 0, 1, 0, 0, 0, 360, 0); }, 0},
    {"solidC radius 0", [](TJGdata& g) { g.A_SolidC(0, 0, 0, 1, 0, 0, 360, 0); }, 0},
    {"solidD code 5", [](TJGdata& g) { g.A_SolidD(0, 0, 1, 1, 0, 0, 360, 5); }, 0},
    {"solidD code 100", [](TJGdata& g) { g.A_SolidD(0, 0, 1, 1, 0, 0, 360, 100); }, 13},
    {"solidO inner = radius", [](TJGdata& g) { g.A_SolidO(0, 0, 1, 1, 0, 0, 360, 1); }, 0},
    {"solidO inner 1e-11 smaller",
     [](TJGdata& g) { g.A_SolidO(0, 0, 1, 1, 0, 0, 360, 1 - 1e-11); }, 0},
    {"solidO inner 1e-9 smaller", [](TJGdata& g) { g.A_SolidO(0, 0, 1, 1, 0, 0, 360, 1 - 1e-9); },
     14},
    {"solidO inner 0", [](TJGdata& g) { g.A_SolidO(0, 0, 1, 1, 0, 0, 360, 0); }, 0},
    {"solidO ratio 0", [](TJGdata& g) { g.A_SolidO(0, 0, 1, 0, 0, 0, 360, 0.5); }, 0},
    {"solidG inner = radius", [](TJGdata& g) { g.A_SolidG(0, 0, 1, 1, 0, 0, 360, 1); }, 0},
    {"solidG", [](TJGdata& g) { g.A_SolidG(0, 0, 1, 1, 0, 0, 360, 0.5); }, 15},
};

TEST(Builders, StoreOneEntityOrLeaveNoTrace) {
  for (const BuildCase& c : kBuildCases) {
    SCOPED_TRACE(c.name);
    TJGdata jg;
    c.build(jg);
    ASSERT_EQ(jg.EntN, c.kind == 0 ? 0 : 1);
    for (int32_t kind = 1; kind <= 15; ++kind)
      EXPECT_EQ(CountOfKind(jg, kind), kind == c.kind ? 1 : 0) << "kind " << kind;
    if (c.kind != 0) {
      EXPECT_EQ(jg.EntNo[0].yn, c.kind);
      EXPECT_EQ(jg.EntNo[0].no, 0);
    }
    EXPECT_EQ(jg.t_MemN, 0);
  }
}

TEST(Builders, StampRememberedAttributesIntoEveryRecord) {
  TJGdata jg;
  A::w_IPNo(jg) = 7;
  jg.A_LGrp(3);
  jg.A_Lay(12);
  jg.A_Col(5, 0);
  jg.A_Ltp(4, 0);
  jg.A_Wid(20);
  jg.A_Attr(9);
  int32_t stored = 0;
  for (const BuildCase& c : kBuildCases) {
    if (c.kind == 0) continue;
    c.build(jg);
    ++stored;
  }
  ASSERT_EQ(jg.EntN, stored);
  const TJwwEntAttr expected{7, 3, 12, 5, 4, 20, 9};
  auto check = [&](const TJwwEntAttr& att, bool ownColour, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(att.IPNo, expected.IPNo);
    EXPECT_EQ(att.LGrp, expected.LGrp);
    EXPECT_EQ(att.Lay, expected.Lay);
    if (!ownColour) {
      EXPECT_EQ(att.Col, expected.Col);
    }
    EXPECT_EQ(att.Ltp, expected.Ltp);
    EXPECT_EQ(att.Wid, expected.Wid);
    EXPECT_EQ(att.Attr, expected.Attr);
  };
  auto checkAll = [&](const auto& array, int32_t n, bool ownColour, const char* what) {
    for (int32_t i = 0; i < n; ++i) check(array[i].att, ownColour, what);
  };
  checkAll(jg.EntLine, jg.EntLineN, false, "line");
  checkAll(jg.EntCirc, jg.EntCircN, false, "circle");
  checkAll(jg.EntArc, jg.EntArcN, false, "arc");
  checkAll(jg.EntText, jg.EntTextN, true, "text");
  checkAll(jg.EntPnt, jg.EntPntN, true, "point");
  checkAll(jg.EntMark, jg.EntMarkN, true, "mark");
  checkAll(jg.EntDim, jg.EntDimN, false, "dimension");
  check(jg.EntDim[0].lin.att, false, "dimension line");
  check(jg.EntDim[0].txt.att, true, "dimension text");
  checkAll(jg.EntSld2, jg.EntSld2N, false, "solid2");
  checkAll(jg.EntSld3, jg.EntSld3N, false, "solid3");
  checkAll(jg.EntSld4, jg.EntSld4N, false, "solid4");
  checkAll(jg.EntSldC, jg.EntSldCN, false, "solidC");
  checkAll(jg.EntSldE, jg.EntSldEN, false, "solidD");
  checkAll(jg.EntSldO, jg.EntSldON, false, "solidO");
  checkAll(jg.EntSldG, jg.EntSldGN, false, "solidG");
  // The index lists the records in the order they were built, per kind from 0.
  int32_t next[16] = {};
  for (int32_t p = 0; p < jg.EntN; ++p) EXPECT_EQ(jg.EntNo[p].no, next[jg.EntNo[p].yn]++);
}

TEST(Builders, StoreTheirArguments) {
  TJGdata jg;
  jg.A_PCol(8, 0);
  jg.A_SCol(65280);
  jg.A_Line(1, 2, 3, 4);
  jg.A_Ten(5, 6);
  jg.A_Mark(7, 8, 0, 30, 12);
  jg.A_Mark(7, 8, -2, 30, -7);
  jg.A_Circle(1, 2, 3);
  jg.A_Arc(1, 2, 3, 10, 20, 0, 45);
  jg.A_Solid4(0, 0, 1, 0, 2, 2, 0, 0);  // P4 = P1: the triangle P1, P2, P3
  jg.A_Solid4(0, 0, 5e-11, 0, 2, 2, 0, 3);  // P1 = P2: the triangle P1, P3, P4
  jg.A_Solid4(0, 0, 1, 0, 2, 2, 0, 3);
  jg.A_SolidD(1, 2, 3, 0.5, 10, 20, 30, 100);
  jg.A_SolidO(1, 2, 3, 0.5, 10, 20, 30, 2);

  const TJwwEntLine& l = jg.EntLine[0];
  EXPECT_EQ(l.CrvNo, 0);
  EXPECT_EQ(l.x1, 1);
  EXPECT_EQ(l.y1, 2);
  EXPECT_EQ(l.x2, 3);
  EXPECT_EQ(l.y2, 4);
  EXPECT_EQ(jg.EntPnt[0].px, 5);
  EXPECT_EQ(jg.EntPnt[0].py, 6);
  EXPECT_EQ(jg.EntPnt[0].att.Col, 8);
  EXPECT_EQ(jg.EntMark[0].bai, 1.0);
  EXPECT_EQ(jg.EntMark[0].cod, -3);
  EXPECT_EQ(jg.EntMark[0].ang, 30);
  EXPECT_EQ(jg.EntMark[0].att.Col, 8);
  EXPECT_EQ(jg.EntMark[1].bai, -2);
  EXPECT_EQ(jg.EntMark[1].cod, -7);
  EXPECT_EQ(jg.EntCirc[0].cr, 3);
  const TJwwEntArc& a = jg.EntArc[0];
  EXPECT_EQ(a.he, 1.0);
  EXPECT_EQ(a.sa, 10);
  EXPECT_EQ(a.ea, 20);
  EXPECT_EQ(a.ka, 45);
  ASSERT_EQ(jg.EntSld3N, 2);
  EXPECT_EQ(jg.EntSld3[0].x2, 1);
  EXPECT_EQ(jg.EntSld3[0].x3, 2);
  EXPECT_EQ(jg.EntSld3[1].x2, 2);
  EXPECT_EQ(jg.EntSld3[1].y3, 3);
  EXPECT_EQ(jg.EntSld3[1].Color, 65280);
  ASSERT_EQ(jg.EntSld4N, 1);
  EXPECT_EQ(jg.EntSld4[0].y4, 3);
  const TJwwEntSldC& d = jg.EntSldE[0];
  EXPECT_EQ(d.Color, 65280);
  EXPECT_EQ(d.he, 0.5);
  EXPECT_EQ(d.ka, 10);
  EXPECT_EQ(d.sa, 20);
  EXPECT_EQ(d.da, 30);
  EXPECT_EQ(d.fl, 100);
  EXPECT_EQ(jg.EntSldO[0].ri, 2);
  EXPECT_EQ(jg.EntSldO[0].da, 30);
}

TEST(Builders, TextTakesSizesFromTheHostTableOrTheFreeSize) {
  TJGdata jg;
  jg.Mojisyu[3] = TJwwTextSize{4.5, 5.5, 0.25, 6};
  jg.A_Mbs(7);
  jg.A_Font(u"F1");
  jg.A_Col(9, 0);
  jg.A_Mjs(3, 1.0, 1.0, 1.0, 4, 0);
  jg.A_Text(10, 0, 0, 1, 0, u"  abc");
  jg.A_Mjs(0, 1.5, 2.5, 0.5, 4, 0);
  jg.A_Text(9, 0, 0, 1, 0, u"x");
  ASSERT_EQ(jg.EntTextN, 2);
  const TJwwEntText& t = jg.EntText[0];
  EXPECT_EQ(t.no, 0);
  EXPECT_EQ(t.cc, 7);
  EXPECT_EQ(t.cn, 3);
  EXPECT_EQ(t.mw, 4.5);
  EXPECT_EQ(t.mh, 5.5);
  EXPECT_EQ(t.md, 0.25);
  EXPECT_EQ(t.att.Col, 6);
  EXPECT_EQ(t.fo, u"F1");
  EXPECT_EQ(t.st, u"  abc");
  const TJwwEntText& f = jg.EntText[1];
  EXPECT_EQ(f.no, 9);
  EXPECT_EQ(f.cn, 0);
  EXPECT_EQ(f.mw, 1.5);
  EXPECT_EQ(f.mh, 2.5);
  EXPECT_EQ(f.md, 0.5);
  EXPECT_EQ(f.att.Col, 4);
  EXPECT_EQ(A::w_Col(jg), 9);
}

TEST(Builders, DimensionHoldsLineAndTextParts) {
  TJGdata jg;
  jg.A_Col(4, 0);
  jg.A_Mjs(0, 2, 3, 0, 7, 0);
  jg.A_Dim(0, 0, 3, 4, 10, 11, 1, 0, u"");
  jg.A_Dim(0, 0, 3, 4, 10, 11, 1, 0, u" ");
  jg.A_Dim(0, 0, 1.23456789012345678, 0, 10, 11, 1, 0, u"\u3000");
  jg.A_Dim(0, 0, 3, 4, 10, 11, 1, 0, u" 12 ");
  ASSERT_EQ(jg.EntN, 4);
  EXPECT_EQ(jg.EntDimN, 4);
  EXPECT_EQ(jg.EntLineN, 0);
  EXPECT_EQ(jg.EntTextN, 0);
  const TJwwEntDim& d = jg.EntDim[0];
  EXPECT_EQ(d.lin.CrvNo, 0);
  EXPECT_EQ(d.lin.att.Col, 4);
  EXPECT_EQ(d.lin.x2, 3);
  EXPECT_EQ(d.lin.y2, 4);
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.x1, 10);
  EXPECT_EQ(d.txt.y1, 11);
  EXPECT_EQ(d.txt.att.Col, 7);
  EXPECT_EQ(d.txt.mh, 3);
  EXPECT_EQ(d.txt.st, u"5");
  EXPECT_EQ(jg.EntDim[1].txt.st, u"5");
  EXPECT_EQ(jg.EntDim[2].txt.st, u"1.2345678901");
  EXPECT_EQ(jg.EntDim[3].txt.st, u" 12 ");
}

TEST(Builders, ArraysGrowInBlocksOfAThousand) {
  TJGdata jg;
  for (int i = 0; i < 1000; ++i) jg.A_Line(0, 0, 1, i);
  EXPECT_EQ(jg.EntLine.size(), 1000u);
  EXPECT_EQ(jg.EntNo.size(), 1000u);
  jg.A_Line(0, 0, 1, 1000);
  EXPECT_EQ(jg.EntLine.size(), 2000u);
  EXPECT_EQ(jg.EntNo.size(), 2000u);
  EXPECT_EQ(jg.EntLineN, 1001);
  EXPECT_EQ(jg.EntLine[1000].y2, 1000);
}

TEST(Setters, NormaliseTheirArguments) {
  TJGdata jg;
  jg.CurWid = 12;
  jg.A_Wid(-1);
  EXPECT_EQ(A::w_Wid(jg), 12);
  jg.CurWid = 30001;
  jg.A_Wid(-1);
  EXPECT_EQ(A::w_Wid(jg), 0);
  jg.A_Wid(30000);
  EXPECT_EQ(A::w_Wid(jg), 30000);
  jg.A_Wid(30001);
  EXPECT_EQ(A::w_Wid(jg), 0);
  jg.A_Wid(-2);
  EXPECT_EQ(A::w_Wid(jg), 0);

  jg.A_Mbs(8);
  EXPECT_EQ(A::w_Mbs(jg), 8);
  jg.A_Mbs(9);
  EXPECT_EQ(A::w_Mbs(jg), 0);

  jg.CurFont = u"host";
  jg.A_Font(u"<>");
  EXPECT_EQ(A::w_Font(jg), u"host");
  jg.A_Font(u"mine");
  jg.A_Font(u"");
  EXPECT_EQ(A::w_Font(jg), u"host");

  const struct {
    int32_t in, out;
  } attrs[] = {{24, 16}, {8, 8}, {255, 23}, {7, 7}, {32, 0}, {-1, 23}};
  for (const auto& c : attrs) {
    jg.A_Attr(c.in);
    EXPECT_EQ(A::w_Attr(jg), c.out) << c.in;
  }

  jg.A_SCol(16777216);
  EXPECT_EQ(A::w_SlCol(jg), 0);
  jg.A_SCol(16777215);
  EXPECT_EQ(A::w_SlCol(jg), 16777215);
  EXPECT_EQ(jg.aSCol, 16777215);
  jg.A_SCol(-1);
  EXPECT_EQ(jg.aSCol, 0);
  jg.A_SColRGB(300, 0, 0);
  EXPECT_EQ(A::w_SlCol(jg), 0);
  jg.A_SColRGB(0, 0, 255);
  EXPECT_EQ(A::w_SlCol(jg), 16711680);
  jg.A_SColRGB(255, -1, 7);
  EXPECT_EQ(jg.aSCol, 255 + 7 * 65536);
  EXPECT_EQ(A::w_Col(jg), 1);  // solid colours leave the line colour alone
}

TEST(Setters, ColoursConvertListPositionsAndTrackTheirRGB) {
  TJGdata jg;
  jg.CurCol = 3;
  jg.A_Col(11, 1);  // list position 11: SXF colour 2
  EXPECT_EQ(A::w_Col(jg), 102);
  EXPECT_EQ(jg.aCol, 255);
  jg.A_Col(0, 1);
  EXPECT_EQ(A::w_Col(jg), 3);
  EXPECT_EQ(jg.aCol, 49152);
  jg.A_Col(11, 0);
  EXPECT_EQ(A::w_Col(jg), 11);
  EXPECT_EQ(jg.aCol, 0);
  jg.A_PCol(6, 0);
  EXPECT_EQ(A::w_PtCol(jg), 6);
  EXPECT_EQ(jg.aCol, 16711680);
  EXPECT_EQ(A::w_Col(jg), 11);
  jg.A_Ten(0, 0);
  EXPECT_EQ(jg.EntPnt[0].att.Col, 6);

  jg.CurLtp = 2;
  jg.A_Ltp(19, 1);
  EXPECT_EQ(A::w_Ltp(jg), 31);
  jg.A_Ltp(-3, 1);
  EXPECT_EQ(A::w_Ltp(jg), 2);
  jg.A_Ltp(19, 0);
  EXPECT_EQ(A::w_Ltp(jg), 19);
}

TEST(Setters, TextSizeOutsideTheTableFallsBackToTheHost) {
  TJGdata jg;
  jg.CurMjs = 0;
  jg.CurMjsW = 7;
  jg.CurMjsH = 8;
  jg.CurMjsD = 9;
  jg.CurMjsC = 5;
  jg.A_Mjs(11, 1, 2, 3, 4, 0);
  EXPECT_EQ(A::w_Mjs(jg), 0);
  EXPECT_EQ(A::w_MjsW(jg), 7);
  EXPECT_EQ(A::w_MjsH(jg), 8);
  EXPECT_EQ(A::w_MjsD(jg), 9);
  EXPECT_EQ(A::w_MjsC(jg), 5);
  EXPECT_EQ(jg.aCol, 12583104);
  jg.CurMjs = 4;
  jg.A_Mjs(-1, 1, 2, 3, 11, 1);  // colour position 11 becomes 102
  EXPECT_EQ(A::w_Mjs(jg), 4);
  EXPECT_EQ(A::w_MjsW(jg), 1);
  EXPECT_EQ(A::w_MjsC(jg), 102);
  EXPECT_EQ(jg.aCol, 255);
  jg.A_Mjs(10, 6, 6, 6, 6, 0);  // a table size still stores the free size
  EXPECT_EQ(A::w_Mjs(jg), 10);
  EXPECT_EQ(A::w_MjsW(jg), 6);
}

TEST(Setters, ShareTheWritersRememberedState) {
  TJGdata jg;
  jg.S_Init();
  jg.S_Col(3, 0);
  ASSERT_EQ(jg.t_MemN, 1);
  jg.A_Col(5, 0);
  jg.S_Col(5, 0);
  EXPECT_EQ(jg.t_MemN, 1);  // the setter's value counts as written
  jg.S_Col(7, 0);
  EXPECT_EQ(jg.t_Mem[1], u"lc7");
  jg.A_Line(0, 0, 1, 1);
  EXPECT_EQ(jg.EntLine[0].att.Col, 7);
  jg.S_Init();
  jg.A_Col(1, 0);
  jg.S_Col(1, 0);  // after S_Init the force flag still writes it
  EXPECT_EQ(jg.t_MemN, 3);
}

TEST(ColToRGB, HostColourTable) {
  const std::map<int32_t, int32_t> table = {
      {1, 12632064},  {2, 0},         {3, 49152},     {4, 49344},     {5, 12583104},
      {6, 16711680},  {7, 8421376},   {8, 8388863},   {9, 16744703},  {101, 0},
      {102, 255},     {103, 65280},   {104, 16711680}, {105, 65535},  {106, 16711935},
      {107, 16776960}, {108, 0},      {109, 8388800}, {110, 4227264}, {111, 33023},
      {112, 8437888}, {113, 16744448}, {114, 16728192}, {115, 12632256}, {116, 8421504},
  };
  TJGdata jg;
  for (int32_t col = -2; col <= 400; ++col) {
    const auto it = table.find(col);
    EXPECT_EQ(A::ColToRGB(jg, col), it == table.end() ? 0 : it->second) << col;
  }
  EXPECT_EQ(A::ColToRGB(jg, INT32_MIN), 0);
  EXPECT_EQ(A::ColToRGB(jg, INT32_MAX), 0);
}

}  // namespace
