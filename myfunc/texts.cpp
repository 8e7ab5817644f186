// Cutting, searching and classifying UTF-16 texts; positions are 0-based code units.
#include "MyFunc.h"

#include <string>

int32_t TextLen(std::u16string_view s) { return static_cast<int32_t>(s.size()); }

std::u16string CharAt(std::u16string_view s, int32_t pos) {
  if (pos < 0 || static_cast<size_t>(pos) >= s.size()) return {};
  return std::u16string(1, s[static_cast<size_t>(pos)]);
}

int32_t FindText(std::u16string_view sub, std::u16string_view text) {
  // Without this check an empty sub would be found at 0, as find matches it at the start of a
  // text.
  if (sub.empty() || text.empty()) return -1;
  const size_t pos = text.find(sub);
  return pos == std::u16string_view::npos ? -1 : static_cast<int32_t>(pos);
}

std::u16string MidFrom(std::u16string_view s, int32_t start) {
  if (start <= 0) return std::u16string(s);
  if (static_cast<size_t>(start) >= s.size()) return {};
  return std::u16string(s.substr(static_cast<size_t>(start)));
}

// A negative start moves to 0 without shortening count: "abc" with start -1 and count 2 gives
// "ab". A count beyond the end gives what is left, since substr clamps it.
std::u16string MidCount(std::u16string_view s, int32_t start, int32_t count) {
  if (start < 0) start = 0;
  if (count <= 0 || static_cast<size_t>(start) >= s.size()) return {};
  return std::u16string(s.substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}

namespace {

// What RemoveSpaces takes out: blanks, ideographic spaces, control characters.
constexpr bool IsSpace(char16_t c) { return c == u'\u3000' || c <= u' '; }

}  // namespace

std::u16string RemoveSpaces(std::u16string_view s) {
  std::u16string kept;
  kept.reserve(s.size());
  for (const char16_t c : s) {
    if (!IsSpace(c)) kept.push_back(c);
  }
  return kept;
}

// True for an empty text too, since no unit contradicts it.
bool AllSpaces(std::u16string_view s) {
  for (const char16_t c : s) {
    if (!IsSpace(c)) return false;
  }
  return true;
}

// True only for exactly one unit, from printable ASCII or the half-width katakana block; an empty
// or longer text gives false.
bool IsHankaku(std::u16string_view ch) {
  if (ch.size() != 1) return false;
  const char16_t c = ch[0];
  return (c >= u'\u0020' && c <= u'\u007E') || (c >= u'\uFF61' && c <= u'\uFF9F');
}

// Judges the first unit alone: 1 for a high surrogate, 2 for a low one, whether or not its partner
// follows.
int32_t SurrogateKind(std::u16string_view s) {
  if (s.empty()) return 0;
  const char16_t c = s[0];
  if (c >= 0xD800 && c <= 0xDBFF) return 1;
  if (c >= 0xDC00 && c <= 0xDFFF) return 2;
  return 0;
}
