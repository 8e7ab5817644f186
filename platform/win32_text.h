// UTF-16 texts as the Windows API's wide strings (both are 16-bit code units).
#pragma once

#include <string>
#include <string_view>

namespace platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the Windows API's wide characters are UTF-16 units");

inline std::wstring ToWide(std::u16string_view s) { return std::wstring(s.begin(), s.end()); }

inline std::u16string FromWide(std::wstring_view s) { return std::u16string(s.begin(), s.end()); }

}  // namespace platform
