// Starting a transform tool as the host does and waiting for its end.
#pragma once

#include <string>
#include <vector>

namespace jgtool {

struct ChildOutcome {
  enum class Kind { Exited, Killed, TimedOut, NotStarted };
  Kind kind = Kind::NotStarted;
  int code = 0;        // Exited: the exit code; Killed: the signal
  std::string reason;  // NotStarted: the system's reason
};

// Starts program (a path) with the arguments, in folder as its working folder,
// standard input empty and its standard output and error on jgtool's standard
// error, and waits for it to end. With a positive timeout it is stopped after
// that many seconds.
ChildOutcome RunChild(const std::u16string& program, const std::vector<std::u16string>& arguments,
                      const std::u16string& folder, double timeoutSeconds);

}  // namespace jgtool
