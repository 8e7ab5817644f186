// Checks of what file permissions refuse. Root is refused nothing, so when the
// suite runs as root the check runs in a child process as user nobody, in a
// folder handed over to that user; a failure in the child fails the test.
#pragma once

#ifndef _WIN32
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

namespace test_support {

inline constexpr uid_t kNobody = 65534;

inline void WithPermissionsEnforced(const std::filesystem::path& folder,
                                    const std::function<void()>& check) {
  if (::geteuid() != 0) {
    check();
    return;
  }
  ASSERT_EQ(::lchown(folder.c_str(), kNobody, kNobody), 0);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0);
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    check();
    std::fflush(nullptr);
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the check as user nobody failed (its messages stand above)";
}

}  // namespace test_support
#endif
