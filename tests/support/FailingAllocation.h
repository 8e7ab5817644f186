// A test binary's operator new that can be told to refuse an allocation, so
// that running out of memory can be tried at every allocation an operation
// makes.
#pragma once

namespace failing_allocation {

// The allocation after the next `count` ones throws std::bad_alloc, and so
// does every one after it until Disarm.
void RefuseAfter(long count);
// Only the allocation after the next `count` ones throws std::bad_alloc, as
// when one large request finds no memory and later small ones do.
void RefuseOnce(long count);
// Allocations succeed again.
void Disarm();
// Some allocation was refused since RefuseAfter or RefuseOnce.
bool Refused();

}  // namespace failing_allocation
