// The Esc key as the replay polls it: the keyboard is asked at most once per
// millisecond of monotonic time, and calls in between get that answer. Asking
// an X server is a round trip; a replay polls far more often than a person
// can press a key.
#include <chrono>

#include "Keyboard.h"
#include "Platform.h"

namespace platform {

bool EscKeyDown() {
  using Clock = std::chrono::steady_clock;
  // One thread polls (the run's own); the sample lives for the process.
  static Clock::time_point sampledAt;
  static bool sampled = false;
  static bool down = false;
  const Clock::time_point now = Clock::now();
  if (!sampled || now - sampledAt >= std::chrono::milliseconds(1)) {
    down = AskEscKey();
    sampledAt = now;
    sampled = true;
  }
  return down;
}

}  // namespace platform
