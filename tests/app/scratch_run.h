// Runs the built pelno the way the host does: a copy of the executable in a
// folder of its own, beside the exchange file and the settings file.
#pragma once

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace app_test {

inline const std::string kBom = "\xEF\xBB\xBF";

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
  bool stillRunning = false;  // stopped when the time given ran out
  std::string err;
};

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "pelno-app-XXXXXX").string();
    if (::mkdtemp(name.data()) != nullptr) dir_ = name;
    ::chmod(dir_.c_str(), 0755);
    std::filesystem::copy_file(PELNO_EXE_PATH, dir_ / "pelno");
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Takes the right to write into the folder from the run: as root by running
  // it as an unprivileged user, otherwise by the folder's permissions.
  void MakeReadOnly() {
    ::chmod(dir_.c_str(), 0555);
    asNobody_ = ::geteuid() == 0;
  }

  // Makes every write of the run beyond the first bytes of a file fail, as on
  // a full disk.
  void LimitFileSize(rlim_t bytes) { fileSizeLimit_ = bytes; }

  // The run's environment gets name=value, or loses name when value is null.
  void SetEnvironment(const std::string& name, const char* value) { env_.push_back({name, value}); }

  // Runs the copy with the arguments, from another working folder, and waits;
  // with a time limit, a run still going then is stopped.
  RunResult Run(const std::vector<std::string>& args, int limitMs = -1) const {
    const std::filesystem::path errFile = dir_.parent_path() / (dir_.filename().string() + ".err");
    const std::string exe = (dir_ / "pelno").string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    RunResult result;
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
      ::execv(exe.c_str(), argv.data());
      ::_exit(127);
    }
    int status = 0;
    bool reaped = false;
    for (int waited = 0; pid > 0 && limitMs >= 0 && !reaped; waited += 10) {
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
    std::ifstream in(errFile, std::ios::binary);
    result.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::error_code ignored;
    std::filesystem::remove(errFile, ignored);
    return result;
  }

 private:
  std::filesystem::path dir_;
  bool asNobody_ = false;
  rlim_t fileSizeLimit_ = RLIM_INFINITY;
  std::vector<std::pair<std::string, const char*>> env_;
};

}  // namespace app_test
