// jgtool render: draws what an exchange file holds as an SVG picture, from the
// host's file or from a tool's answer.
#include <cerrno>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Commands.h"
#include "JwwGaibu.h"
#include "input_output.h"
#include "render_input.h"
#include "svg_scene.h"
#include "text_io.h"

namespace jgtool {
namespace {

constexpr int32_t kLayerCount = 16;  // layer groups, and layers per group

struct RenderArguments {
  bool points = false;
  std::vector<std::string> layers;
  std::string file = kDefaultExchangeFile;
  std::string output{kStandardStream};
};

// A layer group's or layer's number: 0 to 15, or one hexadecimal digit A to F
// as the host writes it.
bool LayerNumber(std::string_view text, int32_t& n) {
  if (text.size() == 1 && ((text[0] >= 'A' && text[0] <= 'F') || (text[0] >= 'a' && text[0] <= 'f'))) {
    n = (text[0] | 0x20) - 'a' + 10;
    return true;
  }
  if (text.empty() || text.size() > 2) return false;
  n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return n < kLayerCount;
}

// "G:L" as (layer group, layer); false for anything else.
bool LayerArgument(const std::string& text, std::pair<int32_t, int32_t>& layer) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  return LayerNumber(std::string_view(text).substr(0, colon), layer.first) &&
         LayerNumber(std::string_view(text).substr(colon + 1), layer.second);
}

int RunRender(const RenderArguments& a) {
  SceneOptions options{a.points, {}};
  for (const std::string& text : a.layers) {
    std::pair<int32_t, int32_t> layer;
    if (!LayerArgument(text, layer)) {
      ReportError("--layer takes G:L, a layer group and a layer from 0 to 15, not \"" + text + "\"");
      return kExitUsage;
    }
    options.layers.push_back(layer);
  }
  if (WritesOverInput(a.file, a.output)) return kExitUsage;
  std::string bytes;
  if (!ReadInput(a.file, bytes)) return kExitFile;
  auto jg = std::make_unique<TJGdata>();
  if (!ReadForRender(*jg, bytes)) {
    ReportError("cannot read \"" + a.file + "\": " + SystemReason(ENOMEM));
    return kExitFile;
  }
  return WriteOutput(a.output, RenderScene(*jg, options)) ? kExitOk : kExitFile;
}

}  // namespace

void AddRenderCommand(CLI::App& app, int& exitCode) {
  auto a = std::make_shared<RenderArguments>();
  CLI::App* render = app.add_subcommand(
      "render", "Draw the entities of an exchange file or of a tool's answer as SVG");
  render->add_option("-o,--output", a->output, "SVG file to write (- or none: standard output)");
  render->add_flag("--points", a->points, "Also draw the indicated points, numbered");
  render->add_option("--layer", a->layers, "Draw only layer G:L (layer group and layer, 0 to 15); repeatable")
      ->take_last()
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->allow_extra_args(false);
  render->add_option("FILE", a->file,
                     "Exchange file or answer to read (- for standard input; default JWC_TEMP.TXT in the current folder)");
  render->callback([a, &exitCode] { exitCode = RunRender(*a); });
}

}  // namespace jgtool
