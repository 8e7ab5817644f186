// Reading a file where it is mapped: its bytes as they are, files that are
// read the usual way instead, and a file shortened while it is mapped.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "mapped_file.h"
#include "run_jgtool.h"

namespace {

using jgtool::MappedFile;
using jgtool_test::ToolFolder;

TEST(MappedFile, HoldsTheFilesBytes) {
  ToolFolder folder;
  const std::string content = "lg1\r\nly2\r\n0 0 10 10\r\n";
  folder.Write("in.txt", content);
  MappedFile mapped;
  ASSERT_TRUE(mapped.Open(folder.Arg("in.txt")));
  EXPECT_EQ(mapped.Bytes(), content);
  EXPECT_FALSE(mapped.Cut());
  // One file at a time: a second one is read the usual way.
  MappedFile second;
  EXPECT_FALSE(second.Open(folder.Arg("in.txt")));
}

TEST(MappedFile, WhatIsNoRegularFileWithBytesIsNotMapped) {
  ToolFolder folder;
  folder.Write("empty.txt", "");
  for (const std::string& name : {folder.Arg("empty.txt"), folder.Arg("missing.txt"), folder.Arg("")}) {
    SCOPED_TRACE(name);
    MappedFile mapped;
    EXPECT_FALSE(mapped.Open(name));
  }
}

TEST(MappedFile, AFileShortenedMeanwhileReadsAsZerosAndSaysSo) {
  ToolFolder folder;
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  folder.Write("in.txt", std::string(3 * page, 'x'));
  {
    MappedFile mapped;
    ASSERT_TRUE(mapped.Open(folder.Arg("in.txt")));
    ASSERT_EQ(::truncate(folder.Arg("in.txt").c_str(), 100), 0);
    const std::string_view bytes = mapped.Bytes();
    ASSERT_EQ(bytes.size(), 3 * page);
    // Reading the pages past the new end would end the process with a bus error.
    EXPECT_EQ(bytes.substr(0, 100), std::string(100, 'x'));
    EXPECT_EQ(bytes.substr(100), std::string(3 * page - 100, '\0'));
    EXPECT_TRUE(mapped.Cut());
  }
  // The next mapping starts afresh.
  folder.Write("next.txt", "lg1\r\n");
  MappedFile next;
  ASSERT_TRUE(next.Open(folder.Arg("next.txt")));
  EXPECT_FALSE(next.Cut());
  EXPECT_EQ(next.Bytes(), "lg1\r\n");
}

}  // namespace
#endif
