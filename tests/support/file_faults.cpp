// A library preloaded into a run of the program under test (LD_PRELOAD) that
// makes one file operation fail, or stop the process there, as a flaky disk,
// a network share or a slow host would. Set by the environment:
//
//   PELNO_FAULT=OP:NAME:NTH:ACTION
//
// OP is the operation: "lookup" (fstatat, stat), "open" (open, openat),
// "read", "write", "fsync", "lock" (flock) or "rename" (renameat, renameat2,
// by either name). NAME is the file name it acts on (its last path part); a
// file made without a name (O_TMPFILE) counts as the one last looked up.
// NTH counts the matching calls from 1. ACTION is an errno number the call
// fails with, or "pause": the process then waits there for a signal, after
// creating the file that PELNO_FAULT_MARK names, if any.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Fault {
  std::string op;
  std::string name;
  int nth = 0;
  int error = 0;  // 0 for a pause
  bool armed = false;
};

constexpr int kMostFds = 4096;

Fault& TheFault() {
  static Fault fault = [] {
    Fault f;
    const char* setting = std::getenv("PELNO_FAULT");
    if (setting == nullptr) return f;
    const std::string text = setting;
    const std::size_t a = text.find(':');
    const std::size_t b = text.find(':', a + 1);
    const std::size_t c = text.find(':', b + 1);
    if (a == std::string::npos || b == std::string::npos || c == std::string::npos) return f;
    f.op = text.substr(0, a);
    f.name = text.substr(a + 1, b - a - 1);
    f.nth = std::atoi(text.substr(b + 1, c - b - 1).c_str());
    const std::string action = text.substr(c + 1);
    f.error = action == "pause" ? 0 : std::atoi(action.c_str());
    f.armed = f.nth > 0;
    return f;
  }();
  return fault;
}

// The file each open descriptor is for, and the file last looked up.
std::string g_names[kMostFds];
std::string g_lastLookedUp;

std::string LastPart(const char* path) {
  if (path == nullptr) return {};
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

std::string NameOf(int fd) { return fd >= 0 && fd < kMostFds ? g_names[fd] : std::string(); }

void Remember(int fd, const std::string& name) {
  if (fd >= 0 && fd < kMostFds) g_names[fd] = name;
}

// True when this call is the one to fail (errno set); a pause never returns.
bool Strikes(const char* op, const std::string& name) {
  Fault& f = TheFault();
  if (!f.armed || f.op != op || f.name != name || --f.nth > 0) return false;
  f.armed = false;
  if (f.error != 0) {
    errno = f.error;
    return true;
  }
  if (const char* mark = std::getenv("PELNO_FAULT_MARK")) {
    const int fd = ::creat(mark, 0644);
    if (fd >= 0) ::close(fd);
  }
  for (;;) ::pause();
}

template <typename F>
F Next(const char* symbol) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, symbol));
}

int OpenFlagsMode(int flags, va_list args) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, int) : 0;
}

int Opened(int fd, int flags, const std::string& name) {
  Remember(fd, (flags & O_TMPFILE) == O_TMPFILE ? g_lastLookedUp : name);
  return fd;
}

}  // namespace

extern "C" {

int fstatat(int dir, const char* path, struct stat* info, int flags) {
  static auto next = Next<int (*)(int, const char*, struct stat*, int)>("fstatat");
  const std::string name = LastPart(path);
  if (!name.empty()) g_lastLookedUp = name;
  if (!name.empty() && Strikes("lookup", name)) return -1;
  return next(dir, path, info, flags);
}

int stat(const char* path, struct stat* info) {
  static auto next = Next<int (*)(const char*, struct stat*)>("stat");
  if (Strikes("lookup", LastPart(path))) return -1;
  return next(path, info);
}

int openat(int dir, const char* path, int flags, ...) {
  static auto next = Next<int (*)(int, const char*, int, ...)>("openat");
  va_list args;
  va_start(args, flags);
  const int mode = OpenFlagsMode(flags, args);
  va_end(args);
  const std::string name = LastPart(path);
  if (Strikes("open", name)) return -1;
  return Opened(next(dir, path, flags, mode), flags, name);
}

int open(const char* path, int flags, ...) {
  static auto next = Next<int (*)(const char*, int, ...)>("open");
  va_list args;
  va_start(args, flags);
  const int mode = OpenFlagsMode(flags, args);
  va_end(args);
  const std::string name = LastPart(path);
  if (Strikes("open", name)) return -1;
  return Opened(next(path, flags, mode), flags, name);
}

ssize_t read(int fd, void* buffer, size_t size) {
  static auto next = Next<ssize_t (*)(int, void*, size_t)>("read");
  if (Strikes("read", NameOf(fd))) return -1;
  return next(fd, buffer, size);
}

ssize_t write(int fd, const void* buffer, size_t size) {
  static auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
  if (Strikes("write", NameOf(fd))) return -1;
  return next(fd, buffer, size);
}

int fsync(int fd) {
  static auto next = Next<int (*)(int)>("fsync");
  if (Strikes("fsync", NameOf(fd))) return -1;
  return next(fd);
}

int flock(int fd, int operation) {
  static auto next = Next<int (*)(int, int)>("flock");
  if (Strikes("lock", NameOf(fd))) return -1;
  return next(fd, operation);
}

int dup(int fd) {
  static auto next = Next<int (*)(int)>("dup");
  const int copy = next(fd);
  Remember(copy, NameOf(fd));
  return copy;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  static auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
  if (Strikes("rename", LastPart(to)) || Strikes("rename", LastPart(from))) return -1;
  return next(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  static auto next = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  if (Strikes("rename", LastPart(to)) || Strikes("rename", LastPart(from))) return -1;
  return next(fromDir, from, toDir, to, flags);
}

}  // extern "C"
