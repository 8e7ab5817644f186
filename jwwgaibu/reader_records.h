// The records of the host's exchange file: one line cut into fields, the
// dispatch of the line to the record its first field names, and one handler
// per kind of record. Records change the running state that the records after
// them use, hence the friendship.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "JwwGaibu.h"
#include "reader_fields.h"

// What the read hook is told of a line the reader ignored or took in part.
namespace read_reason {
inline constexpr const char* kUnknownRecord = "unknown record";
inline constexpr const char* kUnknownRecordPlainLine = "unknown record; read as a plain line";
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
  // OpenTempData without its guard against running out of memory.
  static bool ReadBytes(TJGdata& jg, std::string_view bytes);
  // Leaves jg as a new object has it (the palette aside), giving back the
  // storage it holds.
  static void Forget(TJGdata& jg);
  // Reads the lines of text, whose fields are in code, in order; returns the
  // size of the text read. With breaks the text is a file's: a zero byte ends
  // it. Without, the text is one line, and line breaks and zero bytes in it
  // are control characters.
  static std::size_t ReadLines(TJGdata& jg, std::string_view text, FieldCode code, bool breaks);
  // Hands the line to the first record whose key and field count fit; an
  // unmatched line of exactly four fields is a plain line.
  static void Dispatch(TJGdata& jg, const TJGFields& f);
  // Counts the entities the line may add to the model by their kinds: those
  // of the record that takes it, as the running state leaves them (a "cs"
  // text counts as a text and as a dimension, a solid by its field count).
  static void CountEntities(const TJGFields& f, std::array<std::size_t, kLastEntKind + 1>& counts);
  // Why a line that no record took was ignored, or read as a plain line;
  // nullptr for an unknown line of four numbers, a plain line as it should be.
  static const char* UntakenReason(const TJGFields& f);

  // The handlers. arg tells apart the keys that share one: the attribute bit,
  // the entity kind, the column of the text-size table. Each returns how many
  // fields of the line, field 0 included, it read.
  using Handler = int32_t (*)(TJGdata& jg, const TJGFields& f, int32_t arg);

  // Drawing context.
  static int32_t FileName(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t AxisAngle(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t LayerGroupScales(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t SheetSize(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t TextSizeColumn(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t DimensionFlag(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t Area(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t Palette(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t LayerGroupName(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t LayerName(TJGdata& jg, const TJGFields& f, int32_t arg);

  // Running attributes.
  static int32_t LayerGroup(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t Layer(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t LineColour(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t LineType(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t LineWidth(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t Font(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t TextSize(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t TextBasePoint(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t EntityAttribute(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t PointColour(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t CurveStart(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t DimensionStart(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t GroupEnd(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t IndicatedPoint(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t IndicatedPointMark(TJGdata& jg, const TJGFields& f, int32_t arg);

  // Entities.
  static int32_t Circle(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t Arc(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t Text(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t Point(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t Mark(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t Block(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t Solid(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t CircularSolid(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t RingSolid(TJGdata& jg, const TJGFields& f, int32_t arg);
  static int32_t PlainLine(TJGdata& jg, const TJGFields& f, int32_t arg);

 private:
  struct Corner {
    double x, y;
  };
  static bool Coincide(Corner a, Corner b);
  static void Solid2(TJGdata& jg, Corner a, Corner b);
  static void Solid3(TJGdata& jg, Corner a, Corner b, Corner c);
  static void Solid4(TJGdata& jg, Corner a, Corner b, Corner c, Corner d);
  static void Dimension(TJGdata& jg, const TJGFields& f);
  static void FillText(TJGdata& jg, const TJGFields& f, TJwwEntText& text, int32_t kind);
  // The colour and the fields 1 to 7 that circular and ring solids share.
  template <typename ArcSolid>
  static void ArcShape(TJGdata& jg, const TJGFields& f, ArcSolid& solid);
  static void EndEntity(TJGdata& jg);
  static void JoinName(const TJGFields& f, std::u16string& name);
  static int32_t HexDigitAfterKey(const TJGFields& f);
};
