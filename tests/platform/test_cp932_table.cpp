// The code page 932 table compiled in is the one this system's iconv gives
// (scripts/make-cp932-table writes it anew).
#ifndef _WIN32
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(Cp932Table, IsTheOneTheGeneratorWritesFromIconv) {
  std::FILE* generator = ::popen(PELNO_MAKE_CP932_TABLE, "r");
  ASSERT_NE(generator, nullptr);
  std::string written;
  char piece[1 << 16];
  for (std::size_t got; (got = std::fread(piece, 1, sizeof piece, generator)) > 0;) written.append(piece, got);
  ASSERT_EQ(::pclose(generator), 0);
  std::ifstream file(PELNO_CP932_TABLE_SOURCE, std::ios::binary);
  std::ostringstream inTree;
  inTree << file.rdbuf();
  EXPECT_TRUE(written == inTree.str()) << PELNO_CP932_TABLE_SOURCE
                                       << " differs from what scripts/make-cp932-table writes";
}

}  // namespace
#endif
