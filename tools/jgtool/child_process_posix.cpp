// The tool on POSIX: a process group of its own, killed with jgtool (the
// parent-death signal), and jgtool a subreaper, so that what the tool starts
// comes back to jgtool when its parent ends, however it left the group.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "Platform.h"
#include "child_process.h"
#include "input_output.h"

namespace jgtool {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(5);
// How many times the processes left are looked for and ended, while they
// start others.
constexpr int kEndingRounds = 50;

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t InterruptSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kInterrupts) sigaddset(&set, signal);
  return set;
}

// The tool's process (and group) while it runs; what an interrupt ends.
std::atomic<pid_t> g_tool{0};
// The signal mask jgtool had before interrupts were held for the watcher: the
// one the tool starts with.
sigset_t g_toolMask;
std::atomic<bool> g_watching{false};
std::mutex g_holdBack;
std::function<void()> g_cleanUp;

// A process of this system: its parent and its name.
struct Process {
  pid_t parent = 0;
  std::string name;
  bool zombie = false;
};

std::map<pid_t, Process> Processes() {
  std::map<pid_t, Process> processes;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return processes;
  while (const dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // "pid (name) state parent ...": the name may hold blanks and parentheses.
    const std::size_t open = line.find('(');
    const std::size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 4 > line.size()) continue;
    Process p;
    p.name = line.substr(open + 1, close - open - 1);
    p.zombie = line[close + 2] == 'Z';
    p.parent = static_cast<pid_t>(std::strtol(line.c_str() + close + 4, nullptr, 10));
    processes[static_cast<pid_t>(pid)] = p;
  }
  ::closedir(proc);
  return processes;
}

// The living processes that descend from jgtool.
std::map<pid_t, std::string> Descendants() {
  const std::map<pid_t, Process> all = Processes();
  std::multimap<pid_t, pid_t> children;
  for (const auto& [pid, p] : all) children.emplace(p.parent, pid);
  std::map<pid_t, std::string> found;
  std::vector<pid_t> next{::getpid()};
  while (!next.empty()) {
    const pid_t parent = next.back();
    next.pop_back();
    const auto [from, to] = children.equal_range(parent);
    for (auto it = from; it != to; ++it) {
      const Process& p = all.at(it->second);
      if (!p.zombie) found[it->second] = p.name;
      next.push_back(it->second);
    }
  }
  return found;
}

void ReapChildren() {
  int status = 0;
  while (::waitpid(-1, &status, WNOHANG) > 0) {
  }
}

// Ends the tool's group and every process that descends from jgtool; returns
// those that were still running, but the tool itself, as "pid (name)".
std::vector<std::string> EndEverything(pid_t tool) {
  std::set<pid_t> named;
  std::vector<std::string> ended;
  for (int round = 0; round < kEndingRounds; ++round) {
    // Named while they run: an ended process keeps no name to look up.
    const std::map<pid_t, std::string> left = Descendants();
    if (round == 0 && tool > 0) ::kill(-tool, SIGKILL);
    if (left.empty()) break;
    for (const auto& [pid, name] : left) {
      ::kill(pid, SIGKILL);
      if (pid != tool && named.insert(pid).second) ended.push_back(std::to_string(pid) + " (" + name + ")");
    }
    std::this_thread::sleep_for(kPollInterval);
    ReapChildren();
  }
  ReapChildren();
  return ended;
}

// Waits for interrupts; while run is watching, one ends everything and jgtool.
void WatchInterrupts() {
  const sigset_t set = InterruptSet();
  for (;;) {
    int signal = 0;
    if (::sigwait(&set, &signal) != 0) continue;
    if (!g_watching.load()) {
      // No run to end: the signal's own action, in a thread that takes it.
      ::kill(::getpid(), signal);
      continue;
    }
    // Taken first, so that the run cannot finish on its own meanwhile.
    const std::lock_guard<std::mutex> lock(g_holdBack);
    EndEverything(g_tool.load());
    if (g_cleanUp) g_cleanUp();
    std::fflush(nullptr);
    ::_exit(128 + signal);
  }
}

// In the child: only calls that are safe after fork. A failure is told to the
// parent through the pipe as errno.
[[noreturn]] void StartInChild(const std::string& program, std::vector<char*>& argv, const std::string& folder,
                               int reportFd, pid_t parent) {
  ::setpgid(0, 0);
  // Killed with jgtool, even when jgtool is killed outright.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(127);
  ::sigprocmask(SIG_SETMASK, &g_toolMask, nullptr);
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

// The deadline of a timeout, or none for 0 and for one the clock cannot count.
bool Deadline(double seconds, std::chrono::steady_clock::time_point& deadline) {
  using Clock = std::chrono::steady_clock;
  const double left = std::chrono::duration<double>(Clock::time_point::max() - Clock::now()).count();
  if (!(seconds > 0) || seconds >= left) return false;
  deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  return true;
}

}  // namespace

RunInterrupts::RunInterrupts(std::function<void()> cleanUp) {
  g_cleanUp = std::move(cleanUp);
  const sigset_t set = InterruptSet();
  ::pthread_sigmask(SIG_BLOCK, &set, &g_toolMask);
  g_watching = true;
  static std::once_flag started;
  std::call_once(started, [] { std::thread(WatchInterrupts).detach(); });
}

RunInterrupts::~RunInterrupts() {
  {
    const std::lock_guard<std::mutex> lock(g_holdBack);
    g_watching = false;
    g_cleanUp = nullptr;
  }
  ::pthread_sigmask(SIG_SETMASK, &g_toolMask, nullptr);
}

std::unique_lock<std::mutex> RunInterrupts::HoldBack() { return std::unique_lock<std::mutex>(g_holdBack); }

ChildOutcome RunChild(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, double timeoutSeconds) {
  ChildOutcome outcome;
  const std::string& path = program.native();
  const std::string& dir = folder.native();
  std::vector<std::string> texts{path};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& t : texts) argv.push_back(t.data());
  argv.push_back(nullptr);
  if (!g_watching.load()) ::pthread_sigmask(SIG_SETMASK, nullptr, &g_toolMask);
  // What the tool leaves when its parent ends comes to jgtool.
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    outcome.reason = SystemReason(errno);
    return outcome;
  }
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    outcome.reason = SystemReason(errno);
    ::close(report[0]);
    ::close(report[1]);
    return outcome;
  }
  if (pid == 0) StartInChild(path, argv, dir, report[1], parent);
  ::setpgid(pid, pid);
  g_tool = pid;
  ::close(report[1]);
  int error = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);

  std::chrono::steady_clock::time_point deadline;
  const bool timed = Deadline(timeoutSeconds, deadline);
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WUNTRACED | (timed ? WNOHANG : 0));
    if (done == pid && WIFSTOPPED(status)) {
      outcome.kind = ChildOutcome::Kind::Stopped;
      outcome.code = WSTOPSIG(status);
      break;
    }
    if (done == pid) {
      outcome.kind = WIFSIGNALED(status) ? ChildOutcome::Kind::Killed : ChildOutcome::Kind::Exited;
      outcome.code = WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status);
      break;
    }
    if (done < 0 && errno != EINTR) {
      outcome.reason = SystemReason(errno);
      outcome.kind = ChildOutcome::Kind::NotStarted;
      break;
    }
    if (timed && std::chrono::steady_clock::now() >= deadline) {
      outcome.kind = ChildOutcome::Kind::TimedOut;
      break;
    }
    if (timed) std::this_thread::sleep_for(kPollInterval);
  }
  outcome.leftovers = EndEverything(pid);
  g_tool = 0;
  if (got == sizeof error) {
    outcome.kind = ChildOutcome::Kind::NotStarted;
    outcome.reason = SystemReason(error);
    outcome.leftovers.clear();
  }
  return outcome;
}

}  // namespace jgtool
