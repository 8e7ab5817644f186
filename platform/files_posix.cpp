// Whole-file reading and safe replacement on POSIX. Paths reach the system as
// UTF-8 bytes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>

#include "Platform.h"

namespace platform {
namespace {

// The longest part of the target's name kept in the temporary file's name, so
// that the dot, the name and the six random characters stay within NAME_MAX.
constexpr std::size_t kTempNameKept = 200;

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and tells whether the system accepted the close.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// The path as the system takes it; false for a path the system cannot name
// (a U+0000 inside would cut it short and name another file).
bool SystemPath(const std::u16string& path, std::string& name) {
  if (path.find(u'\0') != std::u16string::npos) return false;
  name = EncodeUtf8(path);
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The permissions the system gives a file created now with mode 0666.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The file the bytes end up in: a link is followed so that it keeps pointing
// at the replaced content.
std::string ReplacedTarget(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      std::string target(resolved);
      std::free(resolved);
      return target;
    }
  }
  return path;
}

std::string TempTemplateFor(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return folder + "." + name.substr(0, kTempNameKept) + ".XXXXXX";
}

}  // namespace

std::filesystem::path FsPath(const std::u16string& path) {
  return std::filesystem::path(EncodeUtf8(path));
}

std::u16string FromFsPath(const std::filesystem::path& path) {
  return DecodeUtf8(path.native());
}

bool ReadWholeFile(const std::u16string& path, std::string& bytes) {
  std::string name;
  if (!SystemPath(path, name)) return false;
  FileDescriptor file(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return false;
  struct stat info;
  if (::fstat(file.get(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  // The size is where reading starts; a file that grows meanwhile, or one the
  // system reports as empty, is read to its end all the same. A file too large
  // for memory is one that cannot be read.
  try {
    std::string content(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 4096, '\0');
    std::size_t filled = 0;
    for (;;) {
      if (filled == content.size()) content.resize(content.size() * 2);
      const ssize_t got = ::read(file.get(), content.data() + filled, content.size() - filled);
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
    return false;
  }
}

bool ReplaceFile(const std::u16string& path, const ContentWriter& content, const ReplaceOptions& options) {
  std::string name;
  if (!SystemPath(path, name) || name.empty()) {
    errno = ENOENT;
    return false;
  }
  const std::string target = ReplacedTarget(name);
  struct stat existing;
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    errno = EISDIR;
    return false;
  }
  const mode_t mode = exists ? (existing.st_mode & 07777) : NewFileMode();

  std::string temp = TempTemplateFor(target);
  FileDescriptor file(::mkostemp(temp.data(), O_CLOEXEC));
  if (file.get() < 0) return false;
  const ByteSink sink = [&file](std::string_view bytes) { return WriteAll(file.get(), bytes); };
  const bool written = content(sink) && ::fchmod(file.get(), mode) == 0 &&
                       (!options.durable || ::fsync(file.get()) == 0) && file.Close() &&
                       ::rename(temp.c_str(), target.c_str()) == 0;
  if (!written) {
    const int reason = errno;
    ::unlink(temp.c_str());
    errno = reason;
    return false;
  }
  return true;
}

bool ReplaceFile(const std::u16string& path, std::string_view bytes, const ReplaceOptions& options) {
  return ReplaceFile(path, [bytes](const ByteSink& sink) { return sink(bytes); }, options);
}

bool FileExists(const std::u16string& path) {
  std::string name;
  struct stat info;
  return SystemPath(path, name) && ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool RemoveFile(const std::u16string& path) {
  std::string name;
  return SystemPath(path, name) && ::unlink(name.c_str()) == 0;
}

}  // namespace platform
