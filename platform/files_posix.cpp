// Whole-file reading and safe replacement on POSIX. Paths reach the system as
// UTF-8 bytes; every file is reached through its open folder
// (posix_location.h).
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string_view>

#include "Platform.h"
#include "posix_location.h"

namespace platform {
namespace {

using posix::FileDescriptor;
using posix::KeptErrno;
using posix::Locate;
using posix::Location;

// The longest part of the target's name kept in the temporary file's name, so
// that the dot, the name, the process id and the random part stay within
// NAME_MAX.
constexpr std::size_t kTempNameKept = 200;
constexpr std::size_t kRandomChars = 6;
// How many links a name may lead through before it counts as a loop.
constexpr int kMaxLinks = 40;

// The rule by which the kernel's protected symlinks follow a link: not in a
// folder that is both sticky and world-writable (a shared temporary folder)
// unless the link is the user's or the folder owner's. Another user's link
// planted there would turn a write into one over any file the user may write.
bool MayFollow(const Location& at, const struct stat& link) {
  struct stat folder;
  if (::fstat(at.folder.get(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// Follows links at the name, so that a link keeps pointing at the replaced
// content; a link that the protected-symlinks rule would not follow fails
// with EACCES.
bool FollowLinks(Location& at) {
  for (int followed = 0; followed < kMaxLinks; ++followed) {
    struct stat info;
    if (::fstatat(at.folder.get(), at.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (!S_ISLNK(info.st_mode)) return true;
    if (!MayFollow(at, info)) {
      errno = EACCES;
      return false;
    }
    // The size a link reports is only a hint (the system's own links in /proc
    // report another): a target that fills the room may be cut, and is read
    // again with more.
    std::string target(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : PATH_MAX, '\0');
    ssize_t length = 0;
    for (;;) {
      length = ::readlinkat(at.folder.get(), at.name.c_str(), target.data(), target.size());
      if (length < 0) return false;
      if (static_cast<std::size_t>(length) < target.size()) break;
      target.resize(target.size() * 2);
    }
    target.resize(static_cast<std::size_t>(length));
    Location next;
    if (!Locate(at.folder.get(), target, next)) return false;
    at = std::move(next);
  }
  errno = ELOOP;
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Reads from fd's current offset to its end.
bool ReadAll(int fd, std::size_t sizeHint, std::string& bytes) {
  try {
    // Huge pages, where the system gives them, spare the buffer most of its
    // page faults.
    const std::size_t size = sizeHint > 0 ? sizeHint + 1 : 4096;
    std::string content;
    content.reserve(size);
    AdviseHugePages(content.data(), size);
    content.resize(size);
    std::size_t filled = 0;
    for (;;) {
      if (filled == content.size()) content.resize(content.size() * 2);
      const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
      if (got < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
    bytes = std::move(content);
    return true;
  } catch (const std::exception&) {
    errno = ENOMEM;
    return false;
  }
}

// The permissions the system gives a file created now with mode 0666.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// ---- Temporary files --------------------------------------------------------
// A temporary file is named "." + the target's name + "." + the writer's
// process id + "." + six random characters, and its writer holds a lock on it
// from its creation to its rename. A killed writer leaves its file behind;
// the next replacement of the same target removes it once the process is gone
// and nobody holds the lock, so that a file another running writer is filling
// is never touched.

std::string TempPrefix(const std::string& target) {
  return "." + target.substr(0, kTempNameKept) + ".";
}

// The characters of a temporary name's random part.
constexpr std::string_view kRandomAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool AllRandomChars(std::string_view s) { return s.find_first_not_of(kRandomAlphabet) == std::string_view::npos; }

std::string RandomChars() {
  static unsigned long long state =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<unsigned long long>(::getpid()) << 32);
  std::string chars(kRandomChars, 'A');
  for (char& c : chars) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    c = kRandomAlphabet[(state >> 33) % kRandomAlphabet.size()];
  }
  return chars;
}

std::string TempName(const std::string& target) {
  return TempPrefix(target) + std::to_string(::getpid()) + "." + RandomChars();
}

// The writer's process id when entry is a temporary file of target, else 0.
pid_t TempWriter(const std::string& entry, const std::string& target) {
  const std::string prefix = TempPrefix(target);
  if (entry.size() <= prefix.size() + kRandomChars + 1 || entry.compare(0, prefix.size(), prefix) != 0) {
    return 0;
  }
  const std::size_t digits = entry.size() - kRandomChars - 1;
  if (entry[digits] != '.') return 0;
  long long pid = 0;
  for (std::size_t i = prefix.size(); i < digits; ++i) {
    if (entry[i] < '0' || entry[i] > '9' || pid > 1000000000) return 0;
    pid = pid * 10 + (entry[i] - '0');
  }
  if (!AllRandomChars(std::string_view(entry).substr(digits + 1))) return 0;
  return static_cast<pid_t>(pid);
}

bool ProcessGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Earlier versions named their temporary file "." + target + "." + six
// random characters, without the writer's process id, and held no lock on
// it; such a file untouched for an hour is one a killed run left.
constexpr std::time_t kOldTempFileAge = 60 * 60;

bool OldTempFile(const std::string& entry, const std::string& target) {
  const std::string prefix = TempPrefix(target);
  if (entry.size() != prefix.size() + kRandomChars || entry.compare(0, prefix.size(), prefix) != 0) return false;
  return AllRandomChars(std::string_view(entry).substr(prefix.size()));
}

// Removes what killed writers left of their temporary files for target.
void RemoveLeftovers(const Location& at) {
  const KeptErrno kept;
  const int listed = ::openat(at.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* folder = ::fdopendir(listed);
  if (folder == nullptr) {
    ::close(listed);
    return;
  }
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(folder)) {
    const pid_t writer = TempWriter(entry->d_name, at.name);
    const bool old = writer <= 0 && OldTempFile(entry->d_name, at.name);
    if (!old && (writer <= 0 || !ProcessGone(writer))) continue;
    FileDescriptor file(::openat(at.folder.get(), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (old && now - info.st_mtime < kOldTempFileAge) continue;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    ::unlinkat(at.folder.get(), entry->d_name, 0);
  }
  ::closedir(folder);
}

// A file for the new content beside the target, locked by this process:
// unnamed where the system allows it (nothing remains of it if the writer is
// killed), else under a temporary name.
struct TempFile {
  FileDescriptor file;
  std::string name;  // empty while the file has no name
};

// The entry of an open descriptor in /proc, which links to its file.
std::string SelfEntry(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// The writer's lock on its temporary file. A file system without locks (an NFS
// mount without its lock service) leaves the writer's running process as the
// file's only protection, which is enough where the cleaner sees that process.
void LockAgainstCleaners(int fd) { ::flock(fd, LOCK_EX); }

bool MakeTempFile(const Location& at, TempFile& temp) {
#if defined(O_TMPFILE)
  // The unnamed file gets its name later through its entry in /proc; without
  // that entry a named file is made from the start.
  temp.file = FileDescriptor(::openat(at.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (temp.file.get() >= 0 &&
      ::faccessat(AT_FDCWD, SelfEntry(temp.file.get()).c_str(), F_OK, AT_SYMLINK_NOFOLLOW) == 0) {
    temp.name.clear();
    LockAgainstCleaners(temp.file.get());
    return true;
  }
#endif
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp.name = TempName(at.name);
    temp.file = FileDescriptor(
        ::openat(at.folder.get(), temp.name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600));
    if (temp.file.get() >= 0) {
      LockAgainstCleaners(temp.file.get());
      return true;
    }
    if (errno != EEXIST) break;
  }
  temp.name.clear();
  return false;
}

// Closes the written file, so that the system reports what it could not
// store, while a second descriptor keeps the lock until the rename; an unnamed
// file then gets a name of its own.
bool FinishTempFile(const Location& at, TempFile& temp) {
  FileDescriptor holder(::dup(temp.file.get()));
  if (holder.get() < 0 || !temp.file.Close()) return false;
  temp.file = std::move(holder);
  if (!temp.name.empty()) return true;
  const std::string self = SelfEntry(temp.file.get());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = TempName(at.name);
    if (::linkat(AT_FDCWD, self.c_str(), at.folder.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temp.name = std::move(name);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// Writes the content over the target itself: for a target whose folder takes
// no new file. On failure the target is left empty, or with its old content
// when restore is set.
bool WriteInPlace(const Location& at, const ContentWriter& content, bool restore, bool durable) {
  FileDescriptor file(::openat(at.folder.get(), at.name.c_str(), (restore ? O_RDWR : O_WRONLY) | O_CLOEXEC));
  if (file.get() < 0) return false;
  std::string old;
  struct stat info;
  if (restore && (::fstat(file.get(), &info) != 0 || !ReadAll(file.get(), static_cast<std::size_t>(info.st_size), old))) {
    return false;
  }
  const ByteSink sink = [&file](std::string_view bytes) { return WriteAll(file.get(), bytes); };
  const bool written = ::ftruncate(file.get(), 0) == 0 && ::lseek(file.get(), 0, SEEK_SET) == 0 &&
                       content(sink) && (!durable || ::fsync(file.get()) == 0);
  if (written) return file.Close();
  const KeptErrno kept;
  if (::ftruncate(file.get(), 0) == 0 && restore && ::lseek(file.get(), 0, SEEK_SET) == 0 &&
      WriteAll(file.get(), old)) {
    ::fsync(file.get());
  }
  return false;
}

// Writes the content into what the name leads to, opened as it stands (a
// device, a FIFO, a terminal): there is nothing to replace and nothing to put
// back.
bool WriteDirectly(const Location& at, const ContentWriter& content) {
  FileDescriptor file(::openat(at.folder.get(), at.name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return false;
  const ByteSink sink = [&file](std::string_view bytes) { return WriteAll(file.get(), bytes); };
  if (!content(sink)) return false;
  return file.Close();
}

}  // namespace

std::filesystem::path FsPath(const std::u16string& path) {
  return std::filesystem::path(EncodeUtf8(path));
}

std::u16string FromFsPath(const std::filesystem::path& path) {
  return DecodeUtf8(path.native());
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  Location at;
  if (!Locate(path, at)) return false;
  FileDescriptor file(::openat(at.folder.get(), at.name.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return false;
  struct stat info;
  if (::fstat(file.get(), &info) != 0) return false;
  if (S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return false;
  }
  // The size is where reading starts; a file that grows meanwhile, or one the
  // system reports as empty, is read to its end all the same. A file too large
  // for memory is one that cannot be read.
  return ReadAll(file.get(), info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0, bytes);
}

bool ReplaceFile(const std::filesystem::path& path, const ContentWriter& content, const ReplaceOptions& options) {
  Location at;
  if (!Locate(path, at)) return false;
  // What the name leads to as the system follows it (through /proc's links
  // too): a device, a FIFO or a terminal takes the bytes as they come.
  struct stat target;
  const bool found = ::fstatat(at.folder.get(), at.name.c_str(), &target, 0) == 0;
  if (!found && errno != ENOENT) return false;
  if (found && !S_ISREG(target.st_mode)) {
    if (S_ISDIR(target.st_mode)) {
      errno = EISDIR;
      return false;
    }
    return WriteDirectly(at, content);
  }
  if (!FollowLinks(at)) return false;
  // Only "no such file" is a new file: a target that cannot be looked at now
  // keeps its content, its mode and its protection.
  struct stat existing;
  const bool exists = ::fstatat(at.folder.get(), at.name.c_str(), &existing, 0) == 0;
  if (!exists && errno != ENOENT) return false;
  if (exists && !S_ISREG(existing.st_mode)) {
    errno = EISDIR;
    return false;
  }
  // A file the user may not write is not replaced, as a read-only file is not
  // on Windows: the protection is the user's wish, not an obstacle.
  if (exists && ::faccessat(at.folder.get(), at.name.c_str(), W_OK, AT_EACCESS) != 0) return false;
  const mode_t mode = exists ? (existing.st_mode & 07777) : NewFileMode();

  RemoveLeftovers(at);
  TempFile temp;
  if (!MakeTempFile(at, temp)) {
    if (!exists || options.inPlace == InPlaceWrite::Never) return false;
    return WriteInPlace(at, content, options.inPlace == InPlaceWrite::Restore, options.durable);
  }
  const ByteSink sink = [&temp](std::string_view bytes) { return WriteAll(temp.file.get(), bytes); };
  const bool written = content(sink) && ::fchmod(temp.file.get(), mode) == 0 &&
                       (!options.durable || ::fsync(temp.file.get()) == 0) && FinishTempFile(at, temp) &&
                       ::renameat(at.folder.get(), temp.name.c_str(), at.folder.get(), at.name.c_str()) == 0;
  if (written) return true;
  const KeptErrno kept;
  if (!temp.name.empty()) ::unlinkat(at.folder.get(), temp.name.c_str(), 0);
  return false;
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, const ReplaceOptions& options) {
  return ReplaceFile(path, [bytes](const ByteSink& sink) { return sink(bytes); }, options);
}

bool FileExists(const std::filesystem::path& path) {
  Location at;
  struct stat info;
  return Locate(path, at) && ::fstatat(at.folder.get(), at.name.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode);
}

FileLookup LookUpFile(const std::filesystem::path& path) {
  Location at;
  struct stat info;
  if (!Locate(path, at) || ::fstatat(at.folder.get(), at.name.c_str(), &info, 0) != 0) {
    return errno == ENOENT ? FileLookup::Absent : FileLookup::Failed;
  }
  if (S_ISREG(info.st_mode)) return FileLookup::File;
  errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  return FileLookup::NotAFile;
}

bool RenameWithoutReplacing(const std::u16string& from, const std::u16string& to) {
  Location source;
  Location target;
  if (!Locate(from, source) || !Locate(to, target)) return false;
  if (::renameat2(source.folder.get(), source.name.c_str(), target.folder.get(), target.name.c_str(),
                  RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that rename: a second name, then the first removed.
  if (::linkat(source.folder.get(), source.name.c_str(), target.folder.get(), target.name.c_str(), 0) != 0) {
    return false;
  }
  if (::unlinkat(source.folder.get(), source.name.c_str(), 0) == 0) return true;
  const KeptErrno kept;
  ::unlinkat(target.folder.get(), target.name.c_str(), 0);
  return false;
}

bool RemoveFile(const std::filesystem::path& path) {
  Location at;
  return Locate(path, at) && ::unlinkat(at.folder.get(), at.name.c_str(), 0) == 0;
}

}  // namespace platform
