// The drawing model as a picture: every entity becomes SVG shapes in the
// drawing's own coordinates, the y axis pointing up.
#pragma once

#include <string>

class TJGdata;

namespace jgtool {

struct SceneOptions {
  bool points = false;  // also draw the indicated points, numbered
};

// One SVG document of every entity in index order (later entities over
// earlier ones), on white, the view box fitting the drawing with a margin.
// Sizes that belong to the picture rather than to the drawing (line widths,
// dash patterns, point and mark symbols, labels) are in pixels of a picture
// whose longer side is 1000 pixels.
std::string RenderScene(const TJGdata& jg, const SceneOptions& options);

}  // namespace jgtool
