// What the subcommands share at the edge between the command line (the
// system's bytes on POSIX, UTF-8 made from the wide arguments on Windows) and
// the library (UTF-16): path arguments, texts for output, error lines.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace jgtool {

// The exchange file a subcommand reads when no FILE is given.
inline constexpr const char* kDefaultExchangeFile = "JWC_TEMP.TXT";

// A command-line path as the system names the file: on POSIX the
// argument's bytes, whatever they are (a name in code page 932 too); on
// Windows its UTF-8 made UTF-16 again.
std::filesystem::path PathFromArgument(const std::string& argument);

// A library text as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8(std::u16string_view text);

// Writes "jgtool: <message>" as one line on stderr.
void ReportError(std::string_view message);
// Writes "jgtool: warning: <message>" as one line on stderr.
void ReportWarning(std::string_view message);

}  // namespace jgtool
