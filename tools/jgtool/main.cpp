// jgtool: exchange-file tools for developers. Exactly one subcommand per run;
// bad arguments give one line on stderr and exit code 2, jgtool alone or an
// unknown subcommand the usage on stderr and exit code 2.
//
// Options are the same on every system: they start with "-" or "--" only. An
// argument that starts with "/" is never an option, so that a path such as
// /tmp/x.txt and a tool's switch such as /R1 reach the subcommand as they are.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <conio.h>
#include <fcntl.h>
#include <io.h>
#else
#include <csignal>
#endif

#include "Commands.h"
#include "Platform.h"
#include "input_output.h"
#include "text_io.h"

namespace {

// Writes the usage with the list of subcommands on stderr: the answer to
// jgtool without a subcommand or with one it does not know.
int UsageError(const CLI::App& app) {
  const std::string usage = app.help();
  std::fwrite(usage.data(), 1, usage.size(), stderr);
  return jgtool::kExitUsage;
}

#ifdef _WIN32
// Started from Explorer, jgtool has a console of its own that closes as it
// ends: it says what it is, shows its usage there and waits for a key.
void ExplainWhenStartedAlone(const CLI::App& app) {
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) != 1) return;
  const std::string usage = "jgtool is a command-line tool: run it from a command prompt (cmd or PowerShell).\n\n" +
                            app.help() + "\nPress any key to close this window.\n";
  std::fwrite(usage.data(), 1, usage.size(), stdout);
  std::fflush(stdout);
  _getch();
}
#endif

bool IsSubcommand(const CLI::App& app, const std::string& name) {
  for (const CLI::App* sub : app.get_subcommands({})) {
    if (sub->check_name(name)) return true;
  }
  return false;
}

int Run(int argc, char** argv) {
#ifdef _WIN32
  // The same bytes on every system: SVG, JSON and error lines end in LF alone,
  // and standard input reaches the reader byte for byte.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#else
  // A write beyond the file-size limit fails as any other failed write does
  // (the old file stays, one error line), instead of killing the process.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  int exitCode = jgtool::kExitOk;
  CLI::App app{"Exchange-file tools: look into an exchange file, replay its entities, draw them, "
               "run a transform tool as the host does",
               "jgtool"};
  app.allow_windows_style_options(false);  // before the subcommands, which inherit it
  app.set_version_flag("--version", std::string("jgtool ") + JGTOOL_VERSION,
                       "Print the version and exit");
  app.require_subcommand(1);
  jgtool::AddDumpCommand(app, exitCode);
  jgtool::AddInfoCommand(app, exitCode);
  jgtool::AddCheckCommand(app, exitCode);
  jgtool::AddReplayCommand(app, exitCode);
  jgtool::AddRenderCommand(app, exitCode);
  std::vector<std::string> toolArguments;
  CLI::App* run = jgtool::AddRunCommand(app, exitCode, toolArguments);

  // The arguments as the system gives them: their bytes on POSIX, which a
  // file's name is, whatever encoding it is in; the wide ones as UTF-8 on
  // Windows.
  std::vector<std::string> arguments;
#ifdef _WIN32
  for (const std::u16string& argument : platform::CommandLineArguments(argc, argv)) {
    arguments.push_back(platform::EncodeUtf8(argument));
  }
#else
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) arguments.emplace_back(argv[i]);
#endif
  if (arguments.empty()) {
#ifdef _WIN32
    ExplainWhenStartedAlone(app);
#endif
    return UsageError(app);
  }
  if (arguments.front().empty() || arguments.front().front() != '-') {
    if (!IsSubcommand(app, arguments.front())) {
      jgtool::ReportError("unknown subcommand \"" + arguments.front() + "\"");
      return UsageError(app);
    }
    if (run->check_name(arguments.front())) {
      const std::size_t tail = jgtool::ToolArgumentsStart(*run, arguments, 1);
      toolArguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(tail), arguments.end());
      arguments.resize(tail);
    }
  }
  std::reverse(arguments.begin(), arguments.end());  // the parser takes the last first

  try {
    app.parse(arguments);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      // --help and --version: their text on standard output, which may fail too.
      errno = 0;
      const int code = app.exit(e, std::cout, std::cerr);
      if (std::cout.flush()) return code;
      jgtool::ReportError("cannot write to standard output: " +
                          (errno != 0 ? jgtool::SystemReason(errno) : std::string("write failed")));
      return jgtool::kExitFile;
    }
    jgtool::ReportError(e.what());
    return jgtool::kExitUsage;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    jgtool::ReportError(e.what());
    return jgtool::kExitFile;
  }
  return exitCode;
}

}  // namespace

// Running out of memory anywhere ends the run with one line and exit code 1;
// a file being written stays as it was (the old one whole, no new one).
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("jgtool: out of memory\n", stderr);
    return jgtool::kExitFile;
  }
}
