// Starting a transform tool as the host does, waiting for its end, and
// leaving nothing of it running: not the tool, not what it started, whatever
// happens to jgtool meanwhile.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace jgtool {

struct ChildOutcome {
  enum class Kind { Exited, Killed, Stopped, TimedOut, NotStarted };
  Kind kind = Kind::NotStarted;
  int code = 0;        // Exited: the exit code; Killed and Stopped: the signal
  std::string reason;  // NotStarted: the system's reason
  // The processes the tool left running when it ended, ended then: "1234 (sleep)".
  std::vector<std::string> leftovers;
};

// Starts program (a path) with the arguments, in folder as its working folder,
// standard input empty and its standard output and error on jgtool's standard
// error, and waits for it to end. A tool that stops (a stop signal, a
// debugger) is ended and reported as stopped. With a timeout above zero it is
// ended after that many seconds; 0, or a timeout longer than the clock can
// count, waits as long as it takes. When the tool ends, every process it left
// (in its process group, or escaped from it: POSIX gives jgtool the orphans
// as their parents end; Windows keeps them in the tool's job) is ended and
// named in leftovers. If jgtool is killed outright, the tool dies with it.
// The arguments are the command line's own: their bytes on POSIX, UTF-8 on
// Windows.
ChildOutcome RunChild(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, double timeoutSeconds);

// While it lives, SIGINT, SIGTERM and SIGHUP (Windows: Ctrl+C, Ctrl+Break, the
// console closing) end jgtool with 128 + the signal, once the tool RunChild
// runs is ended with everything it started and cleanUp has run.
class RunInterrupts {
 public:
  explicit RunInterrupts(std::function<void()> cleanUp);
  ~RunInterrupts();
  RunInterrupts(const RunInterrupts&) = delete;
  RunInterrupts& operator=(const RunInterrupts&) = delete;

  // An interrupt waits while the lock lives, so that cleanUp never meets a
  // step half made (a scratch folder being filled).
  std::unique_lock<std::mutex> HoldBack();
};

}  // namespace jgtool
