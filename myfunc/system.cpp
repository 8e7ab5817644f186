// Files, the Esc key and colours.
#include "MyFunc.h"

#include <atomic>
#include <new>

#include "Platform.h"

namespace {

std::atomic<EscProbe> g_escProbe{nullptr};

}  // namespace

bool FileExistsSafe(const std::u16string& fn) {
  if (fn.empty()) return false;
  return platform::FileExists(fn);
}

bool DeleteFileSafe(const std::u16string& fn) {
  if (fn.empty()) return false;
  return platform::RemoveFile(fn);
}

std::filesystem::path BesideExecutable(const std::filesystem::path& name) {
  try {
    const std::filesystem::path program = platform::ExecutableFile();
    if (program.empty()) return {};
    return program.parent_path() / name;
  } catch (const std::bad_alloc&) {
    return {};
  }
}

bool EscPressed() {
  EscProbe probe = g_escProbe.load();
  return probe != nullptr ? probe() : platform::EscKeyDown();
}

EscProbe SetEscProbe(EscProbe probe) { return g_escProbe.exchange(probe); }

int32_t MakeRGB(int32_t r, int32_t g, int32_t b) {
  // Two's complement wrap instead of undefined overflow for out-of-range parts.
  return static_cast<int32_t>(static_cast<uint32_t>(r) + static_cast<uint32_t>(g) * 256u +
                              static_cast<uint32_t>(b) * 65536u);
}
