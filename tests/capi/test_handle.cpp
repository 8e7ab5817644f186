// The C interface's guards: a null, released or foreign handle and an index
// out of range answer 0 or an empty text and never touch memory; texts cross
// the boundary as UTF-8 both ways; no exception crosses into C.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FailingAllocation.h"
#include "jwwgaibu_c.h"

namespace {

// Every kind of handle that jg_new did not give, or that is gone.
struct BadHandle {
  const char* name;
  // A function rather than a stored handle, so a test gets its bad handle at the moment of use and
  // the released one is made and freed anew for each call.
  jg_data* (*make)();
};

jg_data* Null() { return nullptr; }
// Only the pointer's value outlives the free. Make no other handle between this call and the use
// of its result, since a new one could be given the same address.
jg_data* Released() {
  jg_data* h = jg_new();
  jg_free(h);
  return h;
}
// Static, so the address stays valid after the return: this handle points at readable memory that
// jg_new did not give.
jg_data* Foreign() {
  static std::uint64_t notAHandle[8] = {0xDEADBEEF, 1, 2, 3};
  return reinterpret_cast<jg_data*>(notAHandle);
}

const BadHandle kBadHandles[] = {{"null", Null}, {"released", Released}, {"foreign", Foreign}};

TEST(CHandle, BadHandlesAnswerEmptyAndChangeNothing) {
  for (const BadHandle& b : kBadHandles) {
    SCOPED_TRACE(b.name);
    jg_data* h = b.make();
    // The calls that return a success flag or a count must answer 0 here.
    EXPECT_EQ(jg_OpenTempFile(h, "JWC_TEMP.TXT"), 0);
    EXPECT_EQ(jg_OpenTempData(h, "hq\r\n", 4), 0);
    EXPECT_EQ(jg_SaveTempFile(h, "never-written.txt"), 0);
    EXPECT_EQ(jg_AnswerReplacements(h, nullptr, nullptr), 0);
    // These calls return nothing, so the check is that they come back at all.
    jg_S_Init(h);
    jg_S_Line(h, 0, 0, 1, 1);
    jg_A_Text(h, 0, 0, 0, 1, 0, "x");
    jg_S_EntAll(h, -1, -1, 5, -1, -1, -1, -1, 0);
    // The transforms answer -1 here, because 0 is their answer when no entity was left
    // untransformed.
    EXPECT_EQ(jg_MoveAll(h, 1, 1), -1);
    EXPECT_EQ(jg_MirrorAll(h, 0, 0, 0, 1), -1);
    EXPECT_EQ(jg_EntN(h), 0);
    EXPECT_EQ(jg_t_MemN(h), 0);
    EXPECT_STREQ(jg_t_Mem(h, 0), "");
    EXPECT_STREQ(jg_ZumenFile(h), "");
    jg_line line{};
    // A marker value: it must still be 77 after the refused call, which shows that the caller's
    // record was not written.
    line.CrvNo = 77;
    EXPECT_EQ(jg_EntLine(h, 0, &line), 0);
    EXPECT_EQ(line.CrvNo, 77);
    // Unlike the record call above, jg_EntNo does write its outputs for a bad handle. Starting
    // from -1 proves that the zeros came from the call.
    int kind = -1, no = -1;
    jg_EntNo(h, 0, &kind, &no);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(no, 0);
    // For the released handle this is a second free, which must do nothing.
    jg_free(h);
  }
}

TEST(CHandle, IndexesOutOfRangeAnswerEmpty) {
  jg_data* h = jg_new();
  // One line is the only entity, so line index 0 is valid and 1 is the first index past the end.
  jg_A_Line(h, 0, 0, 1, 1);
  jg_line line{};
  jg_indpoint p{};
  jg_textsize s{};
  // The calls run while the table is being filled; the loop below only compares the results.
  // Points and text sizes are tried at 0 as well, because their numbering starts at 1.
  struct {
    const char* name;
    int got;
  } const rows[] = {
      {"line -1", jg_EntLine(h, -1, &line)},   {"line 1", jg_EntLine(h, 1, &line)},
      {"line null out", jg_EntLine(h, 0, nullptr)}, {"circle 0", jg_EntCirc(h, 0, nullptr)},
      {"ipoint 0", jg_IPoint(h, 0, &p)},        {"ipoint 100", jg_IPoint(h, 100, &p)},
      {"mojisyu 0", jg_Mojisyu(h, 0, &s)},      {"mojisyu 11", jg_Mojisyu(h, 11, &s)},
      {"rgb 357", jg_RGB(h, 357)},              {"lay stat 16", jg_LayStat(h, 16, 0)},
      {"kind 16", jg_EntKindN(h, 16)},
  };
  for (const auto& r : rows) EXPECT_EQ(r.got, 0) << r.name;
  // The valid index is read last, to show that the refused calls left both the handle and its line
  // usable.
  EXPECT_EQ(jg_EntLine(h, 0, &line), 1);
  EXPECT_EQ(line.x2, 1.0);
  EXPECT_STREQ(jg_LayName(h, 0, 16), "");
  EXPECT_STREQ(jg_t_Mem(h, -1), "");
  jg_free(h);
}

TEST(CHandle, TextsCrossAsUtf8BothWays) {
  jg_data* h = jg_new();
  jg_A_Font(h, "ＭＳ ゴシック");
  // The last character lies outside the 16-bit range of Unicode: four bytes in UTF-8 and two units
  // in UTF-16, so a conversion that handles single units only would break it.
  jg_A_Text(h, 0, 1, 2, 1, 0, "図面 𠮷");
  jg_text t{};
  ASSERT_EQ(jg_EntText(h, 0, &t), 1);
  EXPECT_STREQ(t.st, "図面 𠮷");
  EXPECT_STREQ(t.fo, "ＭＳ ゴシック");
  jg_S_Init(h);
  jg_S_EntAll(h, -1, -1, -1, -1, -1, -1, -1, 0);
  // Must stop the test when there are no commands, or the index below would be -1 and the
  // comparison would run against an empty text.
  ASSERT_GT(jg_t_MemN(h), 0);
  // The text is the last command written. Its position 1 2 and the values 1 0 come from jg_A_Text
  // above, and the opening quote has no closing one.
  EXPECT_EQ(std::string(jg_t_Mem(h, jg_t_MemN(h) - 1)), "ch 1 2 1 0 \"図面 𠮷");
  jg_free(h);
}

TEST(CHandle, ReadsFromMemoryAsFromAFile) {
  const std::string file = "\xEF\xBB\xBFhk 30\r\nhp1 10 20\r\n0 0 100 0\r\n";
  jg_data* h = jg_new();
  ASSERT_EQ(jg_OpenTempData(h, file.data(), file.size()), 1);
  // The bytes begin with a UTF-8 byte order mark, and the code reported for them is 1.
  EXPECT_EQ(jg_MojiCode(h), 1);
  EXPECT_EQ(jg_Jikukaku(h), 30.0);
  jg_indpoint p{};
  ASSERT_EQ(jg_IPoint(h, 1, &p), 1);
  EXPECT_EQ(p.flg, 1);
  EXPECT_EQ(p.y, 20.0);
  int kind = 0, no = -1;
  jg_EntNo(h, 0, &kind, &no);
  EXPECT_EQ(kind, JG_ENT_LINE);
  EXPECT_EQ(no, 0);
  // A null buffer with a length other than 0 is refused.
  EXPECT_EQ(jg_OpenTempData(h, nullptr, 5), 0);
  jg_free(h);
}

TEST(CHandle, TransformsMoveTheEntitiesAndCountThoseLeft) {
  const std::string file = "hp1 10 20\r\n0 0 100 0\r\nci 0 0 5\r\n";
  jg_data* h = jg_new();
  ASSERT_EQ(jg_OpenTempData(h, file.data(), file.size()), 1);
  // Each transform returns how many entities it could not change, so 0 means that the line and the
  // circle both followed.
  EXPECT_EQ(jg_MoveAll(h, 1, 2), 0);
  EXPECT_EQ(jg_RotateAll(h, 1, 2, 90), 0);
  EXPECT_EQ(jg_ScaleAll(h, 1, 2, 2), 0);
  EXPECT_EQ(jg_MirrorAll(h, 1, 0, 1, 1), 0);
  // A factor of 0 is refused for both entities, hence 2, and the values checked below are still
  // those from before this call.
  EXPECT_EQ(jg_ScaleAll(h, 0, 0, 0), 2);
  jg_line line{};
  ASSERT_EQ(jg_EntLine(h, 0, &line), 1);
  EXPECT_EQ(line.x2, 1.0);  // (100, 0) moved to (101, 2), turned to (1, 102), scaled
  // Scaling by 2 about (1, 2) takes (1, 102) to (1, 202). The mirror axis is x = 1, which the
  // point lies on, so the mirroring leaves it there.
  EXPECT_EQ(line.y2, 202.0);
  jg_circle circle{};
  ASSERT_EQ(jg_EntCirc(h, 0, &circle), 1);
  EXPECT_EQ(circle.cr, 10.0);
  jg_indpoint p{};
  ASSERT_EQ(jg_IPoint(h, 1, &p), 1);
  // The indicated point keeps its x of 10 from the file: the transforms act on entities, not on
  // these points.
  EXPECT_EQ(p.x, 10.0);
  jg_free(h);
}

// A path crosses as the system's own: its bytes on POSIX (a name in code page
// 932 too), UTF-8 on Windows.
TEST(CHandle, PathsAreTheSystemsOwn) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pelno-capi-names";
  std::filesystem::create_directories(folder);
  std::vector<std::string> names = {"\xE5\x9B\xB3\xE9\x9D\xA2 x.txt"};
#ifndef _WIN32
  // These bytes are not valid UTF-8, yet POSIX allows them in a name, so the library must pass
  // them on unconverted.
  names.push_back("\x90\x7d\x96\xca.txt");
#endif
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
#ifdef _WIN32
    // Going through u8string makes the path read the bytes as UTF-8; a plain char string would be
    // read in the system's code page.
    const std::filesystem::path file = folder / std::filesystem::path(std::u8string(name.begin(), name.end()));
    const std::u8string utf8 = file.u8string();
    const std::string argument(utf8.begin(), utf8.end());
#else
    const std::filesystem::path file = folder / name;
    const std::string argument = file.native();
#endif
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // library opens it.
    std::ofstream(file, std::ios::binary) << "hk 30\r\n";
    jg_data* h = jg_new();
    EXPECT_EQ(jg_OpenTempFile(h, argument.c_str()), 1);
    EXPECT_EQ(jg_Jikukaku(h), 30.0);
    jg_SendMem(h, "lc5");
    EXPECT_EQ(jg_SaveTempFile(h, argument.c_str()), 1);
    std::ifstream in(file, std::ios::binary);
    // The answer replaces the file that was read: the hk line is gone and only the command sent is
    // left.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "lc5\r\n");
    jg_free(h);
  }
  std::filesystem::remove_all(folder);
}

// The exchange file beside the program: a path as the file functions take
// it, in the folder the system gives for this test program.
TEST(CHandle, BesideExecutableNamesTheFileInTheProgramsFolder) {
#ifdef _WIN32
  std::wstring own(32768, L'\0');
  // The call returns the length without the terminator, so the resize cuts the buffer down to the
  // path itself.
  own.resize(GetModuleFileNameW(nullptr, own.data(), static_cast<DWORD>(own.size())));
  const std::filesystem::path folder = std::filesystem::path(own).parent_path();
#else
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
#endif
  jg_data* h = jg_new();
  const std::string text = jg_BesideExecutable(h, "JWC_TEMP.TXT");
#ifdef _WIN32
  const std::filesystem::path file(std::u8string(text.begin(), text.end()));
#else
  const std::filesystem::path file(text);
#endif
  EXPECT_EQ(file.filename(), std::filesystem::path("JWC_TEMP.TXT"));
  // Compares the folders themselves, not their spelling, so a link or another form of the same
  // path still matches.
  EXPECT_TRUE(std::filesystem::equivalent(file.parent_path(), folder)) << text;
  jg_free(h);
  for (const BadHandle& b : kBadHandles) EXPECT_STREQ(jg_BesideExecutable(b.make(), "x"), "") << b.name;
}

// A failed file operation leaves its reason on the handle, whatever the
// caller's own errno: a missing file, a folder, a write into a missing
// folder; the next one that succeeds clears it.
TEST(CHandle, TheLastFailedFileOperationSaysWhy) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pelno-capi-errors";
  std::filesystem::create_directories(folder);
  const std::string missing = (folder / "missing.txt").string();
  const std::string inMissingFolder = (folder / "no" / "a.txt").string();
  const std::string written = (folder / "a.txt").string();
  jg_data* h = jg_new();
  // Any text but the empty one, so the check below shows that the pointer is set even when there
  // is no error.
  const char* text = "unchanged";
  EXPECT_EQ(jg_LastError(h, &text), 0);
  EXPECT_STREQ(text, "");
  struct Case {
    const char* name;
    int (*run)(jg_data*, const std::string&);
    std::string path;
    int error;
  };
  const Case cases[] = {
      {"read a missing file", [](jg_data* d, const std::string& p) { return jg_OpenTempFile(d, p.c_str()); },
       missing, ENOENT},
      {"read a folder", [](jg_data* d, const std::string& p) { return jg_OpenTempFile(d, p.c_str()); },
       folder.string(), EISDIR},
      {"answer into a missing folder",
       [](jg_data* d, const std::string& p) { return jg_SaveTempFile(d, p.c_str()); }, inMissingFolder, ENOENT},
      {"write into a missing folder",
       [](jg_data* d, const std::string& p) { return jg_SaveAnswerFile(d, p.c_str()); }, inMissingFolder, ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errno = 0;
    EXPECT_EQ(c.run(h, c.path), 0);
    // Cleared again between the failure and the question, so the reason can only come from the
    // handle and not from a late look at errno.
    errno = 0;
    EXPECT_EQ(jg_LastError(h, &text), c.error);
    EXPECT_STRNE(text, "");
    // The text pointer may be null, and asking once does not clear the error.
    EXPECT_EQ(jg_LastError(h, nullptr), c.error);
  }
  EXPECT_EQ(jg_OpenTempData(h, nullptr, 1), 0);
  EXPECT_EQ(jg_LastError(h, nullptr), EINVAL);
  EXPECT_EQ(jg_SaveAnswerFile(h, written.c_str()), 1);
  EXPECT_EQ(jg_LastError(h, &text), 0);
  EXPECT_STREQ(text, "");
  jg_free(h);
  for (const BadHandle& b : kBadHandles) EXPECT_EQ(jg_LastError(b.make(), nullptr), EINVAL) << b.name;
  std::filesystem::remove_all(folder);
}

// Records of one kind in one call, their texts apart; a size that is not the
// kind's record size copies nothing.
TEST(CHandle, RecordsAreCopiedInBulkWithTheirTextsApart) {
  const std::string file =
      "\xEF\xBB\xBF" "0 0 1 1\r\n2 2 3 3\r\nch 1 2 1 0 \"\xE3\x81\x82\r\ncn\"$Gothic\r\nch 0 0 1 0 \"b\r\n";
  jg_data* h = jg_new();
  ASSERT_EQ(jg_OpenTempData(h, file.data(), file.size()), 1);
  jg_line lines[3] = {};
  // Asks for 5 records from index 1 where only one is left. The count must be cut to 1, as the
  // array has room for just 3.
  EXPECT_EQ(jg_Records(h, JG_ENT_LINE, 1, 5, lines, sizeof(jg_line)), 1);
  EXPECT_EQ(lines[0].x2, 3.0);
  EXPECT_EQ(jg_Records(h, JG_ENT_LINE, 0, 2, lines, sizeof(jg_text)), 0);
  EXPECT_EQ(jg_Records(h, JG_ENT_LINE, 2, 1, lines, sizeof(jg_line)), 0);
  jg_text texts[2] = {};
  ASSERT_EQ(jg_Records(h, JG_ENT_TEXT, 0, 2, texts, sizeof(jg_text)), 2);
  EXPECT_EQ(texts[1].x2, 1.0);
  // Bulk records carry no text pointers; the texts are fetched with jg_RecordTexts.
  EXPECT_EQ(texts[0].st, nullptr);
  // A null buffer asks for the size needed; the second call fills a buffer of that size and
  // returns the same number.
  const std::size_t size = jg_RecordTexts(h, JG_ENT_TEXT, 0, 2, nullptr, 0);
  std::string bytes(size, '?');
  EXPECT_EQ(jg_RecordTexts(h, JG_ENT_TEXT, 0, 2, bytes.data(), bytes.size()), size);
  std::string expected;
  for (int k = 0; k < 2; ++k) {
    jg_text one{};
    ASSERT_EQ(jg_EntText(h, k, &one), 1);
    // Each record gives its font, a zero byte, its text and a zero byte. The zero is added as a
    // one-character string because "\0" would append nothing.
    expected += one.fo + std::string(1, '\0');
    expected += one.st + std::string(1, '\0');
  }
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(jg_RecordTexts(h, JG_ENT_LINE, 0, 2, bytes.data(), bytes.size()), 0u);
  jg_free(h);
}

TEST(CHandle, ReplacementsAreCountedWithTheFirstAndItsLine) {
  const std::string file = "hk 0\r\nch 0 0 1 0 \"\x81\r\n";
  jg_data* h = jg_new();
  ASSERT_EQ(jg_OpenTempData(h, file.data(), file.size()), 1);
  unsigned int first = 0;
  long long line = 0;
  EXPECT_EQ(jg_ReadReplacements(h, &first, &line), 1);
  EXPECT_EQ(first, 0xFFFDu);
  EXPECT_EQ(line, 2);
  jg_SendMem(h, "lc1");
  jg_SendMem(h, "ch 0 0 1 0 \"Caf\xC3\xA9 \xE2\x88\x92");
  const std::filesystem::path answer = std::filesystem::temp_directory_path() / "pelno-capi-replacements.txt";
  ASSERT_EQ(jg_SaveAnswerFile(h, answer.string().c_str()), 1);
  EXPECT_EQ(jg_AnswerReplacements(h, &first, nullptr), 2);
  EXPECT_EQ(first, 0xE9u);
  EXPECT_EQ(jg_AnswerReplacements(h, nullptr, &line), 2);
  EXPECT_EQ(line, 2);
  std::filesystem::remove(answer);
  jg_free(h);
}

// No exception crosses into C: a handle that cannot be made is NULL, and a
// command for the answer whose text memory cannot convert is dropped with
// the answer lost, so the host's file is deleted rather than answered
// without it. The test's operator new reaches into the shared library on
// Linux only; a DLL allocates with its own.
TEST(CHandle, RunningOutOfMemoryCrossesNoException) {
#ifdef _WIN32
  GTEST_SKIP() << "the DLL's allocations cannot be refused from the test";
#else
  failing_allocation::RefuseAfter(0);
  jg_data* none = jg_new();
  // Disarmed before the checks, because the test framework allocates memory too.
  failing_allocation::Disarm();
  EXPECT_TRUE(failing_allocation::Refused());
  EXPECT_EQ(none, nullptr);

  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("jg-capi-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(file, std::ios::binary) << "hp1 0 0\r\n";
  jg_data* h = jg_new();
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(jg_OpenTempFile(h, file.c_str()), 1);
  // A command stored before the failure, so the answer is lost even though it already held
  // something.
  jg_S_Line(h, 0, 0, 1, 1);
  // Long enough that its conversion has to allocate, and built before the refusal is armed so that
  // this string itself succeeds.
  const std::string text(1000, 'x');
  failing_allocation::RefuseAfter(0);
  jg_S_Text(h, 0, 0, 0, 1, 0, text.c_str());
  failing_allocation::Disarm();
  EXPECT_TRUE(failing_allocation::Refused());
  EXPECT_EQ(jg_SaveTempFile(h, file.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(file));
  // Clears the lost state: the same handle then takes a new command and writes the file again.
  jg_StopJwwGaibu(h);
  jg_S_Line(h, 0, 0, 1, 1);
  EXPECT_EQ(jg_SaveTempFile(h, file.c_str()), 1);
  jg_free(h);
  std::filesystem::remove(file);
#endif
}

TEST(CHandle, VersionIsTheProjectsVersion) { EXPECT_STREQ(jg_version(), PELNO_VERSION); }

}  // namespace
