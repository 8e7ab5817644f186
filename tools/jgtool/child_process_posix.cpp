/*
 * Runs a program with fork and exec and reports how it ended. A close-on-exec pipe links both
 * sides: a successful exec closes it, so the parent reads end of file, while a failed setup sends
 * errno through it. The parent reads that pipe first and then waits for the child, polling only
 * when a timeout is set. A child that outlasts the timeout is killed together with its process
 * group.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "Platform.h"
#include "child_process.h"
#include "input_output.h"

namespace jgtool {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(5);

// In the child: only calls that are safe after fork. A failure is told to the
// parent through the pipe as errno.
[[noreturn]] void StartInChild(const std::string& program, std::vector<char*>& argv,
                               const std::string& folder, int reportFd) {
  ::setpgid(0, 0);
  int error = 0;
  const int empty = ::open("/dev/null", O_RDONLY);
  if (::chdir(folder.c_str()) != 0 || empty < 0 || ::dup2(empty, 0) < 0 || ::dup2(2, 1) < 0) {
    error = errno;
  } else {
    ::execv(program.c_str(), argv.data());
    error = errno;
  }
  (void)!::write(reportFd, &error, sizeof error);
  ::_exit(127);
}

}  // namespace

ChildOutcome RunChild(const std::u16string& program, const std::vector<std::u16string>& arguments,
                      const std::u16string& folder, double timeoutSeconds) {
  ChildOutcome outcome;
  const std::string path = platform::EncodeUtf8(program);
  const std::string dir = platform::EncodeUtf8(folder);
  std::vector<std::string> texts{path};
  for (const std::u16string& a : arguments) texts.push_back(platform::EncodeUtf8(a));
  std::vector<char*> argv;
  // The pointers are taken only once texts is complete, since a later push_back could move the
  // strings and leave argv dangling.
  for (std::string& t : texts) argv.push_back(t.data());
  argv.push_back(nullptr);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    outcome.reason = SystemReason(errno);
    return outcome;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    outcome.reason = SystemReason(errno);
    ::close(report[0]);
    ::close(report[1]);
    return outcome;
  }
  if (pid == 0) StartInChild(path, argv, dir, report[1]);
  ::close(report[1]);
  int error = 0;
  ssize_t got;
  // Blocks until the child has called exec or failed, so the timeout starts after that point, and
  // the child has already called setpgid, which the group kill below relies on.
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);

  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(timeoutSeconds));
  int status = 0;
  for (;;) {
    // WNOHANG returns 0 while the child still runs, which leads to the deadline test and the
    // sleep; without a timeout the call simply blocks.
    const pid_t done = ::waitpid(pid, &status, timeoutSeconds > 0 ? WNOHANG : 0);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      outcome.reason = SystemReason(errno);
      return outcome;
    }
    if (timeoutSeconds > 0 && std::chrono::steady_clock::now() >= deadline) {
      ::kill(-pid, SIGKILL);
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      outcome.kind = ChildOutcome::Kind::TimedOut;
      return outcome;
    }
    if (timeoutSeconds > 0) std::this_thread::sleep_for(kPollInterval);
  }
  // A full errno in the pipe means the program never ran. This is tested only after waitpid, so
  // the failed child is reaped too, and its exit code 127 is not taken for the program's own.
  if (got == sizeof error) {
    outcome.reason = SystemReason(error);
    return outcome;
  }
  if (WIFSIGNALED(status)) {
    outcome.kind = ChildOutcome::Kind::Killed;
    outcome.code = WTERMSIG(status);
  } else {
    outcome.kind = ChildOutcome::Kind::Exited;
    outcome.code = WEXITSTATUS(status);
  }
  return outcome;
}

}  // namespace jgtool
