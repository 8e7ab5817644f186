// jgtool replay: reads an exchange file, sends its entities back as commands
// with the overrides given, and writes the answer as an exchange-file tool
// answers its host: to standard output, to -o OUT, or over FILE itself with
// --in-place.
#include <cstdint>
#include <memory>
#include <string>

#include "Commands.h"
#include "JwwGaibu.h"
#include "input_output.h"
#include "replacements.h"
#include "text_io.h"

namespace jgtool {
namespace {

// An option that is not given leaves its initial value here, and that value is passed on as it is:
// --col 3 alone sends -1, -1, 3, -1, -1, -1, -1, 0.
struct ReplayArguments {
  bool polyline = false;
  // The overrides a1 to a8 of the replay; the defaults keep what is stored.
  int32_t lgrp = -1, lay = -1, col = -1, ltp = -1, wid = -1, tcol = -1, mbs = -1, rgb = 0;
  std::string file = kDefaultExchangeFile;
  std::string output{kStandardStream};
  bool inPlace = false;
};

// Usage errors return before anything is read or written. The input is then read completely into
// jg before the output is begun, which is what lets --in-place name the same file for both.
int RunReplay(const ReplayArguments& a) {
  if (a.inPlace && a.file == kStandardStream) {
    ReportError("--in-place needs a FILE, not standard input");
    return kExitUsage;
  }
  const std::string& output = a.inPlace ? a.file : a.output;
  // With --in-place, writing over the input is what was asked for, so this check would refuse
  // every such run.
  if (!a.inPlace && WritesOverInput(a.file, output)) return kExitUsage;
  auto jg = std::make_unique<TJGdata>();
  if (!ReadExchangeFile(*jg, a.file)) return kExitFile;
  WarnOfUndecoded(jg->ReadReplacements(), a.file == kStandardStream ? "standard input" : "\"" + a.file + "\"");
  jg->S_Init();
  // The entities are not sent here: StreamAnswerTo gets this as a callable. It refers to a and jg
  // by reference, so both must outlive that call.
  const auto send = [&a, &jg] {
    if (a.polyline) {
      jg->S_EntAllp(a.lgrp, a.lay, a.col, a.ltp, a.wid, a.tcol, a.mbs, a.rgb);
    } else {
      jg->S_EntAll(a.lgrp, a.lay, a.col, a.ltp, a.wid, a.tcol, a.mbs, a.rgb);
    }
  };
  if (!StreamAnswerTo(*jg, output, send)) return kExitFile;
  // Comes after the answer is written, since the replacements are counted during writing; a failed
  // write has already returned.
  WarnOfReplaced(*jg);
  return kExitOk;
}

}  // namespace

void AddReplayCommand(CLI::App& app, int& exitCode) {
  // The parser writes into these fields after this function has returned. The callback's copy of
  // the pointer keeps them alive until then.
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
  // Kept so that --in-place can exclude it: giving both is a parse error, and RunReplay never has
  // to choose between two targets.
  CLI::Option* output =
      replay->add_option("-o,--output", a->output, "File to write the answer to (- or none: standard output)");
  replay->add_flag("--in-place", a->inPlace, "Write the answer over FILE, as a tool answers its host")
      ->excludes(output);
  replay->add_option("FILE", a->file,
                     "Exchange file to read (- for standard input; default JWC_TEMP.TXT in the current folder)");
  // exitCode is held by reference and set during parsing, so the caller's variable must still
  // exist then.
  replay->callback([a, &exitCode] { exitCode = RunReplay(*a); });
}

}  // namespace jgtool
