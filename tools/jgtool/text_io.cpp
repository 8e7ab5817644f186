/*
 * Converts path arguments and library texts between encodings, and routes errors and warnings
 * through one helper that differs only by prefix.
 */
#include "text_io.h"

#include <iostream>

#include "Platform.h"

namespace jgtool {

std::filesystem::path PathFromArgument(const std::string& argument) {
#ifdef _WIN32
  return platform::FsPath(platform::DecodeUtf8(argument));
#else
  return std::filesystem::path(argument);
#endif
}

std::string Utf8(std::u16string_view text) { return platform::EncodeUtf8(text); }

namespace {

// The by-value prefix grows into the complete line, which then reaches stderr in one insertion.
void ReportLine(std::string line, std::string_view message) {
  // Breaks inside the message would split the report, so "a\r\nb" becomes "a", two spaces, "b".
  for (const char c : message) line += (c == '\n' || c == '\r') ? ' ' : c;
  line += '\n';
  std::cerr << line << std::flush;
}

}  // namespace

void ReportError(std::string_view message) { ReportLine("jgtool: ", message); }

void ReportWarning(std::string_view message) { ReportLine("jgtool: warning: ", message); }

}  // namespace jgtool
