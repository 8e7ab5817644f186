// The Esc key's state on POSIX: where no display can be asked, and from an X
// server (Xvfb, the key pressed through its XTest extension).
#if !defined(_WIN32)

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "Platform.h"

namespace {

using namespace std::chrono_literals;

// Presses and releases Esc in the X server of DISPLAY through the X library
// and its XTest extension, both loaded at run time.
class EscKey {
 public:
  bool Open() {
    void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    void* xtst = ::dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    if (x11 == nullptr || xtst == nullptr) return false;
    const auto openDisplay = reinterpret_cast<void* (*)(const char*)>(::dlsym(x11, "XOpenDisplay"));
    const auto keysymToKeycode =
        reinterpret_cast<unsigned char (*)(void*, unsigned long)>(::dlsym(x11, "XKeysymToKeycode"));
    sync_ = reinterpret_cast<int (*)(void*, int)>(::dlsym(x11, "XSync"));
    fakeKeyEvent_ =
        reinterpret_cast<int (*)(void*, unsigned int, int, unsigned long)>(::dlsym(xtst, "XTestFakeKeyEvent"));
    if (openDisplay == nullptr || keysymToKeycode == nullptr || sync_ == nullptr || fakeKeyEvent_ == nullptr) {
      return false;
    }
    display_ = openDisplay(nullptr);
    if (display_ == nullptr) return false;
    keycode_ = keysymToKeycode(display_, 0xFF1B);
    return keycode_ != 0;
  }

  void Set(bool down) {
    fakeKeyEvent_(display_, keycode_, down ? 1 : 0, 0);
    sync_(display_, 0);
  }

 private:
  void* display_ = nullptr;
  unsigned char keycode_ = 0;
  int (*sync_)(void*, int) = nullptr;
  int (*fakeKeyEvent_)(void*, unsigned int, int, unsigned long) = nullptr;
};

// Polls as a replay does until the key reads as wanted; false after five seconds.
bool Becomes(bool wanted) {
  const auto start = std::chrono::steady_clock::now();
  while (platform::EscKeyDown() != wanted) {
    if (std::chrono::steady_clock::now() - start > 5s) return false;
  }
  return true;
}

// What the process asking the server checks, as its exit code: 0 when all holds.
int CheckAgainstTheServer() {
  EscKey key;
  if (!key.Open()) return 10;
  if (platform::EscKeyDown()) return 1;  // the first answer waits for the server
  key.Set(true);
  if (!Becomes(true)) return 2;
  key.Set(false);
  if (!Becomes(false)) return 3;
  // After a pause the next answer tells the state of now, not the answer to
  // the question sent before the pause, which came before the key changed.
  std::this_thread::sleep_for(20ms);
  key.Set(true);
  std::this_thread::sleep_for(20ms);
  if (!platform::EscKeyDown()) return 4;
  std::this_thread::sleep_for(20ms);
  key.Set(false);
  std::this_thread::sleep_for(20ms);
  if (platform::EscKeyDown()) return 5;
  return 0;
}

// The first call decides for the whole process: this test asks in a child
// process, and comes before the one below, so that the child is forked before
// this process has asked.
TEST(EscKeyDown, FollowsTheKeyOnAnXServer) {
  if (::dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL) == nullptr) GTEST_SKIP() << "no XTest library";
  int number = 150;
  while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
         std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
    ++number;
  }
  const std::string display = ":" + std::to_string(number);
  const pid_t server = ::fork();
  ASSERT_GE(server, 0);
  if (server == 0) {
    ::execlp("Xvfb", "Xvfb", display.c_str(), "-nolisten", "tcp", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  bool ready = false;
  for (int k = 0; k < 100 && !ready; ++k) {
    std::this_thread::sleep_for(50ms);
    ready = std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number));
  }
  int status = 0;
  if (ready) {
    const pid_t asker = ::fork();
    ASSERT_GE(asker, 0);
    if (asker == 0) {
      ::setenv("DISPLAY", display.c_str(), 1);
      ::_exit(CheckAgainstTheServer());
    }
    ::waitpid(asker, &status, 0);
  }
  ::kill(server, SIGTERM);
  ::waitpid(server, nullptr, 0);
  if (!ready) GTEST_SKIP() << "Xvfb did not start";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: down at first; 2: press not seen; 3: release not seen; "
                                       "4, 5: a stale answer after a pause; 10: no key to press";
}

TEST(EscKeyDown, FalseWithoutADisplay) {
  ::unsetenv("DISPLAY");
  EXPECT_FALSE(platform::EscKeyDown());
  EXPECT_FALSE(platform::EscKeyDown());
}

}  // namespace

#endif  // !defined(_WIN32)
