// The writer's output buffer as lines, tables of command runs over it, and
// values the writer's tests share.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FailingAllocation.h"
#include "JwwGaibu.h"

using Lines = std::vector<std::u16string>;

// The entries of the output buffer in use.
inline Lines BufferLines(const TJGdata& jg) {
  return Lines(jg.t_Mem.begin(), jg.t_Mem.begin() + jg.t_MemN);
}

// A run of commands right after S_Init and the lines it leaves in the buffer.
struct BufferCase {
  const char* name;  // the test's name: letters and digits only
  std::function<void(TJGdata&)> run;
  Lines expected;
};

inline std::string BufferCaseName(const testing::TestParamInfo<BufferCase>& info) {
  return info.param.name;
}

// Runs the commands after S_Init with every allocation refused in turn: they
// never throw, and they leave either the lines they leave with memory to
// spare or an answer that cannot be written.
inline void ExpectCompleteOrLost(const std::function<void(TJGdata&)>& commands) {
  const auto accept = [](std::string_view) { return true; };
  TJGdata plenty;
  plenty.S_Init();
  commands(plenty);
  const Lines full = BufferLines(plenty);
  for (long allowed = 0;; ++allowed) {
    TJGdata jg;
    jg.S_Init();
    failing_allocation::RefuseAfter(allowed);
    commands(jg);
    failing_allocation::Disarm();
    if (!failing_allocation::Refused()) {
      EXPECT_EQ(BufferLines(jg), full);
      return;
    }
    ASSERT_TRUE(!jg.WriteAnswer(accept) || BufferLines(jg) == full) << allowed;
  }
}

// The writer's default font "<ＭＳ ゴシック>".
inline const std::u16string kDefaultFont = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

// The double nearest 1e-10 lies just above the tolerance, which is held in
// extended precision: as a difference, radius or factor it is not zero.
inline constexpr double kNearestTolerance = 1e-10;
