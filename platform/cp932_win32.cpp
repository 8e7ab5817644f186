// The ANSI code page on Windows: the system's own conversions for GetACP.
#include <windows.h>

#include <climits>
#include <string>

#include "Platform.h"

namespace platform {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }

// Converts bytes that form one character (or a valid run) strictly; false when
// the system rejects them.
bool DecodeStrict(UINT cp, const char* bytes, int n, std::u16string& out) {
  int len = MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes, n, nullptr, 0);
  if (len <= 0) return false;
  std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(len));
  MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes, n, reinterpret_cast<wchar_t*>(&out[at]), len);
  return true;
}

// Byte by byte where the run as a whole was rejected. A lead byte whose next
// byte makes no character with it gives one U+FFFD, and decoding resumes at
// that next byte. Every other byte is a character of its own: strict
// conversion refuses some that the code page maps all the same (0xA0 and 0xFD
// to 0xFF of code page 932 read as U+F8F0 to U+F8F3), so single bytes are
// converted without it.
void DecodeLenient(UINT cp, std::string_view bytes, std::u16string& out) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    if (IsDBCSLeadByteEx(cp, b)) {
      if (i + 1 < bytes.size() && DecodeStrict(cp, bytes.data() + i, 2, out)) {
        i += 2;
      } else {
        out.push_back(kReplacement);
        ++i;
      }
      continue;
    }
    wchar_t unit = 0;
    bool mapped = MultiByteToWideChar(cp, 0, bytes.data() + i, 1, &unit, 1) == 1;
    out.push_back(mapped ? static_cast<char16_t>(unit) : kReplacement);
    ++i;
  }
}

}  // namespace

std::u16string DecodeAnsi(std::string_view bytes) {
  std::u16string out;
  AppendDecodedAnsi(bytes, out);
  return out;
}

void AppendDecodedAnsi(std::string_view bytes, std::u16string& out) {
  if (bytes.empty()) return;
  UINT cp = GetACP();
  if (cp == CP_UTF8) {
    AppendDecodedUtf8(bytes, out);
    return;
  }
  std::size_t start = 0;
  // Chunks end at a line break, so a rejected chunk is small and a lead byte is
  // never separated from its trail byte (trail bytes are never CR or LF).
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start + (1 << 16));
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    std::string_view chunk = bytes.substr(start, end - start);
    if (chunk.size() > INT_MAX || !DecodeStrict(cp, chunk.data(), static_cast<int>(chunk.size()), out))
      DecodeLenient(cp, chunk, out);
    start = end;
  }
}

void AppendEncodedAnsi(std::u16string_view text, std::string& bytes) {
  UINT cp = GetACP();
  if (cp == CP_UTF8) return AppendEncodedUtf8(text, bytes);
  // The code page has no characters beyond the basic plane: a surrogate pair
  // and a lone surrogate each become one "?" before the system sees them.
  std::wstring wide;
  wide.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t u = text[i];
    if (!IsSurrogate(u)) {
      wide.push_back(static_cast<wchar_t>(u));
      continue;
    }
    if (u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
    wide.push_back(L'?');
  }
  if (wide.empty() || wide.size() > INT_MAX) return;
  int n = static_cast<int>(wide.size());
  int len = WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, wide.data(), n, nullptr, 0, "?", nullptr);
  if (len <= 0) return;
  const std::size_t start = bytes.size();
  bytes.resize(start + static_cast<std::size_t>(len));
  WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, wide.data(), n, bytes.data() + start, len, "?", nullptr);
}

std::string EncodeAnsi(std::u16string_view text) {
  std::string bytes;
  AppendEncodedAnsi(text, bytes);
  return bytes;
}

}  // namespace platform
