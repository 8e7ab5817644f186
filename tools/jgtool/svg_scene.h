// The drawing model as a picture: every entity becomes SVG shapes in the
// drawing's own coordinates, the y axis pointing up.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TJGdata;

namespace jgtool {

struct SceneOptions {
  bool points = false;  // also draw the indicated points, numbered
  // Only the entities of these layers (layer group, layer); empty for all.
  std::vector<std::pair<int32_t, int32_t>> layers;
};

// One model drawn into the scene; a non-empty name becomes the class of the
// group element that holds its shapes.
struct SceneSource {
  const TJGdata* jg = nullptr;
  std::string name;
};

// One SVG document of every entity of the sources, later sources over earlier
// ones, on white, the view box fitting the drawing with a margin. Within a
// source, each layer group and each layer is one group element carrying its
// numbers and name (data-layer-group, data-layer, data-name), in ascending
// numbers; within a layer later entities lie over earlier ones. Sizes that
// belong to the picture rather than to the drawing (line widths, dash
// patterns, point and mark symbols, labels) are in pixels of a picture whose
// longer side is 1000 pixels, whatever the drawing's extent. Entities with a
// coordinate or size beyond 1e30 are left out.
std::string RenderScene(const std::vector<SceneSource>& sources, const SceneOptions& options);
std::string RenderScene(const TJGdata& jg, const SceneOptions& options);

}  // namespace jgtool
