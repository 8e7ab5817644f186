// Interrupts on Windows: a process is ended from outside without a signal it
// could act on, so there is nothing to arrange.
#include "Platform.h"

namespace platform {

bool DeleteOnInterrupt(const std::u16string&) { return true; }

void KeepOnInterrupt() {}

InterruptsHeldBack::InterruptsHeldBack() = default;

InterruptsHeldBack::~InterruptsHeldBack() = default;

}  // namespace platform
