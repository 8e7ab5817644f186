// Facts about the running process on POSIX. The locale's encoding is UTF-8.
#include <unistd.h>

#include "Platform.h"

namespace platform {

std::u16string ExecutablePath() {
  // The link names the executable with every link in its path resolved.
  std::string target(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < target.size()) {
      target.resize(static_cast<std::size_t>(length));
      return DecodeUtf8(target);
    }
    target.resize(target.size() * 2);
  }
}

std::vector<std::u16string> CommandLineArguments(int argc, char** argv) {
  std::vector<std::u16string> arguments;
  for (int i = 1; argv != nullptr && i < argc && argv[i] != nullptr; ++i) arguments.push_back(DecodeUtf8(argv[i]));
  return arguments;
}

char16_t PathSeparator() { return u'/'; }

}  // namespace platform
