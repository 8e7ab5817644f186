// The records of the host's exchange file: the dispatch of one line, cut into
// TJGdata's field table, to the record its first field names, and one handler
// per kind of record. Records change the running state that the records after
// them use, hence the friendship.
#pragma once

#include <cstdint>
#include <string_view>

#include "JwwGaibu.h"

// What the read hook is told of a line the reader ignored or took in part.
namespace read_reason {
inline constexpr const char* kUnknownRecord = "unknown record";
inline constexpr const char* kTooFewFields = "too few fields for its record";
inline constexpr const char* kTooFewFieldsPlainLine =
    "too few fields for its record; read as a plain line";
inline constexpr const char* kFieldCountFitsNoForm = "field count fits no form of its record";
inline constexpr const char* kFieldCountFitsNoFormPlainLine =
    "field count fits no form of its record; read as a plain line";
inline constexpr const char* kFieldsBeyond = "fields beyond those its record reads are ignored";
inline constexpr const char* kFieldCap = "more than 400 fields; the rest joined into the last field";
inline constexpr const char* kPointNumberOutside = "indicated point number outside 1 to 99";
inline constexpr const char* kTextCut = "text ends at a NUL character; the rest is not read";
}  // namespace read_reason

struct TJGdataRecords {
  // Hands the line in the field table to the first record whose key and field
  // count fit; an unmatched line of exactly four fields is a plain line.
  static void Dispatch(TJGdata& jg);
  // Why a line that no record took was ignored, or read as a plain line;
  // nullptr for an unknown line of four fields, a plain line as it should be.
  static const char* UntakenReason(std::u16string_view field0, int32_t n);

  // The handlers. arg tells apart the keys that share one: the attribute bit,
  // the entity kind, the column of the text-size table. Each returns how many
  // fields of the line, field 0 included, it read.
  using Handler = int32_t (*)(TJGdata& jg, int32_t arg);

  // Drawing context.
  static int32_t FileName(TJGdata& jg, int32_t arg);
  static int32_t AxisAngle(TJGdata& jg, int32_t arg);
  static int32_t LayerGroupScales(TJGdata& jg, int32_t arg);
  static int32_t SheetSize(TJGdata& jg, int32_t arg);
  static int32_t TextSizeColumn(TJGdata& jg, int32_t arg);
  static int32_t DimensionFlag(TJGdata& jg, int32_t arg);
  static int32_t Area(TJGdata& jg, int32_t arg);
  static int32_t Palette(TJGdata& jg, int32_t arg);
  static int32_t LayerGroupName(TJGdata& jg, int32_t arg);
  static int32_t LayerName(TJGdata& jg, int32_t arg);

  // Running attributes.
  static int32_t LayerGroup(TJGdata& jg, int32_t arg);
  static int32_t Layer(TJGdata& jg, int32_t arg);
  static int32_t LineColour(TJGdata& jg, int32_t arg);
  static int32_t LineType(TJGdata& jg, int32_t arg);
  static int32_t LineWidth(TJGdata& jg, int32_t arg);
  static int32_t Font(TJGdata& jg, int32_t arg);
  static int32_t TextSize(TJGdata& jg, int32_t arg);
  static int32_t TextBasePoint(TJGdata& jg, int32_t arg);
  static int32_t EntityAttribute(TJGdata& jg, int32_t arg);
  static int32_t PointColour(TJGdata& jg, int32_t arg);
  static int32_t CurveStart(TJGdata& jg, int32_t arg);
  static int32_t DimensionStart(TJGdata& jg, int32_t arg);
  static int32_t GroupEnd(TJGdata& jg, int32_t arg);
  static int32_t IndicatedPoint(TJGdata& jg, int32_t arg);
  static int32_t IndicatedPointMark(TJGdata& jg, int32_t arg);

  // Entities.
  static int32_t Circle(TJGdata& jg, int32_t arg);
  static int32_t Arc(TJGdata& jg, int32_t arg);
  static int32_t Text(TJGdata& jg, int32_t arg);
  static int32_t Point(TJGdata& jg, int32_t arg);
  static int32_t Mark(TJGdata& jg, int32_t arg);
  static int32_t Block(TJGdata& jg, int32_t arg);
  static int32_t Solid(TJGdata& jg, int32_t arg);
  static int32_t CircularSolid(TJGdata& jg, int32_t arg);
  static int32_t RingSolid(TJGdata& jg, int32_t arg);
  static int32_t PlainLine(TJGdata& jg, int32_t arg);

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
