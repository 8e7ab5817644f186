// The entity kinds of the index, by name, and the way from an index entry to
// the record it designates.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "JwwGaibu.h"

namespace jgtool {

// The name of an entity kind, as info lists it and as render's class
// attributes carry it: "line", "circle", "arc", "text", "point", "mark",
// "dimension", "block", "solid2", "solid3", "solid4", "solid-sc", "solid-se",
// "solid-so", "solid-sg"; empty for a number outside kFirstEntKind to kLastEntKind.
std::string_view EntityKindName(int32_t kind);

namespace detail {
template <typename Rec>
const Rec* Entry(const std::vector<Rec>& array, int32_t count, int32_t no) {
  if (no < 0 || no >= count || no >= static_cast<int32_t>(array.size())) return nullptr;
  return &array[static_cast<std::size_t>(no)];
}
}  // namespace detail

// Calls visit with the record that the index entry designates (its type one of
// the entity records); false, without a call, for a kind outside kFirstEntKind
// to kLastEntKind or a position outside its array.
template <typename Visitor>
bool VisitEntity(const TJGdata& jg, const TJwwEntNo& e, Visitor&& visit) {
  auto call = [&visit](const auto* record) {
    if (record == nullptr) return false;
    visit(*record);
    return true;
  };
  using detail::Entry;
  switch (e.yn) {
    case kEntLine: return call(Entry(jg.EntLine, jg.EntLineN, e.no));
    case kEntCirc: return call(Entry(jg.EntCirc, jg.EntCircN, e.no));
    case kEntArc: return call(Entry(jg.EntArc, jg.EntArcN, e.no));
    case kEntText: return call(Entry(jg.EntText, jg.EntTextN, e.no));
    case kEntPnt: return call(Entry(jg.EntPnt, jg.EntPntN, e.no));
    case kEntMark: return call(Entry(jg.EntMark, jg.EntMarkN, e.no));
    case kEntDim: return call(Entry(jg.EntDim, jg.EntDimN, e.no));
    case kEntBlk: return call(Entry(jg.EntBlk, jg.EntBlkN, e.no));
    case kEntSld2: return call(Entry(jg.EntSld2, jg.EntSld2N, e.no));
    case kEntSld3: return call(Entry(jg.EntSld3, jg.EntSld3N, e.no));
    case kEntSld4: return call(Entry(jg.EntSld4, jg.EntSld4N, e.no));
    case kEntSldC: return call(Entry(jg.EntSldC, jg.EntSldCN, e.no));
    case kEntSldE: return call(Entry(jg.EntSldE, jg.EntSldEN, e.no));
    case kEntSldO: return call(Entry(jg.EntSldO, jg.EntSldON, e.no));
    case kEntSldG: return call(Entry(jg.EntSldG, jg.EntSldGN, e.no));
    default: return false;
  }
}

}  // namespace jgtool
