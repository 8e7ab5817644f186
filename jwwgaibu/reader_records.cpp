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

// The field counts a record takes: bit n of few for n below 32, more for the
// rest.
struct Counts {
  uint32_t few;
  bool more;
};

constexpr Counts AnyCount{~uint32_t{0}, true};
constexpr Counts AtLeast(int32_t k) { return {~uint32_t{0} << k, true}; }
constexpr Counts Exactly(int32_t k) { return {uint32_t{1} << k, false}; }
constexpr Counts SolidCount{(uint32_t{1} << 5) | (uint32_t{1} << 7) | (~uint32_t{0} << 9), true};

constexpr bool Fits(Counts counts, int32_t n) {
  return n < 32 ? ((counts.few >> n) & 1u) != 0 : counts.more;
}

// The first four bytes of a field, the first in the lowest byte, zeros
// beyond its end: keys of up to four bytes are matched by comparing these.
constexpr uint32_t Byte(std::string_view bytes, std::size_t i) {
  return uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
}

constexpr uint32_t Word(std::string_view bytes) {
  if (bytes.size() >= 4) return Byte(bytes, 0) | Byte(bytes, 1) | Byte(bytes, 2) | Byte(bytes, 3);
  uint32_t word = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) word |= Byte(bytes, i);
  return word;
}

constexpr uint32_t WordMask(std::size_t size) {
  return size >= 4 ? ~uint32_t{0} : (uint32_t{1} << (8 * size)) - 1;
}

// One record: how field 0 must match the key, the field counts it takes, its
// handler and the handler's argument.
struct Row {
  constexpr Row(Match match, std::string_view key, Counts counts, R::Handler handle, int32_t arg,
                int32_t entity = 0)
      : match(match), key(key), word(Word(key)), mask(WordMask(key.size())),
        keyHoldsEquals(key.find('=') != std::string_view::npos), counts(counts), handle(handle), arg(arg),
        entity(entity) {}
  Match match;
  std::string_view key;
  uint32_t word;  // Word(key)
  uint32_t mask;  // the bytes of a word the key fills
  bool keyHoldsEquals;
  Counts counts;
  R::Handler handle;
  int32_t arg;
  int32_t entity;  // the kind of entity the record adds, 0 for none
};

// The records in the order they are tried; the first that fits takes the line.
constexpr Row kRows[] = {
    {Match::Contains, "file=", AnyCount, R::FileName, 0},
    {Match::Is, "hk", AtLeast(2), R::AxisAngle, 0},
    {Match::Is, "hs", AtLeast(17), R::LayerGroupScales, 0},
    {Match::Is, "hzs", AtLeast(3), R::SheetSize, 0},
    {Match::Is, "hcw", AtLeast(11), R::TextSizeColumn, 0},
    {Match::Is, "hch", AtLeast(11), R::TextSizeColumn, 1},
    {Match::Is, "hcd", AtLeast(11), R::TextSizeColumn, 2},
    {Match::Is, "hcc", AtLeast(11), R::TextSizeColumn, 3},
    {Match::Is, "bz", AnyCount, R::DimensionFlag, 0},
    {Match::Is, "hn", AtLeast(5), R::Area, 0},
    {Match::Is, "hrgb", AtLeast(9), R::Palette, 0},
    {Match::Starts, "lgn", AnyCount, R::LayerGroupName, 0},
    {Match::Starts, "lyn", AnyCount, R::LayerName, 0},
    {Match::Starts, "lg", AnyCount, R::LayerGroup, 0},
    {Match::Starts, "ly", AnyCount, R::Layer, 0},
    {Match::Starts, "lc", AnyCount, R::LineColour, 0},
    {Match::Starts, "lt", AnyCount, R::LineType, 0},
    {Match::Starts, "lw", AnyCount, R::LineWidth, 0},
    {Match::Starts, "cn$", AnyCount, R::Font, 0},
    {Match::Starts, "cn", AnyCount, R::TextSize, 0},
    {Match::Starts, "cc", AnyCount, R::TextBasePoint, 0},
    {Match::Is, "z1", AnyCount, R::EntityAttribute, 0},
    {Match::Is, "z2", AnyCount, R::EntityAttribute, 1},
    {Match::Is, "z3", AnyCount, R::EntityAttribute, 2},
    {Match::Is, "z4", AnyCount, R::EntityAttribute, 3},
    {Match::Is, "z5", AnyCount, R::EntityAttribute, 4},
    {Match::Starts, "pn", AnyCount, R::PointColour, 0},
    {Match::Is, "pl", AnyCount, R::CurveStart, 0},
    {Match::Is, "msg", AnyCount, R::DimensionStart, 0},
    {Match::Is, "#", AnyCount, R::GroupEnd, 0},
    {Match::Starts, "hp", AtLeast(3), R::IndicatedPoint, 0},
    {Match::Starts, "hhp", AnyCount, R::IndicatedPointMark, 0},
    {Match::Is, "ci", Exactly(4), R::Circle, 0, kEntCirc},
    {Match::Is, "ci", AtLeast(8), R::Arc, 0, kEntArc},
    {Match::Is, "ch", AtLeast(6), R::Text, 0, kEntText},
    {Match::Is, "cv", AtLeast(6), R::Text, 1, kEntText},
    {Match::Is, "cs", AtLeast(6), R::Text, 2, kEntText},
    {Match::Is, "cr", AtLeast(6), R::Text, 3, kEntText},
    {Match::Is, "co", AtLeast(6), R::Text, 4, kEntText},
    {Match::Is, "cp", AtLeast(6), R::Text, 5, kEntText},
    {Match::Is, "ct", AtLeast(6), R::Text, 6, kEntText},
    {Match::Is, "ck", AtLeast(6), R::Text, 7, kEntText},
    {Match::Is, "cz", AtLeast(6), R::Text, 8, kEntText},
    {Match::Is, "c2", AtLeast(6), R::Text, 9, kEntText},
    {Match::Is, "pt", Exactly(3), R::Point, 0, kEntPnt},
    {Match::Is, "pt", AtLeast(6), R::Mark, 0, kEntMark},
    {Match::Is, "BL", AtLeast(4), R::Block, 0, kEntBlk},
    {Match::Is, "sl", SolidCount, R::Solid, 0, kEntSld4},
    {Match::Is, "sc", AtLeast(9), R::CircularSolid, kEntSldC, kEntSldC},
    {Match::Is, "se", AtLeast(9), R::CircularSolid, kEntSldE, kEntSldE},
    {Match::Is, "so", AtLeast(9), R::RingSolid, kEntSldO, kEntSldO},
    {Match::Is, "sg", AtLeast(9), R::RingSolid, kEntSldG, kEntSldG},
};

// Keys matched by their words are at most four bytes long.
static_assert(std::all_of(std::begin(kRows), std::end(kRows),
                          [](const Row& row) { return row.match == Match::Contains || row.key.size() <= 4; }));

// The "contains" rows come first and hold an equals sign, which field 0 holds
// only when the cutter says it may: a line without one need not try them.
constexpr std::size_t kContainsRows = 1;
static_assert(std::all_of(std::begin(kRows), std::end(kRows), [](const Row& row) {
  const bool first = &row < kRows + kContainsRows;
  return (row.match == Match::Contains) == first && (!first || row.keyHoldsEquals);
}));

// The other keys start with none of the characters a number starts with, and
// no number holds an equals sign: a field 0 that is a number matches no key.
static_assert(std::all_of(std::begin(kRows) + kContainsRows, std::end(kRows), [](const Row& row) {
  return std::string_view(" +-.0123456789").find(row.key[0]) == std::string_view::npos;
}));

// Keys are ASCII, and an ASCII character is its one byte in every encoding
// of a field, so that matching the bytes matches the characters. Only code
// page 932 can hide an ASCII byte inside a character (as its trail byte),
// which matters to the one key that may occur anywhere.
bool ContainsKey(const Row& row, const TJGFields& f) {
  if ((row.keyHoldsEquals && !f.MayHoldEquals0()) || f.Bytes(0).find(row.key) == std::string_view::npos) {
    return false;
  }
  return !f.MayHideAscii(0) || FindText(std::u16string(row.key.begin(), row.key.end()), f.Text(0)) >= 0;
}

// A row that is not a "contains" row matches field 0 of size bytes whose
// Word is word.
bool WordMatches(const Row& row, std::size_t size, uint32_t word) {
  return (word & row.mask) == row.word &&
         (row.match == Match::Is ? size == row.key.size() : size >= row.key.size());
}

bool KeyMatches(const Row& row, const TJGFields& f) {
  if (row.match == Match::Contains) return ContainsKey(row, f);
  return WordMatches(row, f.Bytes(0).size(), Word(f.Bytes(0)));
}

// For the first two bytes of field 0, the rows after the "contains" rows
// that can match it, in table order: those whose key starts with these bytes
// (with its one byte, for a key of one). A field 0 cannot match a row whose
// key starts otherwise, so trying the "contains" rows and then only these
// keeps the table's order of precedence. The first byte picks one of the few
// that keys start with (0: none), the second is 0 for a field of one byte and
// for a byte beyond ASCII, which no key holds.
constexpr std::size_t kUnits = 128;
constexpr std::size_t kFirstBytes = 16;
constexpr std::size_t kMostRowsPerList = 4;

struct RowList {
  uint8_t count = 0;
  std::array<uint8_t, kMostRowsPerList> rows{};
};

struct RowIndex {
  std::array<uint8_t, kUnits> first{};  // 0, or 1 + the place of a first byte
  std::array<std::array<RowList, kUnits>, kFirstBytes> lists{};
};

constexpr RowIndex kRowIndex = [] {
  RowIndex index{};
  std::size_t firstBytes = 0;
  for (std::size_t r = kContainsRows; r < std::size(kRows); ++r) {
    const std::string_view key = kRows[r].key;
    const std::size_t unit = static_cast<unsigned char>(key[0]);
    if (unit == 0 || unit >= kUnits) throw "a key starts with a byte beyond ASCII";
    if (index.first[unit] == 0) {
      if (++firstBytes == kFirstBytes) throw "keys start with more bytes than kFirstBytes";
      index.first[unit] = static_cast<uint8_t>(firstBytes);
    }
    for (std::size_t second = 0; second < kUnits; ++second) {
      if (key.size() > 1 && static_cast<unsigned char>(key[1]) != second) continue;
      RowList& list = index.lists[index.first[unit]][second];
      if (list.count == kMostRowsPerList) throw "more rows for two bytes than kMostRowsPerList";
      list.rows[list.count++] = static_cast<uint8_t>(r);
    }
  }
  return index;
}();

const RowList& RowsFor(std::string_view field0) {
  if (field0.empty()) return kRowIndex.lists[0][0];
  const auto first = static_cast<unsigned char>(field0[0]);
  const auto second = field0.size() > 1 ? static_cast<unsigned char>(field0[1]) : 0u;
  return kRowIndex.lists[first < kUnits ? kRowIndex.first[first] : 0][second < kUnits ? second : 0];
}

// The row that takes the line, nullptr when none does.
const Row* TakingRow(const TJGFields& f) {
  const int32_t n = f.Count();
  if (f.MayHoldEquals0()) {
    for (std::size_t r = 0; r < kContainsRows; ++r) {
      if (Fits(kRows[r].counts, n) && ContainsKey(kRows[r], f)) return &kRows[r];
    }
  }
  const std::string_view field0 = f.Bytes(0);
  const RowList& list = RowsFor(field0);
  if (list.count == 0) return nullptr;
  const uint32_t word = Word(field0);
  for (uint8_t r = 0; r < list.count; ++r) {
    const Row& row = kRows[list.rows[r]];
    if (Fits(row.counts, n) && WordMatches(row, field0.size(), word)) return &row;
  }
  return nullptr;
}

// 32-bit two's complement increment, free of overflow.
int32_t Increment(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) + 1u); }

// Corner points of a solid coincide when both differences, taken in extended
// precision, are at most 1e-12.
constexpr long double kCornerTolerance = 1e-12L;

constexpr std::size_t kLayerGroups = 16;
constexpr int32_t kRgbEntries = 356;

}  // namespace

// ---- Fields --------------------------------------------------------------------

// The rest of field 0 after a three-letter key, then every further field
// after one blank.
void R::JoinName(const TJGFields& f, std::u16string& name) {
  name = f.Text(0, 3);
  if (f.Count() == 1) return;
  // A field gives at most one unit per byte: room for all of them at once.
  std::size_t room = name.size();
  for (int32_t k = 1; k < f.Count(); ++k) room += 1 + f.Bytes(k).size();
  name.reserve(room);
  for (int32_t k = 1; k < f.Count(); ++k) {
    name.push_back(u' ');
    f.AppendText(k, 0, name);
  }
}

// The hexadecimal digit after a two-letter key, 0 when there is none.
int32_t R::HexDigitAfterKey(const TJGFields& f) {
  std::u16string hex = u"$";
  hex += f.UnitAt(0, 2);
  return StrToIntSafe(hex);
}

// ---- Dispatch ------------------------------------------------------------------

void R::Dispatch(TJGdata& jg, const TJGFields& f) {
  const int32_t n = f.Count();
  if (const Row* const row = TakingRow(f)) {
    const int32_t read = row->handle(jg, f, row->arg);
    if (jg.r_Hook != nullptr && read < n) jg.ReportLine(read_reason::kFieldsBeyond);
    return;
  }
  if (n == 4) PlainLine(jg, f, 0);
  if (jg.r_Hook != nullptr) {
    const char* const reason = UntakenReason(f);
    if (reason != nullptr) jg.ReportLine(reason);
  }
}

void R::CountEntities(const TJGFields& f, std::array<std::size_t, kLastEntKind + 1>& counts) {
  const int32_t n = f.Count();
  const Row* const row = TakingRow(f);
  if (row == nullptr) {
    if (n == 4) ++counts[kEntLine];
    return;
  }
  if (row->handle == R::Solid) {
    ++counts[n == 5 ? kEntSld2 : n == 7 ? kEntSld3 : kEntSld4];
    return;
  }
  if (row->handle == R::Text && row->arg == 2) ++counts[kEntDim];
  ++counts[static_cast<std::size_t>(row->entity)];
}

const char* R::UntakenReason(const TJGFields& f) {
  const int32_t n = f.Count();
  const bool plain = n == 4;
  // Four numbers are a plain line, as they should be (a number matches no
  // key); any other four fields are read as one too, and told of below.
  if (plain && f.IsNum(0) && f.IsNum(1) && f.IsNum(2) && f.IsNum(3)) return nullptr;
  // The fewest fields any record of this key takes.
  int32_t fewest = 0;
  for (const Row& row : kRows) {
    if (!KeyMatches(row, f)) continue;
    int32_t least = 1;
    while (!Fits(row.counts, least)) ++least;
    if (fewest == 0 || least < fewest) fewest = least;
  }
  if (fewest == 0) return plain ? read_reason::kUnknownRecordPlainLine : read_reason::kUnknownRecord;
  if (n < fewest) return plain ? read_reason::kTooFewFieldsPlainLine : read_reason::kTooFewFields;
  return plain ? read_reason::kFieldCountFitsNoFormPlainLine : read_reason::kFieldCountFitsNoForm;
}

// ---- Drawing context -----------------------------------------------------------

int32_t R::FileName(TJGdata& jg, const TJGFields& f, int32_t) {
  jg.ZumenFile = MidFrom(f.Text(0), 5);
  return 1;
}

int32_t R::AxisAngle(TJGdata& jg, const TJGFields& f, int32_t) {
  jg.Jikukaku = f.Num(1);
  return 2;
}

int32_t R::LayerGroupScales(TJGdata& jg, const TJGFields& f, int32_t) {
  for (std::size_t g = 0; g < kLayerGroups; ++g) {
    jg.LGrpScale[g] = f.Num(static_cast<int32_t>(g) + 1);
  }
  return 17;
}

int32_t R::SheetSize(TJGdata& jg, const TJGFields& f, int32_t) {
  jg.ZumenXsize = f.Num(1);
  jg.ZumenYsize = f.Num(2);
  return 3;
}

// Column 0 widths, 1 heights, 2 spacings, 3 colours of the text sizes 1 to 10.
int32_t R::TextSizeColumn(TJGdata& jg, const TJGFields& f, int32_t column) {
  for (int32_t k = 1; k <= 10; ++k) {
    TJwwTextSize& size = jg.Mojisyu[static_cast<std::size_t>(k)];
    switch (column) {
      case 0:
        size.MjsW = f.Num(k);
        break;
      case 1:
        size.MjsH = f.Num(k);
        break;
      case 2:
        size.MjsD = f.Num(k);
        break;
      default:
        size.MjsC = f.Int(k);
        break;
    }
  }
  return 11;
}

int32_t R::DimensionFlag(TJGdata& jg, const TJGFields&, int32_t) {
  jg.Zusun = true;
  return 1;
}

int32_t R::Area(TJGdata& jg, const TJGFields& f, int32_t) {
  jg.AreaX1 = f.Num(1);
  jg.AreaY1 = f.Num(2);
  jg.AreaX2 = f.Num(3);
  jg.AreaY2 = f.Num(4);
  return 5;
}

// Values beyond the table's 356 entries are ignored.
int32_t R::Palette(TJGdata& jg, const TJGFields& f, int32_t) {
  for (int32_t k = 1; k < f.Count() && k <= kRgbEntries; ++k) {
    jg.RGB[static_cast<std::size_t>(k)] = f.Int(k);
  }
  return std::min(f.Count(), kRgbEntries + 1);
}

int32_t R::LayerGroupName(TJGdata& jg, const TJGFields& f, int32_t) {
  if (jg.w_LGrp >= 0 && jg.w_LGrp < static_cast<int32_t>(jg.LGrpName.size())) {
    JoinName(f, jg.LGrpName[static_cast<std::size_t>(jg.w_LGrp)]);
  }
  return f.Count();
}

int32_t R::LayerName(TJGdata& jg, const TJGFields& f, int32_t) {
  const int32_t entry = jg.w_LGrp * 16 + jg.w_Lay;
  if (entry >= 0 && entry < static_cast<int32_t>(jg.LayName.size())) {
    JoinName(f, jg.LayName[static_cast<std::size_t>(entry)]);
  }
  return f.Count();
}

// ---- Running attributes ----------------------------------------------------------

int32_t R::LayerGroup(TJGdata& jg, const TJGFields& f, int32_t) {
  const int32_t v = HexDigitAfterKey(f);
  if (jg.w_FlgLGrp) {
    jg.CurLGrp = v;
    jg.w_FlgLGrp = false;
  }
  jg.w_LGrp = v;
  if (f.Count() >= 2) jg.LGrpStat[static_cast<std::size_t>(v)] = f.Int(1);
  jg.w_CrvFl = false;
  return f.Count() >= 2 ? 2 : 1;
}

int32_t R::Layer(TJGdata& jg, const TJGFields& f, int32_t) {
  const int32_t v = HexDigitAfterKey(f);
  if (jg.w_FlgLay) {
    jg.CurLay = v;
    jg.w_FlgLay = false;
  }
  jg.w_Lay = v;
  const int32_t entry = jg.w_LGrp * 16 + jg.w_Lay;
  if (f.Count() >= 2 && entry >= 0 && entry < static_cast<int32_t>(jg.LayStat.size())) {
    jg.LayStat[static_cast<std::size_t>(entry)] = f.Int(1);
  }
  jg.w_CrvFl = false;
  return f.Count() >= 2 ? 2 : 1;
}

int32_t R::LineColour(TJGdata& jg, const TJGFields& f, int32_t) {
  const int32_t c = f.IntAfter(0, 2);
  if (jg.w_FlgCol) {
    jg.CurCol = c;
    jg.w_FlgCol = false;
  }
  jg.w_Col = c;
  const bool solidColour = c == 10 && f.Count() >= 2;
  if (solidColour) jg.w_SlCol = f.Int(1);
  jg.w_CrvFl = false;
  return solidColour ? 2 : 1;
}

int32_t R::LineType(TJGdata& jg, const TJGFields& f, int32_t) {
  const int32_t t = f.IntAfter(0, 2);
  if (jg.w_FlgLtp) {
    jg.CurLtp = t;
    jg.w_FlgLtp = false;
  }
  jg.w_Ltp = t;
  jg.w_CrvFl = false;
  return 1;
}

int32_t R::LineWidth(TJGdata& jg, const TJGFields& f, int32_t) {
  const int32_t w = f.IntAfter(0, 2);
  if (jg.w_FlgWid) {
    jg.CurWid = w;
    jg.w_FlgWid = false;
  }
  jg.w_Wid = w;
  jg.w_CrvFl = false;
  jg.WidF = true;
  return 1;
}

int32_t R::Font(TJGdata& jg, const TJGFields& f, int32_t) {
  jg.w_Font = f.Text(0, 3);
  if (jg.CurFont.empty()) jg.CurFont = jg.w_Font;
  jg.w_CrvFl = false;
  return 1;
}

// "cn<m>", with the free size "w h d colour" after it when m is 0.
int32_t R::TextSize(TJGdata& jg, const TJGFields& f, int32_t) {
  const int32_t m = f.IntAfter(0, 2);
  const bool freeSize = m == 0 && f.Count() >= 5;
  if (jg.w_FlgMjs) {
    jg.CurMjs = m;
    if (freeSize) {
      jg.CurMjsW = f.Num(1);
      jg.CurMjsH = f.Num(2);
      jg.CurMjsD = f.Num(3);
      jg.CurMjsC = f.Int(4);
    }
    jg.w_FlgMjs = false;
  }
  jg.w_Mjs = m;
  if (freeSize) {
    jg.w_MjsW = f.Num(1);
    jg.w_MjsH = f.Num(2);
    jg.w_MjsD = f.Num(3);
    jg.w_MjsC = f.Int(4);
  }
  jg.w_CrvFl = false;
  return freeSize ? 5 : 1;
}

int32_t R::TextBasePoint(TJGdata& jg, const TJGFields& f, int32_t) {
  int32_t b = StrToIntSafe(f.UnitAt(0, 2));
  if (b < 0 || b > 8) b = 0;
  jg.w_Mbs = b;
  jg.w_CrvFl = false;
  return 1;
}

int32_t R::EntityAttribute(TJGdata& jg, const TJGFields&, int32_t bit) {
  jg.w_Attr |= int32_t{1} << bit;
  return 1;
}

int32_t R::PointColour(TJGdata& jg, const TJGFields& f, int32_t) {
  jg.w_PtCol = f.IntAfter(0, 2);
  jg.w_CrvFl = false;
  return 1;
}

int32_t R::CurveStart(TJGdata& jg, const TJGFields&, int32_t) {
  jg.w_CrvNo = Increment(jg.w_CrvNo);
  jg.w_CrvFl = true;
  jg.w_DimFl = false;
  return 1;
}

int32_t R::DimensionStart(TJGdata& jg, const TJGFields&, int32_t) {
  jg.w_DimFl = true;
  jg.w_CrvFl = false;
  return 1;
}

int32_t R::GroupEnd(TJGdata& jg, const TJGFields&, int32_t) {
  jg.w_CrvFl = false;
  jg.w_DimFl = false;
  return 1;
}

// "hp<number>[suffix] x y": the suffix "-", "ln", "ci" or "ch" ends the number
// and gives the point's code 1 to 4; the last of them found counts.
int32_t R::IndicatedPoint(TJGdata& jg, const TJGFields& f, int32_t) {
  static constexpr std::u16string_view kSuffixes[] = {u"-", u"ln", u"ci", u"ch"};
  const std::u16string key = f.Text(0);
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
    return f.Count();
  }
  jg.IPoints[static_cast<std::size_t>(idx)] = TJwwIndPoint{true, f.Num(1), f.Num(2), sta};
  jg.IPointN = Increment(jg.IPointN);
  return 3;
}

// "hhp<number>[suffix]": the number is stamped into the next entity.
int32_t R::IndicatedPointMark(TJGdata& jg, const TJGFields& f, int32_t) {
  static constexpr std::u16string_view kSuffixes[] = {u"ln", u"ci", u"ch"};
  const std::u16string key = f.Text(0);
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

int32_t R::Circle(TJGdata& jg, const TJGFields& f, int32_t) {
  TJwwEntCircle& circle = jg.AppendEntity(kEntCirc, jg.EntCircN, jg.EntCirc);
  circle.cx = f.Num(1);
  circle.cy = f.Num(2);
  circle.cr = f.Num(3);
  EndEntity(jg);
  return 4;
}

int32_t R::Arc(TJGdata& jg, const TJGFields& f, int32_t) {
  TJwwEntArc& arc = jg.AppendEntity(kEntArc, jg.EntArcN, jg.EntArc);
  arc.cx = f.Num(1);
  arc.cy = f.Num(2);
  arc.cr = f.Num(3);
  arc.sa = f.Num(4);
  arc.ea = f.Num(5);
  arc.he = f.Num(6);
  arc.ka = f.Num(7);
  EndEntity(jg);
  return 8;
}

// A text takes its size and its colour from the current text size: an entry
// of Mojisyu, or the free size.
void R::FillText(TJGdata& jg, const TJGFields& f, TJwwEntText& text, int32_t kind) {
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
  text.x1 = f.Num(1);
  text.y1 = f.Num(2);
  text.x2 = f.Num(3);
  text.y2 = f.Num(4);
  text.fo = jg.w_Font;
  text.st = f.Text(5);
}

// Texts of kind 0 to 9; a "cs" text after "msg" completes a dimension instead.
int32_t R::Text(TJGdata& jg, const TJGFields& f, int32_t kind) {
  if (kind == 2 && jg.w_DimFl) {
    Dimension(jg, f);
  } else {
    TJwwEntText& text = jg.AppendEntity(kEntText, jg.EntTextN, jg.EntText);
    FillText(jg, f, text, kind);
    EndEntity(jg);
  }
  return 6;
}

// The dimension line read since "msg" and the text of this line.
void R::Dimension(TJGdata& jg, const TJGFields& f) {
  TJwwEntDim& dim = jg.AppendEntity(kEntDim, jg.EntDimN, jg.EntDim);
  dim.lin = jg.EntSunLine;
  dim.lin.CrvNo = 0;
  jg.SetEntAttr(dim.txt.att);
  FillText(jg, f, dim.txt, 2);
  EndEntity(jg);
}

int32_t R::Point(TJGdata& jg, const TJGFields& f, int32_t) {
  TJwwEntPnt& point = jg.AppendEntity(kEntPnt, jg.EntPntN, jg.EntPnt);
  point.att.Col = jg.w_PtCol;
  point.px = f.Num(1);
  point.py = f.Num(2);
  EndEntity(jg);
  return 3;
}

int32_t R::Mark(TJGdata& jg, const TJGFields& f, int32_t) {
  TJwwEntMark& mark = jg.AppendEntity(kEntMark, jg.EntMarkN, jg.EntMark);
  mark.att.Col = jg.w_PtCol;
  mark.px = f.Num(1);
  mark.py = f.Num(2);
  mark.bai = f.Num(3);
  mark.ang = f.Num(4);
  mark.cod = f.Int(5);
  EndEntity(jg);
  return 6;
}

int32_t R::Block(TJGdata& jg, const TJGFields& f, int32_t) {
  TJwwEntBlk& block = jg.AppendEntity(kEntBlk, jg.EntBlkN, jg.EntBlk);
  block.px = f.Num(1);
  block.py = f.Num(2);
  block.nam = f.Text(3);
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
int32_t R::Solid(TJGdata& jg, const TJGFields& f, int32_t) {
  const int32_t n = f.Count();
  const Corner p1{f.Num(1), f.Num(2)};
  const Corner p2{f.Num(3), f.Num(4)};
  if (n == 5) {
    Solid2(jg, p1, p2);
  } else if (n == 7) {
    const Corner p3{f.Num(5), f.Num(6)};
    if (Coincide(p1, p2)) {
      Solid2(jg, p1, p3);
    } else if (Coincide(p2, p3)) {
      Solid2(jg, p1, p2);
    } else {
      Solid3(jg, p1, p2, p3);
    }
  } else {
    const Corner p3{f.Num(5), f.Num(6)};
    const Corner p4{f.Num(7), f.Num(8)};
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
void R::ArcShape(TJGdata& jg, const TJGFields& f, ArcSolid& solid) {
  solid.Color = jg.w_SlCol;
  solid.cx = f.Num(1);
  solid.cy = f.Num(2);
  solid.cr = f.Num(3);
  solid.he = f.Num(4);
  solid.ka = f.Num(5);
  solid.sa = f.Num(6);
  solid.da = f.Num(7);
}

// "sc" (kEntSldC) or "se" (kEntSldE).
int32_t R::CircularSolid(TJGdata& jg, const TJGFields& f, int32_t kind) {
  TJwwEntSldC& solid = kind == kEntSldC ? jg.AppendEntity(kEntSldC, jg.EntSldCN, jg.EntSldC)
                                  : jg.AppendEntity(kEntSldE, jg.EntSldEN, jg.EntSldE);
  ArcShape(jg, f, solid);
  solid.fl = f.Int(8);
  EndEntity(jg);
  return 9;
}

// "so" (kEntSldO) or "sg" (kEntSldG).
int32_t R::RingSolid(TJGdata& jg, const TJGFields& f, int32_t kind) {
  TJwwEntSldD& solid = kind == kEntSldO ? jg.AppendEntity(kEntSldO, jg.EntSldON, jg.EntSldO)
                                  : jg.AppendEntity(kEntSldG, jg.EntSldGN, jg.EntSldG);
  ArcShape(jg, f, solid);
  solid.ri = f.Num(8);
  EndEntity(jg);
  return 9;
}

// Four numbers: a line, part of the open curve group if any; after "msg" the
// line of the dimension in progress instead. Groups stay open.
int32_t R::PlainLine(TJGdata& jg, const TJGFields& f, int32_t) {
  TJwwEntLine* line = &jg.EntSunLine;
  if (jg.w_DimFl) {
    jg.SetEntAttr(line->att);
    line->CrvNo = 0;
  } else {
    line = &jg.AppendEntity(kEntLine, jg.EntLineN, jg.EntLine);
    line->CrvNo = jg.w_CrvFl ? jg.w_CrvNo : 0;
  }
  line->x1 = f.Num(0);
  line->y1 = f.Num(1);
  line->x2 = f.Num(2);
  line->y2 = f.Num(3);
  jg.w_Attr = 0;
  jg.w_IPNo = 0;
  return 4;
}
