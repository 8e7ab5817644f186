// The Esc key's asynchronous state on Windows.
#if defined(_WIN32)

#include <gtest/gtest.h>
#include <windows.h>

#include "Platform.h"

namespace {

bool SendEsc(bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = VK_ESCAPE;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  return SendInput(1, &input, sizeof(input)) == 1;
}

// The answer comes from a sample at most a millisecond old, so each change of
// the key is given a few milliseconds to show.
TEST(EscKeyDownWin32, FollowsTheKeyWhileItIsHeld) {
  EXPECT_FALSE(platform::EscKeyDown());
  if (!SendEsc(true)) GTEST_SKIP() << "no keyboard input can be sent here";
  Sleep(5);
  const bool held = platform::EscKeyDown();
  SendEsc(false);
  Sleep(5);
  EXPECT_TRUE(held);
  EXPECT_FALSE(platform::EscKeyDown());
}

}  // namespace

#endif  // defined(_WIN32)
