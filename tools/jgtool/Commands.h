// jgtool's subcommands. Each Add... function registers its subcommand with the
// command line; when the parser selects it, the subcommand runs and leaves its
// exit code in exitCode.
#pragma once

#include <CLI/CLI.hpp>

namespace jgtool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFile = 1;   // a file could not be read or written
inline constexpr int kExitUsage = 2;  // bad arguments

void AddDumpCommand(CLI::App& app, int& exitCode);
void AddReplayCommand(CLI::App& app, int& exitCode);
void AddRenderCommand(CLI::App& app, int& exitCode);

}  // namespace jgtool
