// The entities a TJGdata holds, as a list of whole records in index order, so
// that a test compares everything a builder or the reader stored in one go.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <tuple>
#include <variant>
#include <vector>

#include "JwwGaibu.h"

// ---- Every field of a record, in declaration order --------------------------

inline auto Fields(const TJwwEntAttr& a) {
  // std::tie holds references, so the tuple must not outlive the record. Comparison and failure
  // output both work from these lists: a field added to a record but not here would go unnoticed
  // by the tests.
  return std::tie(a.IPNo, a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, a.Attr);
}
// The nested att is one element, compared and printed through TJwwEntAttr's own operator== and
// PrintTo.
inline auto Fields(const TJwwEntLine& e) { return std::tie(e.att, e.CrvNo, e.x1, e.y1, e.x2, e.y2); }
inline auto Fields(const TJwwEntCircle& e) { return std::tie(e.att, e.cx, e.cy, e.cr); }
inline auto Fields(const TJwwEntArc& e) {
  return std::tie(e.att, e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka);
}
inline auto Fields(const TJwwEntText& e) {
  return std::tie(e.att, e.no, e.cc, e.cn, e.mw, e.mh, e.md, e.x1, e.y1, e.x2, e.y2, e.fo, e.st);
}
inline auto Fields(const TJwwEntPnt& e) { return std::tie(e.att, e.px, e.py); }
inline auto Fields(const TJwwEntMark& e) { return std::tie(e.att, e.px, e.py, e.bai, e.ang, e.cod); }
inline auto Fields(const TJwwEntDim& e) { return std::tie(e.att, e.lin, e.txt); }
inline auto Fields(const TJwwEntBlk& e) { return std::tie(e.att, e.px, e.py, e.nam); }
inline auto Fields(const TJwwEntSld2& e) { return std::tie(e.att, e.Color, e.x1, e.y1, e.x2, e.y2); }
inline auto Fields(const TJwwEntSld3& e) {
  return std::tie(e.att, e.Color, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
}
inline auto Fields(const TJwwEntSld4& e) {
  return std::tie(e.att, e.Color, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
}
inline auto Fields(const TJwwEntSldC& e) {
  return std::tie(e.att, e.Color, e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}
inline auto Fields(const TJwwEntSldD& e) {
  return std::tie(e.att, e.Color, e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

// The fields as a tuple of copies, which prints without addresses.
template <typename Rec>
auto Values(const Rec& e) {
  return std::apply([](const auto&... v) { return std::make_tuple(v...); }, Fields(e));
}

// Comparison and printing field by field (doubles compared exactly).
#define PELNO_RECORD_COMPARISON(Rec)                                                         \
  inline bool operator==(const Rec& a, const Rec& b) { return Fields(a) == Fields(b); }     \
  inline void PrintTo(const Rec& e, std::ostream* os) { *os << testing::PrintToString(Values(e)); }
// TJwwEntAttr stands first because the other records hold one as att, and their comparison and
// printing call the functions made here.
PELNO_RECORD_COMPARISON(TJwwEntAttr)
PELNO_RECORD_COMPARISON(TJwwEntLine)
PELNO_RECORD_COMPARISON(TJwwEntCircle)
PELNO_RECORD_COMPARISON(TJwwEntArc)
PELNO_RECORD_COMPARISON(TJwwEntText)
PELNO_RECORD_COMPARISON(TJwwEntPnt)
PELNO_RECORD_COMPARISON(TJwwEntMark)
PELNO_RECORD_COMPARISON(TJwwEntDim)
PELNO_RECORD_COMPARISON(TJwwEntBlk)
PELNO_RECORD_COMPARISON(TJwwEntSld2)
PELNO_RECORD_COMPARISON(TJwwEntSld3)
PELNO_RECORD_COMPARISON(TJwwEntSld4)
PELNO_RECORD_COMPARISON(TJwwEntSldC)
PELNO_RECORD_COMPARISON(TJwwEntSldD)
#undef PELNO_RECORD_COMPARISON

// ---- One index entry with its record -----------------------------------------

using EntityRecord =
    std::variant<TJwwEntLine, TJwwEntCircle, TJwwEntArc, TJwwEntText, TJwwEntPnt, TJwwEntMark,
                 TJwwEntDim, TJwwEntBlk, TJwwEntSld2, TJwwEntSld3, TJwwEntSld4, TJwwEntSldC,
                 TJwwEntSldD>;

// One index entry joined with a copy of its record. The kind is kept beside the record because 15
// kinds share 13 record types, so entries of different kinds can hold the same type with the same
// values.
struct StoredEntity {
  int32_t kind = 0;  // the index entry's yn
  EntityRecord record;
};

// Variants are equal only when they hold the same record type; then the fields decide. A NaN in a
// double field makes a record differ even from its own copy.
inline bool operator==(const StoredEntity& a, const StoredEntity& b) {
  return a.kind == b.kind && a.record == b.record;
}

// GoogleTest finds this through the argument's type when a comparison fails; std::visit then picks
// the PrintTo of the record type held.
inline void PrintTo(const StoredEntity& e, std::ostream* os) {
  *os << "kind " << e.kind << " ";
  std::visit([os](const auto& rec) { PrintTo(rec, os); }, e.record);
}

namespace stored_entities_detail {

// Copies the record that an index entry points to into out, or reports the entry and leaves it
// out. The failure is an EXPECT, so the walk over the index goes on and later entries are still
// collected.
template <typename Rec>
void Take(const std::vector<Rec>& array, int32_t count, const TJwwEntNo& entry,
          std::vector<StoredEntity>& out) {
  EXPECT_TRUE(entry.no >= 0 && entry.no < count && static_cast<std::size_t>(count) <= array.size())
      << "index entry (" << entry.yn << ", " << entry.no << ") outside its array of " << count;
  // Guards the read itself, since the EXPECT above does not stop the function. It is looser than
  // that check: with a count of 3 over an array of 2, entry 1 is reported but still copied, and
  // entry 2 is left out.
  if (entry.no < 0 || entry.no >= count || static_cast<std::size_t>(entry.no) >= array.size()) return;
  out.push_back(StoredEntity{entry.yn, array[static_cast<std::size_t>(entry.no)]});
}

}  // namespace stored_entities_detail

// The records in index order. Also checks that every array's count equals the
// number of index entries of its kind, so a record without an entry shows.
inline std::vector<StoredEntity> StoredEntities(const TJGdata& jg) {
  using stored_entities_detail::Take;
  std::vector<StoredEntity> out;
  int32_t perKind[kLastEntKind + 1] = {};
  for (int32_t p = 0; p < jg.EntN; ++p) {
    const TJwwEntNo& e = jg.EntNo[static_cast<std::size_t>(p)];
    // The range test keeps an unknown yn from writing outside perKind; the default branch below
    // reports it. An entry whose no lies outside its array is still counted, so it does not by
    // itself make the counts differ at the end.
    if (e.yn >= kFirstEntKind && e.yn <= kLastEntKind) ++perKind[e.yn];
    switch (e.yn) {
      case kEntLine: Take(jg.EntLine, jg.EntLineN, e, out); break;
      case kEntCirc: Take(jg.EntCirc, jg.EntCircN, e, out); break;
      case kEntArc: Take(jg.EntArc, jg.EntArcN, e, out); break;
      case kEntText: Take(jg.EntText, jg.EntTextN, e, out); break;
      case kEntPnt: Take(jg.EntPnt, jg.EntPntN, e, out); break;
      case kEntMark: Take(jg.EntMark, jg.EntMarkN, e, out); break;
      case kEntDim: Take(jg.EntDim, jg.EntDimN, e, out); break;
      case kEntBlk: Take(jg.EntBlk, jg.EntBlkN, e, out); break;
      case kEntSld2: Take(jg.EntSld2, jg.EntSld2N, e, out); break;
      case kEntSld3: Take(jg.EntSld3, jg.EntSld3N, e, out); break;
      case kEntSld4: Take(jg.EntSld4, jg.EntSld4N, e, out); break;
      case kEntSldC: Take(jg.EntSldC, jg.EntSldCN, e, out); break;
      case kEntSldE: Take(jg.EntSldE, jg.EntSldEN, e, out); break;
      case kEntSldO: Take(jg.EntSldO, jg.EntSldON, e, out); break;
      case kEntSldG: Take(jg.EntSldG, jg.EntSldGN, e, out); break;
      default: ADD_FAILURE() << "index entry of kind " << e.yn; break;
    }
  }
  // Must follow the order of the kind numbers, with a 0 to fill slot 0; a count in the wrong place
  // would be compared with another kind's entries.
  const int32_t counts[kLastEntKind + 1] = {0,           jg.EntLineN, jg.EntCircN, jg.EntArcN,  jg.EntTextN,
                              jg.EntPntN,  jg.EntMarkN, jg.EntDimN,  jg.EntBlkN,  jg.EntSld2N,
                              jg.EntSld3N, jg.EntSld4N, jg.EntSldCN, jg.EntSldEN, jg.EntSldON,
                              jg.EntSldGN};
  // With three lines stored but two line entries, counts holds 3 and perKind 2 for that kind, and
  // the test fails although the returned list by itself shows no gap.
  for (int32_t kind = kFirstEntKind; kind <= kLastEntKind; ++kind)
    EXPECT_EQ(counts[kind], perKind[kind]) << "count of kind " << kind;
  return out;
}
