// jgtool: exchange-file tools for developers. Exactly one subcommand per run;
// bad arguments give one line on stderr and exit code 2.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

#include "Commands.h"
#include "Platform.h"
#include "text_io.h"

int main(int argc, char** argv) {
#ifdef _WIN32
  // The same bytes on every system: SVG, JSON and error lines end in LF alone.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  int exitCode = jgtool::kExitOk;
  CLI::App app{"Exchange-file tools: dump the model, replay the entities, render them", "jgtool"};
  app.require_subcommand(1);
  jgtool::AddDumpCommand(app, exitCode);
  jgtool::AddReplayCommand(app, exitCode);
  jgtool::AddRenderCommand(app, exitCode);

  // The arguments as the system gives them (wide on Windows), handed to the
  // parser as UTF-8, last first as it expects.
  std::vector<std::string> arguments;
  for (const std::u16string& argument : platform::CommandLineArguments(argc, argv)) {
    arguments.push_back(platform::EncodeUtf8(argument));
  }
  std::reverse(arguments.begin(), arguments.end());

  try {
    app.parse(arguments);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
    jgtool::ReportError(e.what());
    return jgtool::kExitUsage;
  } catch (const std::exception& e) {
    jgtool::ReportError(e.what());
    return jgtool::kExitFile;
  }
  return exitCode;
}
