/*
 * Delegates UTF-8/UTF-16 conversion to the platform layer and flattens each error message before
 * printing it.
 */
#include "text_io.h"

#include <iostream>

#include "Platform.h"

namespace jgtool {

std::u16string PathFromArgument(const std::string& argument) {
  return platform::DecodeUtf8(argument);
}

std::string Utf8(std::u16string_view text) { return platform::EncodeUtf8(text); }

void ReportError(std::string_view message) {
  std::string line = "jgtool: ";
  // Each line-break character becomes one space, so "a\r\nb" stays on one line with two spaces.
  for (const char c : message) line += (c == '\n' || c == '\r') ? ' ' : c;
  line += '\n';
  std::cerr << line << std::flush;
}

}  // namespace jgtool
