// The commands a tool writes back to its host, checked line by line against
// the host's command formats: the attribute commands, the comment and area
// lines, the entity commands and the order of polyline and dimension lines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace jgtool {

struct AnswerProblem {
  int32_t line = 0;    // 1-based line number in the answer
  std::string reason;  // short English reason
};

// Checks an answer one line at a time, in order, telling each line the host
// would not take as soon as it is known.
class AnswerChecker {
 public:
  explicit AnswerChecker(std::function<void(const AnswerProblem&)> tell);
  ~AnswerChecker();
  AnswerChecker(const AnswerChecker&) = delete;
  AnswerChecker& operator=(const AnswerChecker&) = delete;

  void Line(std::u16string_view line);
  // A line that cannot be looked into (too long): told with reason.
  void Unchecked(std::string reason);
  // The answer ends: what is left open (a polyline, a dimension) is told.
  void Finish();
  // A problem was told.
  bool Any() const;

 private:
  class Checker;
  std::unique_ptr<Checker> checker_;
};

// The lines of a decoded answer that the host would not take, in line order.
std::vector<AnswerProblem> CheckAnswer(std::u16string_view answer);

}  // namespace jgtool
