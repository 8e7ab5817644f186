// jgtool check: the lines the reader ignored or took only in part.
#include <gtest/gtest.h>

#include <string>

#include "run_jgtool.h"

namespace {

using jgtool_test::CrLfLines;
using jgtool_test::RunResult;
using jgtool_test::RunSetup;
using jgtool_test::ToolFolder;

TEST(Check, TheBundledExamplesHaveNoLineTheReaderLeftOut) {
  // The tool runs in its own scratch folder, so the examples are named by their full path from the
  // build.
  for (const char* example : {PELNO_EXAMPLES_DIR "/basic/JWC_TEMP.TXT", PELNO_EXAMPLES_DIR "/r1/JWC_TEMP.TXT"}) {
    SCOPED_TRACE(example);
    ToolFolder folder;
    const RunResult r = folder.Run({"check", example});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
  }
}

TEST(Check, ListsEachBadLineWithTheFileAndItsNumber) {
  ToolFolder folder;
  const std::string file =
      CrLfLines({"lg0", "hk", "ci 1 2", "0 0 1 1", "nonsense 1 2 3 4 5", "", "ci 0 0 1", "zzz not a record"});
  folder.Write("bad.txt", file);
  const RunResult r = folder.Run({"check", "bad.txt"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "");
  // Lines 2, 3, 5 and 8 are listed, each once, in order; the others were taken.
  std::vector<int> listed;
  std::size_t start = 0;
  while (start < r.out.size()) {
    const std::size_t end = r.out.find('\n', start);
    const std::string line = r.out.substr(start, end - start);
    EXPECT_EQ(line.rfind("bad.txt:", 0), 0u) << line;
    // The prefix "bad.txt:" is 8 characters long, so the search for the second colon starts after
    // it. In "bad.txt:2: ..." that colon is at 9, and the one character from 8 gives 2.
    const std::size_t colon = line.find(':', 8);
    listed.push_back(std::stoi(line.substr(8, colon - 8)));
    EXPECT_GT(line.size(), colon + 2) << "no reason: " << line;
    EXPECT_EQ(line.substr(colon, 2), ": ");
    start = end + 1;
  }
  EXPECT_EQ(listed, (std::vector<int>{2, 3, 5, 8}));

  // The same bytes through standard input: the findings must be the same kind, with "-" in place
  // of the file name.
  RunSetup input;
  input.withInput = true;
  input.input = file;
  const RunResult fromInput = folder.Run({"check", "-"}, input);
  EXPECT_EQ(fromInput.exitCode, 1);
  EXPECT_EQ(fromInput.out.rfind("-:2: ", 0), 0u) << fromInput.out;
}

}  // namespace
