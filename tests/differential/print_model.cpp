// Prints everything a TJGdata holds after reading each file named on the
// command line: every field, every entity, the writer's remembered state,
// texts as their UTF-16 units and numbers as their bits, so that two builds of
// the reader can be compared byte for byte (scripts/reader-differential).
#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "JGTestAccess.h"
#include "JwwGaibu.h"
#include "Platform.h"

namespace {

using A = TJGdataTestAccess;

// The bits are printed rather than a decimal text, so no rounding can hide a difference: 1.0 gives
// 3ff0000000000000, and 0.0 and -0.0, which compare equal, give different lines.
void Put(const char* name, double v) {
  std::printf("%s=%016llx\n", name, static_cast<unsigned long long>(std::bit_cast<uint64_t>(v)));
}
void Put(const char* name, int32_t v) { std::printf("%s=%d\n", name, v); }
// Without this overload a bool would be promoted and print through the int32_t one. The text would
// be the same, since both write 0 or 1 with %d.
void Put(const char* name, bool v) { std::printf("%s=%d\n", name, v ? 1 : 0); }
// The unit count comes first, so an empty text prints as "0:" and still has its line. Each unit
// takes four hex digits, so "A" prints as "1:0041", a character outside the BMP counts as two
// units, and a line break inside a text cannot split the output line.
void Put(const char* name, const std::u16string& v) {
  std::printf("%s=%zu:", name, v.size());
  for (const char16_t unit : v) std::printf("%04x", static_cast<unsigned>(unit));
  std::printf("\n");
}

// The seven numbers carry no names, so their position alone tells which field differs.
void Put(const TJwwEntAttr& a) {
  std::printf("att %d %d %d %d %d %d %d\n", a.IPNo, a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, a.Attr);
}
// Coordinates share the label "v" here and in the entity loops below; the order in the braces is
// what identifies them, so reordering it changes the output.
void Put(const TJwwEntLine& e) {
  Put(e.att);
  Put("CrvNo", e.CrvNo);
  for (double v : {e.x1, e.y1, e.x2, e.y2}) Put("v", v);
}
void Put(const TJwwEntText& e) {
  Put(e.att);
  Put("no", e.no);
  Put("cc", e.cc);
  Put("cn", e.cn);
  for (double v : {e.mw, e.mh, e.md, e.x1, e.y1, e.x2, e.y2}) Put("v", v);
  Put("fo", e.fo);
  Put("st", e.st);
}

void PrintModel(TJGdata& jg) {
  Put("MojiCode", jg.MojiCode);
  Put("Jikukaku", jg.Jikukaku);
  Put("ZumenFile", jg.ZumenFile);
  for (double v : jg.LGrpScale) Put("LGrpScale", v);
  Put("ZumenXsize", jg.ZumenXsize);
  Put("ZumenYsize", jg.ZumenYsize);
  for (const TJwwTextSize& m : jg.Mojisyu) {
    for (double v : {m.MjsW, m.MjsH, m.MjsD}) Put("Mjs", v);
    Put("MjsC", m.MjsC);
  }
  for (int32_t v : jg.RGB) Put("RGB", v);
  Put("Zusun", jg.Zusun);
  for (double v : {jg.AreaX1, jg.AreaY1, jg.AreaX2, jg.AreaY2}) Put("Area", v);
  // The braced list needs a single element type, which is why fields are grouped by type and
  // CurMjsW, CurMjsH and CurMjsD follow in a loop of doubles.
  for (int32_t v : {jg.CurLGrp, jg.CurLay, jg.CurCol, jg.CurLtp, jg.CurWid, jg.CurMjs, jg.CurMjsC})
    Put("Cur", v);
  for (double v : {jg.CurMjsW, jg.CurMjsH, jg.CurMjsD}) Put("CurMjs", v);
  Put("CurFont", jg.CurFont);
  // The whole table is printed whatever IPointN says, so a value left in an unused entry shows up
  // too.
  for (const TJwwIndPoint& p : jg.IPoints) {
    Put("flg", p.flg);
    Put("x", p.x);
    Put("y", p.y);
    Put("sta", p.sta);
  }
  Put("IPointN", jg.IPointN);
  Put("WidF", jg.WidF);
  for (int32_t v : jg.LGrpStat) Put("LGrpStat", v);
  for (const std::u16string& v : jg.LGrpName) Put("LGrpName", v);
  for (int32_t v : jg.LayStat) Put("LayStat", v);
  for (const std::u16string& v : jg.LayName) Put("LayName", v);

  Put("EntN", jg.EntN);
  // The counter and the vector's size are printed separately, here and for each kind below,
  // because they are separate values. The loops run to the counter and index without a check, so
  // each vector must hold at least that many elements; elements past the counter show only in the
  // size.
  std::printf("EntNo.size=%zu\n", jg.EntNo.size());
  for (int32_t k = 0; k < jg.EntN; ++k) std::printf("EntNo %d %d\n", jg.EntNo[k].yn, jg.EntNo[k].no);
  std::printf("EntLine %d %zu\n", jg.EntLineN, jg.EntLine.size());
  for (int32_t k = 0; k < jg.EntLineN; ++k) Put(jg.EntLine[k]);
  // A single entity outside the counted list, printed even when EntLineN is 0.
  Put(jg.EntSunLine);
  std::printf("EntCirc %d %zu\n", jg.EntCircN, jg.EntCirc.size());
  for (int32_t k = 0; k < jg.EntCircN; ++k) {
    const TJwwEntCircle& e = jg.EntCirc[k];
    Put(e.att);
    for (double v : {e.cx, e.cy, e.cr}) Put("v", v);
  }
  std::printf("EntArc %d %zu\n", jg.EntArcN, jg.EntArc.size());
  for (int32_t k = 0; k < jg.EntArcN; ++k) {
    const TJwwEntArc& e = jg.EntArc[k];
    Put(e.att);
    for (double v : {e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka}) Put("v", v);
  }
  std::printf("EntText %d %zu\n", jg.EntTextN, jg.EntText.size());
  for (int32_t k = 0; k < jg.EntTextN; ++k) Put(jg.EntText[k]);
  std::printf("EntPnt %d %zu\n", jg.EntPntN, jg.EntPnt.size());
  for (int32_t k = 0; k < jg.EntPntN; ++k) {
    Put(jg.EntPnt[k].att);
    for (double v : {jg.EntPnt[k].px, jg.EntPnt[k].py}) Put("v", v);
  }
  std::printf("EntMark %d %zu\n", jg.EntMarkN, jg.EntMark.size());
  for (int32_t k = 0; k < jg.EntMarkN; ++k) {
    const TJwwEntMark& e = jg.EntMark[k];
    Put(e.att);
    for (double v : {e.px, e.py, e.bai, e.ang}) Put("v", v);
    Put("cod", e.cod);
  }
  // Each dimension gives three "att" lines: its own, then those that the Put overloads for its
  // line and its text print first.
  std::printf("EntDim %d %zu\n", jg.EntDimN, jg.EntDim.size());
  for (int32_t k = 0; k < jg.EntDimN; ++k) {
    Put(jg.EntDim[k].att);
    Put(jg.EntDim[k].lin);
    Put(jg.EntDim[k].txt);
  }
  std::printf("EntBlk %d %zu\n", jg.EntBlkN, jg.EntBlk.size());
  for (int32_t k = 0; k < jg.EntBlkN; ++k) {
    Put(jg.EntBlk[k].att);
    for (double v : {jg.EntBlk[k].px, jg.EntBlk[k].py}) Put("v", v);
    Put("nam", jg.EntBlk[k].nam);
  }
  std::printf("EntSld2 %d %zu\n", jg.EntSld2N, jg.EntSld2.size());
  for (int32_t k = 0; k < jg.EntSld2N; ++k) {
    const TJwwEntSld2& e = jg.EntSld2[k];
    Put(e.att);
    Put("Color", e.Color);
    for (double v : {e.x1, e.y1, e.x2, e.y2}) Put("v", v);
  }
  std::printf("EntSld3 %d %zu\n", jg.EntSld3N, jg.EntSld3.size());
  for (int32_t k = 0; k < jg.EntSld3N; ++k) {
    const TJwwEntSld3& e = jg.EntSld3[k];
    Put(e.att);
    Put("Color", e.Color);
    for (double v : {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3}) Put("v", v);
  }
  std::printf("EntSld4 %d %zu\n", jg.EntSld4N, jg.EntSld4.size());
  for (int32_t k = 0; k < jg.EntSld4N; ++k) {
    const TJwwEntSld4& e = jg.EntSld4[k];
    Put(e.att);
    Put("Color", e.Color);
    for (double v : {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4}) Put("v", v);
  }
  // Both vectors hold the same element type, so one lambda serves them and the name passed in
  // tells the two blocks apart.
  const auto arcSolids = [](const char* name, int32_t n, const std::vector<TJwwEntSldC>& a) {
    std::printf("%s %d %zu\n", name, n, a.size());
    for (int32_t k = 0; k < n; ++k) {
      const TJwwEntSldC& e = a[k];
      Put(e.att);
      Put("Color", e.Color);
      for (double v : {e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da}) Put("v", v);
      Put("fl", e.fl);
    }
  };
  arcSolids("EntSldC", jg.EntSldCN, jg.EntSldC);
  arcSolids("EntSldE", jg.EntSldEN, jg.EntSldE);
  // TJwwEntSldD needs its own lambda: it prints ri as an eighth number and has no fl line.
  const auto rings = [](const char* name, int32_t n, const std::vector<TJwwEntSldD>& a) {
    std::printf("%s %d %zu\n", name, n, a.size());
    for (int32_t k = 0; k < n; ++k) {
      const TJwwEntSldD& e = a[k];
      Put(e.att);
      Put("Color", e.Color);
      for (double v : {e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri}) Put("v", v);
    }
  };
  rings("EntSldO", jg.EntSldON, jg.EntSldO);
  rings("EntSldG", jg.EntSldGN, jg.EntSldG);

  // The label is shared, so a differing line is found by counting: the fourth "w_Fl" is w_FlgLtp.
  for (bool v : {A::w_FlgLGrp(jg), A::w_FlgLay(jg), A::w_FlgCol(jg), A::w_FlgLtp(jg),
                 A::w_FlgWid(jg), A::w_FlgMjs(jg), A::w_CrvFl(jg), A::w_DimFl(jg)})
    Put("w_Fl", v);
  for (int32_t v : {A::w_IPNo(jg), A::w_LGrp(jg), A::w_Lay(jg), A::w_Col(jg), A::w_Ltp(jg),
                    A::w_Wid(jg), A::w_Mjs(jg), A::w_MjsC(jg), A::w_Mbs(jg), A::w_Attr(jg),
                    A::w_CrvNo(jg), A::w_PtCol(jg), A::w_SlCol(jg)})
    Put("w_", v);
  for (double v : {A::w_MjsW(jg), A::w_MjsH(jg), A::w_MjsD(jg)}) Put("w_Mjs", v);
  Put("w_Font", A::w_Font(jg));
}

}  // namespace

// With no arguments nothing is printed. The exit code is 0 even when a file could not be read, so
// a caller has to look at the "read=" line.
int main(int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    // The path is printed as given, so two runs compare equal only if they name the files in the
    // same way and order.
    std::printf("== %s\n", argv[k]);
    // Made anew for each file, so nothing the object holds from one file carries over into the
    // next one's output.
    TJGdata jg;
    // The result is printed but does not stop the run: after a failed read the model is still
    // printed, so the state left behind is compared as well.
    std::printf("read=%d\n", jg.OpenTempFile(platform::FromFsPath(argv[k])) ? 1 : 0);
    PrintModel(jg);
  }
  return 0;
}
