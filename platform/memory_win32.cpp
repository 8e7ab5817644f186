// Memory hints on Windows: large pages need a privilege that a user's
// process does not have, so there is nothing to ask for.
#include "Platform.h"

namespace platform {

void AdviseHugePages(void*, std::size_t) {}

std::size_t WholeHugePagesRoom(std::size_t bytes) { return bytes; }

}  // namespace platform
