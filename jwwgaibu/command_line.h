// Command lines assembled in place: a key, then values, each number written
// as the host's files write it (FloatStr for doubles, IntStr for integers)
// straight into the line, with no text of its own. The line is the writer's
// reusable buffer, so a command costs no allocation beyond its entry in the
// output buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "MyFunc.h"

namespace command_line {

inline void Append(std::u16string& line, double v) {
  char16_t text[kFloatStrMax];
  line.append(text, static_cast<std::size_t>(FloatStrTo(text, v) - text));
}

inline void Append(std::u16string& line, int32_t v) {
  char16_t text[kIntStrMax];
  line.append(text, static_cast<std::size_t>(IntStrTo(text, v) - text));
}

inline void Append(std::u16string& line, std::u16string_view piece) { line.append(piece); }

// key, then the values separated by single blanks.
template <typename... Values>
std::u16string& Numbers(std::u16string& line, std::u16string_view key, const Values&... values) {
  line.clear();
  line.append(key);
  bool first = true;
  ((first ? void(first = false) : line.push_back(u' '), Append(line, values)), ...);
  return line;
}

// The pieces one after another.
template <typename... Pieces>
std::u16string& Concat(std::u16string& line, const Pieces&... pieces) {
  line.clear();
  (Append(line, pieces), ...);
  return line;
}

}  // namespace command_line
