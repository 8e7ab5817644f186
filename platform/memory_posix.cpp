// Memory hints on POSIX systems.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "Platform.h"

namespace platform {

void AdviseHugePages(void* p, std::size_t size) {
#if defined(MADV_HUGEPAGE)
  // Only the huge pages wholly inside the range can be asked for.
  const auto begin = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t first = (begin + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  const std::uintptr_t last = (begin + size) & ~(kHugePageBytes - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)p;
  (void)size;
#endif
}

}  // namespace platform
