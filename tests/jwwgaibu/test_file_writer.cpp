#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include <cerrno>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FailingAllocation.h"
#include "FileBytes.h"
#include "JwwGaibu.h"
#include "PermissionsEnforced.h"
#include "Platform.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards (permissions restored first).
class FileWriterTest : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    do {
      folder_ = fs::temp_directory_path() / ("pelno-writer-" + std::to_string(random()));
    } while (!fs::create_directory(folder_));
    target_ = folder_ / "JWC_TEMP.TXT";
  }
  void TearDown() override {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder_, ec)) {
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(folder_, ec);
  }
  static std::u16string Name(const fs::path& path) { return platform::FromFsPath(path); }
  // Names in the folder, to see that no temporary file is left behind.
  std::vector<std::string> FolderNames(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path folder_;
  fs::path target_;
};

struct EncodingCase {
  const char* name;
  std::vector<std::u16string> entries;
  bool utf8;
  std::string bytes;
  TJwwReplacements replaced{};  // what the answer's encoding could not carry
};

class FileWriterEncodingTest : public FileWriterTest, public testing::WithParamInterface<EncodingCase> {};

TEST_P(FileWriterEncodingTest, WritesEveryLineWithCrLf) {
  TJGdata jg;
  jg.MojiCode = GetParam().utf8;
  for (const auto& entry : GetParam().entries) jg.SendMem(entry);
  EXPECT_TRUE(jg.SaveTempFile(Name(target_)));
  EXPECT_EQ(ReadBytes(target_), GetParam().bytes);
  const TJwwReplacements& replaced = jg.AnswerReplacements();
  EXPECT_EQ(replaced.count, GetParam().replaced.count);
  EXPECT_EQ(replaced.first, GetParam().replaced.first);
  EXPECT_EQ(replaced.line, GetParam().replaced.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileWriterEncodingTest,
    testing::Values(
        EncodingCase{"EmptyBufferAnsi", {}, false, "hq\r\n"},
        EncodingCase{"EmptyBufferUtf8", {}, true, "\xEF\xBB\xBFhq\r\n"},
        EncodingCase{"LinesAnsi", {u"lc5", u"0 0 1 1"}, false, "lc5\r\n0 0 1 1\r\n"},
        EncodingCase{"DimensionTextOnLineOfItsOwn",
                     {u"msg", u"0 0 3 4", u"cs 1 2 1 0 \"", u"5"},
                     true,
                     "\xEF\xBB\xBFmsg\r\n0 0 3 4\r\ncs 1 2 1 0 \"\r\n5\r\n"},
        EncodingCase{"EmptyEntryIsEmptyLine", {u"a", u"", u"b"}, false, "a\r\n\r\nb\r\n"},
        EncodingCase{"JapaneseAnsi", {u"ch 0 0 1 0 \"\u65E5\u672C\uFF71"}, false, "ch 0 0 1 0 \"\x93\xFA\x96\x7B\xB1\r\n"},
        EncodingCase{"JapaneseUtf8", {u"ch 0 0 1 0 \"\u65E5\u672C"}, true,
                     "\xEF\xBB\xBF" "ch 0 0 1 0 \"\xE6\x97\xA5\xE6\x9C\xAC\r\n"},
        EncodingCase{"UnrepresentableAnsiBecomesQuestionMark", {u"a\u20AC\U0001F600b"}, false, "a??b\r\n",
                     {2, U'\u20AC', 1}},
        // A "?" of the text's own is none replaced.
        EncodingCase{"ReplacedCharactersAreCountedWithTheFirstAndItsLine",
                     {u"lc5", u"? x", u"Caf\u00E9 \U0001F600 \u22125 ?", u"\u2014\u00A5"},
                     false,
                     "lc5\r\n? x\r\nCaf? ? ?5 ?\r\n??\r\n",
                     {5, U'\u00E9', 3}},
        EncodingCase{"LoneSurrogateUtf8", {u"a", u"x\xD800y\U0001F600"}, true,
                     "\xEF\xBB\xBF" "a\r\nx\xEF\xBF\xBDy\xF0\x9F\x98\x80\r\n", {1, 0xD800, 2}},
        EncodingCase{"BreaksAndNulInsideEntryBecomeBlanks",
                     {std::u16string(u"ch 0 0 1 0 \"a\r\nlc5\rb\nc\0d", 24)},
                     false,
                     "ch 0 0 1 0 \"a  lc5 b c d\r\n"},
        EncodingCase{"BreaksInsideJapaneseTextBecomeBlanks",
                     {std::u16string(u"ch 0 0 1 0 \"\u65E5\r\n\u672C\0", 17), u"\u65E5"},
                     false,
                     std::string("ch 0 0 1 0 \"\x93\xFA  \x96\x7B \r\n\x93\xFA\r\n")},
        EncodingCase{"PairUtf8", {u"a\U0001F600b"}, true, "\xEF\xBB\xBF" "a\xF0\x9F\x98\x80" "b\r\n"},
        // A long line is encoded a piece at a time: a pair across the edge of
        // the first piece stays one character.
        EncodingCase{"LongLineWithPairAtAPieceEdge",
                     {std::u16string(4095, u'\u65E5') + u"\U0001F600b"},
                     true,
                     [] {
                       std::string bytes = "\xEF\xBB\xBF";
                       for (int k = 0; k < 4095; ++k) bytes += "\xE6\x97\xA5";
                       return bytes + "\xF0\x9F\x98\x80" "b\r\n";
                     }()}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

// Each answer counts afresh, and a streamed one counts its lines across the
// batches it is handed over in.
TEST(AnswerReplacements, CountedAfreshByEachAnswerAndAcrossStreamedBatches) {
  TJGdata jg;
  jg.SendMem(u"\u00E9");
  ASSERT_TRUE(jg.WriteAnswer([](std::string_view) { return true; }));
  EXPECT_EQ(jg.AnswerReplacements().count, 1);
  jg.StopJwwGaibu();
  ASSERT_TRUE(jg.WriteAnswer([](std::string_view) { return true; }));
  EXPECT_EQ(jg.AnswerReplacements().count, 0);

  jg.StreamAnswer([](std::string_view) { return true; });
  for (int32_t n = 0; n < TJGdata::kAnswerStreamLines + 2; ++n) jg.SendMem(n == TJGdata::kAnswerStreamLines + 1 ? u"\u00A5" : u"x");
  ASSERT_TRUE(jg.EndAnswerStream());
  EXPECT_EQ(jg.AnswerReplacements().count, 1);
  EXPECT_EQ(jg.AnswerReplacements().first, U'\u00A5');
  EXPECT_EQ(jg.AnswerReplacements().line, TJGdata::kAnswerStreamLines + 2);
}

TEST_F(FileWriterTest, ReplacesLongerFileAndKeepsBuffer) {
  WriteBytes(target_, std::string(10000, 'x'));
  TJGdata jg;
  jg.SendMem(u"lc5");
  ASSERT_TRUE(jg.SaveTempFile(Name(target_)));
  EXPECT_EQ(ReadBytes(target_), "lc5\r\n");
  EXPECT_EQ(jg.t_MemN, 1);
  EXPECT_EQ(jg.t_Mem[0], u"lc5");
  jg.SendMem(u"lt2");
  ASSERT_TRUE(jg.SaveTempFile(Name(target_)));
  EXPECT_EQ(ReadBytes(target_), "lc5\r\nlt2\r\n");
  jg.StopJwwGaibu();
  ASSERT_TRUE(jg.SaveTempFile(Name(target_)));
  EXPECT_EQ(ReadBytes(target_), "hq\r\n");
  EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"JWC_TEMP.TXT"});
}

TEST_F(FileWriterTest, ManyLinesCrossingEncodingPieces) {
  TJGdata jg;
  std::string expected;
  for (int k = 0; k < 20000; ++k) {
    jg.SendMem(u"ch 0 0 1 0 \"\u65E5" + std::u16string(k % 7, u'a'));
    expected += "ch 0 0 1 0 \"\x93\xFA" + std::string(k % 7, 'a') + "\r\n";
  }
  ASSERT_TRUE(jg.SaveTempFile(Name(target_)));
  EXPECT_EQ(ReadBytes(target_), expected);
}

TEST_F(FileWriterTest, WriteAnswerHandsTheFileBytesInEqualChunks) {
  TJGdata jg;
  jg.MojiCode = true;
  // Plain ASCII lines, which go out straight from the buffer, between lines
  // that are encoded or blanked.
  std::string expected = "\xEF\xBB\xBF";
  for (int k = 0; k < 60000; ++k) {
    if (k % 3000 < 1500) {
      jg.SendMem(u"0 0 100.5 " + std::u16string(k % 11, u'7'));
      expected += "0 0 100.5 " + std::string(k % 11, '7') + "\r\n";
    } else {
      jg.SendMem(u"ch 0 0 1 0 \"\u65E5" + std::u16string(k % 11, u'a') + u"\r");
      expected += "ch 0 0 1 0 \"\xE6\x97\xA5" + std::string(k % 11, 'a') + " \r\n";
    }
  }
  ASSERT_TRUE(jg.SaveTempFile(Name(target_)));
  std::vector<std::string> chunks;
  ASSERT_TRUE(jg.WriteAnswer([&](std::string_view bytes) {
    chunks.emplace_back(bytes);
    return true;
  }));
  ASSERT_GT(chunks.size(), 2u);
  std::string joined;
  for (std::size_t k = 0; k < chunks.size(); ++k) {
    if (k + 1 < chunks.size()) {
      EXPECT_EQ(chunks[k].size(), chunks[0].size()) << k;
    }
    joined += chunks[k];
  }
  EXPECT_EQ(joined, expected);
  EXPECT_EQ(ReadBytes(target_), expected);
}

TEST_F(FileWriterTest, WriteAnswerKeepsTheOrderOfReplacedEntries) {
  // Entries replaced in place and out of place stand in the storage out of
  // their order: the answer still gives them by position.
  TJGdata jg;
  for (const char16_t* line : {u"lc1", u"ch 0 0 1 0 \"\u65E5", u"lc2", u"lc3", u"lt1", u"lt2"}) jg.SendMem(line);
  ASSERT_TRUE(jg.t_Mem.assign(1, u"0 0 1 1 plain and longer than before"));  // out of place, after lt2
  ASSERT_TRUE(jg.t_Mem.assign(2, u"l2"));                                    // in place, shorter
  ASSERT_TRUE(jg.t_Mem.assign(4, u"\u65E5"));                                // out of place, after entry 1
  jg.SendMem(u"hq");                                                          // right after the replacements
  std::string answer;
  ASSERT_TRUE(jg.WriteAnswer([&answer](std::string_view chunk) {
    answer.append(chunk);
    return true;
  }));
  EXPECT_EQ(answer, "lc1\r\n0 0 1 1 plain and longer than before\r\nl2\r\nlc3\r\n\x93\xFA\r\nlt2\r\nhq\r\n");
}

TEST_F(FileWriterTest, WriteAnswerStopsAtTheFirstRefusedChunk) {
  TJGdata jg;
  for (int k = 0; k < 30000; ++k) jg.SendMem(u"0 0 100.5 200.25");
  int calls = 0;
  EXPECT_FALSE(jg.WriteAnswer([&](std::string_view) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
  calls = 0;
  TJGdata empty;
  EXPECT_FALSE(empty.WriteAnswer([&](std::string_view bytes) { return ++calls, bytes != "hq\r\n"; }));
  EXPECT_EQ(calls, 1);
}

// The lines of an answer, queued whole or streamed: the bytes handed over are
// the same, and while it streams the buffer never holds a full batch.
struct StreamCase {
  const char* name;
  int lines;
  bool utf8;
};

class AnswerStreamTest : public testing::TestWithParam<StreamCase> {};

// Line k of an answer: plain numbers, mostly, with texts beyond ASCII and
// texts holding line breaks between them.
void SendLineNumbered(TJGdata& jg, int k) {
  if (k % 1000 == 7) {
    jg.SendMem(u"ch 0 0 1 0 \"\u65E5\u672C " + std::u16string(k % 13, u'a'));
  } else if (k % 1000 == 8) {
    jg.SendMem(u"ch 0 0 1 0 \"two\r\nlines");
  } else {
    jg.S_Line(k, -k * 0.25, k / 7.0, 1e-3 * k);
  }
}

TEST_P(AnswerStreamTest, HandsOverTheBytesOfTheWholeAnswer) {
  const StreamCase& c = GetParam();
  TJGdata whole;
  whole.MojiCode = c.utf8;
  whole.S_Init();
  for (int k = 0; k < c.lines; ++k) SendLineNumbered(whole, k);
  std::string expected;
  ASSERT_TRUE(whole.WriteAnswer([&](std::string_view bytes) {
    expected += bytes;
    return true;
  }));

  TJGdata streamed;
  streamed.MojiCode = c.utf8;
  streamed.S_Init();
  if (c.lines > 0) SendLineNumbered(streamed, 0);  // queued before the stream: still the first
  std::string answer;
  streamed.StreamAnswer([&](std::string_view bytes) {
    answer += bytes;
    return true;
  });
  for (int k = c.lines > 0 ? 1 : 0; k < c.lines; ++k) {
    SendLineNumbered(streamed, k);
    ASSERT_LT(streamed.t_MemN, TJGdata::kAnswerStreamLines) << k;
  }
  ASSERT_TRUE(streamed.EndAnswerStream());
  EXPECT_EQ(answer, expected);
  EXPECT_EQ(streamed.t_MemN, 0);
  // Ended: the next answer is queued whole again.
  errno = 0;
  EXPECT_FALSE(streamed.EndAnswerStream());
  EXPECT_EQ(errno, EINVAL);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerStreamTest,
    testing::Values(StreamCase{"NoLine", 0, false}, StreamCase{"NoLineUtf8", 0, true}, StreamCase{"AFew", 5, false},
                    StreamCase{"ExactlyOneBatch", TJGdata::kAnswerStreamLines, true},
                    StreamCase{"SeveralBatches", 2 * TJGdata::kAnswerStreamLines + 5, false},
                    StreamCase{"SeveralBatchesUtf8", 2 * TJGdata::kAnswerStreamLines + 5, true}),
    [](const testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

TEST(AnswerStream, ARefusedChunkOrALostLineFailsTheStream) {
  // The sink refuses its second chunk: nothing more is handed to it.
  TJGdata jg;
  int calls = 0;
  jg.StreamAnswer([&](std::string_view) { return ++calls < 2; });
  for (int k = 0; k < 3 * TJGdata::kAnswerStreamLines; ++k) jg.S_Line(k, k, 0, 1);
  EXPECT_FALSE(jg.EndAnswerStream());
  EXPECT_EQ(calls, 2);

  // A line lost for want of memory fails the answer, with ENOMEM, though
  // the batches before it went out whole.
  TJGdata lost;
  std::size_t handed = 0;
  lost.StreamAnswer([&](std::string_view bytes) {
    handed += bytes.size();
    return true;
  });
  for (int k = 0; k < TJGdata::kAnswerStreamLines + 10; ++k) lost.S_Line(k, k, 0, 1);
  const std::u16string longer(9'000'000, u'x');  // longer than any block kept for the next lines
  failing_allocation::RefuseAfter(0);
  lost.SendMem(longer);
  failing_allocation::Disarm();
  for (int k = 0; k < TJGdata::kAnswerStreamLines; ++k) lost.S_Line(k, k, 0, 1);
  errno = 0;
  EXPECT_FALSE(lost.EndAnswerStream());
  EXPECT_EQ(errno, ENOMEM);
  EXPECT_GT(handed, 0u);
}

TEST_F(FileWriterTest, StreamAnswerFileWritesWhatSaveAnswerFileWritesOrKeepsTheOldFile) {
  const auto send = [](TJGdata& jg) {
    for (int k = 0; k < TJGdata::kAnswerStreamLines + 100; ++k) SendLineNumbered(jg, k);
  };
  TJGdata whole;
  send(whole);
  const fs::path kept = folder_ / "whole.txt";
  ASSERT_TRUE(whole.SaveAnswerFile(Name(kept)));
  TJGdata streamed;
  ASSERT_TRUE(streamed.StreamAnswerFile(Name(target_), [&] { send(streamed); }));
  EXPECT_EQ(ReadBytes(target_), ReadBytes(kept));
  EXPECT_EQ(streamed.t_MemN, 0);

  // A line lost on the way, after a batch went into the new file: the old
  // file stays as it was, and errno says why.
  const std::u16string longer(9'000'000, u'x');  // longer than any block kept for the next lines
  TJGdata lost;
  errno = 0;
  EXPECT_FALSE(lost.StreamAnswerFile(Name(target_), [&] {
    send(lost);
    failing_allocation::RefuseAfter(0);
    lost.SendMem(longer);
    failing_allocation::Disarm();
  }));
  EXPECT_EQ(errno, ENOMEM);
  EXPECT_EQ(ReadBytes(target_), ReadBytes(kept));
  EXPECT_EQ(FolderNames(folder_).size(), 2u);  // no temporary file left
}

// Writing runs out of memory at each allocation in turn: never a throw; a
// failure says ENOMEM, leaves no answer for the host and the caller's own
// file whole.
TEST_F(FileWriterTest, RunningOutOfMemoryWhileWritingFailsCleanly) {
  TJGdata jg;
  for (int k = 0; k < 3000; ++k) {
    jg.SendMem(k % 7 == 0 ? u"ch 0 0 1 0 \"\u65E5\u672C" + std::u16string(5000, u'a') : u"0 0 100.5 200.25");
  }
  std::string expected;
  ASSERT_TRUE(jg.WriteAnswer([&](std::string_view bytes) {
    expected += bytes;
    return true;
  }));
  const fs::path own = folder_ / "notes.txt";
  const std::u16string hostName = Name(target_), ownName = Name(own);
  for (long allowed = 0;; ++allowed) {
    WriteBytes(target_, "the host's records");
    WriteBytes(own, "the user's notes");
    failing_allocation::RefuseOnce(allowed);
    errno = 0;
    const bool saved = jg.SaveTempFile(hostName);
    const int savedErrno = errno;
    errno = 0;
    failing_allocation::Disarm();
    const bool refusedSaving = failing_allocation::Refused();
    failing_allocation::RefuseOnce(allowed);
    errno = 0;
    const bool kept = jg.SaveAnswerFile(ownName);
    const int keptErrno = errno;
    failing_allocation::Disarm();
    if (!refusedSaving && !failing_allocation::Refused()) {
      ASSERT_TRUE(saved && kept);
      EXPECT_EQ(ReadBytes(target_), expected);
      break;
    }
    if (saved) {
      EXPECT_EQ(ReadBytes(target_), expected) << allowed;
    } else {
      EXPECT_EQ(savedErrno, ENOMEM) << allowed;
      EXPECT_FALSE(fs::exists(target_)) << allowed;
    }
    if (kept) {
      EXPECT_EQ(ReadBytes(own), expected) << allowed;
    } else {
      EXPECT_EQ(keptErrno, ENOMEM) << allowed;
      EXPECT_EQ(ReadBytes(own), "the user's notes") << allowed;
    }
  }
}

#ifndef _WIN32
// A write that fails half-way (the file-size limit stands in for a full disk):
// the host's answer leaves no file behind, any other caller's file stays whole.
TEST_F(FileWriterTest, FailedWriteDeletesOnlyTheHostsAnswer) {
  const struct {
    const char* name;
    bool hostAnswer;
  } cases[] = {{"SaveTempFile", true}, {"SaveAnswerFile", false}};
  for (const auto& c : cases) {
    WriteBytes(target_, "the user's own file\r\n");
    TJGdata jg;
    for (int k = 0; k < 1000; ++k) jg.SendMem(u"0 0 100.5 200.25");
    rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 1024;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    errno = 0;
    const bool saved = c.hostAnswer ? jg.SaveTempFile(Name(target_)) : jg.SaveAnswerFile(Name(target_));
    const int reason = errno;
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved) << c.name;
    if (c.hostAnswer) {
      EXPECT_TRUE(FolderNames(folder_).empty()) << c.name;
    } else {
      EXPECT_EQ(reason, EFBIG) << c.name;
      EXPECT_EQ(ReadBytes(target_), "the user's own file\r\n") << c.name;
      EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"JWC_TEMP.TXT"}) << c.name;
    }
  }
}
#endif

// Names as the system has them: a file named in code page 932 bytes (POSIX,
// where a name is bytes), in UTF-8, with a space, in a Japanese folder, is read
// and answered through every file operation.
TEST_F(FileWriterTest, FilesOfEveryNameAreReadAndAnswered) {
  fs::create_directory(folder_ / fs::path(u8"図面 フォルダ"));
  std::vector<fs::path> names = {fs::path(u8"図面.txt"), fs::path("with space.txt"),
                                 fs::path(u8"図面 フォルダ") / fs::path(u8"ｱ①.txt")};
#ifndef _WIN32
  names.emplace_back("\x90\x7d\x96\xca.txt");
  names.push_back(fs::path(u8"図面 フォルダ") / fs::path("\x82\xa0"));
#endif
  const std::string host = "hk 0\r\nch 0 0 1 0 \"\x93\xFA\r\n";
  for (const fs::path& name : names) {
    SCOPED_TRACE(name.string());
    const fs::path file = folder_ / name;
    WriteBytes(file, host);
    TJGdata jg;
    ASSERT_TRUE(jg.OpenTempFile(file));
    ASSERT_EQ(jg.EntTextN, 1);
    jg.S_Init();
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    const std::string answer = "\r\nch 0 0 1 0 \"\x93\xFA\r\n";
    const auto sent = [&jg] { jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0); };

    ASSERT_TRUE(jg.SaveAnswerFile(file));
    EXPECT_TRUE(ReadBytes(file).ends_with(answer));
    ASSERT_TRUE(jg.SaveTempFile(file));
    EXPECT_TRUE(ReadBytes(file).ends_with(answer));
    jg.StopJwwGaibu();
    jg.S_Init();
    ASSERT_TRUE(jg.StreamAnswerFile(file, sent));
    EXPECT_TRUE(ReadBytes(file).ends_with(answer));
    fs::remove(file);
    EXPECT_FALSE(jg.OpenTempFile(file));
    EXPECT_EQ(errno, ENOENT);
  }
}

// A folder is no file: reading and writing it fail with EISDIR.
TEST_F(FileWriterTest, AFolderIsNoFileToReadOrWrite) {
  fs::create_directory(target_);
  TJGdata jg;
  errno = 0;
  EXPECT_FALSE(jg.OpenTempFile(target_));
  EXPECT_EQ(errno, EISDIR);
  errno = 0;
  EXPECT_FALSE(jg.SaveAnswerFile(target_));
  EXPECT_EQ(errno, EISDIR);
}

#ifndef _WIN32
// What is neither a regular file nor a folder is written directly: no
// temporary file beside it, no rename over it.
TEST_F(FileWriterTest, DevicesAndFifosAreWrittenDirectly) {
  TJGdata jg;
  jg.SendMem(u"lc5");
  EXPECT_TRUE(jg.SaveAnswerFile(fs::path("/dev/null")));
  const fs::path fifo = folder_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string read;
  std::thread reader([&] { read = ReadBytes(fifo); });
  EXPECT_TRUE(jg.SaveAnswerFile(fifo));
  reader.join();
  EXPECT_EQ(read, "lc5\r\n");
  EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"fifo"});
}
#endif

TEST_F(FileWriterTest, TargetThatIsFolderFailsAndStays) {
  fs::create_directory(target_);
  TJGdata jg;
  jg.SendMem(u"lc5");
  EXPECT_FALSE(jg.SaveTempFile(Name(target_)));
  EXPECT_TRUE(fs::is_directory(target_));
  EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"JWC_TEMP.TXT"});
  EXPECT_EQ(jg.t_MemN, 1);
}

#ifndef _WIN32
TEST_F(FileWriterTest, FolderThatCannotBeWrittenLeavesNoFile) {
  test_support::WithPermissionsEnforced(folder_, [&] {
    const fs::path locked = folder_ / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    TJGdata jg;
    EXPECT_FALSE(jg.SaveTempFile(Name(locked / "JWC_TEMP.TXT")));
    EXPECT_TRUE(FolderNames(locked).empty());
  });
}

TEST_F(FileWriterTest, FailedWriteRemovesTheName) {
  test_support::WithPermissionsEnforced(folder_, [&] {
    // The name is a link to a file that may not be written, in a folder that
    // cannot be written: the answer cannot be put there, so the name the host
    // reads must not remain.
    const fs::path locked = folder_ / "locked";
    fs::create_directory(locked);
    WriteBytes(locked / "input.txt", "host input\r\n");
    fs::permissions(locked / "input.txt", fs::perms::owner_read);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_symlink(locked / "input.txt", target_);
    TJGdata jg;
    jg.SendMem(u"lc5");
    EXPECT_FALSE(jg.SaveTempFile(Name(target_)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(target_)));
    EXPECT_EQ(ReadBytes(locked / "input.txt"), "host input\r\n");
    EXPECT_EQ(jg.t_MemN, 1);
  });
}
#endif

}  // namespace
