// jgtool run [-o OUT] [--settings DAT] [--render OUT.svg] [--timeout S] TOOL FILE [TOOL-ARGS...]:
// runs a transform tool the way the host does. TOOL (and DAT as its settings
// file, named after it with ".dat") is copied into a scratch folder, FILE is
// written there as JWC_TEMP.TXT, and TOOL is started there with TOOL-ARGS,
// which reach it exactly as given. Its answer is checked line by line against
// the host's command formats ("answer:LINE: reason" on stderr) and written to
// standard output or OUT; --render draws the host's file with the answer on top.
// A tool that fails (exits with another code than 0, is killed or stopped)
// leaves no answer to check.
#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "Commands.h"
#include "JwwGaibu.h"
#include "MyFunc.h"
#include "Platform.h"
#include "answer_check.h"
#include "child_process.h"
#include "input_output.h"
#include "render_input.h"
#include "replacements.h"
#include "svg_scene.h"
#include "text_io.h"

namespace jgtool {
namespace {

namespace fs = std::filesystem;

constexpr double kDefaultTimeoutSeconds = 60.0;
constexpr int kScratchAttempts = 100;
constexpr const char* kSettingsExtension = ".dat";

struct RunArguments {
  std::string output{kStandardStream};
  std::string settings;
  std::string render;
  double timeout = kDefaultTimeoutSeconds;
  std::string tool;
  std::string file;
};

// A folder of its own under the system's temporary folder, removed with it.
class ScratchFolder {
 public:
  bool Create(std::string& reason) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
      reason = ErrorReason(ec);
      return false;
    }
    std::random_device random;
    for (int attempt = 0; attempt < kScratchAttempts; ++attempt) {
      fs::path candidate = base / ("jgtool-run-" + std::to_string(random()) + std::to_string(random()));
      if (fs::create_directory(candidate, ec)) {
        path_ = std::move(candidate);
        return true;
      }
      if (ec) break;
    }
    reason = ec ? ErrorReason(ec) : "no free name";
    return false;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

fs::path ArgumentPath(const std::string& argument) { return PathFromArgument(argument); }

bool Copy(const std::string& from, const fs::path& source, const fs::path& to) {
  std::error_code ec;
  if (fs::copy_file(source, to, fs::copy_options::overwrite_existing, ec)) return true;
  ReportError("cannot copy \"" + from + "\": " + ErrorReason(ec));
  return false;
}

// The tool's file: the path as given, or for a bare name that names no file
// here, the first file of that name in the folders of PATH, as a shell finds it.
fs::path FindTool(const std::string& tool) {
  const fs::path given = ArgumentPath(tool);
  std::error_code ec;
  if (fs::exists(given, ec) || given.has_parent_path()) return given;
#ifdef _WIN32
  constexpr char kListSeparator = ';';
  const std::vector<fs::path> names{given, fs::path(given).concat(".exe")};
#else
  constexpr char kListSeparator = ':';
  const std::vector<fs::path> names{given};
#endif
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "";
  while (!folders.empty()) {
    const std::size_t end = std::min(folders.find(kListSeparator), folders.size());
    const fs::path folder = ArgumentPath(std::string(folders.substr(0, end)));
    folders.remove_prefix(std::min(end + 1, folders.size()));
    for (const fs::path& name : names) {
      if (!folder.empty() && fs::is_regular_file(folder / name, ec)) return folder / name;
    }
  }
  return given;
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
    case ChildOutcome::Kind::TimedOut:
      ReportError("\"" + a.tool + "\" did not finish within the timeout of " + Utf8(FloatStr(a.timeout)) +
                  " s and was stopped");
      return false;
    case ChildOutcome::Kind::NotStarted:
      break;
  }
  ReportError("cannot start \"" + a.tool + "\": " + outcome.reason);
  return false;
}

// Prints each line the host would not take; true when there is none.
bool AnswerWellFormed(std::string_view answer) {
  platform::TextEncoding encoding;
  const std::vector<AnswerProblem> problems = CheckAnswer(platform::DecodeText(answer, encoding));
  std::string lines;
  for (const AnswerProblem& p : problems) {
    lines += "answer:" + std::to_string(p.line) + ": " + p.reason + "\n";
  }
  std::fwrite(lines.data(), 1, lines.size(), stderr);
  return problems.empty();
}

// The bytes of the host's file or of the answer that are no character of
// their encoding: what the tool, or the host, reads as U+FFFD.
void WarnOfUndecodedBytes(std::string_view bytes, const std::string& what) {
  const auto drawing = std::make_unique<TJGdata>();
  if (drawing->OpenTempData(bytes)) WarnOfUndecoded(*drawing, what);
}

bool RenderBoth(const RunArguments& a, std::string_view hostBytes, std::string_view answer) {
  auto host = std::make_unique<TJGdata>();
  auto reply = std::make_unique<TJGdata>();
  if (!ReadForRender(*host, hostBytes) || !ReadForRender(*reply, answer)) {
    ReportError("cannot render \"" + a.render + "\": " + SystemReason(ENOMEM));
    return false;
  }
  const std::string svg =
      RenderScene({{host.get(), "host"}, {reply.get(), "answer"}}, SceneOptions{});
  return WriteOutput(a.render, svg);
}

int RunTool(const RunArguments& a, const std::vector<std::string>& toolArguments) {
  if (WritesOverInput(a.file, a.output) || (!a.render.empty() && WritesOverInput(a.file, a.render))) {
    return kExitUsage;
  }
  if (!(a.timeout >= 0) || !std::isfinite(a.timeout)) {
    ReportError("--timeout takes a number of seconds, 0 for none");
    return kExitUsage;
  }
  std::string hostBytes;
  if (!ReadInput(a.file, hostBytes)) return kExitFile;

  ScratchFolder scratch;
  std::string reason;
  if (!scratch.Create(reason)) {
    ReportError("cannot make a scratch folder: " + reason);
    return kExitFile;
  }
  const fs::path source = FindTool(a.tool);
  const fs::path tool = scratch.Path() / source.filename();
  if (!Copy(a.tool, source, tool)) return kExitFile;
  if (!a.settings.empty() &&
      !Copy(a.settings, ArgumentPath(a.settings), fs::path(tool).replace_extension(kSettingsExtension))) {
    return kExitFile;
  }
  const fs::path exchange = scratch.Path() / kDefaultExchangeFile;
  if (!WriteOutput(Utf8(platform::FromFsPath(exchange)), hostBytes)) return kExitFile;

  std::vector<std::u16string> arguments;
  for (const std::string& argument : toolArguments) arguments.push_back(TextFromArgument(argument));
  const ChildOutcome outcome = RunChild(platform::FromFsPath(tool), arguments,
                                        platform::FromFsPath(scratch.Path()), a.timeout);
  if (!ToolSucceeded(outcome, a)) return kExitFile;
  std::string answer;
  if (!platform::ReadWholeFile(platform::FromFsPath(exchange), answer)) {
    ReportError("\"" + a.tool + "\" left no answer in " + kDefaultExchangeFile);
    return kExitFile;
  }
  bool ok = AnswerWellFormed(answer);
  WarnOfUndecodedBytes(hostBytes, a.file == kStandardStream ? "standard input" : "\"" + a.file + "\"");
  WarnOfUndecodedBytes(answer, "the answer");
  ok = WriteOutput(a.output, answer) && ok;
  if (!a.render.empty()) ok = RenderBoth(a, hostBytes, answer) && ok;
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
