// jgtool replay, run as a program: the answer it writes for each override.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_jgtool.h"

namespace {

using jgtool_test::CrLfLines;
using jgtool_test::ExpectOneErrorLine;
using jgtool_test::RunResult;
using jgtool_test::ToolFolder;

// A curve of one line, a text of size 1 and a three-point solid of RGB colour
// 255, all in layer group 1, layer 2, with widths.
const std::string kHostFile = CrLfLines({
    "lg1 0", "ly2 0", "lc3", "lt2", "lw4",
    "pl", "10 20 30 40", "#",
    "cn1", "cn$Gothic", R"(ch 0 0 1 0 "Hi)",
    "lc10 255", "sl 0 0 1 0 1 1",
});

// These lines stand for the same entities in the expected answers below. The overrides change the
// attribute lines around them, not the entities' own coordinates or text.
const char* const kLine = "10 20 30 40";
// The host's file writes this font as "cn$Gothic"; the answer puts a quotation mark before the
// dollar sign.
const char* const kFont = R"(cn"$Gothic)";
const char* const kText = R"(ch 0 0 1 0 "Hi)";
const char* const kSolid = "sl 0 0 1 0 1 1";

// One row of the table: options go between "replay" and the file name, and answer lists the
// expected lines without their line ends.
struct ReplayCase {
  const char* name;
  std::vector<std::string> options;
  std::vector<std::string> answer;
};

// An attribute line appears in the answer only where the value changes, so an override can remove
// lines as well as alter them. With "--col 4" the line and the solid share a colour, and the "lc10
// 255" before the solid disappears. Each row is compared as the whole output, so a line too many
// fails as well.
TEST(Replay, OverridesReachTheAnswer) {
  // With "--lgrp 5" the answer ends in "lg1" and "ly2", and with "--lay 7" in "ly2", which returns
  // to the layer the host's file had set. "--rgb 65280" shows only at the solid; the line gets a
  // plain "lc10". "--tcol 6" turns "cn1" into "cn0 3 3 0 6", the size spelled out with the new
  // colour. "--polyline" moves the curve behind the other entities, between "pl" and "#".
  const std::vector<ReplayCase> cases = {
      {"stored attributes", {},
       {"lg1", "ly2", "lc3", "lt2", "lw4", kLine, "cn1", "cc0", kFont, kText, "lc10 255", kSolid}},
      {"layer group outside 0..15 keeps", {"--lgrp", "16"},
       {"lg1", "ly2", "lc3", "lt2", "lw4", kLine, "cn1", "cc0", kFont, kText, "lc10 255", kSolid}},
      {"layer group", {"--lgrp", "5"},
       {"lg5", "ly2", "lc3", "lt2", "lw4", kLine, "cn1", "cc0", kFont, kText, "lc10 255", kSolid,
        "lg1", "ly2"}},
      {"layer", {"--lay", "7"},
       {"lg1", "ly7", "lc3", "lt2", "lw4", kLine, "cn1", "cc0", kFont, kText, "lc10 255", kSolid,
        "ly2"}},
      {"colour", {"--col", "4"},
       {"lg1", "ly2", "lc4", "lt2", "lw4", kLine, "cn1", "cc0", kFont, kText, kSolid}},
      {"negative colour", {"--col", "-2"},
       {"lg1", "ly2", "lc-2", "lt2", "lw4", kLine, "cn1", "cc0", kFont, kText, kSolid}},
      {"RGB colour", {"--col", "10", "--rgb", "65280"},
       {"lg1", "ly2", "lc10", "lt2", "lw4", kLine, "cn1", "cc0", kFont, kText, "lc10 65280", kSolid}},
      {"line type", {"--ltp", "5"},
       {"lg1", "ly2", "lc3", "lt5", "lw4", kLine, "cn1", "cc0", kFont, kText, "lc10 255", kSolid}},
      {"width", {"--wid", "9"},
       {"lg1", "ly2", "lc3", "lt2", "lw9", kLine, "cn1", "cc0", kFont, kText, "lc10 255", kSolid}},
      {"text colour", {"--tcol", "6"},
       {"lg1", "ly2", "lc3", "lt2", "lw4", kLine, "cn0 3 3 0 6", "cc0", kFont, kText, "lc10 255",
        kSolid}},
      {"base point", {"--mbs", "4"},
       {"lg1", "ly2", "lc3", "lt2", "lw4", kLine, "cn1", "cc4", kFont, kText, "lc10 255", kSolid}},
      {"curves last as polylines", {"--polyline"},
       {"lg1", "ly2", "cn1", "cc0", kFont, kText, "lc10 255", kSolid, "lc3", "lt2", "lw4", "pl", kLine,
        "#"}},
  };
  for (const ReplayCase& c : cases) {
    SCOPED_TRACE(c.name);
    ToolFolder folder;
    folder.Write("JWC_TEMP.TXT", kHostFile);
    std::vector<std::string> args = {"replay"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(folder.Arg("JWC_TEMP.TXT"));
    const RunResult r = folder.Run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, CrLfLines(c.answer));
    EXPECT_EQ(r.err, "");
    // Without -o or --in-place the answer goes to standard output and the host's file keeps its
    // bytes.
    EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), kHostFile);
  }
}

TEST(Replay, InPlaceAnswersTheDefaultFileAsAToolAnswersItsHost) {
  ToolFolder folder;
  const std::string host = "\xEF\xBB\xBF" + CrLfLines({"lg0", "ly0", R"(ch 0 0 1 0 "図)"});
  // The host's file was UTF-8, so the answer is too, mark included.
  const std::string answer =
      "\xEF\xBB\xBF" + CrLfLines({"lg0", "ly0", "cn0 3 3 0 2", "cc0",
                                  "cn\"$<\xEF\xBC\xAD\xEF\xBC\xB3 "
                                  "\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF>",
                                  R"(ch 0 0 1 0 "図)"});
  folder.Write("JWC_TEMP.TXT", host);
  // No file is named, so replay takes JWC_TEMP.TXT from the working folder. This run comes before
  // the --in-place one, which overwrites the file both of them read.
  RunResult r = folder.Run({"replay", "--tcol", "2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, answer);
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), host);

  r = folder.Run({"replay", "--in-place", "--tcol", "2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // With --in-place the answer goes to the file alone, and standard output stays empty.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), answer);
}

TEST(Replay, OutputGoesToAnotherFileAndLeavesTheHostsFile) {
  ToolFolder folder;
  folder.Write("in.txt", kHostFile);
  // The name holds UTF-8 bytes outside ASCII, so this also checks that such a name reaches the
  // file system unchanged.
  const std::string out = "\xE5\x87\xBA\xE5\x8A\x9B.txt";
  const RunResult r = folder.Run({"replay", "--output", folder.Arg(out), "--col", "4", folder.Arg("in.txt")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(folder.Read("in.txt"), kHostFile);
  // These are the lines the "colour" row above expects on standard output; the destination does
  // not alter the answer.
  EXPECT_EQ(folder.Read(out),
            CrLfLines({"lg1", "ly2", "lc4", "lt2", "lw4", kLine, "cn1", "cc0", kFont, kText, kSolid}));
}

TEST(Replay, FileErrorsAreOneLineAndExitOne) {
  ToolFolder folder;
  // A missing host file writes nothing, not even the output file.
  RunResult r = folder.Run({"replay", "--output", folder.Arg("out.txt"), folder.Arg("missing.txt")});
  EXPECT_EQ(r.exitCode, 1);
  ExpectOneErrorLine(r);
  EXPECT_FALSE(jgtool_test::fs::exists(folder.File("out.txt")));
  // Trying to read the missing file must not create it either.
  EXPECT_FALSE(jgtool_test::fs::exists(folder.File("missing.txt")));

  // An answer that cannot be written.
  folder.Write("in.txt", kHostFile);
  // The missing folders are not made on the way; the write fails and the input stays as it was.
  r = folder.Run({"replay", "--output", folder.Arg("no/such/folder/out.txt"), folder.Arg("in.txt")});
  EXPECT_EQ(r.exitCode, 1);
  ExpectOneErrorLine(r);
  EXPECT_EQ(folder.Read("in.txt"), kHostFile);
}

TEST(Replay, UsageErrorsLeaveTheFileAlone) {
  // The rows are a value that is no number, one beyond a 32-bit int (99999999999 against
  // 2147483647), a missing value, an option given twice, an unknown option, a second file, two
  // destinations at once, and an output that is the input.
  const std::vector<std::vector<std::string>> cases = {
      {"--col", "red"},
      {"--col", "99999999999"},
      {"--col"},
      {"--lgrp", "1", "--lgrp", "2"},
      {"--nosuchoption"},
      {"extra.txt"},
      {"--in-place", "-o", "out.txt"},
      {"-o", "in.txt"},
  };
  for (const auto& options : cases) {
    SCOPED_TRACE(::testing::PrintToString(options));
    ToolFolder folder;
    folder.Write("in.txt", kHostFile);
    // The file name comes before the options here, so options are also accepted after it.
    std::vector<std::string> args = {"replay", "in.txt"};
    args.insert(args.end(), options.begin(), options.end());
    const RunResult r = folder.Run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    ExpectOneErrorLine(r);
    EXPECT_EQ(folder.Read("in.txt"), kHostFile);
  }
}

// What the answer's encoding cannot carry, and what the file's bytes do not
// spell, is written and read as the rules say, and told in one warning line
// each; the exit status stays 0.
TEST(Replay, ReplacedCharactersAreToldAndTheBytesStay) {
  // Builds a UTF-16 file with its byte-order mark, low byte first: U+00E9 becomes E9 00. A
  // character above U+FFFF is already two units in the text and so takes four bytes.
  const auto utf16 = [](std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
      bytes += static_cast<char>(unit & 0xFF);
      bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
  };
  const struct {
    const char* name;
    std::string input;
    std::string text;  // the answer's last line
    // The whole of standard error, so an empty string also demands that no warning appears.
    std::string err;
  } cases[] = {
      {"UTF-16 answered in the code page", utf16(u"ch 0 0 1 0 \"Caf\u00E9 \U0001F600 \u22125\r\n"),
       "ch 0 0 1 0 \"Caf? ? ?5",
       "jgtool: warning: 3 characters that the ANSI code page cannot carry were written as \"?\"; the first, "
       "U+00E9 \"\u00E9\", in answer line 6\n"},
      {"code page bytes that are no character", "hk 0\r\nch 0 0 1 0 \"a\x81\r\n", "ch 0 0 1 0 \"a?",
       "jgtool: warning: 1 byte sequence of \"in.txt\" that no character of its encoding stands for was read as "
       "U+FFFD; the first in line 2\n"
       "jgtool: warning: 1 character that the ANSI code page cannot carry was written as \"?\"; the first, "
       "U+FFFD \"\uFFFD\", in answer line 6\n"},
      {"UTF-8 bytes that are no character", "\xEF\xBB\xBF" "ch 0 0 1 0 \"a\xFF\r\n", "ch 0 0 1 0 \"a\uFFFD",
       "jgtool: warning: 1 byte sequence of \"in.txt\" that no character of its encoding stands for was read as "
       "U+FFFD; the first in line 1\n"},
      {"nothing replaced", "ch 0 0 1 0 \"\x93\xFA\r\n", "ch 0 0 1 0 \"\x93\xFA", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ToolFolder folder;
    folder.Write("in.txt", c.input);

    const RunResult r = folder.Run({"replay", "in.txt"});

    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, c.err);
    // Only the last line is compared, since the attribute lines before it are not what these cases
    // are about.
    EXPECT_TRUE(r.out.ends_with(c.text + "\r\n")) << r.out;
  }
}

}  // namespace
