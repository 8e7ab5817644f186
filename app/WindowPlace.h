// Where a window opens on the screens it has: at its saved place while the
// whole window lies on one monitor's work area, otherwise pulled whole onto
// the work area of the monitor nearest to it.
#pragma once

#include <cstdint>
#include <vector>

// A rectangle on the screen in pixels: its left-top corner and its size.
struct TScreenRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;

  bool operator==(const TScreenRect&) const = default;
};

// frame is the window's outer rectangle at its saved place, workAreas each
// monitor's work area (its screen less the task bars). The result is frame
// itself when it lies wholly inside one work area. Otherwise it is frame moved
// as little as possible into the work area it overlaps most, or, overlapping
// none, the one closest to it; a window larger than that area keeps its left
// or top edge at the area's. No work area at all: frame.
TScreenRect PlaceOnScreen(const TScreenRect& frame, const std::vector<TScreenRect>& workAreas);
