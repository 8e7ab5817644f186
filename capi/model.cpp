// Read access to the model: the entity index, the records of each kind as
// plain C structs, the drawing context, the layer tables, the text sizes, the
// indicated points and the output buffer.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform.h"

#include "handle.h"

using jgc::Get;

// Turns the records of a TJGdata model into C structs, handing them out singly or in bulk. Access
// goes through jgc::Get, which passes the model to a lambda. A caller walks the drawing with
// jg_EntN and jg_EntNo, then fetches a record by its kind and number, or copies a run with
// jg_Records and collects the matching strings with jg_RecordTexts. Single fetches place strings
// in text slots on the handle, which later calls share. The kind values must equal the library's,
// because jg_EntNo passes a stored kind on untranslated while the switches here test the C
// constants.
static_assert(JG_ENT_LINE == kEntLine && JG_ENT_CIRC == kEntCirc && JG_ENT_ARC == kEntArc &&
              JG_ENT_TEXT == kEntText && JG_ENT_PNT == kEntPnt && JG_ENT_MARK == kEntMark &&
              JG_ENT_DIM == kEntDim && JG_ENT_BLK == kEntBlk && JG_ENT_SLD2 == kEntSld2 &&
              JG_ENT_SLD3 == kEntSld3 && JG_ENT_SLD4 == kEntSld4 && JG_ENT_SLDC == kEntSldC &&
              JG_ENT_SLDE == kEntSldE && JG_ENT_SLDO == kEntSldO && JG_ENT_SLDG == kEntSldG,
              "the C interface's entity kinds are the library's");

namespace {

jg_attr Attr(const TJwwEntAttr& a) {
  // The initialiser is positional, as in the converters below, so its order must follow the field
  // order of the C struct. Swapping two fields of the same type would still compile and deliver
  // wrong values.
  return jg_attr{a.IPNo, a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, a.Attr};
}

jg_line Line(const TJwwEntLine& r) {
  return jg_line{Attr(r.att), r.CrvNo, r.x1, r.y1, r.x2, r.y2};
}

// A text record without its texts.
jg_text TextNumbers(const TJwwEntText& r) {
  // The two trailing nulls stand for fo and st. Text fills them for a single record, while bulk
  // copies leave them null because two slots on the handle cannot hold the strings of many
  // records.
  return jg_text{Attr(r.att), r.no, r.cc, r.cn, r.mw, r.mh, r.md, r.x1, r.y1, r.x2, r.y2, nullptr, nullptr};
}

// Texts of a text record go into the handle's two text slots.
jg_text Text(const jg_data* h, const TJwwEntText& r) {
  jg_text t = TextNumbers(r);
  // fo and st take different slots so that both pointers of one record can be used together. Slot
  // 0 also serves block names, layer names and the other single strings below.
  t.fo = jgc::Out(h, 0, r.fo);
  t.st = jgc::Out(h, 1, r.st);
  return t;
}

jg_circle Circle(const TJwwEntCircle& r) { return jg_circle{Attr(r.att), r.cx, r.cy, r.cr}; }
jg_arc Arc(const TJwwEntArc& r) { return jg_arc{Attr(r.att), r.cx, r.cy, r.cr, r.sa, r.ea, r.he, r.ka}; }
jg_point Point(const TJwwEntPnt& r) { return jg_point{Attr(r.att), r.px, r.py}; }
jg_mark Mark(const TJwwEntMark& r) { return jg_mark{Attr(r.att), r.px, r.py, r.bai, r.ang, r.cod}; }
// The bulk form of a dimension: its nested text comes from TextNumbers, so both string pointers
// are null. jg_EntDim builds the same struct with the strings filled in.
jg_dim DimNumbers(const TJwwEntDim& r) { return jg_dim{Attr(r.att), Line(r.lin), TextNumbers(r.txt)}; }
// The null is the place of the block's name, which jg_EntBlk supplies for one record and
// jg_RecordTexts for a run.
jg_block BlockNumbers(const TJwwEntBlk& r) { return jg_block{Attr(r.att), r.px, r.py, nullptr}; }
jg_solid2 Solid2(const TJwwEntSld2& r) { return jg_solid2{Attr(r.att), r.Color, r.x1, r.y1, r.x2, r.y2}; }
jg_solid3 Solid3(const TJwwEntSld3& r) {
  return jg_solid3{Attr(r.att), r.Color, r.x1, r.y1, r.x2, r.y2, r.x3, r.y3};
}
jg_solid4 Solid4(const TJwwEntSld4& r) {
  return jg_solid4{Attr(r.att), r.Color, r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4};
}

// Serves two kinds, since the EntSldC and EntSldE arrays hold the same record type. SolidD does
// likewise for EntSldO and EntSldG, and differs in ending with ri where this one ends with fl.
jg_solidc SolidC(const TJwwEntSldC& r) {
  return jg_solidc{Attr(r.att), r.Color, r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.fl};
}

jg_solidd SolidD(const TJwwEntSldD& r) {
  return jg_solidd{Attr(r.att), r.Color, r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.ri};
}

// Record no of one kind's array, converted into *out: 1 when it is in use.
template <typename Rec, typename Out, typename Convert>
int Fetch(const jg_data* h, int32_t TJGdata::*count, std::vector<Rec> TJGdata::*array, int no,
          Out* out, Convert convert) {
  // A null out is turned down before the converter can run, so a converter that writes to the
  // handle's text slots leaves them alone on this path.
  if (out == nullptr) return 0;
  return Get(h, 0, [&](const TJGdata& d) {
    // Numbers start at 0 and must lie below both the stored count and the array's real size, so a
    // count larger than the array cannot cause a read past its end. The negative test comes first
    // because the cast would turn -1 into a huge index. On failure *out keeps its old contents.
    if (no < 0 || no >= d.*count || static_cast<std::size_t>(no) >= (d.*array).size()) return 0;
    *out = convert((d.*array)[static_cast<std::size_t>(no)]);
    return 1;
  });
}

// Both ends are included: InRange(15, 0, 15) is true and InRange(16, 0, 15) is false.
bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Records [first, first + n) of one kind's array, converted into out, an
// array of Out that the caller sized as one Out a record.
template <typename Rec, typename Out, typename Convert>
int CopyRecords(const TJGdata& d, int32_t TJGdata::*count, const std::vector<Rec> TJGdata::*array, int first,
                int n, void* out, std::size_t size, Convert convert) {
  // The smaller of the stored count and the array's size. A negative count is raised to 0 before
  // the cast, since as an unsigned value it would be huge and the array's size would win instead.
  const int total = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(d.*count, 0)),
                                                           (d.*array).size()));
  // The caller passes the size of its own struct, and a mismatch copies nothing, because records
  // written at a different stride would land in the wrong places. A negative start or a start at
  // or past the end also gives 0 rather than a shifted run.
  if (size != sizeof(Out) || out == nullptr || first < 0 || n <= 0 || first >= total) return 0;
  // The run is cut at the end of the array: with 10 records, first 8 and n 5, two are copied and 2
  // is returned. Comparing n with total - first avoids the sum first + n, which could overflow.
  const int taken = std::min(n, total - first);
  Out* records = static_cast<Out*>(out);
  const Rec* from = (d.*array).data() + first;
  for (int k = 0; k < taken; ++k) records[k] = convert(from[k]);
  return taken;
}

// The texts of records [first, first + n) of one array, each as UTF-8 and a zero byte.
template <typename Rec, typename Texts>
std::string RecordTexts(const TJGdata& d, int32_t TJGdata::*count, const std::vector<Rec> TJGdata::*array,
                        int first, int n, Texts texts) {
  std::string bytes;
  const int total = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(d.*count, 0)),
                                                           (d.*array).size()));
  // A negative first is clipped, not refused: first -2 with n 5 covers records 0 to 2. For a start
  // of 0 or more, testing k - first against n avoids forming first + n, which could overflow for a
  // large n.
  for (int k = std::max(first, 0); n > 0 && k < total && k - first < n; ++k) {
    texts((d.*array)[static_cast<std::size_t>(k)], [&bytes](const std::u16string& text) {
      platform::AppendEncodedUtf8(text, bytes);
      // Each string gets its own zero byte, even an empty one, so the caller can pair strings with
      // records by counting terminators.
      bytes += '\0';
    });
  }
  return bytes;
}

}  // namespace

extern "C" {

int jg_EntN(const jg_data* jg) {
  return Get(jg, 0, [](const TJGdata& d) { return static_cast<int>(d.EntN); });
}

void jg_EntNo(const jg_data* jg, int i, int* kind, int* no) {
  TJwwEntNo e = Get(jg, TJwwEntNo{}, [&](const TJGdata& d) {
    // An index out of range yields a default-constructed entry, so the outputs are still written
    // and there is no error return. Callers should keep i below jg_EntN.
    if (i < 0 || i >= d.EntN || static_cast<std::size_t>(i) >= d.EntNo.size()) return TJwwEntNo{};
    return d.EntNo[static_cast<std::size_t>(i)];
  });
  // Either pointer may be null when the caller wants just the other value.
  if (kind != nullptr) *kind = e.yn;
  if (no != nullptr) *no = e.no;
}

// Reports the stored count alone, while Fetch and CopyRecords also limit themselves to the array's
// size. An unknown kind gives 0, the same answer as a kind with no records.
int jg_EntKindN(const jg_data* jg, int kind) {
  return Get(jg, 0, [&](const TJGdata& d) -> int {
    switch (kind) {
      case JG_ENT_LINE: return d.EntLineN;
      case JG_ENT_CIRC: return d.EntCircN;
      case JG_ENT_ARC: return d.EntArcN;
      case JG_ENT_TEXT: return d.EntTextN;
      case JG_ENT_PNT: return d.EntPntN;
      case JG_ENT_MARK: return d.EntMarkN;
      case JG_ENT_DIM: return d.EntDimN;
      case JG_ENT_BLK: return d.EntBlkN;
      case JG_ENT_SLD2: return d.EntSld2N;
      case JG_ENT_SLD3: return d.EntSld3N;
      case JG_ENT_SLD4: return d.EntSld4N;
      case JG_ENT_SLDC: return d.EntSldCN;
      case JG_ENT_SLDE: return d.EntSldEN;
      case JG_ENT_SLDO: return d.EntSldON;
      case JG_ENT_SLDG: return d.EntSldGN;
      default: return 0;
    }
  });
}

int jg_EntLine(const jg_data* jg, int no, jg_line* out) {
  return Fetch(jg, &TJGdata::EntLineN, &TJGdata::EntLine, no, out, Line);
}
int jg_EntCirc(const jg_data* jg, int no, jg_circle* out) {
  return Fetch(jg, &TJGdata::EntCircN, &TJGdata::EntCirc, no, out, Circle);
}
int jg_EntArc(const jg_data* jg, int no, jg_arc* out) {
  return Fetch(jg, &TJGdata::EntArcN, &TJGdata::EntArc, no, out, Arc);
}
int jg_EntText(const jg_data* jg, int no, jg_text* out) {
  // The lambda captures the handle because Text needs it to reach the slots. The plain converters
  // take just the record and can be passed by name.
  return Fetch(jg, &TJGdata::EntTextN, &TJGdata::EntText, no, out,
               [jg](const TJwwEntText& r) { return Text(jg, r); });
}
int jg_EntPnt(const jg_data* jg, int no, jg_point* out) {
  return Fetch(jg, &TJGdata::EntPntN, &TJGdata::EntPnt, no, out, Point);
}
int jg_EntMark(const jg_data* jg, int no, jg_mark* out) {
  return Fetch(jg, &TJGdata::EntMarkN, &TJGdata::EntMark, no, out, Mark);
}
int jg_EntDim(const jg_data* jg, int no, jg_dim* out) {
  return Fetch(jg, &TJGdata::EntDimN, &TJGdata::EntDim, no, out, [jg](const TJwwEntDim& r) {
    // Built here instead of with DimNumbers so that the nested text gets its strings, which occupy
    // slots 0 and 1 as they do for jg_EntText.
    return jg_dim{Attr(r.att), Line(r.lin), Text(jg, r.txt)};
  });
}
int jg_EntBlk(const jg_data* jg, int no, jg_block* out) {
  return Fetch(jg, &TJGdata::EntBlkN, &TJGdata::EntBlk, no, out, [jg](const TJwwEntBlk& r) {
    return jg_block{Attr(r.att), r.px, r.py, jgc::Out(jg, 0, r.nam)};
  });
}
int jg_EntSld2(const jg_data* jg, int no, jg_solid2* out) {
  return Fetch(jg, &TJGdata::EntSld2N, &TJGdata::EntSld2, no, out, Solid2);
}
int jg_EntSld3(const jg_data* jg, int no, jg_solid3* out) {
  return Fetch(jg, &TJGdata::EntSld3N, &TJGdata::EntSld3, no, out, Solid3);
}
int jg_EntSld4(const jg_data* jg, int no, jg_solid4* out) {
  return Fetch(jg, &TJGdata::EntSld4N, &TJGdata::EntSld4, no, out, Solid4);
}
int jg_EntSldC(const jg_data* jg, int no, jg_solidc* out) {
  return Fetch(jg, &TJGdata::EntSldCN, &TJGdata::EntSldC, no, out, SolidC);
}
int jg_EntSldE(const jg_data* jg, int no, jg_solidc* out) {
  return Fetch(jg, &TJGdata::EntSldEN, &TJGdata::EntSldE, no, out, SolidC);
}
int jg_EntSldO(const jg_data* jg, int no, jg_solidd* out) {
  return Fetch(jg, &TJGdata::EntSldON, &TJGdata::EntSldO, no, out, SolidD);
}
int jg_EntSldG(const jg_data* jg, int no, jg_solidd* out) {
  return Fetch(jg, &TJGdata::EntSldGN, &TJGdata::EntSldG, no, out, SolidD);
}

// Returns the number of records written, which can be less than count. The kind picks the struct
// type, and out must be an array of that type with size equal to one element. The output type is
// spelled out in each case because it cannot be deduced from a void pointer.
int jg_Records(const jg_data* jg, int kind, int first, int count, void* out, size_t size) {
  return Get(jg, 0, [&](const TJGdata& d) -> int {
    switch (kind) {
      case JG_ENT_LINE: return CopyRecords<TJwwEntLine, jg_line>(d, &TJGdata::EntLineN, &TJGdata::EntLine, first, count, out, size, Line);
      case JG_ENT_CIRC: return CopyRecords<TJwwEntCircle, jg_circle>(d, &TJGdata::EntCircN, &TJGdata::EntCirc, first, count, out, size, Circle);
      case JG_ENT_ARC: return CopyRecords<TJwwEntArc, jg_arc>(d, &TJGdata::EntArcN, &TJGdata::EntArc, first, count, out, size, Arc);
      // Text, dimension and block records use the converters that leave string pointers null. The
      // strings for the same run come from jg_RecordTexts.
      case JG_ENT_TEXT: return CopyRecords<TJwwEntText, jg_text>(d, &TJGdata::EntTextN, &TJGdata::EntText, first, count, out, size, TextNumbers);
      case JG_ENT_PNT: return CopyRecords<TJwwEntPnt, jg_point>(d, &TJGdata::EntPntN, &TJGdata::EntPnt, first, count, out, size, Point);
      case JG_ENT_MARK: return CopyRecords<TJwwEntMark, jg_mark>(d, &TJGdata::EntMarkN, &TJGdata::EntMark, first, count, out, size, Mark);
      case JG_ENT_DIM: return CopyRecords<TJwwEntDim, jg_dim>(d, &TJGdata::EntDimN, &TJGdata::EntDim, first, count, out, size, DimNumbers);
      case JG_ENT_BLK: return CopyRecords<TJwwEntBlk, jg_block>(d, &TJGdata::EntBlkN, &TJGdata::EntBlk, first, count, out, size, BlockNumbers);
      case JG_ENT_SLD2: return CopyRecords<TJwwEntSld2, jg_solid2>(d, &TJGdata::EntSld2N, &TJGdata::EntSld2, first, count, out, size, Solid2);
      case JG_ENT_SLD3: return CopyRecords<TJwwEntSld3, jg_solid3>(d, &TJGdata::EntSld3N, &TJGdata::EntSld3, first, count, out, size, Solid3);
      case JG_ENT_SLD4: return CopyRecords<TJwwEntSld4, jg_solid4>(d, &TJGdata::EntSld4N, &TJGdata::EntSld4, first, count, out, size, Solid4);
      case JG_ENT_SLDC: return CopyRecords<TJwwEntSldC, jg_solidc>(d, &TJGdata::EntSldCN, &TJGdata::EntSldC, first, count, out, size, SolidC);
      case JG_ENT_SLDE: return CopyRecords<TJwwEntSldC, jg_solidc>(d, &TJGdata::EntSldEN, &TJGdata::EntSldE, first, count, out, size, SolidC);
      case JG_ENT_SLDO: return CopyRecords<TJwwEntSldD, jg_solidd>(d, &TJGdata::EntSldON, &TJGdata::EntSldO, first, count, out, size, SolidD);
      case JG_ENT_SLDG: return CopyRecords<TJwwEntSldD, jg_solidd>(d, &TJGdata::EntSldGN, &TJGdata::EntSldG, first, count, out, size, SolidD);
      default: return 0;
    }
  });
}

size_t jg_RecordTexts(const jg_data* jg, int kind, int first, int count, char* out, size_t size) {
  // The return type is stated because the branches return an int 0 and a size_t, which a lambda
  // could not deduce as one type.
  return Get(jg, size_t{0}, [&](const TJGdata& d) -> size_t {
    std::string bytes;
    switch (kind) {
      case JG_ENT_TEXT:
        // Two strings a record, fo before st. A record with fo "F" and st "AB" gives F, zero, A,
        // B, zero: 5 bytes. Dimensions follow the same order, and blocks give one string each.
        bytes = RecordTexts(d, &TJGdata::EntTextN, &TJGdata::EntText, first, count,
                            [](const TJwwEntText& r, const auto& add) { add(r.fo); add(r.st); });
        break;
      case JG_ENT_DIM:
        bytes = RecordTexts(d, &TJGdata::EntDimN, &TJGdata::EntDim, first, count,
                            [](const TJwwEntDim& r, const auto& add) { add(r.txt.fo); add(r.txt.st); });
        break;
      case JG_ENT_BLK:
        bytes = RecordTexts(d, &TJGdata::EntBlkN, &TJGdata::EntBlk, first, count,
                            [](const TJwwEntBlk& r, const auto& add) { add(r.nam); });
        break;
      default: return 0;
    }
    // Copies everything or nothing, and returns the full byte count either way. A caller can pass
    // a null out to learn the size, allocate, and call again; a result larger than size means out
    // was not written.
    if (out != nullptr && size >= bytes.size()) std::copy(bytes.begin(), bytes.end(), out);
    return bytes.size();
  });
}

int jg_MojiCode(const jg_data* jg) {
  return Get(jg, 0, [](const TJGdata& d) { return d.MojiCode ? 1 : 0; });
}
double jg_Jikukaku(const jg_data* jg) {
  return Get(jg, 0.0, [](const TJGdata& d) { return d.Jikukaku; });
}
const char* jg_ZumenFile(const jg_data* jg) {
  return Get(jg, "", [jg](const TJGdata& d) { return jgc::Out(jg, 0, d.ZumenFile); });
}
double jg_ZumenXsize(const jg_data* jg) {
  return Get(jg, 0.0, [](const TJGdata& d) { return d.ZumenXsize; });
}
double jg_ZumenYsize(const jg_data* jg) {
  return Get(jg, 0.0, [](const TJGdata& d) { return d.ZumenYsize; });
}
int jg_Zusun(const jg_data* jg) {
  return Get(jg, 0, [](const TJGdata& d) { return d.Zusun ? 1 : 0; });
}
int jg_WidF(const jg_data* jg) {
  return Get(jg, 0, [](const TJGdata& d) { return d.WidF ? 1 : 0; });
}
void jg_Area(const jg_data* jg, double* x1, double* y1, double* x2, double* y2) {
  // The four values are read in one Get call, then handed out separately so that any of the
  // pointers may be null.
  const std::array<double, 4> a = Get(jg, std::array<double, 4>{}, [](const TJGdata& d) {
    return std::array<double, 4>{d.AreaX1, d.AreaY1, d.AreaX2, d.AreaY2};
  });
  if (x1 != nullptr) *x1 = a[0];
  if (y1 != nullptr) *y1 = a[1];
  if (x2 != nullptr) *x2 = a[2];
  if (y2 != nullptr) *y2 = a[3];
}
// Fills the whole struct or, for a null out, returns 0. The font name goes into slot 0, the slot
// jg_ZumenFile and the name getters use too.
int jg_Cur(const jg_data* jg, jg_current* out) {
  if (out == nullptr) return 0;
  return Get(jg, 0, [&](const TJGdata& d) {
    *out = jg_current{d.CurLGrp, d.CurLay,  d.CurCol,  d.CurLtp,  d.CurWid,
                      d.CurMjs,  d.CurMjsW, d.CurMjsH, d.CurMjsD, d.CurMjsC,
                      jgc::Out(jg, 0, d.CurFont)};
    return 1;
  });
}
int jg_RGB(const jg_data* jg, int i) {
  return Get(jg, 0, [&](const TJGdata& d) {
    // Index 0 is refused, so a table of n entries answers to 1 through n - 1. The 0 given for a
    // bad index looks the same as a stored 0.
    return InRange(i, 1, static_cast<int>(d.RGB.size()) - 1) ? d.RGB[static_cast<std::size_t>(i)] : 0;
  });
}
int jg_aCol(const jg_data* jg) {
  return Get(jg, 0, [](const TJGdata& d) { return static_cast<int>(d.aCol); });
}
int jg_aSCol(const jg_data* jg) {
  return Get(jg, 0, [](const TJGdata& d) { return static_cast<int>(d.aSCol); });
}

double jg_LGrpScale(const jg_data* jg, int g) {
  return Get(jg, 0.0, [&](const TJGdata& d) {
    // Groups run from 0 to 15. The 0.0 for a bad group is no usable divisor, so a caller that
    // divides by the scale must check g first.
    return InRange(g, 0, 15) ? d.LGrpScale[static_cast<std::size_t>(g)] : 0.0;
  });
}
int jg_LGrpStat(const jg_data* jg, int g) {
  return Get(jg, 0, [&](const TJGdata& d) {
    return InRange(g, 0, 15) ? d.LGrpStat[static_cast<std::size_t>(g)] : 0;
  });
}
const char* jg_LGrpName(const jg_data* jg, int g) {
  return Get(jg, "", [&](const TJGdata& d) {
    return InRange(g, 0, 15) ? jgc::Out(jg, 0, d.LGrpName[static_cast<std::size_t>(g)]) : "";
  });
}
int jg_LayStat(const jg_data* jg, int g, int l) {
  return Get(jg, 0, [&](const TJGdata& d) {
    // The layer table is flat, 16 layers to a group: group 2, layer 3 is entry 35, and the last is
    // 15 * 16 + 15 = 255. Both numbers need their own check, since group 0 with layer 16 would
    // otherwise read entry 16, which is group 1's layer 0.
    return InRange(g, 0, 15) && InRange(l, 0, 15) ? d.LayStat[static_cast<std::size_t>(g * 16 + l)] : 0;
  });
}
const char* jg_LayName(const jg_data* jg, int g, int l) {
  return Get(jg, "", [&](const TJGdata& d) {
    // Same numbering as jg_LayStat. A bad group or layer returns a constant empty string and does
    // not touch slot 0.
    return InRange(g, 0, 15) && InRange(l, 0, 15)
               ? jgc::Out(jg, 0, d.LayName[static_cast<std::size_t>(g * 16 + l)])
               : "";
  });
}

int jg_Mojisyu(const jg_data* jg, int i, jg_textsize* out) {
  if (out == nullptr) return 0;
  return Get(jg, 0, [&](const TJGdata& d) {
    // Sizes are numbered 1 to 10 and used as the index directly, so element 0 of the table is not
    // reachable here. A number outside that range returns 0 and leaves *out as it was.
    if (!InRange(i, 1, 10)) return 0;
    const TJwwTextSize& s = d.Mojisyu[static_cast<std::size_t>(i)];
    *out = jg_textsize{s.MjsW, s.MjsH, s.MjsD, s.MjsC};
    return 1;
  });
}
int jg_IPoint(const jg_data* jg, int i, jg_indpoint* out) {
  if (out == nullptr) return 0;
  return Get(jg, 0, [&](const TJGdata& d) {
    // The limit is the fixed range 1 to 99, not IPointN, so a return of 1 means the number is
    // valid, not that it lies within the current count.
    if (!InRange(i, 1, 99)) return 0;
    const TJwwIndPoint& p = d.IPoints[static_cast<std::size_t>(i)];
    *out = jg_indpoint{p.flg ? 1 : 0, p.x, p.y, p.sta};
    return 1;
  });
}
int jg_IPointN(const jg_data* jg) {
  return Get(jg, 0, [](const TJGdata& d) { return static_cast<int>(d.IPointN); });
}

int jg_t_MemN(const jg_data* jg) {
  return Get(jg, 0, [](const TJGdata& d) { return static_cast<int>(d.t_MemN); });
}
const char* jg_t_Mem(const jg_data* jg, int i) {
  return Get(jg, "", [&](const TJGdata& d) {
    // Entries count from 0, unlike the text sizes and indicated points, and are bounded by both
    // the stored count and the container's size. An empty result may be an empty entry or a bad
    // index; jg_t_MemN tells them apart.
    if (i < 0 || i >= d.t_MemN || static_cast<std::size_t>(i) >= d.t_Mem.size()) return "";
    return jgc::Out(jg, 0, d.t_Mem[static_cast<std::size_t>(i)].str());
  });
}

}  // extern "C"
