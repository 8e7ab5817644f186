// A UTF-16 text of ASCII characters as a narrow string, for readable failures.
#pragma once

#include <string>

inline std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }
