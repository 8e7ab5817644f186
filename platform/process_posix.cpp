// Facts about the running process on POSIX. The locale's encoding is UTF-8.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <string>

#include "Platform.h"

namespace platform {
namespace {

// The link names the executable with every link in its path resolved; empty
// when the system cannot say, or the name is too long for the link.
std::string LinkedPath(bool& tooLong) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
    if (length < 0) {
      tooLong = errno == ENAMETOOLONG;
      return {};
    }
    if (static_cast<std::size_t>(length) < target.size()) {
      target.resize(static_cast<std::size_t>(length));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

// The list of the process's mappings names each mapped file however long its
// path is; the executable is the mapping of the file the link leads to.
std::string MappedPath() {
  struct stat exe;
  if (::stat("/proc/self/exe", &exe) != 0) return {};
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    unsigned devMajor = 0, devMinor = 0;
    std::uintmax_t inode = 0;
    int pathStart = 0;
    if (std::sscanf(line.c_str(), "%*s %*s %*s %x:%x %ju %n", &devMajor, &devMinor, &inode, &pathStart) != 3) continue;
    if (devMajor != major(exe.st_dev) || devMinor != minor(exe.st_dev) || inode != exe.st_ino) continue;
    const std::string path = line.substr(static_cast<std::size_t>(pathStart));
    // A path that is not absolute, or one the list had to mark or escape, is
    // not a name to go by.
    if (path.empty() || path.front() != '/' || path.find('\\') != std::string::npos ||
        path.ends_with(" (deleted)")) {
      return {};
    }
    return path;
  }
  return {};
}

}  // namespace

std::filesystem::path ExecutableFile() {
  bool tooLong = false;
  const std::string linked = LinkedPath(tooLong);
  if (!linked.empty()) return linked;
  return tooLong ? MappedPath() : std::string();
}

std::u16string ExecutablePath() { return DecodeUtf8(ExecutableFile().native()); }

std::vector<std::u16string> CommandLineArguments(int argc, char** argv) {
  std::vector<std::u16string> arguments;
  for (int i = 1; argv != nullptr && i < argc && argv[i] != nullptr; ++i) arguments.push_back(DecodeUtf8(argv[i]));
  return arguments;
}

char16_t PathSeparator() { return u'/'; }

}  // namespace platform
