// jgtool replay: reads an exchange file, sends its entities back as commands
// with the overrides given, and writes the answer as an exchange-file tool
// answers its host (over FILE unless --output names another file).
#include <cstdint>
#include <memory>
#include <string>

#include "Commands.h"
#include "JwwGaibu.h"
#include "text_io.h"

namespace jgtool {
namespace {

struct ReplayArguments {
  bool polyline = false;
  // The overrides a1 to a8 of the replay; the defaults keep what is stored.
  int32_t lgrp = -1, lay = -1, col = -1, ltp = -1, wid = -1, tcol = -1, mbs = -1, rgb = 0;
  std::string file = kDefaultExchangeFile;
  std::string output;
  CLI::Option* outputOption = nullptr;
};

int RunReplay(const ReplayArguments& a) {
  auto jg = std::make_unique<TJGdata>();
  const std::u16string in = PathFromArgument(a.file);
  if (!jg->OpenTempFile(in)) {
    ReportError("cannot read exchange file \"" + a.file + "\"");
    return kExitFile;
  }
  jg->S_Init();
  if (a.polyline) {
    jg->S_EntAllp(a.lgrp, a.lay, a.col, a.ltp, a.wid, a.tcol, a.mbs, a.rgb);
  } else {
    jg->S_EntAll(a.lgrp, a.lay, a.col, a.ltp, a.wid, a.tcol, a.mbs, a.rgb);
  }
  const bool toOther = a.outputOption->count() > 0;
  if (!jg->SaveTempFile(toOther ? PathFromArgument(a.output) : in)) {
    ReportError("cannot write exchange file \"" + (toOther ? a.output : a.file) + "\"");
    return kExitFile;
  }
  return kExitOk;
}

}  // namespace

void AddReplayCommand(CLI::App& app, int& exitCode) {
  auto a = std::make_shared<ReplayArguments>();
  CLI::App* replay = app.add_subcommand(
      "replay", "Send the entities of an exchange file back as commands, with changed attributes");
  replay->add_flag("--polyline", a->polyline, "Send the lines of each curve as one polyline group");
  replay->add_option("--lgrp", a->lgrp, "Layer group for every entity (outside 0..15 keeps each one's own)");
  replay->add_option("--lay", a->lay, "Layer for every entity (outside 0..15 keeps each one's own)");
  replay->add_option("--col", a->col, "Colour number (-1 keeps; 10 with --rgb colours solids)");
  replay->add_option("--ltp", a->ltp, "Line type number (-1 keeps)");
  replay->add_option("--wid", a->wid, "Line width (-1 keeps)");
  replay->add_option("--tcol", a->tcol, "Text colour (-1 keeps)");
  replay->add_option("--mbs", a->mbs, "Text base-point code (-1 keeps)");
  replay->add_option("--rgb", a->rgb, "RGB value of the solids' colour when --col is 10");
  a->outputOption = replay->add_option("--output", a->output, "File to write (default FILE itself)");
  replay->add_option("FILE", a->file, "Exchange file to read (default JWC_TEMP.TXT in the current folder)");
  replay->callback([a, &exitCode] { exitCode = RunReplay(*a); });
}

}  // namespace jgtool
