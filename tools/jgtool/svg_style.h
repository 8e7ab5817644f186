// How the host's attributes look in the picture: colour numbers as RGB values,
// line types as dash patterns, line widths as stroke widths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jgtool {

// The host colour number as an RGB value r + 256 g + 65536 b: line colours 1
// to 9 and SXF colours 1 to 16 (101 to 116) from the host's colour table;
// every other number (10, the SXF colours from 17, negative numbers) is black.
int32_t HostColourRGB(int32_t col);

// The colour of a solid: its own RGB value when its colour number is 10,
// otherwise the colour number's.
int32_t SolidRGB(int32_t col, int32_t rgb);

// An RGB value as "#rrggbb" (bits above the 24 colour bits ignored).
std::string SvgColour(int32_t rgb);

// The dash pattern of a host line type, in pixels for a stroke one pixel wide
// (dashes and gaps alternating, starting with a dash); empty for a solid line.
// Random lines and the user-defined SXF types draw solid.
std::vector<double> DashPattern(int32_t ltp);

// The stroke width in pixels of a host line width: a tenth of the width, at
// least 1 (width 0, the thinnest line) and at most 40.
double StrokePixels(int32_t wid);

}  // namespace jgtool
