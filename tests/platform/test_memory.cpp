// Memory hints: the room chosen for large blocks, and hints that never change
// what the memory holds.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

#include "Platform.h"

namespace {

using platform::kHugePageBytes;

TEST(Memory, WholeHugePagesRoomIsNeverLessThanAskedAndWastesLessThanAHugePage) {
  for (std::size_t bytes : {std::size_t{0}, std::size_t{1}, kHugePageBytes - 24, kHugePageBytes - 23, kHugePageBytes,
                            5 * kHugePageBytes + 7, SIZE_MAX - kHugePageBytes, SIZE_MAX}) {
    const std::size_t room = platform::WholeHugePagesRoom(bytes);
    EXPECT_GE(room, bytes) << bytes;
    EXPECT_LT(room - bytes, kHugePageBytes) << bytes;
  }
  // Blocks below a huge page are left as asked: rounding them up would cost
  // a huge page each.
  EXPECT_EQ(platform::WholeHugePagesRoom(1000), 1000u);
  EXPECT_EQ(platform::WholeHugePagesRoom(kHugePageBytes - 1), kHugePageBytes - 1);
#if defined(__linux__) && defined(__GLIBC__)
  // With the allocator's three words around it, the block is whole huge pages.
  EXPECT_EQ(platform::WholeHugePagesRoom(kHugePageBytes), 2 * kHugePageBytes - 3 * sizeof(std::size_t));
  EXPECT_EQ(platform::WholeHugePagesRoom(3 * kHugePageBytes - 24), 3 * kHugePageBytes - 3 * sizeof(std::size_t));
#endif
}

TEST(Memory, AdvisingHugePagesKeepsWhatTheMemoryHolds) {
  // Ranges that start and end inside pages, over memory already written and
  // memory not yet touched, the start of a block whose page is touched first.
  const std::size_t count = platform::WholeHugePagesRoom(3 * kHugePageBytes) / sizeof(uint32_t);
  std::vector<uint32_t> values;
  values.reserve(count);
  values.resize(count / 3);
  std::iota(values.begin(), values.end(), 1u);
  platform::AdviseHugePages(values.data(), values.capacity() * sizeof(uint32_t));
  platform::AdviseHugePages(values.data() + 1001, 12345);
  platform::AdviseHugePages(values.data(), 0);
  values.resize(count);
  for (std::size_t k = 0; k < count / 3; ++k) ASSERT_EQ(values[k], k + 1) << k;
  for (std::size_t k = count / 3; k < count; ++k) ASSERT_EQ(values[k], 0u) << k;
}

}  // namespace
