// Interrupts on POSIX: the file to delete is kept as an open folder and a
// name, so that the handler needs nothing but calls that are safe in it.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "Platform.h"
#include "posix_location.h"

namespace platform {
namespace {

constexpr int kInterrupts[] = {SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t g_armed = 0;
int g_folder = -1;
char g_name[NAME_MAX + 1] = {};

sigset_t Interrupts() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kInterrupts) sigaddset(&set, signal);
  return set;
}

// Deletes the file while the deletion stands, then ends the process by the
// signal's own action.
void OnInterrupt(int signal) {
  if (g_armed != 0) ::unlinkat(g_folder, g_name, 0);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, signal);
  ::sigprocmask(SIG_UNBLOCK, &own, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

}  // namespace

bool DeleteOnInterrupt(const std::u16string& path) {
  posix::Location at;
  if (!posix::Locate(path, at) || at.name.size() > NAME_MAX) return false;
  const sigset_t interrupts = Interrupts();
  sigset_t saved;
  ::sigprocmask(SIG_BLOCK, &interrupts, &saved);
  g_armed = 0;
  if (g_folder >= 0) ::close(g_folder);
  g_folder = at.folder.Release();
  std::memcpy(g_name, at.name.c_str(), at.name.size() + 1);
  g_armed = 1;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  action.sa_mask = interrupts;
  for (int signal : kInterrupts) ::sigaction(signal, &action, nullptr);
  ::sigprocmask(SIG_SETMASK, &saved, nullptr);
  return true;
}

void KeepOnInterrupt() { g_armed = 0; }

InterruptsHeldBack::InterruptsHeldBack() {
  static_assert(sizeof(sigset_t) <= sizeof saved_);
  const sigset_t interrupts = Interrupts();
  sigset_t saved;
  ::sigprocmask(SIG_BLOCK, &interrupts, &saved);
  std::memcpy(saved_, &saved, sizeof saved);
}

InterruptsHeldBack::~InterruptsHeldBack() {
  sigset_t saved;
  std::memcpy(&saved, saved_, sizeof saved);
  ::sigprocmask(SIG_SETMASK, &saved, nullptr);
}

}  // namespace platform
