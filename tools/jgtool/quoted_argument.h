// One argument of a Windows command line, quoted so that the C runtime's
// splitting gives it back unchanged: inside double quotes, a run of
// backslashes is doubled before a double quote (which is escaped) and at the
// end, and left alone elsewhere.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace jgtool {

inline std::wstring QuotedArgument(std::u16string_view argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const char16_t c : argument) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == u'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(static_cast<wchar_t>(c));
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

}  // namespace jgtool
