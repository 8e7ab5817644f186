// The commands a tool writes back to its host, checked line by line against
// the host's command formats: the attribute commands, the comment and area
// lines, the entity commands and the order of polyline and dimension lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jgtool {

struct AnswerProblem {
  int32_t line = 0;    // 1-based line number in the answer
  std::string reason;  // short English reason
};

// The lines of a decoded answer that the host would not take, in line order.
std::vector<AnswerProblem> CheckAnswer(std::u16string_view answer);

}  // namespace jgtool
