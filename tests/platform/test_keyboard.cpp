// The Esc key's state on POSIX where no display can be asked.
#if !defined(_WIN32)

#include <gtest/gtest.h>

#include <cstdlib>

#include "Platform.h"

namespace {

// The first call decides for the whole process, so no other test here asks.
TEST(EscKeyDown, FalseWithoutADisplay) {
  ::unsetenv("DISPLAY");
  EXPECT_FALSE(platform::EscKeyDown());
  EXPECT_FALSE(platform::EscKeyDown());
}

}  // namespace

#endif  // !defined(_WIN32)
