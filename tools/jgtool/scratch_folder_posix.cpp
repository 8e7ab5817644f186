// Scratch folders on POSIX: made by mkdtemp (0700), named after jgtool's
// process id, and locked with flock while the run lasts, so that a later run
// can tell a folder whose jgtool has ended (its lock is gone) from one in use.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>

#include "input_output.h"
#include "scratch_folder.h"

namespace jgtool {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCopyPiece = std::size_t{1} << 20;

// Copies until read returns 0, the end of the file. A write may take only part of a piece, so the
// inner loop goes on from done: with 1000 bytes read and 600 written, the next write gets the
// other 400. A call interrupted by a signal (EINTR) is repeated; after another error errno is left
// for the caller to report.
bool CopyBytes(int from, int to) {
  std::string buffer(kCopyPiece, '\0');
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(to, buffer.data() + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      done += put;
    }
  }
}

}  // namespace

bool ScratchFolder::MakeFolder(const fs::path& base, std::string& reason) {
  // mkdtemp replaces the six X in place, so pattern holds the real path only after the call. The
  // result, such as "4242-" and six characters after the prefix, has the form IsCurrentScratchName
  // accepts.
  std::string pattern = (base / (std::string(kScratchPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    reason = SystemReason(errno);
    return false;
  }
  path_ = pattern;
  return true;
}

bool ScratchFolder::Hold(std::string& reason) {
  // The lock lasts while this descriptor is open, so it is kept in held_ until LetGo closes it.
  // O_CLOEXEC keeps a program that jgtool starts from inheriting it and holding the lock after
  // jgtool has ended.
  const int folder = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0 || ::flock(folder, LOCK_EX | LOCK_NB) != 0) {
    reason = SystemReason(errno);
    if (folder >= 0) ::close(folder);
    return false;
  }
  held_ = folder;
  return true;
}

void ScratchFolder::LetGo() {
  if (held_ < 0) return;
  ::close(static_cast<int>(held_));
  held_ = -1;
}

void ScratchFolder::RemoveLeftovers(const fs::path& base) {
  DIR* folder = ::opendir(base.c_str());
  if (folder == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    const bool current = IsCurrentScratchName(name);
    if (!current && !IsOldScratchName(name)) continue;
    const fs::path path = base / name;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) continue;
    // Only old names are judged by age: one changed 3600 seconds ago is kept, as 3600 is below
    // 86400. A current name goes straight to the lock test.
    if (!current && now - info.st_mtime < kOldScratchAge) continue;
    const int held = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (held < 0) continue;
    // A folder whose jgtool still runs is locked.
    if (::flock(held, LOCK_EX | LOCK_NB) == 0) {
      std::string ignored;
      RemoveTree(path, ignored);
    }
    ::close(held);
  }
  ::closedir(folder);
}

bool ScratchFolder::Take(const fs::path& from, const fs::path& name, bool program, std::string& reason) const {
  const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) {
    reason = SystemReason(errno);
    return false;
  }
  const int target =
      ::open((path_ / name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, program ? 0700 : 0600);
  // CopyBytes runs only when the clone is refused, for instance because the files are on different
  // file systems.
  bool copied = target >= 0 && (::ioctl(target, FICLONE, source) == 0 || CopyBytes(source, target));
  if (!copied) reason = SystemReason(errno);
  ::close(source);
  // close can report a write error that came late, so its failure turns success into failure; an
  // earlier reason is not overwritten.
  if (target >= 0 && ::close(target) != 0 && copied) {
    copied = false;
    reason = SystemReason(errno);
  }
  return copied;
}

bool ScratchFolder::Write(const fs::path& name, std::string_view bytes, std::string& reason) const {
  const int target = ::open((path_ / name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool written = target >= 0;
  // Empty bytes skip the loop and leave an empty file.
  for (std::size_t done = 0; written && done < bytes.size();) {
    const ssize_t put = ::write(target, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    written = put > 0;
    if (written) done += static_cast<std::size_t>(put);
  }
  if (!written) reason = SystemReason(errno);
  if (target >= 0 && ::close(target) != 0 && written) {
    written = false;
    reason = SystemReason(errno);
  }
  return written;
}

}  // namespace jgtool
