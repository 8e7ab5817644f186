#include "WindowPlace.h"

#include <algorithm>

namespace {

int64_t Right(const TScreenRect& r) { return int64_t{r.left} + r.width; }
int64_t Bottom(const TScreenRect& r) { return int64_t{r.top} + r.height; }

bool Contains(const TScreenRect& area, const TScreenRect& frame) {
  return frame.left >= area.left && frame.top >= area.top && Right(frame) <= Right(area) &&
         Bottom(frame) <= Bottom(area);
}

// The length by which [a1, a2) and [b1, b2) overlap, or minus the gap between them.
int64_t Overlap(int64_t a1, int64_t a2, int64_t b1, int64_t b2) {
  return std::min(a2, b2) - std::max(a1, b1);
}

// How near area is to frame: the overlapping surface when they overlap (the
// larger the nearer), else minus the square of the distance between them.
int64_t Nearness(const TScreenRect& area, const TScreenRect& frame) {
  const int64_t x = Overlap(frame.left, Right(frame), area.left, Right(area));
  const int64_t y = Overlap(frame.top, Bottom(frame), area.top, Bottom(area));
  if (x > 0 && y > 0) return x * y;
  const int64_t dx = std::max<int64_t>(-x, 0);
  const int64_t dy = std::max<int64_t>(-y, 0);
  return -(dx * dx + dy * dy);
}

// start moved as little as possible to put [start, start + size) inside
// [areaStart, areaStart + areaSize); at areaStart when it cannot fit.
int32_t Pull(int32_t start, int32_t size, int32_t areaStart, int32_t areaSize) {
  const int64_t last = int64_t{areaStart} + areaSize - size;
  return static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(start, last), areaStart));
}

}  // namespace

TScreenRect PlaceOnScreen(const TScreenRect& frame, const std::vector<TScreenRect>& workAreas) {
  if (workAreas.empty()) return frame;
  const TScreenRect* nearest = &workAreas.front();
  for (const TScreenRect& area : workAreas) {
    if (Contains(area, frame)) return frame;
    if (Nearness(area, frame) > Nearness(*nearest, frame)) nearest = &area;
  }
  TScreenRect placed = frame;
  placed.left = Pull(frame.left, frame.width, nearest->left, nearest->width);
  placed.top = Pull(frame.top, frame.height, nearest->top, nearest->height);
  return placed;
}
