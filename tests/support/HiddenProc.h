// For a child process of a test: hides the process information under /proc
// from this process alone (a mount namespace of its own with an empty /proc),
// so that what the system can tell only through /proc cannot be told.
#pragma once

#ifdef __linux__
#include <sched.h>
#include <sys/mount.h>

namespace test_support {

// False where this process may not have a mount namespace of its own.
inline bool HideProcInThisProcess() {
  return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
}

// The exit code a child gives when it could not hide /proc; the test is then skipped.
inline constexpr int kNoMountNamespace = 77;

}  // namespace test_support
#endif
