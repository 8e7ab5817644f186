/*
 * Turns an entity kind number into its printed name by table lookup, after a range check that
 * gives an empty view for other numbers.
 */
#include "entity_kinds.h"

#include <array>

namespace jgtool {

std::string_view EntityKindName(int32_t kind) {
  static constexpr std::array<std::string_view, kLastEntKind + 1> kNames{
      "",       "line",   "circle", "arc",      "text",     "point",    "mark",    "dimension",
      "block",  "solid2", "solid3", "solid4",   "solid-sc", "solid-se", "solid-so", "solid-sg"};
  if (kind < kFirstEntKind || kind > kLastEntKind) return {};
  return kNames[static_cast<std::size_t>(kind)];
}

}  // namespace jgtool
