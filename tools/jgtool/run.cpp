// jgtool run [-o OUT] [--settings DAT] [--render OUT.svg] [--timeout S] TOOL FILE [TOOL-ARGS...]:
// runs a transform tool the way the host does. TOOL (with what lies beside it
// when it is given by its path, and DAT as its settings file, named after it
// with ".dat") is copied into a private scratch folder, FILE is written there
// as JWC_TEMP.TXT, and TOOL is started there with TOOL-ARGS, which reach it
// exactly as given. Its answer is checked line by line as it is read against
// the host's command formats ("answer:LINE: reason" on stderr) and written to
// standard output or OUT; --render draws the host's file with the answer on
// top. A tool that fails (exits with another code than 0, is killed or
// stopped) leaves no answer to check. Nothing of the run stays: what the tool
// left running is ended and named, the scratch folder is removed, and an
// interrupt of jgtool ends the tool first.
#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "Commands.h"
#include "JwwGaibu.h"
#include "MyFunc.h"
#include "Platform.h"
#include "answer_stream.h"
#include "child_process.h"
#include "companions.h"
#include "input_output.h"
#include "render_input.h"
#include "replacements.h"
#include "scratch_folder.h"
#include "svg_scene.h"
#include "text_io.h"

namespace jgtool {
namespace {

namespace fs = std::filesystem;

constexpr double kDefaultTimeoutSeconds = 60.0;
constexpr const char* kSettingsExtension = ".dat";
constexpr std::size_t kNamesListed = 10;

struct RunArguments {
  std::string output{kStandardStream};
  std::string settings;
  std::string render;
  double timeout = kDefaultTimeoutSeconds;
  std::string tool;
  std::string file;
};

fs::path ArgumentPath(const std::string& argument) { return PathFromArgument(argument); }

struct Tool {
  fs::path path;
  // It lies in a folder of PATH, among programs that are not its own: it is
  // copied alone.
  bool alone = false;
};

// The folders of PATH, as a shell reads them.
std::vector<fs::path> PathFolders() {
#ifdef _WIN32
  constexpr char kListSeparator = ';';
#else
  constexpr char kListSeparator = ':';
#endif
  std::vector<fs::path> found;
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "";
  while (!folders.empty()) {
    const std::size_t end = std::min(folders.find(kListSeparator), folders.size());
    const fs::path folder = ArgumentPath(std::string(folders.substr(0, end)));
    folders.remove_prefix(std::min(end + 1, folders.size()));
    if (!folder.empty()) found.push_back(folder);
  }
  return found;
}

// The tool's file: the path as given, or for a bare name that names no file
// here, the first file of that name in the folders of PATH, as a shell finds it.
Tool FindTool(const std::string& tool) {
  const fs::path given = ArgumentPath(tool);
  const std::vector<fs::path> folders = PathFolders();
  std::error_code ec;
  if (fs::exists(given, ec) || given.has_parent_path()) {
    const fs::path folder = given.has_parent_path() ? given.parent_path() : fs::path(".");
    const bool inPath = std::any_of(folders.begin(), folders.end(), [&folder](const fs::path& f) {
      std::error_code same;
      return fs::equivalent(folder, f, same);
    });
    return {given, inPath};
  }
#ifdef _WIN32
  const std::vector<fs::path> names{given, fs::path(given).concat(".exe")};
#else
  const std::vector<fs::path> names{given};
#endif
  for (const fs::path& folder : folders) {
    for (const fs::path& name : names) {
      if (fs::is_regular_file(folder / name, ec)) return {folder / name, true};
    }
  }
  return {given, false};
}

// The tool's end as one error line; true when it ended normally with exit code 0.
bool ToolSucceeded(const ChildOutcome& outcome, const RunArguments& a) {
  switch (outcome.kind) {
    case ChildOutcome::Kind::Exited:
      if (outcome.code == 0) return true;
      ReportError("\"" + a.tool + "\" failed with exit code " + std::to_string(outcome.code));
      return false;
    case ChildOutcome::Kind::Killed:
      ReportError("\"" + a.tool + "\" was killed by signal " + std::to_string(outcome.code));
      return false;
    case ChildOutcome::Kind::Stopped:
      ReportError("\"" + a.tool + "\" was stopped by signal " + std::to_string(outcome.code) + " and was ended");
      return false;
    case ChildOutcome::Kind::TimedOut:
      ReportError("\"" + a.tool + "\" did not finish within the timeout of " + Utf8(FloatStr(a.timeout)) +
                  " s and was ended");
      return false;
    case ChildOutcome::Kind::NotStarted:
      break;
  }
  ReportError("cannot start \"" + a.tool + "\": " + outcome.reason);
  return false;
}

// The bytes of the host's file that are no character of its encoding: what
// the tool reads as U+FFFD.
void WarnOfUndecodedBytes(std::string_view bytes, const std::string& what) {
  const auto drawing = std::make_unique<TJGdata>();
  if (drawing->OpenTempData(bytes)) WarnOfUndecoded(drawing->ReadReplacements(), what);
}

bool RenderBoth(const RunArguments& a, std::string_view hostBytes, std::string_view answer) {
  auto host = std::make_unique<TJGdata>();
  auto reply = std::make_unique<TJGdata>();
  if (!ReadForRender(*host, hostBytes) || !ReadAnswerForRender(*reply, *host, answer)) {
    ReportError("cannot render \"" + a.render + "\": " + SystemReason(ENOMEM));
    return false;
  }
  const std::string svg =
      RenderScene({{host.get(), "host"}, {reply.get(), "answer"}}, SceneOptions{});
  return WriteOutput(a.render, svg);
}

// The names, at most kNamesListed of them and how many more.
std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t k = 0; k < names.size() && k < kNamesListed; ++k) list += (k == 0 ? "" : ", ") + names[k];
  if (names.size() > kNamesListed) list += " and " + std::to_string(names.size() - kNamesListed) + " more";
  return list;
}

// Fills the scratch folder: the tool, what lies beside it, its settings and
// the host's file; false after reporting.
bool FillScratch(const ScratchFolder& scratch, const RunArguments& a, const Tool& tool,
                 const fs::path& settingsName, std::string_view hostBytes) {
  std::string reason;
  if (!scratch.Take(tool.path, tool.path.filename(), true, reason)) {
    ReportError("cannot copy \"" + a.tool + "\": " + reason);
    return false;
  }
  if (!tool.alone) {
    const Companions companions = FindCompanions(tool.path, settingsName);
    for (const fs::path& file : companions.taken) {
      std::error_code ec;
      const bool program = (fs::status(file, ec).permissions() & fs::perms::owner_exec) != fs::perms::none;
      if (!scratch.Take(file, file.filename(), program, reason)) {
        ReportError("cannot copy \"" + Utf8(platform::FromFsPath(file)) + "\": " + reason);
        return false;
      }
    }
    if (!companions.leftOut.empty()) {
      ReportWarning(std::to_string(companions.leftOut.size()) + " of the files beside the tool left out of the " +
                    "scratch folder, beyond " + std::to_string(kCompanionBytes >> 20) + " MiB: " +
                    NameList(companions.leftOut));
    }
  }
  if (!a.settings.empty() && !scratch.Take(ArgumentPath(a.settings), settingsName, false, reason)) {
    ReportError("cannot copy \"" + a.settings + "\": " + reason);
    return false;
  }
  if (!scratch.Write(kDefaultExchangeFile, hostBytes, reason)) {
    ReportError("cannot write the host's file into the scratch folder: " + reason);
    return false;
  }
  return true;
}

// Passes the answer the tool left on to OUT, checked as it is read; false
// after reporting.
bool PassAnswerOn(const RunArguments& a, const fs::path& exchange) {
  bool wellFormed = false;
  TJwwReplacements undecoded;
  std::string reason;
  AnswerPass passed = AnswerPass::Refused;
  const bool written = WriteOutputStream(a.output, [&](const platform::ByteSink& sink) {
    passed = PassAnswer(exchange, sink, wellFormed, undecoded, reason);
    return passed == AnswerPass::Passed;
  });
  switch (passed) {
    case AnswerPass::Missing:
      ReportError("\"" + a.tool + "\" left no answer in " + kDefaultExchangeFile);
      return false;
    case AnswerPass::NotAFile: {
      const std::string line = "answer:1: " + reason + " is no answer; it is not read\n";
      std::fwrite(line.data(), 1, line.size(), stderr);
      return false;
    }
    case AnswerPass::Unreadable:
      ReportError("cannot read the answer in " + std::string(kDefaultExchangeFile) + ": " + reason);
      return false;
    case AnswerPass::Refused:
    case AnswerPass::Passed: break;
  }
  WarnOfUndecoded(undecoded, "the answer");
  return written && wellFormed;
}

int RunTool(const RunArguments& a, const std::vector<std::string>& toolArguments) {
  if (WritesOverInput(a.file, a.output) || (!a.render.empty() && WritesOverInput(a.file, a.render))) {
    return kExitUsage;
  }
  if (!(a.timeout >= 0)) {
    ReportError("--timeout takes a number of seconds, 0 for none");
    return kExitUsage;
  }
  const Tool tool = FindTool(a.tool);
  const fs::path settingsName = fs::path(tool.path.filename()).replace_extension(kSettingsExtension);
  if (!a.settings.empty() && settingsName == tool.path.filename()) {
    ReportError("--settings cannot be given to a tool named like its own settings file (\"" + a.tool + "\")");
    return kExitUsage;
  }
  std::string hostBytes;
  if (!ReadInput(a.file, hostBytes)) return kExitFile;

  ScratchFolder scratch;
  RunInterrupts interrupts([&scratch] {
    std::string reason;
    if (!scratch.Remove(reason)) {
      ReportError("cannot remove the scratch folder \"" + Utf8(platform::FromFsPath(scratch.Path())) + "\": " + reason);
    }
  });
  {
    const auto held = interrupts.HoldBack();
    std::string reason;
    if (!scratch.Create(reason)) {
      ReportError("cannot make a scratch folder: " + reason);
      return kExitFile;
    }
    if (!FillScratch(scratch, a, tool, settingsName, hostBytes)) return kExitFile;
  }
  WarnOfUndecodedBytes(hostBytes, a.file == kStandardStream ? "standard input" : "\"" + a.file + "\"");

  const ChildOutcome outcome =
      RunChild(scratch.Path() / tool.path.filename(), toolArguments, scratch.Path(), a.timeout);
  if (!outcome.leftovers.empty()) {
    const std::string names = NameList(outcome.leftovers);
    ReportError("\"" + a.tool + "\" left " + std::to_string(outcome.leftovers.size()) +
                (outcome.leftovers.size() == 1 ? " process" : " processes") + " running, ended now: " + names);
  }
  bool ok = ToolSucceeded(outcome, a);
  const fs::path exchange = scratch.Path() / kDefaultExchangeFile;
  if (ok) ok = PassAnswerOn(a, exchange);
  if (ok && !a.render.empty()) {
    std::string answer;
    ok = platform::ReadWholeFile(exchange, answer) && RenderBoth(a, hostBytes, answer);
  }
  const auto held = interrupts.HoldBack();
  std::string reason;
  const fs::path where = scratch.Path();
  if (!scratch.Remove(reason)) {
    ReportError("cannot remove the scratch folder \"" + Utf8(platform::FromFsPath(where)) + "\": " + reason);
    return kExitFile;
  }
  return ok ? kExitOk : kExitFile;
}

// Options of run that take a value, and so the next argument with them.
bool TakesValue(const CLI::App& run, const std::string& argument) {
  if (argument.size() < 2 || argument[0] != '-' || argument.find('=') != std::string::npos) return false;
  const CLI::Option* option = run.get_option_no_throw(argument);
  return option != nullptr && option->get_type_size() != 0;
}

}  // namespace

std::size_t ToolArgumentsStart(const CLI::App& run, const std::vector<std::string>& arguments,
                               std::size_t first) {
  int positionals = 0;
  bool optionsEnded = false;
  for (std::size_t i = first; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    const bool option = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (option) {
      if (TakesValue(run, argument)) ++i;
      continue;
    }
    if (++positionals == 2) return i + 1;
  }
  return arguments.size();
}

CLI::App* AddRunCommand(CLI::App& app, int& exitCode, const std::vector<std::string>& toolArguments) {
  auto a = std::make_shared<RunArguments>();
  CLI::App* run = app.add_subcommand(
      "run", "Run a transform tool the way the host does and check its answer; "
             "every argument after FILE goes to the tool as it stands");
  run->add_option("-o,--output", a->output, "File to write the answer to (- or none: standard output)");
  run->add_option("--settings", a->settings, "Settings file to give the tool, beside it as its name with .dat");
  run->add_option("--render", a->render, "SVG file to draw the host's file and the answer into, the answer on top");
  run->add_option("--timeout", a->timeout, "Seconds to wait for the tool before stopping it (0: no limit)")
      ->capture_default_str();
  run->add_option("TOOL", a->tool, "The transform tool's executable (a bare name is looked for in PATH)")
      ->required();
  run->add_option("FILE", a->file, "The host's exchange file (- for standard input)")->required();
  run->callback([a, &exitCode, &toolArguments] { exitCode = RunTool(*a, toolArguments); });
  return run;
}

}  // namespace jgtool
