// jgtool render: draws what an exchange file holds as an SVG picture, from the
// host's file or from a tool's answer.
#include <iostream>
#include <memory>
#include <string>

#include "Commands.h"
#include "JwwGaibu.h"
#include "Platform.h"
#include "render_input.h"
#include "svg_scene.h"
#include "text_io.h"

namespace jgtool {
namespace {

struct RenderArguments {
  bool points = false;
  std::string file = kDefaultExchangeFile;
  std::string output;
};

// The text as UTF-16 little-endian with its byte-order mark, which the reader
// decodes back to exactly these units.
std::string Utf16Bytes(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  bytes.reserve(2 + 2 * text.size());
  for (const char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

int RunRender(const RenderArguments& a) {
  const std::u16string in = PathFromArgument(a.file);
  std::string bytes;
  if (!platform::FileExists(in) || !platform::ReadWholeFile(in, bytes)) {
    ReportError("cannot read exchange file \"" + a.file + "\"");
    return kExitFile;
  }
  platform::TextEncoding encoding;
  const RenderInput input = PrepareRenderInput(platform::DecodeText(bytes, encoding));

  auto jg = std::make_unique<TJGdata>();
  if (!jg->OpenTempData(input.rewritten ? Utf16Bytes(input.text) : bytes)) {
    ReportError("cannot read exchange file \"" + a.file + "\"");
    return kExitFile;
  }
  const std::string svg = RenderScene(*jg, SceneOptions{a.points});
  if (a.output.empty()) {
    std::cout << svg << std::flush;
    return std::cout ? kExitOk : kExitFile;
  }
  if (!platform::ReplaceFile(PathFromArgument(a.output), svg)) {
    ReportError("cannot write picture \"" + a.output + "\"");
    return kExitFile;
  }
  return kExitOk;
}

}  // namespace

void AddRenderCommand(CLI::App& app, int& exitCode) {
  auto a = std::make_shared<RenderArguments>();
  CLI::App* render = app.add_subcommand(
      "render", "Draw the entities of an exchange file or of a tool's answer as SVG");
  render->add_option("--output", a->output, "SVG file to write (default standard output)");
  render->add_flag("--points", a->points, "Also draw the indicated points, numbered");
  render->add_option("FILE", a->file, "Exchange file to read (default JWC_TEMP.TXT in the current folder)");
  render->callback([a, &exitCode] { exitCode = RunRender(*a); });
}

}  // namespace jgtool
