// Reaching a file through its open folder (posix_location.h).
#include <climits>
#include <string>

#include "Platform.h"
#include "posix_location.h"

namespace platform::posix {

bool Locate(int base, const std::string& path, Location& at) {
  const std::size_t slash = path.rfind('/');
  at.name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (at.name.empty() || at.name == "." || at.name == "..") {
    errno = EISDIR;
    return false;
  }
  if (slash == std::string::npos) {
    at.folder = FileDescriptor(::openat(base, ".", kFolderFlags));
    return at.folder.get() >= 0;
  }
  const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
  if (folder.size() < PATH_MAX) {
    at.folder = FileDescriptor(::openat(base, folder.c_str(), kFolderFlags));
    return at.folder.get() >= 0;
  }
  FileDescriptor current(::openat(base, folder.front() == '/' ? "/" : ".", kFolderFlags));
  std::size_t start = 0;
  while (current.get() >= 0 && start < folder.size()) {
    std::size_t end = folder.find('/', start);
    if (end == std::string::npos) end = folder.size();
    if (end > start) {
      const std::string part = folder.substr(start, end - start);
      current = FileDescriptor(::openat(current.get(), part.c_str(), kFolderFlags));
    }
    start = end + 1;
  }
  if (current.get() < 0) return false;
  at.folder = std::move(current);
  return true;
}

bool Locate(const std::filesystem::path& path, Location& at) {
  const std::string& name = path.native();
  if (name.find('\0') != std::string::npos) {
    errno = EINVAL;
    return false;
  }
  if (name.empty()) {
    errno = ENOENT;
    return false;
  }
  return Locate(AT_FDCWD, name, at);
}

}  // namespace platform::posix
