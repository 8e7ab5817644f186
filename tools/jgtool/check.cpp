// jgtool check [FILE]: lists every line of an exchange file that the reader
// ignored or took only in part, as "FILE:LINE: reason", one per line on
// standard output. Exit code 1 when it lists any, 0 when the reader took every line.
#include <cstdint>
#include <memory>
#include <string>

#include "Commands.h"
#include "JwwGaibu.h"
#include "input_output.h"
#include "text_io.h"

namespace jgtool {
namespace {

struct Findings {
  std::string prefix;  // "FILE:"
  OutputStream out;
  bool any = false;
};

void Report(void* context, int32_t line, const char* reason) {
  auto& findings = *static_cast<Findings*>(context);
  findings.any = true;
  findings.out.Append(findings.prefix + std::to_string(line) + ": " + reason + "\n");
}

int RunCheck(const std::string& file) {
  auto jg = std::make_unique<TJGdata>();
  Findings findings;
  findings.prefix = file + ":";
  jg->SetReadHook(&Report, &findings);
  if (!ReadExchangeFile(*jg, file)) return kExitFile;
  if (!findings.out.Finish()) return kExitFile;
  return findings.any ? kExitFile : kExitOk;
}

}  // namespace

void AddCheckCommand(CLI::App& app, int& exitCode) {
  auto file = std::make_shared<std::string>(kDefaultExchangeFile);
  CLI::App* check = app.add_subcommand(
      "check", "List the lines of an exchange file that the reader ignored or took only in part");
  check->add_option("FILE", *file,
                    "Exchange file to read (- for standard input; default JWC_TEMP.TXT in the current folder)");
  check->callback([file, &exitCode] { exitCode = RunCheck(*file); });
}

}  // namespace jgtool
