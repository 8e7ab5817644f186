// The entity kinds of the index, by name, and the way from an index entry to
// the record it designates.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "JwwGaibu.h"

namespace jgtool {

// The kinds 1 to 15 of the index.
inline constexpr int32_t kFirstEntityKind = 1;
inline constexpr int32_t kLastEntityKind = 15;

// The name of an entity kind, as info lists it and as render's class
// attributes carry it: "line", "circle", "arc", "text", "point", "mark",
// "dimension", "block", "solid2", "solid3", "solid4", "solid-sc", "solid-se",
// "solid-so", "solid-sg"; empty for a number outside 1 to 15.
std::string_view EntityKindName(int32_t kind);

namespace detail {
template <typename Rec>
const Rec* Entry(const std::vector<Rec>& array, int32_t count, int32_t no) {
  if (no < 0 || no >= count || no >= static_cast<int32_t>(array.size())) return nullptr;
  return &array[static_cast<std::size_t>(no)];
}
}  // namespace detail

// Calls visit with the record that the index entry designates (its type one of
// the entity records); false, without a call, for a kind outside 1 to 15 or a
// position outside its array.
template <typename Visitor>
bool VisitEntity(const TJGdata& jg, const TJwwEntNo& e, Visitor&& visit) {
  auto call = [&visit](const auto* record) {
    if (record == nullptr) return false;
    visit(*record);
    return true;
  };
  using detail::Entry;
  switch (e.yn) {
    case 1: return call(Entry(jg.EntLine, jg.EntLineN, e.no));
    case 2: return call(Entry(jg.EntCirc, jg.EntCircN, e.no));
    case 3: return call(Entry(jg.EntArc, jg.EntArcN, e.no));
    case 4: return call(Entry(jg.EntText, jg.EntTextN, e.no));
    case 5: return call(Entry(jg.EntPnt, jg.EntPntN, e.no));
    case 6: return call(Entry(jg.EntMark, jg.EntMarkN, e.no));
    case 7: return call(Entry(jg.EntDim, jg.EntDimN, e.no));
    case 8: return call(Entry(jg.EntBlk, jg.EntBlkN, e.no));
    case 9: return call(Entry(jg.EntSld2, jg.EntSld2N, e.no));
    case 10: return call(Entry(jg.EntSld3, jg.EntSld3N, e.no));
    case 11: return call(Entry(jg.EntSld4, jg.EntSld4N, e.no));
    case 12: return call(Entry(jg.EntSldC, jg.EntSldCN, e.no));
    case 13: return call(Entry(jg.EntSldE, jg.EntSldEN, e.no));
    case 14: return call(Entry(jg.EntSldO, jg.EntSldON, e.no));
    case 15: return call(Entry(jg.EntSldG, jg.EntSldGN, e.no));
    default: return false;
  }
}

}  // namespace jgtool
