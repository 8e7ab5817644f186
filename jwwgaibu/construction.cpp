// Entity construction: attribute setters and builders that add entities to the
// model in memory, without writing anything to the output buffer.
#include <array>
#include <new>
#include <string>
#include <utility>

#include "JwwGaibu.h"
#include "MyFunc.h"
#include "host_limits.h"

namespace {

struct HostColourRGB {
  int32_t col;
  int32_t r, g, b;
};

// The host's line colours 1 to 9 and the first sixteen SXF colours (101 to 116).
constexpr std::array<HostColourRGB, 25> kHostColours{{
    {1, 0, 192, 192},     {2, 0, 0, 0},         {3, 0, 192, 0},       {4, 192, 192, 0},
    {5, 192, 0, 192},     {6, 0, 0, 255},       {7, 0, 128, 128},     {8, 255, 0, 128},
    {9, 255, 128, 255},   {101, 0, 0, 0},       {102, 255, 0, 0},     {103, 0, 255, 0},
    {104, 0, 0, 255},     {105, 255, 255, 0},   {106, 255, 0, 255},   {107, 0, 255, 255},
    {108, 0, 0, 0},       {109, 192, 0, 128},   {110, 192, 128, 64},  {111, 255, 128, 0},
    {112, 128, 192, 128}, {113, 0, 128, 255},   {114, 128, 64, 255},  {115, 192, 192, 192},
    {116, 128, 128, 128},
}};


// Stores a setter's value into a remembered field of the writer. A changed value
// also sets the attribute's force flag, so the next command of that attribute is
// written: the host has not been told the value yet.
template <typename T>
void Remember(T& field, const T& value, bool& force) {
  // For the floating-point fields a NaN differs even from itself, so it would be stored and raise
  // the flag on every call.
  if (field == value) return;
  field = value;
  force = true;
}

}  // namespace

// Searches the table from the start. A number that is not in it, such as 10 or 117, gives 0.
int32_t TJGdata::ColToRGB(int32_t col) {
  for (const HostColourRGB& c : kHostColours)
    if (c.col == col) return MakeRGB(c.r, c.g, c.b);
  return 0;
}

// ---- Attribute setters ---------------------------------------------------------

void TJGdata::A_LGrp(int32_t lgrp) {
  // A number out of range is ignored, and the layer group set before stays in force.
  if (IsLayerNumber(lgrp)) Remember(w_LGrp, lgrp, w_FlgLGrp);
}

void TJGdata::A_Lay(int32_t lay) {
  if (IsLayerNumber(lay)) Remember(w_Lay, lay, w_FlgLay);
}

void TJGdata::A_Col(int32_t col, int32_t mode) {
  // Converted before anything is stored, so w_Col and aCol both follow the converted number.
  if (mode == 1) col = ConvCol(col);
  Remember(w_Col, col, w_FlgCol);
  aCol = ColToRGB(col);
}

void TJGdata::A_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) ltp = ConvLtp(ltp);
  Remember(w_Ltp, ltp, w_FlgLtp);
}

void TJGdata::A_Wid(int32_t wid) {
  // The comparison uses the result of HostWidth, so two arguments that it maps to the same width
  // do not raise the flag again.
  Remember(w_Wid, HostWidth(wid), w_FlgWid);
}

void TJGdata::A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  if (mode == 1) col = ConvCol(col);
  // Runs before the Remember calls, so that they compare and keep the values this call leaves in
  // the arguments.
  HostTextSize(mjs, mw, mh, md, col);
  // The five fields share one flag. A change in a single one is enough to have the whole text
  // attribute written, and a later unchanged field does not clear the flag.
  Remember(w_MjsW, mw, w_FlgMjs);
  Remember(w_MjsH, mh, w_FlgMjs);
  Remember(w_MjsD, md, w_FlgMjs);
  Remember(w_MjsC, col, w_FlgMjs);
  Remember(w_Mjs, mjs, w_FlgMjs);
  aCol = ColToRGB(col);
}

void TJGdata::A_Mbs(int32_t mbs) {
  // An unknown code falls back to 0 here, where the layer setters would keep the old value.
  if (!IsBasePointCode(mbs)) mbs = 0;
  Remember(w_Mbs, mbs, w_FlgMbs);
}

// A name that memory cannot hold leaves the font as it was.
void TJGdata::A_Font(const std::u16string& fnt) {
  try {
    // Both making the name and copying it can run out of memory. Remember raises the flag only
    // after the copy, so a failure leaves the font and the flag untouched.
    Remember(w_Font, HostFont(fnt), w_FlgFont);
  } catch (const std::bad_alloc&) {
  }
}

void TJGdata::A_PCol(int32_t col, int32_t mode) {
  if (mode == 1) col = ConvCol(col);
  Remember(w_PtCol, col, w_FlgPCol);
  aCol = ColToRGB(col);
}

void TJGdata::A_SCol(int32_t col) {
  if (!IsRGBValue(col)) col = 0;
  Remember(w_SlCol, col, w_FlgSCol);
  aSCol = col;
}

void TJGdata::A_SColRGB(int32_t r, int32_t g, int32_t b) {
  Remember(w_SlCol, RGBValue(r, g, b), w_FlgSCol);
  // Read back from the field, which holds the combined value whether or not Remember had to change
  // it.
  aSCol = w_SlCol;
}

// Keeps the low three bits and at most one of 16 and 8, with 16 winning; higher bits are dropped.
// For example, 29 (16 + 8 + 5) becomes 21, while 13 stays 13. No force flag is involved.
void TJGdata::A_Attr(int32_t att) {
  int32_t bits = att & 7;
  if ((att & 16) != 0) {
    bits += 16;
  } else if ((att & 8) != 0) {
    bits += 8;
  }
  w_Attr = bits;
}

// ---- Entity builders -------------------------------------------------------------
// A builder makes every copy it needs first, then stores its entity whole or,
// when memory runs out, not at all.

template <typename Rec>
Rec* TJGdata::BuildEntity(int32_t yn, int32_t& count, std::vector<Rec>& array) noexcept {
  // Null tells the builder that nothing was added. The function is noexcept, so an exception other
  // than std::bad_alloc would end the program. Builders fill the record at once, before another
  // append can move the vector's elements.
  try {
    return &AppendEntity(yn, count, array);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  // All tests come before BuildEntity, because an entity once appended is not taken back. The
  // other builders keep the same order.
  if (!AllFinite(ax1, ay1, ax2, ay2) || PointsCoincide(ax1, ay1, ax2, ay2)) return;
  TJwwEntLine* e = BuildEntity(kEntLine, EntLineN, EntLine);
  if (e == nullptr) return;
  e->CrvNo = 0;
  e->x1 = ax1;
  e->y1 = ay1;
  e->x2 = ax2;
  e->y2 = ay2;
}

void TJGdata::A_Ten(double ax, double ay) {
  if (!AllFinite(ax, ay)) return;
  TJwwEntPnt* e = BuildEntity(kEntPnt, EntPntN, EntPnt);
  if (e == nullptr) return;
  e->px = ax;
  e->py = ay;
  // Points take the colour remembered by A_PCol, not the one from A_Col.
  e->att.Col = w_PtCol;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int32_t acod) {
  if (!AllFinite(ax, ay, abai, aang)) return;
  // An unknown mark code is replaced and the mark is kept; A_SolidC and A_SolidD drop the entity
  // instead.
  if (!IsMarkCode(acod)) acod = kOtherMarkCode;
  // A factor of about zero is taken as 1.0.
  if (NearZero(abai)) abai = 1.0;
  TJwwEntMark* e = BuildEntity(kEntMark, EntMarkN, EntMark);
  if (e == nullptr) return;
  e->px = ax;
  e->py = ay;
  e->att.Col = w_PtCol;
  e->bai = abai;
  e->ang = aang;
  e->cod = acod;
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  if (!AllFinite(ax, ay, ar) || RadiusNotPositive(ar)) return;
  TJwwEntCircle* e = BuildEntity(kEntCirc, EntCircN, EntCirc);
  if (e == nullptr) return;
  e->cx = ax;
  e->cy = ay;
  e->cr = ar;
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  if (!AllFinite(ax, ay, ar, asa, aea, ah, aka) || RadiusNotPositive(ar)) return;
  // A ratio of about zero becomes 1.0 and the arc is kept, whereas S_Arc writes nothing for the
  // same value.
  if (NearZero(ah)) ah = 1.0;
  TJwwEntArc* e = BuildEntity(kEntArc, EntArcN, EntArc);
  if (e == nullptr) return;
  e->cx = ax;
  e->cy = ay;
  e->cr = ar;
  e->sa = asa;
  e->ea = aea;
  e->he = ah;
  e->ka = aka;
}

namespace {

// The sizes and colour a text takes from the remembered text attributes: the
// host's table entry for size numbers 1 to 10, else the free size.
TJwwTextSize TextLook(int32_t mjs, const std::array<TJwwTextSize, 11>& table, double mw, double mh,
                      double md, int32_t mcol) {
  // The table has eleven entries so that the number can be the index: 3 reads table[3], and entry
  // 0 is not used here. Numbers such as 0 or 11 take the four values passed in.
  if (mjs >= 1 && mjs <= 10) return table[static_cast<std::size_t>(mjs)];
  return TJwwTextSize{mw, mh, md, mcol};
}

// These sizes come from the table or the remembered fields rather than from the builder's
// arguments, so they need a test apart from the coordinates.
bool LookFinite(const TJwwTextSize& look) { return AllFinite(look.MjsW, look.MjsH, look.MjsD); }

// The texts come as copies, made before the entity was stored, and are moved in.
void FillText(TJwwEntText& t, int32_t no, int32_t mbs, int32_t mjs, const TJwwTextSize& look,
              std::u16string font, double x1, double y1, double x2, double y2, std::u16string st) {
  t.no = no;
  t.cc = mbs;
  t.cn = mjs;
  t.mw = look.MjsW;
  t.mh = look.MjsH;
  t.md = look.MjsD;
  // Replaces any colour set in the attributes earlier, so this function has to run after
  // SetEntAttr.
  t.att.Col = look.MjsC;
  t.x1 = x1;
  t.y1 = y1;
  t.x2 = x2;
  t.y2 = y2;
  // Moving a string allocates nothing, so no failure can leave the stored entity half filled.
  t.fo = std::move(font);
  t.st = std::move(st);
}

}  // namespace

void TJGdata::A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
  // An unknown kind becomes 0, the same fallback S_Text uses when it picks its key.
  if (!IsTextKind(ano)) ano = 0;
  const TJwwTextSize look = TextLook(w_Mjs, Mojisyu, w_MjsW, w_MjsH, w_MjsD, w_MjsC);
  if (!AllFinite(ax1, ay1, ax2, ay2) || !LookFinite(look)) return;
  // The second pair is compared with zero and not with the first point: it acts as a direction
  // from that point, and a zero one gives the text no direction.
  if (NearZero(ax2) && NearZero(ay2)) return;
  if (AllSpaces(am)) return;
  std::u16string font, text;
  try {
    // Both copies are made while the model is still unchanged, so running out of memory here adds
    // no entity.
    font = w_Font;
    text = am;
  } catch (const std::bad_alloc&) {
    return;
  }
  TJwwEntText* e = BuildEntity(kEntText, EntTextN, EntText);
  if (e == nullptr) return;
  FillText(*e, ano, w_Mbs, w_Mjs, look, std::move(font), ax1, ay1, ax2, ay2, std::move(text));
}

// Stores a line and its text as one entity. The line must have length and the text a direction, or
// neither part is added.
void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  const TJwwTextSize look = TextLook(w_Mjs, Mojisyu, w_MjsW, w_MjsH, w_MjsD, w_MjsC);
  if (!AllFinite(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2) || !LookFinite(look)) return;
  if (PointsCoincide(lx1, ly1, lx2, ly2)) return;
  if (NearZero(tx2) && NearZero(ty2)) return;
  std::u16string font, text;
  try {
    // A blank text is replaced by the measured length of the line; other text is kept as given.
    text = AllSpaces(m) ? DimensionLengthText(lx1, ly1, lx2, ly2) : m;
    font = w_Font;
  } catch (const std::bad_alloc&) {
    return;
  }
  if (text.empty()) return;  // a length beyond the largest double
  TJwwEntDim* e = BuildEntity(kEntDim, EntDimN, EntDim);
  if (e == nullptr) return;
  // The line and the text carry separate attributes, so each is set on its own.
  SetEntAttr(e->lin.att);
  e->lin.CrvNo = 0;
  e->lin.x1 = lx1;
  e->lin.y1 = ly1;
  e->lin.x2 = lx2;
  e->lin.y2 = ly2;
  SetEntAttr(e->txt.att);
  // The text kind is fixed at 2, which matches the "cs " key that S_Dim writes.
  FillText(e->txt, 2, w_Mbs, w_Mjs, look, std::move(font), tx1, ty1, tx2, ty2, std::move(text));
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (!AllFinite(ax1, ay1, ax2, ay2) || PointsCoincide(ax1, ay1, ax2, ay2)) return;
  TJwwEntSld2* e = BuildEntity(kEntSld2, EntSld2N, EntSld2);
  if (e == nullptr) return;
  // Solids keep their own colour, the one remembered by A_SCol or A_SColRGB.
  e->Color = w_SlCol;
  e->x1 = ax1;
  e->y1 = ay1;
  e->x2 = ax2;
  e->y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  // All three pairs are tested, the closing side from the third corner to the first included,
  // since a single coinciding pair leaves no triangle.
  if (!AllFinite(ax1, ay1, ax2, ay2, ax3, ay3) || PointsCoincide(ax1, ay1, ax2, ay2) || PointsCoincide(ax2, ay2, ax3, ay3) ||
      PointsCoincide(ax3, ay3, ax1, ay1))
    return;
  TJwwEntSld3* e = BuildEntity(kEntSld3, EntSld3N, EntSld3);
  if (e == nullptr) return;
  e->Color = w_SlCol;
  e->x1 = ax1;
  e->y1 = ay1;
  e->x2 = ax2;
  e->y2 = ay2;
  e->x3 = ax3;
  e->y3 = ay3;
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  if (!AllFinite(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4)) return;
  // The first coinciding pair decides. Corners (0,0), (0,0), (4,0), (4,3) become the triangle
  // (0,0), (4,0), (4,3). A_Solid3 tests its corners again, so a second coinciding pair among them
  // ends with nothing stored.
  if (PointsCoincide(ax1, ay1, ax2, ay2)) return A_Solid3(ax1, ay1, ax3, ay3, ax4, ay4);
  // Corners 1 and 3 are opposite each other; when they meet, the shape folds onto itself and no
  // triangle is left. The test of corners 4 and 2 below does the same for the other diagonal.
  if (PointsCoincide(ax3, ay3, ax1, ay1)) return;
  if (PointsCoincide(ax4, ay4, ax1, ay1)) return A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
  if (PointsCoincide(ax3, ay3, ax2, ay2)) return A_Solid3(ax1, ay1, ax2, ay2, ax4, ay4);
  if (PointsCoincide(ax4, ay4, ax2, ay2)) return;
  if (PointsCoincide(ax4, ay4, ax3, ay3)) return A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
  TJwwEntSld4* e = BuildEntity(kEntSld4, EntSld4N, EntSld4);
  if (e == nullptr) return;
  e->Color = w_SlCol;
  e->x1 = ax1;
  e->y1 = ay1;
  e->x2 = ax2;
  e->y2 = ay2;
  e->x3 = ax3;
  e->y3 = ay3;
  e->x4 = ax4;
  e->y4 = ay4;
}

namespace {

// Each fills the record a builder got, if it got one.
void FillCircularSolid(TJwwEntSldC* e, int32_t colour, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int32_t acod) {
  // Accepting null lets the builders pass the result of BuildEntity straight in.
  if (e == nullptr) return;
  e->Color = colour;
  e->cx = ax;
  e->cy = ay;
  e->cr = ar;
  e->he = ah;
  e->ka = aka;
  e->sa = asa;
  e->da = ada;
  e->fl = acod;
}

void FillRingSolid(TJwwEntSldD* e, int32_t colour, double ax, double ay, double ar, double ah,
                   double aka, double asa, double ada, double ari) {
  if (e == nullptr) return;
  e->Color = colour;
  e->cx = ax;
  e->cy = ay;
  e->cr = ar;
  e->he = ah;
  e->ka = aka;
  e->sa = asa;
  e->da = ada;
  e->ri = ari;
}

}  // namespace

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  if (!AllFinite(ax, ay, ar, ah, aka, asa, ada)) return;
  // Here a ratio of about zero drops the solid, unlike in A_Arc, which replaces it with 1.0.
  if (RadiusNotPositive(ar) || NearZero(ah)) return;
  if (!IsSolidCCode(acod)) return;
  FillCircularSolid(BuildEntity(kEntSldC, EntSldCN, EntSldC), w_SlCol, ax, ay, ar, ah, aka, asa, ada,
                    acod);
}

// Uses the same record type as A_SolidC, but has its own code test and stores into EntSldE with
// the count EntSldEN. S_SolidD likewise writes the key "se ".
void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  if (!AllFinite(ax, ay, ar, ah, aka, asa, ada)) return;
  if (RadiusNotPositive(ar) || NearZero(ah)) return;
  if (!IsSolidDCode(acod)) return;
  FillCircularSolid(BuildEntity(kEntSldE, EntSldEN, EntSldE), w_SlCol, ax, ay, ar, ah, aka, asa, ada,
                    acod);
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  // RingDegenerate judges the radius, the ratio and the ring's other radius together, in place of
  // the separate tests in A_SolidC.
  if (!AllFinite(ax, ay, ar, ah, aka, asa, ada, ari) || RingDegenerate(ar, ah, ari)) return;
  FillRingSolid(BuildEntity(kEntSldO, EntSldON, EntSldO), w_SlCol, ax, ay, ar, ah, aka, asa, ada, ari);
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (!AllFinite(ax, ay, ar, ah, aka, asa, ada, ari) || RingDegenerate(ar, ah, ari)) return;
  // Same record and tests as A_SolidO; only the entity kind, the count and the array differ, and
  // these three must be changed together.
  FillRingSolid(BuildEntity(kEntSldG, EntSldGN, EntSldG), w_SlCol, ax, ay, ar, ah, aka, asa, ada, ari);
}
