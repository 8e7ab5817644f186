// The records of the host's exchange file and the table that dispatches them.
#include "reader_records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <vector>

#include "MyFunc.h"

namespace {

using R = TJGdataRecords;

enum class Match { Contains, Is, Starts };

// One record: how field 0 must match the key, the field counts it takes, its
// handler and the handler's argument.
struct Row {
  Match match;
  std::u16string_view key;
  bool (*fits)(int32_t n);
  R::Handler handle;
  int32_t arg;
};

constexpr bool AnyCount(int32_t) { return true; }
template <int32_t K>
constexpr bool AtLeast(int32_t n) {
  return n >= K;
}
template <int32_t K>
constexpr bool Exactly(int32_t n) {
  return n == K;
}
constexpr bool SolidCount(int32_t n) { return n == 5 || n == 7 || n >= 9; }

// The records in the order they are tried; the first that fits takes the line.
constexpr Row kRows[] = {
    {Match::Contains, u"file=", AnyCount, R::FileName, 0},
    {Match::Is, u"hk", AtLeast<2>, R::AxisAngle, 0},
    {Match::Is, u"hs", AtLeast<17>, R::LayerGroupScales, 0},
    {Match::Is, u"hzs", AtLeast<3>, R::SheetSize, 0},
    {Match::Is, u"hcw", AtLeast<11>, R::TextSizeColumn, 0},
    {Match::Is, u"hch", AtLeast<11>, R::TextSizeColumn, 1},
    {Match::Is, u"hcd", AtLeast<11>, R::TextSizeColumn, 2},
    {Match::Is, u"hcc", AtLeast<11>, R::TextSizeColumn, 3},
    {Match::Is, u"bz", AnyCount, R::DimensionFlag, 0},
    {Match::Is, u"hn", AtLeast<5>, R::Area, 0},
    {Match::Is, u"hrgb", AtLeast<9>, R::Palette, 0},
    {Match::Starts, u"lgn", AnyCount, R::LayerGroupName, 0},
    {Match::Starts, u"lyn", AnyCount, R::LayerName, 0},
    {Match::Starts, u"lg", AnyCount, R::LayerGroup, 0},
    {Match::Starts, u"ly", AnyCount, R::Layer, 0},
    {Match::Starts, u"lc", AnyCount, R::LineColour, 0},
    {Match::Starts, u"lt", AnyCount, R::LineType, 0},
    {Match::Starts, u"lw", AnyCount, R::LineWidth, 0},
    {Match::Starts, u"cn$", AnyCount, R::Font, 0},
    {Match::Starts, u"cn", AnyCount, R::TextSize, 0},
    {Match::Starts, u"cc", AnyCount, R::TextBasePoint, 0},
    {Match::Is, u"z1", AnyCount, R::EntityAttribute, 0},
    {Match::Is, u"z2", AnyCount, R::EntityAttribute, 1},
    {Match::Is, u"z3", AnyCount, R::EntityAttribute, 2},
    {Match::Is, u"z4", AnyCount, R::EntityAttribute, 3},
    {Match::Is, u"z5", AnyCount, R::EntityAttribute, 4},
    {Match::Starts, u"pn", AnyCount, R::PointColour, 0},
    {Match::Is, u"pl", AnyCount, R::CurveStart, 0},
    {Match::Is, u"msg", AnyCount, R::DimensionStart, 0},
    {Match::Is, u"#", AnyCount, R::GroupEnd, 0},
    {Match::Starts, u"hp", AtLeast<3>, R::IndicatedPoint, 0},
    {Match::Starts, u"hhp", AnyCount, R::IndicatedPointMark, 0},
    {Match::Is, u"ci", Exactly<4>, R::Circle, 0},
    {Match::Is, u"ci", AtLeast<8>, R::Arc, 0},
    {Match::Is, u"ch", AtLeast<6>, R::Text, 0},
    {Match::Is, u"cv", AtLeast<6>, R::Text, 1},
    {Match::Is, u"cs", AtLeast<6>, R::Text, 2},
    {Match::Is, u"cr", AtLeast<6>, R::Text, 3},
    {Match::Is, u"co", AtLeast<6>, R::Text, 4},
    {Match::Is, u"cp", AtLeast<6>, R::Text, 5},
    {Match::Is, u"ct", AtLeast<6>, R::Text, 6},
    {Match::Is, u"ck", AtLeast<6>, R::Text, 7},
    {Match::Is, u"cz", AtLeast<6>, R::Text, 8},
    {Match::Is, u"c2", AtLeast<6>, R::Text, 9},
    {Match::Is, u"pt", Exactly<3>, R::Point, 0},
    {Match::Is, u"pt", AtLeast<6>, R::Mark, 0},
    {Match::Is, u"BL", AtLeast<4>, R::Block, 0},
    {Match::Is, u"sl", SolidCount, R::Solid, 0},
    {Match::Is, u"sc", AtLeast<9>, R::CircularSolid, kEntSldC},
    {Match::Is, u"se", AtLeast<9>, R::CircularSolid, kEntSldE},
    {Match::Is, u"so", AtLeast<9>, R::RingSolid, kEntSldO},
    {Match::Is, u"sg", AtLeast<9>, R::RingSolid, kEntSldG},
};

bool KeyMatches(const Row& row, std::u16string_view field0) {
  switch (row.match) {
    case Match::Contains:
      return field0.find(row.key) != std::u16string_view::npos;
    case Match::Is:
      return field0 == row.key;
    case Match::Starts:
      return field0.starts_with(row.key);
  }
  return false;
}

// For each first code unit of field 0, the rows that can match it, in table
// order: those whose key starts with that unit, and the "contains" rows. A
// field 0 cannot match a row whose key starts with another unit, so trying
// only these keeps the table's order of precedence.
class RowIndex {
 public:
  RowIndex() {
    for (const Row& row : kRows) {
      for (std::size_t unit = 0; unit < kUnits; ++unit) {
        if (row.match == Match::Contains || row.key.front() == unit) rows_[unit].push_back(&row);
      }
    }
  }
  const std::vector<const Row*>& RowsFor(std::u16string_view field0) const {
    const std::size_t unit = field0.empty() ? 0 : field0.front();
    return rows_[unit < kUnits ? unit : 0];
  }

 private:
  // Every key starts with an ASCII letter or sign; unit 0 stands for the rest.
  static constexpr std::size_t kUnits = 128;
  std::array<std::vector<const Row*>, kUnits> rows_;
};

// 32-bit two's complement increment, free of overflow.
int32_t Increment(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) + 1u); }

// Corner points of a solid coincide when both differences, taken in extended
// precision, are at most 1e-12.
constexpr long double kCornerTolerance = 1e-12L;

constexpr std::size_t kLayerGroups = 16;
constexpr int32_t kRgbEntries = 356;

}  // namespace

// ---- Fields --------------------------------------------------------------------

double R::Num(const TJGdata& jg, int32_t k) {
  return StrToFloatSafe(jg.r_Field[static_cast<std::size_t>(k)]);
}

int32_t R::Int(const TJGdata& jg, int32_t k) {
  return StrToIntSafe(jg.r_Field[static_cast<std::size_t>(k)]);
}

std::u16string_view R::Rest(const TJGdata& jg, std::size_t keyLength) {
  return std::u16string_view(jg.r_Field[0]).substr(keyLength);
}

// The rest of field 0 after a three-letter key, then every further field
// after one blank.
void R::JoinName(const TJGdata& jg, std::u16string& name) {
  name.assign(Rest(jg, 3));
  for (int32_t k = 1; k < jg.r_FieldN; ++k) {
    name.push_back(u' ');
    name.append(jg.r_Field[static_cast<std::size_t>(k)]);
  }
}

// The hexadecimal digit after a two-letter key, 0 when there is none.
int32_t R::HexDigitAfterKey(const TJGdata& jg) {
  std::u16string hex = u"$";
  hex += CharAt(jg.r_Field[0], 2);
  return StrToIntSafe(hex);
}

// ---- Dispatch ------------------------------------------------------------------

void R::Dispatch(TJGdata& jg) {
  static const RowIndex kRowIndex;
  const std::u16string_view field0 = jg.r_Field[0];
  const int32_t n = jg.r_FieldN;
  for (const Row* row : kRowIndex.RowsFor(field0)) {
    if (KeyMatches(*row, field0) && row->fits(n)) {
      const int32_t read = row->handle(jg, row->arg);
      if (jg.r_Hook != nullptr && read < n) jg.ReportLine(read_reason::kFieldsBeyond);
      return;
    }
  }
  if (n == 4) PlainLine(jg, 0);
  if (jg.r_Hook != nullptr) {
    const char* const reason = UntakenReason(field0, n);
    if (reason != nullptr) jg.ReportLine(reason);
  }
}

const char* R::UntakenReason(std::u16string_view field0, int32_t n) {
  // The fewest fields any record of this key takes.
  int32_t fewest = 0;
  for (const Row& row : kRows) {
    if (!KeyMatches(row, field0)) continue;
    int32_t least = 1;
    while (!row.fits(least)) ++least;
    if (fewest == 0 || least < fewest) fewest = least;
  }
  const bool plain = n == 4;
  if (fewest == 0) return plain ? nullptr : read_reason::kUnknownRecord;
  if (n < fewest) return plain ? read_reason::kTooFewFieldsPlainLine : read_reason::kTooFewFields;
  return plain ? read_reason::kFieldCountFitsNoFormPlainLine : read_reason::kFieldCountFitsNoForm;
}

// ---- Drawing context -----------------------------------------------------------

int32_t R::FileName(TJGdata& jg, int32_t) {
  jg.ZumenFile = MidFrom(jg.r_Field[0], 5);
  return 1;
}

int32_t R::AxisAngle(TJGdata& jg, int32_t) {
  jg.Jikukaku = Num(jg, 1);
  return 2;
}

int32_t R::LayerGroupScales(TJGdata& jg, int32_t) {
  for (std::size_t g = 0; g < kLayerGroups; ++g) {
    jg.LGrpScale[g] = Num(jg, static_cast<int32_t>(g) + 1);
  }
  return 17;
}

int32_t R::SheetSize(TJGdata& jg, int32_t) {
  jg.ZumenXsize = Num(jg, 1);
  jg.ZumenYsize = Num(jg, 2);
  return 3;
}

// Column 0 widths, 1 heights, 2 spacings, 3 colours of the text sizes 1 to 10.
int32_t R::TextSizeColumn(TJGdata& jg, int32_t column) {
  for (int32_t k = 1; k <= 10; ++k) {
    TJwwTextSize& size = jg.Mojisyu[static_cast<std::size_t>(k)];
    switch (column) {
      case 0:
        size.MjsW = Num(jg, k);
        break;
      case 1:
        size.MjsH = Num(jg, k);
        break;
      case 2:
        size.MjsD = Num(jg, k);
        break;
      default:
        size.MjsC = Int(jg, k);
        break;
    }
  }
  return 11;
}

int32_t R::DimensionFlag(TJGdata& jg, int32_t) {
  jg.Zusun = true;
  return 1;
}

int32_t R::Area(TJGdata& jg, int32_t) {
  jg.AreaX1 = Num(jg, 1);
  jg.AreaY1 = Num(jg, 2);
  jg.AreaX2 = Num(jg, 3);
  jg.AreaY2 = Num(jg, 4);
  return 5;
}

// Values beyond the table's 356 entries are ignored.
int32_t R::Palette(TJGdata& jg, int32_t) {
  for (int32_t k = 1; k < jg.r_FieldN && k <= kRgbEntries; ++k) {
    jg.RGB[static_cast<std::size_t>(k)] = Int(jg, k);
  }
  return std::min(jg.r_FieldN, kRgbEntries + 1);
}

int32_t R::LayerGroupName(TJGdata& jg, int32_t) {
  if (jg.w_LGrp >= 0 && jg.w_LGrp < static_cast<int32_t>(jg.LGrpName.size())) {
    JoinName(jg, jg.LGrpName[static_cast<std::size_t>(jg.w_LGrp)]);
  }
  return jg.r_FieldN;
}

int32_t R::LayerName(TJGdata& jg, int32_t) {
  const int32_t entry = jg.w_LGrp * 16 + jg.w_Lay;
  if (entry >= 0 && entry < static_cast<int32_t>(jg.LayName.size())) {
    JoinName(jg, jg.LayName[static_cast<std::size_t>(entry)]);
  }
  return jg.r_FieldN;
}

// ---- Running attributes ----------------------------------------------------------

int32_t R::LayerGroup(TJGdata& jg, int32_t) {
  const int32_t v = HexDigitAfterKey(jg);
  if (jg.w_FlgLGrp) {
    jg.CurLGrp = v;
    jg.w_FlgLGrp = false;
  }
  jg.w_LGrp = v;
  if (jg.r_FieldN >= 2) jg.LGrpStat[static_cast<std::size_t>(v)] = Int(jg, 1);
  jg.w_CrvFl = false;
  return jg.r_FieldN >= 2 ? 2 : 1;
}

int32_t R::Layer(TJGdata& jg, int32_t) {
  const int32_t v = HexDigitAfterKey(jg);
  if (jg.w_FlgLay) {
    jg.CurLay = v;
    jg.w_FlgLay = false;
  }
  jg.w_Lay = v;
  const int32_t entry = jg.w_LGrp * 16 + jg.w_Lay;
  if (jg.r_FieldN >= 2 && entry >= 0 && entry < static_cast<int32_t>(jg.LayStat.size())) {
    jg.LayStat[static_cast<std::size_t>(entry)] = Int(jg, 1);
  }
  jg.w_CrvFl = false;
  return jg.r_FieldN >= 2 ? 2 : 1;
}

int32_t R::LineColour(TJGdata& jg, int32_t) {
  const int32_t c = StrToIntSafe(Rest(jg, 2));
  if (jg.w_FlgCol) {
    jg.CurCol = c;
    jg.w_FlgCol = false;
  }
  jg.w_Col = c;
  const bool solidColour = c == 10 && jg.r_FieldN >= 2;
  if (solidColour) jg.w_SlCol = Int(jg, 1);
  jg.w_CrvFl = false;
  return solidColour ? 2 : 1;
}

int32_t R::LineType(TJGdata& jg, int32_t) {
  const int32_t t = StrToIntSafe(Rest(jg, 2));
  if (jg.w_FlgLtp) {
    jg.CurLtp = t;
    jg.w_FlgLtp = false;
  }
  jg.w_Ltp = t;
  jg.w_CrvFl = false;
  return 1;
}

int32_t R::LineWidth(TJGdata& jg, int32_t) {
  const int32_t w = StrToIntSafe(Rest(jg, 2));
  if (jg.w_FlgWid) {
    jg.CurWid = w;
    jg.w_FlgWid = false;
  }
  jg.w_Wid = w;
  jg.w_CrvFl = false;
  jg.WidF = true;
  return 1;
}

int32_t R::Font(TJGdata& jg, int32_t) {
  const std::u16string_view name = Rest(jg, 3);
  if (jg.CurFont.empty()) jg.CurFont.assign(name);
  jg.w_Font.assign(name);
  jg.w_CrvFl = false;
  return 1;
}

// "cn<m>", with the free size "w h d colour" after it when m is 0.
int32_t R::TextSize(TJGdata& jg, int32_t) {
  const int32_t m = StrToIntSafe(Rest(jg, 2));
  const bool freeSize = m == 0 && jg.r_FieldN >= 5;
  if (jg.w_FlgMjs) {
    jg.CurMjs = m;
    if (freeSize) {
      jg.CurMjsW = Num(jg, 1);
      jg.CurMjsH = Num(jg, 2);
      jg.CurMjsD = Num(jg, 3);
      jg.CurMjsC = Int(jg, 4);
    }
    jg.w_FlgMjs = false;
  }
  jg.w_Mjs = m;
  if (freeSize) {
    jg.w_MjsW = Num(jg, 1);
    jg.w_MjsH = Num(jg, 2);
    jg.w_MjsD = Num(jg, 3);
    jg.w_MjsC = Int(jg, 4);
  }
  jg.w_CrvFl = false;
  return freeSize ? 5 : 1;
}

int32_t R::TextBasePoint(TJGdata& jg, int32_t) {
  int32_t b = StrToIntSafe(CharAt(jg.r_Field[0], 2));
  if (b < 0 || b > 8) b = 0;
  jg.w_Mbs = b;
  jg.w_CrvFl = false;
  return 1;
}

int32_t R::EntityAttribute(TJGdata& jg, int32_t bit) {
  jg.w_Attr |= int32_t{1} << bit;
  return 1;
}

int32_t R::PointColour(TJGdata& jg, int32_t) {
  jg.w_PtCol = StrToIntSafe(Rest(jg, 2));
  jg.w_CrvFl = false;
  return 1;
}

int32_t R::CurveStart(TJGdata& jg, int32_t) {
  jg.w_CrvNo = Increment(jg.w_CrvNo);
  jg.w_CrvFl = true;
  jg.w_DimFl = false;
  return 1;
}

int32_t R::DimensionStart(TJGdata& jg, int32_t) {
  jg.w_DimFl = true;
  jg.w_CrvFl = false;
  return 1;
}

int32_t R::GroupEnd(TJGdata& jg, int32_t) {
  jg.w_CrvFl = false;
  jg.w_DimFl = false;
  return 1;
}

// "hp<number>[suffix] x y": the suffix "-", "ln", "ci" or "ch" ends the number
// and gives the point's code 1 to 4; the last of them found counts.
int32_t R::IndicatedPoint(TJGdata& jg, int32_t) {
  static constexpr std::u16string_view kSuffixes[] = {u"-", u"ln", u"ci", u"ch"};
  const std::u16string& key = jg.r_Field[0];
  std::u16string number = MidFrom(key, 2);
  int32_t sta = 0;
  for (int32_t code = 1; code <= 4; ++code) {
    const int32_t p = FindText(kSuffixes[code - 1], key);
    if (p >= 0) {
      number = MidCount(key, 2, p - 2);
      sta = code;
    }
  }
  const int32_t idx = StrToIntSafe(number);
  if (idx < 1 || idx > 99) {
    jg.ReportLine(read_reason::kPointNumberOutside);
    return jg.r_FieldN;
  }
  jg.IPoints[static_cast<std::size_t>(idx)] = TJwwIndPoint{true, Num(jg, 1), Num(jg, 2), sta};
  jg.IPointN = Increment(jg.IPointN);
  return 3;
}

// "hhp<number>[suffix]": the number is stamped into the next entity.
int32_t R::IndicatedPointMark(TJGdata& jg, int32_t) {
  static constexpr std::u16string_view kSuffixes[] = {u"ln", u"ci", u"ch"};
  const std::u16string& key = jg.r_Field[0];
  int32_t e = TextLen(key);
  for (const std::u16string_view suffix : kSuffixes) {
    const int32_t p = FindText(suffix, key);
    if (p >= 3) e = p - 3;
  }
  jg.w_IPNo = StrToIntSafe(MidCount(key, 3, e));
  return 1;
}

// ---- Entities -----------------------------------------------------------------------

// After an entity the marks for it are used up and open groups end.
void R::EndEntity(TJGdata& jg) {
  jg.w_Attr = 0;
  jg.w_IPNo = 0;
  jg.w_CrvFl = false;
  jg.w_DimFl = false;
}

int32_t R::Circle(TJGdata& jg, int32_t) {
  TJwwEntCircle& circle = jg.AppendEntity(kEntCirc, jg.EntCircN, jg.EntCirc);
  circle.cx = Num(jg, 1);
  circle.cy = Num(jg, 2);
  circle.cr = Num(jg, 3);
  EndEntity(jg);
  return 4;
}

int32_t R::Arc(TJGdata& jg, int32_t) {
  TJwwEntArc& arc = jg.AppendEntity(kEntArc, jg.EntArcN, jg.EntArc);
  arc.cx = Num(jg, 1);
  arc.cy = Num(jg, 2);
  arc.cr = Num(jg, 3);
  arc.sa = Num(jg, 4);
  arc.ea = Num(jg, 5);
  arc.he = Num(jg, 6);
  arc.ka = Num(jg, 7);
  EndEntity(jg);
  return 8;
}

// A text takes its size and its colour from the current text size: an entry
// of Mojisyu, or the free size.
void R::FillText(TJGdata& jg, TJwwEntText& text, int32_t kind) {
  text.no = kind;
  text.cc = jg.w_Mbs;
  text.cn = jg.w_Mjs;
  if (text.cn >= 1 && text.cn <= 10) {
    const TJwwTextSize& size = jg.Mojisyu[static_cast<std::size_t>(text.cn)];
    text.mw = size.MjsW;
    text.mh = size.MjsH;
    text.md = size.MjsD;
    text.att.Col = size.MjsC;
  } else {
    text.mw = jg.w_MjsW;
    text.mh = jg.w_MjsH;
    text.md = jg.w_MjsD;
    text.att.Col = jg.w_MjsC;
  }
  text.x1 = Num(jg, 1);
  text.y1 = Num(jg, 2);
  text.x2 = Num(jg, 3);
  text.y2 = Num(jg, 4);
  text.fo = jg.w_Font;
  text.st = jg.r_Field[5];
}

// Texts of kind 0 to 9; a "cs" text after "msg" completes a dimension instead.
int32_t R::Text(TJGdata& jg, int32_t kind) {
  if (kind == 2 && jg.w_DimFl) {
    Dimension(jg);
  } else {
    TJwwEntText& text = jg.AppendEntity(kEntText, jg.EntTextN, jg.EntText);
    FillText(jg, text, kind);
    EndEntity(jg);
  }
  return 6;
}

// The dimension line read since "msg" and the text of this line.
void R::Dimension(TJGdata& jg) {
  TJwwEntDim& dim = jg.AppendEntity(kEntDim, jg.EntDimN, jg.EntDim);
  dim.lin = jg.EntSunLine;
  dim.lin.CrvNo = 0;
  jg.SetEntAttr(dim.txt.att);
  FillText(jg, dim.txt, 2);
  EndEntity(jg);
}

int32_t R::Point(TJGdata& jg, int32_t) {
  TJwwEntPnt& point = jg.AppendEntity(kEntPnt, jg.EntPntN, jg.EntPnt);
  point.att.Col = jg.w_PtCol;
  point.px = Num(jg, 1);
  point.py = Num(jg, 2);
  EndEntity(jg);
  return 3;
}

int32_t R::Mark(TJGdata& jg, int32_t) {
  TJwwEntMark& mark = jg.AppendEntity(kEntMark, jg.EntMarkN, jg.EntMark);
  mark.att.Col = jg.w_PtCol;
  mark.px = Num(jg, 1);
  mark.py = Num(jg, 2);
  mark.bai = Num(jg, 3);
  mark.ang = Num(jg, 4);
  mark.cod = Int(jg, 5);
  EndEntity(jg);
  return 6;
}

int32_t R::Block(TJGdata& jg, int32_t) {
  TJwwEntBlk& block = jg.AppendEntity(kEntBlk, jg.EntBlkN, jg.EntBlk);
  block.px = Num(jg, 1);
  block.py = Num(jg, 2);
  block.nam = jg.r_Field[3];
  EndEntity(jg);
  return 4;
}

bool R::Coincide(Corner a, Corner b) {
  return std::fabs(static_cast<long double>(a.x) - static_cast<long double>(b.x)) <=
             kCornerTolerance &&
         std::fabs(static_cast<long double>(a.y) - static_cast<long double>(b.y)) <=
             kCornerTolerance;
}

void R::Solid2(TJGdata& jg, Corner a, Corner b) {
  TJwwEntSld2& solid = jg.AppendEntity(kEntSld2, jg.EntSld2N, jg.EntSld2);
  solid.Color = jg.w_SlCol;
  solid.x1 = a.x;
  solid.y1 = a.y;
  solid.x2 = b.x;
  solid.y2 = b.y;
}

void R::Solid3(TJGdata& jg, Corner a, Corner b, Corner c) {
  TJwwEntSld3& solid = jg.AppendEntity(kEntSld3, jg.EntSld3N, jg.EntSld3);
  solid.Color = jg.w_SlCol;
  solid.x1 = a.x;
  solid.y1 = a.y;
  solid.x2 = b.x;
  solid.y2 = b.y;
  solid.x3 = c.x;
  solid.y3 = c.y;
}

void R::Solid4(TJGdata& jg, Corner a, Corner b, Corner c, Corner d) {
  TJwwEntSld4& solid = jg.AppendEntity(kEntSld4, jg.EntSld4N, jg.EntSld4);
  solid.Color = jg.w_SlCol;
  solid.x1 = a.x;
  solid.y1 = a.y;
  solid.x2 = b.x;
  solid.y2 = b.y;
  solid.x3 = c.x;
  solid.y3 = c.y;
  solid.x4 = d.x;
  solid.y4 = d.y;
}

// "sl" with two, three or four corners; coinciding corners are merged, so the
// solid stored has two, three or four distinct ones.
int32_t R::Solid(TJGdata& jg, int32_t) {
  const int32_t n = jg.r_FieldN;
  const Corner p1{Num(jg, 1), Num(jg, 2)};
  const Corner p2{Num(jg, 3), Num(jg, 4)};
  if (n == 5) {
    Solid2(jg, p1, p2);
  } else if (n == 7) {
    const Corner p3{Num(jg, 5), Num(jg, 6)};
    if (Coincide(p1, p2)) {
      Solid2(jg, p1, p3);
    } else if (Coincide(p2, p3)) {
      Solid2(jg, p1, p2);
    } else {
      Solid3(jg, p1, p2, p3);
    }
  } else {
    const Corner p3{Num(jg, 5), Num(jg, 6)};
    const Corner p4{Num(jg, 7), Num(jg, 8)};
    if (Coincide(p1, p2) && Coincide(p1, p3)) {
      Solid2(jg, p1, p4);
    } else if (Coincide(p2, p3) && Coincide(p2, p4)) {
      Solid2(jg, p1, p2);
    } else if (Coincide(p1, p2) && Coincide(p3, p4)) {
      Solid2(jg, p1, p3);
    } else if (Coincide(p4, p1) || Coincide(p4, p2) || Coincide(p4, p3)) {
      Solid3(jg, p1, p2, p3);
    } else if (Coincide(p3, p1) || Coincide(p3, p2)) {
      Solid3(jg, p1, p2, p4);
    } else if (Coincide(p2, p1)) {
      Solid3(jg, p1, p3, p4);
    } else {
      Solid4(jg, p1, p2, p3, p4);
    }
  }
  EndEntity(jg);
  return std::min(n, 9);
}

// Centre, radius, flattening, tilt, start angle and span.
template <typename ArcSolid>
void R::ArcShape(TJGdata& jg, ArcSolid& solid) {
  solid.Color = jg.w_SlCol;
  solid.cx = Num(jg, 1);
  solid.cy = Num(jg, 2);
  solid.cr = Num(jg, 3);
  solid.he = Num(jg, 4);
  solid.ka = Num(jg, 5);
  solid.sa = Num(jg, 6);
  solid.da = Num(jg, 7);
}

// "sc" (kEntSldC) or "se" (kEntSldE).
int32_t R::CircularSolid(TJGdata& jg, int32_t kind) {
  TJwwEntSldC& solid = kind == kEntSldC ? jg.AppendEntity(kEntSldC, jg.EntSldCN, jg.EntSldC)
                                  : jg.AppendEntity(kEntSldE, jg.EntSldEN, jg.EntSldE);
  ArcShape(jg, solid);
  solid.fl = Int(jg, 8);
  EndEntity(jg);
  return 9;
}

// "so" (kEntSldO) or "sg" (kEntSldG).
int32_t R::RingSolid(TJGdata& jg, int32_t kind) {
  TJwwEntSldD& solid = kind == kEntSldO ? jg.AppendEntity(kEntSldO, jg.EntSldON, jg.EntSldO)
                                  : jg.AppendEntity(kEntSldG, jg.EntSldGN, jg.EntSldG);
  ArcShape(jg, solid);
  solid.ri = Num(jg, 8);
  EndEntity(jg);
  return 9;
}

// Four numbers: a line, part of the open curve group if any; after "msg" the
// line of the dimension in progress instead. Groups stay open.
int32_t R::PlainLine(TJGdata& jg, int32_t) {
  TJwwEntLine* line = &jg.EntSunLine;
  if (jg.w_DimFl) {
    jg.SetEntAttr(line->att);
    line->CrvNo = 0;
  } else {
    line = &jg.AppendEntity(kEntLine, jg.EntLineN, jg.EntLine);
    line->CrvNo = jg.w_CrvFl ? jg.w_CrvNo : 0;
  }
  line->x1 = Num(jg, 0);
  line->y1 = Num(jg, 1);
  line->x2 = Num(jg, 2);
  line->y2 = Num(jg, 3);
  jg.w_Attr = 0;
  jg.w_IPNo = 0;
  return 4;
}
