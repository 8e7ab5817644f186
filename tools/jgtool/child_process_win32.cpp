// The tool on Windows: started suspended into a job object of its own, which
// holds everything it starts and ends it all when jgtool lets it go or ends.
#include <windows.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

#include "Platform.h"
#include "child_process.h"
#include "quoted_argument.h"

namespace jgtool {
namespace {

// How long the processes of an ended job may take to be gone.
constexpr DWORD kEndingWaitMs = 5000;
constexpr DWORD kLongestWait = INFINITE - 1;
// The signal numbers of the console's events, as jgtool's exit code gives them.
constexpr int kSigInt = 2;
constexpr int kSigTerm = 15;
constexpr int kSigBreak = 21;

std::atomic<HANDLE> g_job{nullptr};
std::atomic<bool> g_watching{false};
std::mutex g_holdBack;
std::function<void()> g_cleanUp;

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

// A job that ends its processes when its last handle is closed: when jgtool
// ends, however it ends.
HANDLE MakeJob() {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    CloseHandle(job);
    return nullptr;
  }
  return job;
}

// The file name of a process's program, or "?".
std::string ProgramName(DWORD pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return "?";
  wchar_t path[32768];
  DWORD size = 32768;
  const BOOL named = QueryFullProcessImageNameW(process, 0, path, &size);
  CloseHandle(process);
  if (!named) return "?";
  std::wstring name(path, size);
  name = name.substr(name.find_last_of(L"\\/") + 1);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

// The processes of the job but the tool, as "pid (name)"; then the job ends
// them all.
std::vector<std::string> EndJob(HANDLE job, DWORD tool) {
  std::vector<std::string> ended;
  struct {
    JOBOBJECT_BASIC_PROCESS_ID_LIST list;
    ULONG_PTR more[1023];
  } ids{};
  ids.list.NumberOfAssignedProcesses = 1024;
  if (QueryInformationJobObject(job, JobObjectBasicProcessIdList, &ids, sizeof ids, nullptr)) {
    for (DWORD k = 0; k < ids.list.NumberOfProcessIdsInList; ++k) {
      const DWORD pid = static_cast<DWORD>(ids.list.ProcessIdList[k]);
      if (pid != tool) ended.push_back(std::to_string(pid) + " (" + ProgramName(pid) + ")");
    }
  }
  TerminateJobObject(job, 1);
  for (DWORD waited = 0; waited < kEndingWaitMs; waited += 10) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
    if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &accounting, sizeof accounting,
                                   nullptr) ||
        accounting.ActiveProcesses == 0) {
      break;
    }
    Sleep(10);
  }
  return ended;
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (!g_watching.load()) return FALSE;
  const int signal = event == CTRL_C_EVENT ? kSigInt : event == CTRL_BREAK_EVENT ? kSigBreak : kSigTerm;
  // Taken first, so that the run cannot finish on its own meanwhile.
  const std::lock_guard<std::mutex> lock(g_holdBack);
  if (HANDLE job = g_job.load(); job != nullptr) TerminateJobObject(job, 1);
  if (g_cleanUp) g_cleanUp();
  std::fflush(nullptr);
  ExitProcess(static_cast<UINT>(128 + signal));
}

}  // namespace

RunInterrupts::RunInterrupts(std::function<void()> cleanUp) {
  g_cleanUp = std::move(cleanUp);
  g_watching = true;
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

RunInterrupts::~RunInterrupts() {
  const std::lock_guard<std::mutex> lock(g_holdBack);
  g_watching = false;
  g_cleanUp = nullptr;
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

std::unique_lock<std::mutex> RunInterrupts::HoldBack() { return std::unique_lock<std::mutex>(g_holdBack); }

ChildOutcome RunChild(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, double timeoutSeconds) {
  ChildOutcome outcome;
  std::wstring commandLine = QuotedArgument(platform::FromFsPath(program));
  for (const std::string& a : arguments) commandLine += L" " + QuotedArgument(platform::DecodeUtf8(a));
  HANDLE job = MakeJob();
  if (job == nullptr) {
    outcome.reason = LastReason();
    return outcome;
  }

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
  const std::wstring& exe = program.native();
  const std::wstring& dir = folder.native();
  // Suspended until it is in its job, so that nothing it starts escapes it.
  BOOL started = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                                nullptr, dir.c_str(), &startup, &info);
  if (!started) outcome.reason = LastReason();
  if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
  if (output != nullptr) CloseHandle(output);
  if (started && !AssignProcessToJobObject(job, info.hProcess)) {
    outcome.reason = LastReason();
    TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    started = FALSE;
  }
  if (!started) {
    CloseHandle(job);
    return outcome;
  }
  g_job = job;
  ResumeThread(info.hThread);

  // A timeout the clock cannot count, or 0, is none.
  const double ms = timeoutSeconds * 1000.0;
  const bool timed = timeoutSeconds > 0 && ms < 1e18;
  ULONGLONG left = timed ? static_cast<ULONGLONG>(std::ceil(ms)) : 0;
  DWORD woke = WAIT_TIMEOUT;
  for (;;) {
    const DWORD wait = !timed ? INFINITE : static_cast<DWORD>(left < kLongestWait ? left : kLongestWait);
    woke = WaitForSingleObject(info.hProcess, wait);
    if (woke != WAIT_TIMEOUT || !timed || left <= wait) break;
    left -= wait;
  }
  if (woke == WAIT_OBJECT_0) {
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    outcome.kind = ChildOutcome::Kind::Exited;
    outcome.code = static_cast<int>(code);
  } else {
    outcome.kind = ChildOutcome::Kind::TimedOut;
  }
  outcome.leftovers = EndJob(job, info.dwProcessId);
  g_job = nullptr;
  CloseHandle(job);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return outcome;
}

}  // namespace jgtool
