#include "svg_style.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "JwwGaibu.h"

namespace jgtool {
namespace {

struct DashEntry {
  int32_t ltp;
  std::vector<double> pattern;
};

// Line types 1 to 9, the double-length types 16 to 19 (types 2 to 5 at twice
// the length) and the SXF types 1 to 15 (31 to 45). Types not listed are solid.
const std::vector<DashEntry>& DashTable() {
  static const std::vector<DashEntry> table{
      {2, {8, 4}},
      {3, {16, 4}},
      {4, {2, 3}},
      {5, {12, 3, 2, 3}},
      {6, {12, 3, 2, 3, 2, 3}},
      {7, {20, 4, 2, 4}},
      {8, {20, 4, 2, 4, 2, 4}},
      {9, {4, 3}},
      {16, {16, 8}},
      {17, {32, 8}},
      {18, {4, 6}},
      {19, {24, 6, 4, 6}},
      {32, {8, 4}},
      {33, {8, 8}},
      {34, {20, 4, 2, 4}},
      {35, {20, 4, 2, 4, 2, 4}},
      {36, {20, 4, 2, 4, 2, 4, 2, 4}},
      {37, {2, 3}},
      {38, {20, 4, 8, 4}},
      {39, {20, 4, 8, 4, 8, 4}},
      {40, {8, 4, 2, 4}},
      {41, {8, 4, 8, 4, 2, 4}},
      {42, {8, 4, 2, 4, 2, 4}},
      {43, {8, 4, 8, 4, 2, 4, 2, 4}},
      {44, {8, 4, 2, 4, 2, 4, 2, 4}},
      {45, {8, 4, 8, 4, 2, 4, 2, 4, 2, 4}},
  };
  return table;
}

}  // namespace

int32_t HostColourRGB(int32_t col) {
  // The library's own table of the host's colours, through the setter that
  // reports the RGB value of the colour it chose.
  static TJGdata colours;
  colours.A_Col(col, 0);
  return colours.aCol;
}

int32_t SolidRGB(int32_t col, int32_t rgb) { return col == 10 ? rgb : HostColourRGB(col); }

std::string SvgColour(int32_t rgb) {
  const auto v = static_cast<uint32_t>(rgb);
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", v & 0xFFu, (v >> 8) & 0xFFu,
                (v >> 16) & 0xFFu);
  return buffer;
}

std::vector<double> DashPattern(int32_t ltp) {
  for (const DashEntry& e : DashTable()) {
    if (e.ltp == ltp) return e.pattern;
  }
  return {};
}

double StrokePixels(int32_t wid) { return std::clamp(wid / 10.0, 1.0, 40.0); }

}  // namespace jgtool
