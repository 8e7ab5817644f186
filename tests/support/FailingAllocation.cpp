// The replaceable operator new of the test binaries that link this file.
#include "FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace failing_allocation {
namespace {

std::atomic<long> left{-1};  // allocations still allowed; -1 for no limit
std::atomic<bool> refused{false};
std::atomic<bool> once{false};  // allocations succeed again after the refused one

void* Allocate(std::size_t size) {
  long allowed = left.load();
  while (allowed >= 0 && !left.compare_exchange_weak(allowed, allowed == 0 ? 0 : allowed - 1)) {
  }
  if (allowed == 0) {
    refused = true;
    if (once) left = -1;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void Arm(long count, bool onlyOnce) {
  refused = false;
  once = onlyOnce;
  left = count;
}

}  // namespace

void RefuseAfter(long count) { Arm(count, false); }

void RefuseOnce(long count) { Arm(count, true); }

void Disarm() { left = -1; }

bool Refused() { return refused; }

}  // namespace failing_allocation

void* operator new(std::size_t size) { return failing_allocation::Allocate(size); }
void* operator new[](std::size_t size) { return failing_allocation::Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
