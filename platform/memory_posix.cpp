// Memory hints on POSIX systems.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Platform.h"

namespace {

#if defined(__linux__)
// False where the system's setting for huge pages is "never", or cannot be read.
bool HugePagesAllowed() {
  std::FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
  if (f == nullptr) return false;
  char setting[128] = {};
  const std::size_t n = std::fread(setting, 1, sizeof setting - 1, f);
  std::fclose(f);
  return std::strstr(setting, "[never]") == nullptr && n != 0;
}
#endif

}  // namespace

namespace platform {

void AdviseHugePages(void* p, std::size_t size) {
#if defined(MADV_HUGEPAGE)
  // The hint is given to every small page the range touches, so that a block
  // placed on whole huge pages (WholeHugePagesRoom) has it on all of them,
  // though its bytes start a few after the first one's boundary.
  static const auto small = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t first = begin & ~(small - 1);
  const std::uintptr_t last = (begin + size + small - 1) & ~(small - 1);
  if (size != 0) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#if defined(__linux__)
  // Such a block's first huge page already holds a touched small page (the
  // allocator's words before the block), which keeps the system from backing
  // it with a huge page on its own; Linux 6.1 and later make it one now when
  // asked. Only a huge page the range fills from its first small page on is
  // asked for, so that no other memory is made part of one, and never where
  // the system's owner turned huge pages off, which the request would pass
  // over. Older systems refuse, and it stays in small pages.
  constexpr int kCollapse = 25;  // MADV_COLLAPSE, which the C library's headers may not name yet
  static const bool allowed = HugePagesAllowed();
  const std::uintptr_t head = begin & ~(kHugePageBytes - 1);
  if (allowed && begin - head < small && size >= kHugePageBytes - (begin - head)) {
    ::madvise(reinterpret_cast<void*>(head), kHugePageBytes, kCollapse);
  }
#endif
#else
  (void)p;
  (void)size;
#endif
}

std::size_t WholeHugePagesRoom(std::size_t bytes) {
#if defined(__linux__) && defined(__GLIBC__)
  // glibc maps a large block on its own, with two words before the bytes
  // and one after them, and Linux starts an unnamed mapping whose length is
  // whole huge pages on a huge page's boundary.
  constexpr std::size_t kAround = 3 * sizeof(std::size_t);
  if (bytes < kHugePageBytes || bytes > SIZE_MAX - kAround - kHugePageBytes) return bytes;
  return (bytes + kAround + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes - kAround;
#else
  return bytes;
#endif
}

}  // namespace platform
