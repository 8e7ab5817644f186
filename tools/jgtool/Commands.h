// jgtool's subcommands. Each Add... function registers its subcommand with the
// command line; when the parser selects it, the subcommand runs and leaves its
// exit code in exitCode.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace jgtool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFile = 1;   // a file could not be read or written, or a check failed
inline constexpr int kExitUsage = 2;  // bad arguments

void AddDumpCommand(CLI::App& app, int& exitCode);
void AddInfoCommand(CLI::App& app, int& exitCode);
void AddCheckCommand(CLI::App& app, int& exitCode);
void AddReplayCommand(CLI::App& app, int& exitCode);
void AddRenderCommand(CLI::App& app, int& exitCode);
// run takes the tool's own arguments as they stand, outside the parser:
// toolArguments must hold them before the parse.
CLI::App* AddRunCommand(CLI::App& app, int& exitCode, const std::vector<std::string>& toolArguments);

// Where the tool's own arguments start in the arguments of run, which begin at
// index first: after its options (and their values) and its two positionals
// TOOL and FILE. The arguments' size when there are none.
std::size_t ToolArgumentsStart(const CLI::App& run, const std::vector<std::string>& arguments,
                               std::size_t first);

}  // namespace jgtool
