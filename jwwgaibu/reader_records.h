// The records of the host's exchange file: the dispatch of one line, cut into
// TJGdata's field table, to the record its first field names, and one handler
// per kind of record. Records change the running state that the records after
// them use, hence the friendship.
#pragma once

#include <cstdint>
#include <string_view>

#include "JwwGaibu.h"

struct TJGdataRecords {
  // Hands the line in the field table to the first record whose key and field
  // count fit; an unmatched line of exactly four fields is a plain line.
  static void Dispatch(TJGdata& jg);

  // The handlers. arg tells apart the keys that share one: the attribute bit,
  // the entity kind, the column of the text-size table.
  using Handler = void (*)(TJGdata& jg, int32_t arg);

  // Drawing context.
  static void FileName(TJGdata& jg, int32_t arg);
  static void AxisAngle(TJGdata& jg, int32_t arg);
  static void LayerGroupScales(TJGdata& jg, int32_t arg);
  static void SheetSize(TJGdata& jg, int32_t arg);
  static void TextSizeColumn(TJGdata& jg, int32_t arg);
  static void DimensionFlag(TJGdata& jg, int32_t arg);
  static void Area(TJGdata& jg, int32_t arg);
  static void Palette(TJGdata& jg, int32_t arg);
  static void LayerGroupName(TJGdata& jg, int32_t arg);
  static void LayerName(TJGdata& jg, int32_t arg);

  // Running attributes.
  static void LayerGroup(TJGdata& jg, int32_t arg);
  static void Layer(TJGdata& jg, int32_t arg);
  static void LineColour(TJGdata& jg, int32_t arg);
  static void LineType(TJGdata& jg, int32_t arg);
  static void LineWidth(TJGdata& jg, int32_t arg);
  static void Font(TJGdata& jg, int32_t arg);
  static void TextSize(TJGdata& jg, int32_t arg);
  static void TextBasePoint(TJGdata& jg, int32_t arg);
  static void EntityAttribute(TJGdata& jg, int32_t arg);
  static void PointColour(TJGdata& jg, int32_t arg);
  static void CurveStart(TJGdata& jg, int32_t arg);
  static void DimensionStart(TJGdata& jg, int32_t arg);
  static void GroupEnd(TJGdata& jg, int32_t arg);
  static void IndicatedPoint(TJGdata& jg, int32_t arg);
  static void IndicatedPointMark(TJGdata& jg, int32_t arg);

  // Entities.
  static void Circle(TJGdata& jg, int32_t arg);
  static void Arc(TJGdata& jg, int32_t arg);
  static void Text(TJGdata& jg, int32_t arg);
  static void Point(TJGdata& jg, int32_t arg);
  static void Mark(TJGdata& jg, int32_t arg);
  static void Block(TJGdata& jg, int32_t arg);
  static void Solid(TJGdata& jg, int32_t arg);
  static void CircularSolid(TJGdata& jg, int32_t arg);
  static void RingSolid(TJGdata& jg, int32_t arg);
  static void PlainLine(TJGdata& jg, int32_t arg);

 private:
  struct Corner {
    double x, y;
  };
  static bool Coincide(Corner a, Corner b);
  static void Solid2(TJGdata& jg, Corner a, Corner b);
  static void Solid3(TJGdata& jg, Corner a, Corner b, Corner c);
  static void Solid4(TJGdata& jg, Corner a, Corner b, Corner c, Corner d);
  static void Dimension(TJGdata& jg);
  static void FillText(TJGdata& jg, TJwwEntText& text, int32_t kind);
  // The colour and the fields 1 to 7 that circular and ring solids share.
  template <typename ArcSolid>
  static void ArcShape(TJGdata& jg, ArcSolid& solid);
  static void EndEntity(TJGdata& jg);
  static double Num(const TJGdata& jg, int32_t k);
  static int32_t Int(const TJGdata& jg, int32_t k);
  static std::u16string_view Rest(const TJGdata& jg, std::size_t keyLength);
  static void JoinName(const TJGdata& jg, std::u16string& name);
  static int32_t HexDigitAfterKey(const TJGdata& jg);
};
