// Locks between processes on POSIX: a lock file held with flock, removed by
// its holder on release. A waiter that finds it removed meanwhile has locked
// a file that no longer has the name, and starts again on the new one.
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "Platform.h"
#include "posix_location.h"

namespace platform {
namespace {

using posix::FileDescriptor;
using posix::KeptErrno;
using posix::Location;

constexpr auto kPause = std::chrono::milliseconds(10);

// Opens the lock file without following a link and without creating over a
// file that exists (which the kernel's protected-regular rule may refuse in
// a shared folder): a reader's descriptor is enough for flock. created tells
// whether this call made it.
FileDescriptor OpenLockFile(const Location& at, bool& created) {
  constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  for (;;) {
    created = false;
    FileDescriptor file(::openat(at.folder.get(), at.name.c_str(), kFlags));
    if (file.get() >= 0 || errno != ENOENT) return file;
    created = true;
    file = FileDescriptor(::openat(at.folder.get(), at.name.c_str(), kFlags | O_CREAT | O_EXCL, 0644));
    if (file.get() >= 0 || errno != EEXIST) return file;
  }
}

// The locked file still has the lock's name: its holder did not remove it
// before this process took it.
bool StillNamed(const Location& at, int fd) {
  struct stat held;
  struct stat named;
  return ::fstat(fd, &held) == 0 &&
         ::fstatat(at.folder.get(), at.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

FileLock::~FileLock() { Release(); }

FileLock::Result FileLock::Take(const std::u16string& path, int waitMs) {
  Release();
  Location at;
  if (!posix::Locate(path, at)) return Result::Unavailable;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    bool created = false;
    FileDescriptor file = OpenLockFile(at, created);
    if (file.get() < 0) return Result::Unavailable;
    struct stat info;
    if (::fstat(file.get(), &info) != 0) return Result::Unavailable;
    if (!S_ISREG(info.st_mode)) {
      errno = EINVAL;
      return Result::Unavailable;
    }
    const int locked = ::flock(file.get(), LOCK_EX | LOCK_NB);
    if (locked != 0 && created && errno != EWOULDBLOCK) {
      // A file system without locks: the lock file made for nothing goes.
      const KeptErrno kept;
      ::unlinkat(at.folder.get(), at.name.c_str(), 0);
    }
    if (locked == 0) {
      if (StillNamed(at, file.get())) {
        name_ = at.name;
        file_ = file.Release();
        folder_ = at.folder.Release();
        return Result::Taken;
      }
      continue;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return Result::Unavailable;
    if (std::chrono::steady_clock::now() >= deadline) return Result::Busy;
    std::this_thread::sleep_for(kPause);
  }
}

void FileLock::Release() {
  if (file_ == kNone) return;
  const KeptErrno kept;
  ::unlinkat(static_cast<int>(folder_), name_.c_str(), 0);
  ::close(static_cast<int>(file_));
  ::close(static_cast<int>(folder_));
  file_ = kNone;
  folder_ = kNone;
  name_.clear();
}

}  // namespace platform
