// The drawing model: initial values, reset, release, the entity index and the
// growth of the arrays in blocks of 1000 entries.
#include <gtest/gtest.h>

#include <string>

#include "JGTestAccess.h"
#include "JwwGaibu.h"
#include "WriterOutput.h"

namespace {

using A = TJGdataTestAccess;


// Adds up the fifteen per-kind counters. A sum of zero means an empty model as long as no counter
// is negative.
int32_t SumOfCounts(const TJGdata& jg) {
  return jg.EntLineN + jg.EntCircN + jg.EntArcN + jg.EntTextN + jg.EntPntN + jg.EntMarkN +
         jg.EntDimN + jg.EntBlkN + jg.EntSld2N + jg.EntSld3N + jg.EntSld4N + jg.EntSldCN +
         jg.EntSldEN + jg.EntSldON + jg.EntSldGN;
}

// Every initial value but RGB, checked on a new object and after a reset.
void ExpectInitialState(TJGdata& jg) {
  EXPECT_FALSE(jg.MojiCode);
  EXPECT_EQ(jg.Jikukaku, 0.0);
  EXPECT_TRUE(jg.ZumenFile.empty());
  for (double scale : jg.LGrpScale) EXPECT_EQ(scale, 1.0);
  EXPECT_EQ(jg.ZumenXsize, 1189.0);
  EXPECT_EQ(jg.ZumenYsize, 841.0);
  // The text kinds are used from index 1, so entry 0 is left unchecked here.
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(jg.Mojisyu[k].MjsW, 3.0) << k;
    EXPECT_EQ(jg.Mojisyu[k].MjsH, 3.0) << k;
    EXPECT_EQ(jg.Mojisyu[k].MjsD, 0.0) << k;
    EXPECT_EQ(jg.Mojisyu[k].MjsC, 2) << k;
  }
  EXPECT_FALSE(jg.Zusun);
  EXPECT_EQ(jg.AreaX1, 0.0);
  EXPECT_EQ(jg.AreaY2, 0.0);
  EXPECT_EQ(jg.CurLGrp, 0);
  EXPECT_EQ(jg.CurLay, 0);
  EXPECT_EQ(jg.CurCol, 1);
  EXPECT_EQ(jg.CurLtp, 1);
  EXPECT_EQ(jg.CurWid, 0);
  EXPECT_EQ(jg.CurMjs, 1);
  EXPECT_EQ(jg.CurMjsW, 2.0);
  EXPECT_EQ(jg.CurMjsH, 2.0);
  EXPECT_EQ(jg.CurMjsD, 0.0);
  EXPECT_EQ(jg.CurMjsC, 1);
  EXPECT_TRUE(jg.CurFont.empty());
  // ASSERT in a void helper returns from the helper alone; the calling test goes on with its own
  // checks.
  ASSERT_EQ(jg.IPoints.size(), 100u);
  for (const TJwwIndPoint& point : jg.IPoints) {
    EXPECT_FALSE(point.flg);
    EXPECT_EQ(point.x, 0.0);
    EXPECT_EQ(point.y, 0.0);
    EXPECT_EQ(point.sta, 0);
  }
  EXPECT_EQ(jg.IPointN, 0);
  EXPECT_FALSE(jg.WidF);
  ASSERT_EQ(jg.LGrpStat.size(), 16u);
  ASSERT_EQ(jg.LayStat.size(), 256u);
  for (int32_t state : jg.LGrpStat) EXPECT_EQ(state, 0);
  for (const auto& name : jg.LGrpName) EXPECT_TRUE(name.empty());
  for (int32_t state : jg.LayStat) EXPECT_EQ(state, 0);
  for (const auto& name : jg.LayName) EXPECT_TRUE(name.empty());

  for (bool flag : {A::w_FlgLGrp(jg), A::w_FlgLay(jg), A::w_FlgCol(jg), A::w_FlgLtp(jg),
                    A::w_FlgWid(jg), A::w_FlgMjs(jg), A::w_FlgMbs(jg), A::w_FlgFont(jg),
                    A::w_FlgPCol(jg), A::w_FlgSCol(jg)}) {
    EXPECT_TRUE(flag);
  }
  EXPECT_EQ(A::w_IPNo(jg), 0);
  EXPECT_EQ(A::w_LGrp(jg), 0);
  EXPECT_EQ(A::w_Lay(jg), 0);
  EXPECT_EQ(A::w_Col(jg), 1);
  EXPECT_EQ(A::w_Ltp(jg), 1);
  EXPECT_EQ(A::w_Wid(jg), 0);
  EXPECT_EQ(A::w_Mjs(jg), 1);
  EXPECT_EQ(A::w_MjsW(jg), 2.0);
  EXPECT_EQ(A::w_MjsH(jg), 2.0);
  EXPECT_EQ(A::w_MjsD(jg), 0.0);
  EXPECT_EQ(A::w_MjsC(jg), 1);
  EXPECT_EQ(A::w_Mbs(jg), 0);
  // The remembered font starts as kDefaultFont, whereas CurFont above starts empty, so the two
  // must not be compared with each other.
  EXPECT_EQ(A::w_Font(jg), kDefaultFont);
  EXPECT_EQ(A::w_Attr(jg), 0);
  EXPECT_EQ(A::w_CrvNo(jg), 0);
  EXPECT_FALSE(A::w_CrvFl(jg));
  EXPECT_FALSE(A::w_DimFl(jg));
  EXPECT_EQ(A::w_PtCol(jg), 1);
  EXPECT_EQ(A::w_SlCol(jg), 0);

  const TJwwEntLine& sun = jg.EntSunLine;
  EXPECT_EQ(sun.att.IPNo, 0);
  EXPECT_EQ(sun.att.LGrp, 0);
  EXPECT_EQ(sun.att.Lay, 0);
  EXPECT_EQ(sun.att.Col, 1);
  EXPECT_EQ(sun.att.Ltp, 1);
  EXPECT_EQ(sun.att.Wid, 0);
  EXPECT_EQ(sun.att.Attr, 0);
  EXPECT_EQ(sun.CrvNo, 0);
  EXPECT_EQ(sun.x1, 0.0);
  EXPECT_EQ(sun.y1, 0.0);
  // The sun line starts as the unit vector from (0,0) to (1,0), so x2 is the one coordinate that
  // is not zero.
  EXPECT_EQ(sun.x2, 1.0);
  EXPECT_EQ(sun.y2, 0.0);

  EXPECT_EQ(jg.EntN, 0);
  EXPECT_EQ(SumOfCounts(jg), 0);
  // A zero count is not enough here: the arrays grow in blocks, so their length must be checked
  // apart from the counters.
  EXPECT_TRUE(jg.EntNo.empty());
  EXPECT_TRUE(jg.EntLine.empty());
  EXPECT_TRUE(jg.EntText.empty());
  EXPECT_TRUE(jg.EntSldG.empty());
  EXPECT_EQ(jg.t_MemN, 0);
  EXPECT_TRUE(jg.t_Mem.empty());
  EXPECT_EQ(jg.t_PLineN, 0);
  EXPECT_TRUE(jg.t_PLine.empty());
  EXPECT_EQ(jg.aCol, 0);
  EXPECT_EQ(jg.aSCol, 0);
}

TEST(ModelTest, NewObjectHasEveryInitialValue) {
  TJGdata jg;
  ExpectInitialState(jg);
  // RGB is checked here and not in the helper because DataInit leaves the table as it was.
  for (int k = 1; k <= 356; ++k) EXPECT_EQ(jg.RGB[k], 0) << k;
}

// Dirties the object by records, by SendMem and by direct assignment, so that the shared check
// after DataInit has something to find if a field is missed.
TEST(ModelTest, DataInitResetsAUsedObjectButKeepsRgb) {
  TJGdata jg;
  A::ParseLine(jg, u"hrgb 11 22 33 44 55 66 77 88");
  A::ParseLine(jg, u"lg3 1");
  A::ParseLine(jg, u"lgnWalls");
  A::ParseLine(jg, u"lc5");
  A::ParseLine(jg, u"hk 30");
  A::ParseLine(jg, u"hp1 10 20");
  A::ParseLine(jg, u"cn$Gothic");
  A::ParseLine(jg, u"pl");
  A::ParseLine(jg, u"1 2 3 4");
  A::ParseLine(jg, u"ch 0 0 1 0 \"text");
  A::ParseLine(jg, u"z1");
  jg.SendMem(u"hq");
  jg.MojiCode = true;
  jg.Zusun = true;
  jg.aCol = 7;
  // Proves that the setup took hold: of the records above, the plain line and the text make the
  // two entities.
  ASSERT_EQ(jg.EntN, 2);

  jg.DataInit();
  ExpectInitialState(jg);
  EXPECT_EQ(jg.RGB[1], 11);
  EXPECT_EQ(jg.RGB[8], 88);
}

TEST(ModelTest, DataFreeReleasesEveryArray) {
  TJGdata jg;
  A::ParseLine(jg, u"1 2 3 4");
  A::ParseLine(jg, u"ci 0 0 5");
  jg.SendMem(u"hq");
  jg.DataFree();
  // Capacity is checked, not size, because clearing a vector empties it but keeps its storage.
  EXPECT_EQ(jg.EntNo.capacity(), 0u);
  EXPECT_EQ(jg.EntLine.capacity(), 0u);
  EXPECT_EQ(jg.EntCirc.capacity(), 0u);
  EXPECT_EQ(jg.t_Mem.capacity(), 0u);
  // A released object can be used again: after DataInit the first line opens a fresh block of 1000
  // index entries.
  jg.DataInit();
  A::ParseLine(jg, u"1 2 3 4");
  EXPECT_EQ(jg.EntLineN, 1);
  EXPECT_EQ(jg.EntNo.size(), 1000u);
}

TEST(ModelTest, IndexGrowsInBlocksOfThousand) {
  TJGdata jg;
  const struct {
    // The total appended so far, not the size of the step.
    int32_t appended;
    std::size_t length;
  } kSteps[] = {{1, 1000}, {1000, 1000}, {1001, 2000}, {2000, 2000}, {2001, 3000}};
  int32_t done = 0;
  // One object goes through all steps: done carries over, so they append 1, 999, 1, 999 and 1
  // entries. A full block does not grow ahead: 2000 entries still fit 2000, and the 2001st makes
  // it 3000.
  for (const auto& step : kSteps) {
    while (done < step.appended) A::AddEntNo(jg, kEntLine, done++);
    EXPECT_EQ(jg.EntN, step.appended);
    EXPECT_EQ(jg.EntNo.size(), step.length) << "after " << step.appended;
  }
  // The last entry was added with done at 2000, so its position and its number agree.
  EXPECT_EQ(jg.EntNo[2000].yn, kEntLine);
  EXPECT_EQ(jg.EntNo[2000].no, 2000);
}

TEST(ModelTest, EachEntityArrayGrowsByItsOwnCount) {
  TJGdata jg;
  // Fills the first line block exactly. The circle is then the 1001st entity, which lengthens
  // EntNo to 2000 but opens a first block of 1000 in EntCirc.
  for (int k = 0; k < 1000; ++k) A::ParseLine(jg, u"1 2 3 4");
  A::ParseLine(jg, u"ci 0 0 1");
  EXPECT_EQ(jg.EntLine.size(), 1000u);
  EXPECT_EQ(jg.EntCirc.size(), 1000u);
  EXPECT_EQ(jg.EntNo.size(), 2000u);
  A::ParseLine(jg, u"5 6 7 8");
  EXPECT_EQ(jg.EntLineN, 1001);
  EXPECT_EQ(jg.EntLine.size(), 2000u);
  EXPECT_EQ(jg.EntLine[1000].x1, 5.0);
  // The entry before the block border must survive the growth.
  EXPECT_EQ(jg.EntLine[999].x1, 1.0);
  EXPECT_EQ(jg.EntCirc.size(), 1000u);
}

TEST(ModelTest, IndexKeepsTheOrderOfAppending) {
  TJGdata jg;
  A::ParseLine(jg, u"0 0 1 1");
  A::ParseLine(jg, u"ci 0 0 1");
  A::ParseLine(jg, u"2 2 3 3");
  ASSERT_EQ(jg.EntN, 3);
  EXPECT_EQ(jg.EntNo[0].yn, kEntLine);
  EXPECT_EQ(jg.EntNo[0].no, 0);
  EXPECT_EQ(jg.EntNo[1].yn, kEntCirc);
  EXPECT_EQ(jg.EntNo[1].no, 0);
  EXPECT_EQ(jg.EntNo[2].yn, kEntLine);
  // Numbers run within a kind: the third entity is the second line, hence 1.
  EXPECT_EQ(jg.EntNo[2].no, 1);
}

TEST(ModelTest, SetEntAttrStampsTheRememberedAttributesNotTheHostsCurrentOnes) {
  TJGdata jg;
  // The values all differ, so two swapped fields would show.
  A::w_IPNo(jg) = 4;
  A::w_LGrp(jg) = 2;
  A::w_Lay(jg) = 3;
  A::w_Col(jg) = 5;
  A::w_Ltp(jg) = 6;
  A::w_Wid(jg) = 7;
  A::w_Attr(jg) = 9;
  // These differ from the remembered colour 5 and group 2, so taking the wrong source fails the
  // checks below.
  jg.CurCol = 2;
  jg.CurLGrp = 11;
  TJwwEntAttr att;
  A::SetEntAttr(jg, att);
  EXPECT_EQ(att.IPNo, 4);
  EXPECT_EQ(att.LGrp, 2);
  EXPECT_EQ(att.Lay, 3);
  EXPECT_EQ(att.Col, 5);
  EXPECT_EQ(att.Ltp, 6);
  EXPECT_EQ(att.Wid, 7);
  EXPECT_EQ(att.Attr, 9);
}

TEST(ModelTest, ObjectsAreCopiedByValue) {
  TJGdata first;
  A::ParseLine(first, u"ch 0 0 1 0 \"own");
  TJGdata second = first;
  // Changing the copy would reach the first object if the two shared their text storage.
  second.EntText[0].st = u"changed";
  EXPECT_EQ(first.EntText[0].st, u"own");
}

}  // namespace
