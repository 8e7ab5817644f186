// Where the settings window opens: its saved place when the whole window is on
// a monitor's work area, else pulled whole onto the nearest one.
#include <gtest/gtest.h>

#include <vector>

#include "WindowPlace.h"

namespace {

TEST(PlaceOnScreen, KeepsAVisiblePlaceAndPullsOthersWholeOntoTheNearestWorkArea) {
  // One 1024 x 768 screen less a task bar of 40 along the bottom, and two
  // monitors side by side, the right one higher and with its work area
  // starting below a bar at its top.
  const std::vector<TScreenRect> one = {{0, 0, 1024, 728}};
  const std::vector<TScreenRect> two = {{0, 0, 1920, 1040}, {1920, -200, 1280, 990}};
  const struct {
    const char* what;
    const std::vector<TScreenRect>& areas;
    TScreenRect frame, placed;
  } cases[] = {
      {"inside", one, {120, 80, 430, 170}, {120, 80, 430, 170}},
      {"touching every edge", one, {0, 0, 1024, 728}, {0, 0, 1024, 728}},
      {"far off right and above", one, {5000, -3000, 430, 170}, {594, 0, 430, 170}},
      {"far off left and below", one, {-5000, 3000, 430, 170}, {0, 558, 430, 170}},
      {"partly over the right edge", one, {900, 300, 430, 170}, {594, 300, 430, 170}},
      {"partly under the task bar", one, {100, 700, 430, 170}, {100, 558, 430, 170}},
      {"larger than the work area", one, {-50, -50, 1200, 900}, {0, 0, 1200, 900}},
      {"on the second monitor", two, {2000, -150, 430, 170}, {2000, -150, 430, 170}},
      {"across both, mostly on the first", two, {1600, 100, 430, 170}, {1490, 100, 430, 170}},
      {"across both, mostly on the second", two, {1800, 100, 430, 170}, {1920, 100, 430, 170}},
      {"above the second", two, {2500, -900, 430, 170}, {2500, -200, 430, 170}},
      {"below the first", two, {300, 1500, 430, 170}, {300, 870, 430, 170}},
      {"in the gap above the first", two, {1700, -300, 430, 170}, {1920, -200, 430, 170}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TScreenRect placed = PlaceOnScreen(c.frame, c.areas);
    EXPECT_EQ(placed.left, c.placed.left);
    EXPECT_EQ(placed.top, c.placed.top);
    EXPECT_EQ(placed.width, c.frame.width);
    EXPECT_EQ(placed.height, c.frame.height);
  }
}

TEST(PlaceOnScreen, WithoutAnyWorkAreaTheSavedPlaceStays) {
  const TScreenRect frame{5000, -3000, 430, 170};
  EXPECT_EQ(PlaceOnScreen(frame, {}), frame);
}

}  // namespace
