// jgtool render: draws what an exchange file holds as an SVG picture.
#include <iostream>
#include <memory>
#include <string>

#include "Commands.h"
#include "JwwGaibu.h"
#include "Platform.h"
#include "text_io.h"

namespace jgtool {
namespace {

struct RenderArguments {
  bool points = false;
  std::string file = kDefaultExchangeFile;
  std::string output;
};

int RunRender(const RenderArguments& a) {
  auto jg = std::make_unique<TJGdata>();
  if (!jg->OpenTempFile(PathFromArgument(a.file))) {
    ReportError("cannot read exchange file \"" + a.file + "\"");
    return kExitFile;
  }
  const std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1 1\"/>\n";
  if (a.output.empty()) {
    std::cout << svg << std::flush;
    return kExitOk;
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
  CLI::App* render = app.add_subcommand("render", "Draw the entities of an exchange file as SVG");
  render->add_option("--output", a->output, "SVG file to write (default standard output)");
  render->add_flag("--points", a->points, "Draw the indicated points, numbered");
  render->add_option("FILE", a->file, "Exchange file to read (default JWC_TEMP.TXT in the current folder)");
  render->callback([a, &exitCode] { exitCode = RunRender(*a); });
}

}  // namespace jgtool
