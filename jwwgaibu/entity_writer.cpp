// The entity commands: lines, polylines, points, marks, circles, arcs, texts,
// dimensions and solids. Degenerate geometry, and geometry that is not all
// finite numbers, writes nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "JwwGaibu.h"
#include "MyFunc.h"
#include "host_limits.h"
#include "command_line.h"

namespace {

// Text record keys by text kind 0 to 9, each with the blank that follows it.
constexpr std::array<std::string_view, 10> kTextKeys = {
    "ch ", "cv ", "cs ", "cr ", "co ", "cp ", "ct ", "ck ", "cz ", "c2 "};

}  // namespace

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (!AllFinite(x1, y1, x2, y2) || PointsCoincide(x1, y1, x2, y2)) return;
  // A line has no key: the entry is just the four numbers with blanks between them.
  SendLine(command_line::Numbers(Line(), {}, x1, y1, x2, y2));
}

// Opens a polyline; the lines that follow belong to it until S_PLineEnd sends "#".
void TJGdata::S_PLineStart() { SendLine(Line().Add("pl")); }

void TJGdata::S_PLineEnd() { SendLine(Line().Add("#")); }

// A segment that memory cannot hold is dropped, and the answer, which would
// lack it, counts as lost.
void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  try {
    // Grown before the count is raised, so when this throws, t_PLineN still matches the segments
    // held.
    t_PLine.resize(static_cast<std::size_t>(t_PLineN) + 1);
  } catch (const std::bad_alloc&) {
    t_MemLost = true;
    return;
  }
  t_PLineN = t_PLineN + 1;
  t_PLine[static_cast<std::size_t>(t_PLineN) - 1] = TJwwPLine{px1, py1, px2, py2};
}

// Sends the collected segments but does not clear them, so a second call would send them again
// unless S_PLineReset comes between.
void TJGdata::S_PLine() {
  if (t_PLineN <= 0) return;
  // A single segment goes out as a plain line, without "pl" and "#" around it.
  if (t_PLineN == 1) {
    const TJwwPLine& seg = t_PLine[0];
    S_Line(seg.x1, seg.y1, seg.x2, seg.y2);
    return;
  }
  S_PLineStart();
  for (std::size_t k = 0; k < static_cast<std::size_t>(t_PLineN); ++k) {
    const TJwwPLine& seg = t_PLine[k];
    // S_Line skips a segment whose ends coincide, so fewer than t_PLineN lines may stand between
    // "pl" and "#".
    S_Line(seg.x1, seg.y1, seg.x2, seg.y2);
  }
  S_PLineEnd();
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  // Swapping with an empty vector releases the storage, which clear() would keep.
  std::vector<TJwwPLine>().swap(t_PLine);
}

void TJGdata::S_Ten(double x, double y) {
  if (!AllFinite(x, y)) return;
  SendLine(command_line::Numbers(Line(), "pt ", x, y));
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, int32_t cod) {
  if (!AllFinite(x, y, bai, ang)) return;
  if (!IsMarkCode(cod)) cod = kOtherMarkCode;
  if (NearZero(bai)) bai = 1.0;
  // Shares the key "pt " with S_Ten; the three further numbers tell a mark from a plain point.
  SendLine(command_line::Numbers(Line(), "pt ", x, y, bai, ang, cod));
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (!AllFinite(x, y, r) || RadiusNotPositive(r)) return;
  SendLine(command_line::Numbers(Line(), "ci ", x, y, r));
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  // Shares "ci " with S_Circle, with seven numbers in place of three. An h of about zero writes
  // nothing.
  if (!AllFinite(x, y, r, sa, ea, h, ka) || RadiusNotPositive(r) || NearZero(h)) return;
  SendLine(command_line::Numbers(Line(), "ci ", x, y, r, sa, ea, h, ka));
}

void TJGdata::S_Text(int32_t no, double x1, double y1, double x2, double y2,
                     const std::u16string& m) {
  if (!AllFinite(x1, y1, x2, y2)) return;
  if (NearZero(x2) && NearZero(y2)) return;
  if (AllSpaces(m)) return;
  // The check guards the index: kind 3 gives "cr ", while a kind out of range falls back to "ch ".
  const std::string_view key = IsTextKind(no) ? kTextKeys[static_cast<std::size_t>(no)]
                                                        : kTextKeys[0];
  // The builder is a temporary that lives until the end of this statement, so adding the text and
  // sending must stay in the same expression. The quote is not closed: the text runs to the end of
  // the line.
  SendLine(command_line::Numbers(Line(), key, x1, y1, x2, y2).Add(" \"").Add(m));
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (!AllFinite(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2)) return;
  if (PointsCoincide(lx1, ly1, lx2, ly2)) return;
  if (NearZero(tx2) && NearZero(ty2)) return;
  // A blank text is sent as the line's length; a text of its own is sent as it is.
  std::u16string length;
  // The length is worked out before the first line is sent, so a failure cannot leave a dimension
  // half written.
  if (AllSpaces(m)) {
    try {
      length = DimensionLengthText(lx1, ly1, lx2, ly2);
    } catch (const std::bad_alloc&) {
      t_MemLost = true;  // the dimension cannot be sent: the answer would lack it
      return;
    }
    if (length.empty()) return;  // a length beyond the largest double
  }
  // The four entries belong together in this order: "msg", the line, the text's position, then the
  // text as an entry of its own.
  SendLine(Line().Add("msg"));
  SendLine(command_line::Numbers(Line(), {}, lx1, ly1, lx2, ly2));
  SendLine(command_line::Numbers(Line(), "cs ", tx1, ty1, tx2, ty2).Add(" \""));
  // An empty measured length has already returned above, so length is empty here only when m has
  // text of its own.
  SendMem(length.empty() ? m : length);
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (!AllFinite(x1, y1, x2, y2) || PointsCoincide(x1, y1, x2, y2)) return;
  // Solids of two, three and four corners share the key "sl " and differ in the count of numbers:
  // 4, 6 or 8.
  SendLine(command_line::Numbers(Line(), "sl ", x1, y1, x2, y2));
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (!AllFinite(x1, y1, x2, y2, x3, y3) || PointsCoincide(x1, y1, x2, y2) || PointsCoincide(x1, y1, x3, y3) ||
      PointsCoincide(x2, y2, x3, y3)) {
    return;
  }
  SendLine(command_line::Numbers(Line(), "sl ", x1, y1, x2, y2, x3, y3));
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4) {
  if (!AllFinite(x1, y1, x2, y2, x3, y3, x4, y4)) return;
  // The first coinciding pair decides: a triangle of the other corners, or nothing.
  if (PointsCoincide(x1, y1, x2, y2)) return S_Solid3(x1, y1, x3, y3, x4, y4);
  // Opposite corners that meet leave no area, so nothing is written; neighbouring ones leave a
  // triangle. These tests follow the same order as A_Solid4, so both treat a shape alike.
  if (PointsCoincide(x3, y3, x1, y1)) return;
  if (PointsCoincide(x4, y4, x1, y1)) return S_Solid3(x1, y1, x2, y2, x3, y3);
  if (PointsCoincide(x3, y3, x2, y2)) return S_Solid3(x1, y1, x2, y2, x4, y4);
  if (PointsCoincide(x4, y4, x2, y2)) return;
  if (PointsCoincide(x4, y4, x3, y3)) return S_Solid3(x1, y1, x2, y2, x3, y3);
  SendLine(command_line::Numbers(Line(), "sl ", x1, y1, x2, y2, x3, y3, x4, y4));
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (!AllFinite(x, y, r, h, ka, sa, da) || RadiusNotPositive(r) || NearZero(h)) return;
  // An unknown code writes nothing; it is not replaced as a mark's code is.
  if (!IsSolidCCode(cod)) return;
  SendLine(command_line::Numbers(Line(), "sc ", x, y, r, h, ka, sa, da, cod));
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (!AllFinite(x, y, r, h, ka, sa, da) || RadiusNotPositive(r) || NearZero(h)) return;
  // Tested against its own set of codes, apart from the one for "sc ".
  if (!IsSolidDCode(cod)) return;
  SendLine(command_line::Numbers(Line(), "se ", x, y, r, h, ka, sa, da, cod));
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (!AllFinite(x, y, r, h, ka, sa, da, ri)) return;
  // Covers the radius and the ratio too, so they need no test of their own here.
  if (RingDegenerate(r, h, ri)) return;
  SendLine(command_line::Numbers(Line(), "so ", x, y, r, h, ka, sa, da, ri));
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (!AllFinite(x, y, r, h, ka, sa, da, ri)) return;
  if (RingDegenerate(r, h, ri)) return;
  // Takes the same values in the same order as S_SolidO, so the key alone tells the two apart.
  SendLine(command_line::Numbers(Line(), "sg ", x, y, r, h, ka, sa, da, ri));
}
