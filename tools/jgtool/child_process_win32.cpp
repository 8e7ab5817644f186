/*
 * Runs a program through CreateProcessW and reports how it ended. The arguments are joined into
 * one quoted command line, and the child gets NUL as input and an inheritable copy of our standard
 * error for both outputs. Our copies of those handles are closed as soon as the start has been
 * tried, then the process is waited for and its exit code read.
 */
#include <windows.h>

#include <cmath>
#include <system_error>

#include "child_process.h"
#include "quoted_argument.h"

namespace jgtool {
namespace {

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

std::string LastReason() {
  // GetLastError holds only the latest failure, so this has to run before any other system call. A
  // message ending in a full stop and a line break loses both, to fit inside a longer line.
  std::string reason = std::system_category().message(static_cast<int>(GetLastError()));
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) {
    reason.pop_back();
  }
  return reason;
}

// A handle the child inherits: standard input from NUL, the output onto ours.
HANDLE Inheritable(HANDLE handle) {
  HANDLE copy = nullptr;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
      !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                       DUPLICATE_SAME_ACCESS)) {
    return nullptr;
  }
  return copy;
}

}  // namespace

ChildOutcome RunChild(const std::u16string& program, const std::vector<std::u16string>& arguments,
                      const std::u16string& folder, double timeoutSeconds) {
  ChildOutcome outcome;
  std::wstring commandLine = QuotedArgument(program);
  for (const std::u16string& a : arguments) commandLine += L" " + QuotedArgument(a);

  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
  HANDLE output = Inheritable(GetStdHandle(STD_ERROR_HANDLE));
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION info{};
  const std::wstring exe = Wide(program);
  const std::wstring dir = Wide(folder);
  // CreateProcessW may write into the command line, hence the mutable buffer. The program is named
  // separately as well, so it is not searched for by the first word of that line.
  const BOOL started = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, dir.c_str(), &startup, &info);
  if (!started) outcome.reason = LastReason();
  if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
  if (output != nullptr) CloseHandle(output);
  if (!started) return outcome;

  // Rounding up keeps a tiny positive timeout from becoming a wait of 0: 0.0004 s gives 1 ms, and
  // 0.0015 s gives 2 ms.
  const DWORD wait = timeoutSeconds > 0 ? static_cast<DWORD>(std::ceil(timeoutSeconds * 1000.0)) : INFINITE;
  if (WaitForSingleObject(info.hProcess, wait) != WAIT_OBJECT_0) {
    TerminateProcess(info.hProcess, 1);
    // TerminateProcess only starts the ending, so a second wait makes sure that the process is
    // gone on return.
    WaitForSingleObject(info.hProcess, INFINITE);
    outcome.kind = ChildOutcome::Kind::TimedOut;
  } else {
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    outcome.kind = ChildOutcome::Kind::Exited;
    // A process ended by an exception also arrives here as Exited, its status turned negative:
    // 0xC0000005 becomes -1073741819.
    outcome.code = static_cast<int>(code);
  }
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return outcome;
}

}  // namespace jgtool
