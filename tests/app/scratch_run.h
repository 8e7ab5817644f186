// Runs the built pelno the way the host does: a copy of the executable in a
// folder of its own, beside the exchange file and the settings file.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "FileBytes.h"

namespace app_test {

inline const std::string kBom = "\xEF\xBB\xBF";

#ifdef _WIN32
inline const std::string kExeName = "pelno.exe";
#else
inline const std::string kExeName = "pelno";
#endif

// The lines, each ended by CR LF.
inline std::string CrLf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A settings file as pelno writes it: UTF-8 with a byte-order mark, CR LF lines.
inline std::string Dat(std::initializer_list<std::string> lines) { return kBom + CrLf(lines); }

struct RunResult {
  int exitCode = -1;
  int signal = 0;             // the signal that ended it, 0 for an exit
  bool stillRunning = false;  // stopped when the time given ran out
  std::string err;
};

class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device random;
    do {
      dir_ = std::filesystem::temp_directory_path() /
             ("pelno-app-" + std::to_string(random()) + std::to_string(random()));
    } while (!std::filesystem::create_directory(dir_));
    std::filesystem::copy_file(PELNO_EXE_PATH, dir_ / kExeName);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }

  void Write(const std::string& name, const std::string& bytes) const { WriteBytes(dir_ / name, bytes); }
  std::string Read(const std::string& name) const { return ReadBytes(dir_ / name); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The run's environment gets name=value, or loses name when value is null.
  void SetEnvironment(const std::string& name, const char* value) { env_.push_back({name, value}); }

#ifndef _WIN32
  // Takes the right to write into the folder from the run: as root by running
  // it as an unprivileged user, otherwise by the folder's permissions.
  void MakeReadOnly() {
    ::chmod(dir_.c_str(), 0555);
    asNobody_ = ::geteuid() == 0;
  }

  // Makes the run one that the files' permissions bind: as root by running it
  // as an unprivileged user, who may then write into the folder.
  void RunUnprivileged() {
    if (::geteuid() != 0) return;
    ::chmod(dir_.c_str(), 0777);
    asNobody_ = true;
  }

  // Makes every write of the run beyond the first bytes of a file fail, as on
  // a full disk.
  void LimitFileSize(rlim_t bytes) { fileSizeLimit_ = bytes; }

  // Makes every allocation of the run beyond this much address space fail.
  void LimitAddressSpace(rlim_t bytes) { addressSpaceLimit_ = bytes; }
#endif

  // Runs the copy with the arguments, from another working folder, and waits;
  // with a time limit, a run still going then is stopped.
  RunResult Run(const std::vector<std::string>& args, int limitMs = -1) const {
    const std::filesystem::path errFile = ErrFile();
#ifdef _WIN32
    RunResult result = Start(args, limitMs, errFile);
#else
    RunResult result = Wait(Launch(args, errFile), limitMs);
#endif
    result.err = TakeErr(errFile);
    return result;
  }

#ifndef _WIN32
  // A run started and not waited for yet.
  struct Started {
    pid_t pid = -1;
    std::filesystem::path errFile;
  };
  // Starts the copy as Run does and returns at once; Finish waits for it.
  Started Begin(const std::vector<std::string>& args) const {
    Started started;
    started.errFile = ErrFile();
    started.pid = Launch(args, started.errFile);
    return started;
  }
  RunResult Finish(const Started& started, int limitMs = -1) const {
    RunResult result = Wait(started.pid, limitMs);
    result.err = TakeErr(started.errFile);
    return result;
  }
#endif

 private:
  // Where a run's stderr goes: beside the folder, one file per run.
  std::filesystem::path ErrFile() const {
    return dir_.parent_path() / (dir_.filename().string() + "." + std::to_string(runs_++) + ".err");
  }
  static std::string TakeErr(const std::filesystem::path& errFile) {
    std::ifstream in(errFile, std::ios::binary);
    std::string err(std::istreambuf_iterator<char>(in), {});
    in.close();
    std::error_code ignored;
    std::filesystem::remove(errFile, ignored);
    return err;
  }

#ifdef _WIN32
  static std::wstring Wide(const std::string& utf8) {
    const std::u8string text(utf8.begin(), utf8.end());
    return std::filesystem::path(text).wstring();
  }

  // One argument as the runtime's command-line parser reads it back.
  static std::wstring Quoted(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
      backslashes = 0;
      quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
  }

  RunResult Start(const std::vector<std::string>& args, int limitMs,
                  const std::filesystem::path& errFile) const {
    const std::wstring exe = (dir_ / kExeName).wstring();
    std::wstring commandLine = Quoted(exe);
    for (const std::string& a : args) commandLine += L" " + Quoted(Wide(a));
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE err = ::CreateFileW(errFile.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = err;
    // The environment is changed for the child only: saved, set, and put back.
    std::vector<std::pair<std::wstring, std::wstring>> saved;
    for (const auto& [name, value] : env_) {
      const std::wstring wname = Wide(name);
      wchar_t old[32767];
      const DWORD length = ::GetEnvironmentVariableW(wname.c_str(), old, 32767);
      saved.push_back({wname, length > 0 ? std::wstring(old, length) : std::wstring()});
      ::SetEnvironmentVariableW(wname.c_str(), value != nullptr ? Wide(value).c_str() : nullptr);
    }
    PROCESS_INFORMATION process{};
    const std::wstring folder = dir_.root_path().wstring();
    const BOOL started = ::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                          nullptr, folder.c_str(), &startup, &process);
    for (const auto& [name, value] : saved) {
      ::SetEnvironmentVariableW(name.c_str(), value.empty() ? nullptr : value.c_str());
    }
    if (err != INVALID_HANDLE_VALUE) ::CloseHandle(err);
    RunResult result;
    if (!started) return result;
    const DWORD wait = limitMs < 0 ? INFINITE : static_cast<DWORD>(limitMs);
    if (::WaitForSingleObject(process.hProcess, wait) == WAIT_TIMEOUT) {
      result.stillRunning = true;
      ::TerminateProcess(process.hProcess, 1);
      ::WaitForSingleObject(process.hProcess, INFINITE);
    } else {
      DWORD code = 0;
      if (::GetExitCodeProcess(process.hProcess, &code)) result.exitCode = static_cast<int>(code);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return result;
  }
#else
  pid_t Launch(const std::vector<std::string>& args, const std::filesystem::path& errFile) const {
    const std::string exe = (dir_ / kExeName).string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (std::freopen(errFile.c_str(), "w", stderr) == nullptr) ::_exit(126);
      if (::chdir("/") != 0) ::_exit(126);
      for (const auto& [name, value] : env_) {
        if (value != nullptr ? ::setenv(name.c_str(), value, 1) : ::unsetenv(name.c_str())) ::_exit(126);
      }
      if (asNobody_ && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
      if (fileSizeLimit_ != RLIM_INFINITY) {
        const rlimit limit{fileSizeLimit_, fileSizeLimit_};
        if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
          ::_exit(126);
        }
      }
      if (addressSpaceLimit_ != RLIM_INFINITY) {
        const rlimit limit{addressSpaceLimit_, addressSpaceLimit_};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
      }
      ::execv(exe.c_str(), argv.data());
      ::_exit(127);
    }
    return pid;
  }

  static RunResult Wait(pid_t pid, int limitMs) {
    RunResult result;
    int status = 0;
    bool reaped = false;
    for (int waited = 0; pid > 0 && limitMs >= 0; waited += 10) {
      reaped = ::waitpid(pid, &status, WNOHANG) == pid;
      if (reaped) break;
      if (waited >= limitMs) {
        result.stillRunning = true;
        ::kill(pid, SIGKILL);
        break;
      }
      ::usleep(10000);
    }
    if (pid > 0 && !reaped) reaped = ::waitpid(pid, &status, 0) == pid;
    if (reaped && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (reaped && WIFSIGNALED(status) && !result.stillRunning) result.signal = WTERMSIG(status);
    return result;
  }

  bool asNobody_ = false;
  rlim_t fileSizeLimit_ = RLIM_INFINITY;
  rlim_t addressSpaceLimit_ = RLIM_INFINITY;
#endif

  std::filesystem::path dir_;
  std::vector<std::pair<std::string, const char*>> env_;
  mutable int runs_ = 0;
};

}  // namespace app_test
