// Reading the exchange file: the encodings and their marks, line breaks, the
// end at U+0000, missing files, the cutting of lines into fields, and input
// that is malformed in every way a file can be.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "FailingAllocation.h"
#include "JGTestAccess.h"
#include "JwwGaibu.h"
#include "Platform.h"

namespace {

using A = TJGdataTestAccess;

// A folder of the test's own, removed with everything in it.
class TempFolder {
 public:
  // Builds a name from a random number drawn once per process and a serial raised for each folder,
  // so two folders in one run end in _1 and _2, and parallel runs are unlikely to share a name.
  TempFolder() {
    static const auto run = std::random_device()();
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("pelno_reader_" + std::to_string(run) + "_" + std::to_string(++serial));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // Takes the error_code form so that a folder that cannot be removed, such as one with a file
    // still open, does not throw out of a destructor and end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would hold the same path, and its destructor would remove the folder while the first
  // object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Writes bytes as the file name in the folder; returns its path.
  std::u16string Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = path_ / name;
    // Binary mode keeps CR and LF bytes as given on Windows too. The stream is a temporary, so it
    // is flushed and closed at the end of this statement, before the caller gets a path to open.
    std::ofstream(file, std::ios::binary) << bytes;
    return platform::FromFsPath(file);
  }
  // Only forms the path and creates nothing, which the missing-file test relies on. An empty name
  // gives the folder itself.
  std::u16string Path(const std::string& name) const { return platform::FromFsPath(path_ / name); }

 private:
  std::filesystem::path path_;
};

// Writes the byte order mark and then each unit as two bytes: U+65E5 becomes 65 E5 in big endian
// and E5 65 in little endian. Surrogates are written unit by unit and unchecked, so unpaired ones
// can be put into a file.
std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// Reads bytes as an exchange file into jg.
bool ReadBytes(TJGdata& jg, const std::string& bytes) { return jg.OpenTempData(bytes); }

// The invariants of the model that no input may break.
void ExpectSoundModel(const TJGdata& jg) {
  // The rows must stand in the order of the kind numbers, because the loop over EntNo finds a
  // kind's count at yn - kFirstEntKind. A row out of place would compare entries with another
  // kind's count.
  const std::pair<int32_t, std::size_t> kinds[] = {
      {jg.EntLineN, jg.EntLine.size()}, {jg.EntCircN, jg.EntCirc.size()},
      {jg.EntArcN, jg.EntArc.size()},   {jg.EntTextN, jg.EntText.size()},
      {jg.EntPntN, jg.EntPnt.size()},   {jg.EntMarkN, jg.EntMark.size()},
      {jg.EntDimN, jg.EntDim.size()},   {jg.EntBlkN, jg.EntBlk.size()},
      {jg.EntSld2N, jg.EntSld2.size()}, {jg.EntSld3N, jg.EntSld3.size()},
      {jg.EntSld4N, jg.EntSld4.size()}, {jg.EntSldCN, jg.EntSldC.size()},
      {jg.EntSldEN, jg.EntSldE.size()}, {jg.EntSldON, jg.EntSldO.size()},
      {jg.EntSldGN, jg.EntSldG.size()}};
  int32_t sum = 0;
  for (const auto& [count, length] : kinds) {
    sum += count;
    // The arrays hold spare room: the count says how many elements are in use, and the length is
    // zero or a multiple of 1000 at or above it.
    EXPECT_GE(length, static_cast<std::size_t>(count));
    EXPECT_EQ(length % 1000, 0u);
  }
  EXPECT_EQ(jg.EntN, sum);
  // An ASSERT, since the loop below indexes EntNo up to EntN and must not run past its end.
  ASSERT_GE(jg.EntNo.size(), static_cast<std::size_t>(jg.EntN));
  for (int32_t k = 0; k < jg.EntN; ++k) {
    const TJwwEntNo& entry = jg.EntNo[k];
    // These two stop the function at a bad kind, because the kind is used as an index into the
    // table a few lines below.
    ASSERT_GE(entry.yn, kFirstEntKind);
    ASSERT_LE(entry.yn, kLastEntKind);
    EXPECT_GE(entry.no, 0);
    // An entry's number counts from zero within its own kind, so the last valid one is that kind's
    // count less one.
    EXPECT_LT(entry.no, kinds[entry.yn - kFirstEntKind].first);
  }
  EXPECT_EQ(jg.IPoints.size(), 100u);
}

// ---- Files ------------------------------------------------------------------------

TEST(OpenTempFileTest, MissingFileLeavesTheDefaults) {
  TempFolder folder;
  TJGdata jg;
  // Set beforehand so that the check for false shows the failed open resetting it, not merely
  // leaving a new object's value.
  jg.MojiCode = true;
  EXPECT_FALSE(jg.OpenTempFile(folder.Path("JWC_TEMP.TXT")));
  EXPECT_FALSE(jg.MojiCode);
  EXPECT_EQ(jg.ZumenXsize, 1189.0);
  EXPECT_EQ(jg.EntN, 0);
}

TEST(OpenTempFileTest, EmptyNameAndFolderAreNotRead) {
  TempFolder folder;
  TJGdata jg;
  EXPECT_FALSE(jg.OpenTempFile(std::u16string()));
  // Joining an empty name leaves the path of the folder, which exists but cannot be read as a
  // file.
  EXPECT_FALSE(jg.OpenTempFile(folder.Path("")));
  EXPECT_FALSE(jg.MojiCode);
}

TEST(OpenTempFileTest, FileIsReadAsItsBytesAre) {
  const std::string bytes = "\xEF\xBB\xBFhk 30\r\nlc3\r\n1 2 3 4\r\nch 0 0 1 0 \"\xE6\x97\xA5\r\n";
  TempFolder folder;
  TJGdata fromFile, fromMemory;
  ASSERT_TRUE(fromFile.OpenTempFile(folder.Write("JWC_TEMP.TXT", bytes)));
  ASSERT_TRUE(fromMemory.OpenTempData(bytes));
  EXPECT_TRUE(fromFile.MojiCode);
  EXPECT_EQ(fromFile.Jikukaku, fromMemory.Jikukaku);
  EXPECT_EQ(fromFile.CurCol, fromMemory.CurCol);
  // EntN counts across the kinds: one line and one text make 2, though each sits at index 0 of its
  // own array.
  ASSERT_EQ(fromFile.EntN, 2);
  EXPECT_EQ(fromFile.EntLine[0].x2, 3.0);
  EXPECT_EQ(fromFile.EntText[0].st, fromMemory.EntText[0].st);
}

TEST(OpenTempFileTest, EmptyFileIsReadWithNothingInIt) {
  TJGdata jg;
  EXPECT_TRUE(ReadBytes(jg, ""));
  EXPECT_FALSE(jg.MojiCode);
  EXPECT_EQ(jg.EntN, 0);
  TJGdata marked;
  EXPECT_TRUE(ReadBytes(marked, "\xEF\xBB\xBF"));
  EXPECT_TRUE(marked.MojiCode);
}

TEST(OpenTempFileTest, SecondFileIsAppendedAndCurrentValuesStay) {
  TJGdata jg;
  ReadBytes(jg, "\xEF\xBB\xBFlc3\r\n1 2 3 4\r\n");
  // The second file's lc5 colours its own line, while CurCol stays at the 3 set by the first file.
  // MojiCode does follow the latest read and falls back to false, as this file has no mark.
  ReadBytes(jg, "lc5\r\n5 6 7 8\r\n");
  EXPECT_FALSE(jg.MojiCode);
  EXPECT_EQ(jg.CurCol, 3);
  ASSERT_EQ(jg.EntLineN, 2);
  EXPECT_EQ(jg.EntLine[1].x1, 5.0);
  EXPECT_EQ(jg.EntLine[1].att.Col, 5);
}

TEST(OpenTempFileTest, ArraysKeepTheirLengthsInBlocksOfThousand) {
  std::string bytes;
  // One line more than a block holds: the 1001st makes both EntLine and EntNo grow from 1000 to
  // 2000 elements, and its value is checked at index 1000.
  for (int k = 0; k < 1001; ++k) bytes += std::to_string(k) + " 0 1 1\r\n";
  TJGdata jg;
  ReadBytes(jg, bytes);
  EXPECT_EQ(jg.EntLineN, 1001);
  EXPECT_EQ(jg.EntLine.size(), 2000u);
  EXPECT_EQ(jg.EntNo.size(), 2000u);
  EXPECT_EQ(jg.EntLine[1000].x1, 1000.0);
}

// ---- Encodings ------------------------------------------------------------------------

struct EncodingCase {
  const char* name;
  std::string bytes;
  bool mojiCode;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EncodingCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class EncodingTest : public ::testing::TestWithParam<EncodingCase> {};

// "hk 30", then a text of kanji and a half-width katakana.
const std::u16string kEncodedLines = u"hk 30\r\nch 0 0 1 0 \"\u65E5\u672C\u8A9E\uFF71\r\n";

// The code page and UTF-8 rows spell out their bytes, so they do not lean on the encoders of the
// platform layer. Only the UTF-8 mark sets MojiCode; both UTF-16 files leave it false.
const EncodingCase kEncodingCases[] = {
    {"CodePage932", "hk 30\r\nch 0 0 1 0 \"\x93\xFA\x96\x7B\x8C\xEA\xB1\r\n", false},
    {"Utf8WithMark",
     "\xEF\xBB\xBFhk 30\r\nch 0 0 1 0 \"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xEF\xBD\xB1\r\n", true},
    {"Utf16LittleEndian", Utf16(kEncodedLines, false), false},
    {"Utf16BigEndian", Utf16(kEncodedLines, true), false},
};

TEST_P(EncodingTest, MarkDecidesTheEncoding) {
  TJGdata jg;
  ASSERT_TRUE(ReadBytes(jg, GetParam().bytes));
  EXPECT_EQ(jg.MojiCode, GetParam().mojiCode);
  EXPECT_EQ(jg.Jikukaku, 30.0);
  ASSERT_EQ(jg.EntTextN, 1);
  EXPECT_EQ(jg.EntText[0].st, u"\u65E5\u672C\u8A9E\uFF71");
}

// The names become part of the test names, so each must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Marks, EncodingTest, ::testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EncodingTest, Utf8WithoutMarkIsReadAsTheCodePage) {
  const std::string utf8Day = "\xE6\x97\xA5";
  TJGdata jg;
  ReadBytes(jg, "ch 0 0 1 0 \"" + utf8Day);
  EXPECT_FALSE(jg.MojiCode);
  ASSERT_EQ(jg.EntTextN, 1);
  // The expected text comes from the platform's own decoder, as the three UTF-8 bytes turn into
  // other characters when taken as code page text.
  EXPECT_EQ(jg.EntText[0].st, platform::DecodeAnsi(utf8Day));
  EXPECT_NE(jg.EntText[0].st, u"\u65E5");
}

TEST(EncodingTest, LeadByteBeforeTheLineBreakKeepsTheBreak) {
  TJGdata jg;
  // 0x81 opens a two-byte character, but CR cannot be its second byte, and the last one has
  // nothing after it. Each is replaced on its own, so the break survives and hk 5 is read as a
  // line.
  ReadBytes(jg, "ch 0 0 1 0 \"A\x81\r\nhk 5\r\nch 0 0 1 0 \"B\x81");
  ASSERT_EQ(jg.EntTextN, 2);
  EXPECT_EQ(jg.EntText[0].st, u"A\uFFFD");
  EXPECT_EQ(jg.EntText[1].st, u"B\uFFFD");
  EXPECT_EQ(jg.Jikukaku, 5.0);
}

TEST(EncodingTest, InvalidUtf8BecomesReplacementCharacters) {
  TJGdata jg;
  // C3 wants a continuation byte and '(' is none, so C3 alone is replaced and '(' stays. E6 97 is
  // cut short by the CR and gives one replacement for its two bytes. The literal is split after BF
  // because the c of "ch" would otherwise be read as a further hex digit.
  ReadBytes(jg, "\xEF\xBB\xBF" "ch 0 0 1 0 \"a\xC3(\xE6\x97\r\nhk 7");
  ASSERT_EQ(jg.EntTextN, 1);
  EXPECT_EQ(jg.EntText[0].st, u"a\uFFFD(\uFFFD");
  EXPECT_EQ(jg.Jikukaku, 7.0);
}

TEST(EncodingTest, Utf16OddLastByteIsDropped) {
  TJGdata jg;
  // 0x35 would be the low byte of the digit 5. Taken as a character it would make the value 45, so
  // 4 shows it dropped.
  ReadBytes(jg, Utf16(u"hk 30\r\nhk 4", false) + "\x35");
  EXPECT_EQ(jg.Jikukaku, 4.0);
}

// The sequences that could not be decoded are counted, with the line of the
// first; a U+FFFD spelt out in UTF-8 is none.
TEST(EncodingTest, SequencesThatCannotBeDecodedAreCounted) {
  const struct {
    const char* name;
    std::string bytes;
    int64_t count, line;
  } cases[] = {
      {"code page 932", "hk 0\r\nch 0 0 1 0 \"A\x81\r\nch 0 0 1 0 \"\x80\xA0\x88\x9F\x81", 2, 2},
      {"UTF-8", "\xEF\xBB\xBF" "ch 0 0 1 0 \"\xEF\xBF\xBD\r\nch 0 0 1 0 \"a\xC3(\xE6\x97", 2, 2},
      {"UTF-16, odd last byte", Utf16(u"hk 30\r\nhk 4", false) + "\x35", 1, 2},
      {"none", "ch 0 0 1 0 \"\x93\xFA", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata jg;
    // Bytes read earlier into the same object: the figures checked below must be those of the
    // second read alone, which the "none" case shows best with its zeros.
    ReadBytes(jg, "ch 0 0 1 0 \"\xFF\xFF\xFF");
    ReadBytes(jg, c.bytes);
    EXPECT_EQ(jg.ReadReplacements().count, c.count);
    EXPECT_EQ(jg.ReadReplacements().line, c.line);
    EXPECT_EQ(jg.ReadReplacements().first, c.count > 0 ? U'\uFFFD' : U'\0');
  }
}

TEST(EncodingTest, SurrogatesReachTheTextAsTheyAre) {
  // A valid pair, then a high and a low surrogate each without its partner. The comparison covers
  // the whole text, so a replaced or dropped unit would fail it.
  const std::u16string text = u"\U0001F600 \xD800 x\xDC00";
  TJGdata jg;
  ReadBytes(jg, Utf16(u"ch 0 0 1 0 \"" + text, false));
  ASSERT_EQ(jg.EntTextN, 1);
  EXPECT_EQ(jg.EntText[0].st, text);
}

// ---- Lines ---------------------------------------------------------------------------

TEST(LineTest, EveryKindOfBreakEndsALine) {
  const char* const kTexts[] = {
      "hk 1\r\nhzs 2 3\r\nhn 4 5 6 7\r\n", "hk 1\rhzs 2 3\rhn 4 5 6 7\r",
      "hk 1\nhzs 2 3\nhn 4 5 6 7",         "hk 1\r\rhzs 2 3\n\nhn 4 5 6 7\r\n\r\n",
      "hk 1\n\rhzs 2 3\r\n\nhn 4 5 6 7",
  };
  for (const char* text : kTexts) {
    TJGdata jg;
    ReadBytes(jg, text);
    EXPECT_EQ(jg.Jikukaku, 1.0) << text;
    EXPECT_EQ(jg.ZumenYsize, 3.0) << text;
    EXPECT_EQ(jg.AreaY2, 7.0) << text;
  }
}

TEST(LineTest, TextEndsAtTheFirstZeroCharacter) {
  // Built by count, because a string made from the literal alone would be empty.
  const std::string kNul(1, '\0');
  const struct {
    const char* name;
    // The zero falls inside a line: "hk 2" before it still counts as a line, giving 2. Reading on
    // would give 29 or 3 instead.
    std::string bytes;
  } kCases[] = {
      {"code page", "hk 1\r\nhk 2" + kNul + "9\r\nhk 3\r\n"},
      {"UTF-8", "\xEF\xBB\xBFhk 1\r\nhk 2" + kNul + "9\r\nhk 3\r\n"},
      {"UTF-16", Utf16(std::u16string(u"hk 1\r\nhk 2") + u'\0' + u"9\r\nhk 3\r\n", false)},
  };
  for (const auto& c : kCases) {
    TJGdata jg;
    ReadBytes(jg, c.bytes);
    EXPECT_EQ(jg.Jikukaku, 2.0) << c.name;
  }
}

TEST(LineTest, LongFileIsReadWholeAcrossItsPieces) {
  // Texts of two- and three-byte characters over several hundred kilobytes,
  // with CR-only breaks in one half and a line of a megabyte in the middle.
  const std::string kanjiCp932 = "\x93\xFA\x96\x7B";
  const std::string kanjiUtf8 = "\xE6\x97\xA5\xE6\x9C\xAC";
  for (const bool utf8 : {false, true}) {
    std::string bytes = utf8 ? "\xEF\xBB\xBF" : "";
    const int kLines = 40000;
    for (int k = 0; k < kLines; ++k) {
      // Holds no blank, so the whole megabyte is one field and lands in the name of group 0, where
      // its length is checked at the end.
      if (k == kLines / 2) bytes += "lgn" + std::string(1 << 20, 'w') + "\r\n";
      // Each text carries its own number as x1, so a line lost, doubled or out of order shows at
      // its index. The z after the kanji shows a character split wrongly at a piece's edge.
      bytes += "ch " + std::to_string(k) + " 0 1 0 \"" + (utf8 ? kanjiUtf8 : kanjiCp932) + "z";
      bytes += k < kLines / 2 ? "\r\n" : "\r";
    }
    TJGdata jg;
    ReadBytes(jg, bytes);
    ASSERT_EQ(jg.EntTextN, kLines) << utf8;
    for (int k = 0; k < kLines; ++k) {
      ASSERT_EQ(jg.EntText[k].st, u"\u65E5\u672Cz") << k;
      ASSERT_EQ(jg.EntText[k].x1, static_cast<double>(k)) << k;
    }
    EXPECT_EQ(jg.LGrpName[0].size(), std::size_t{1} << 20);
  }
}

// ---- Fields ----------------------------------------------------------------------------

// Calls check with the model read from the line by itself, and read from a
// file of that one line, ended by a line break or by the end of the file:
// the reader cuts the lines of a file its own way.
template <typename Check>
void ForEachReading(std::u16string_view line, Check check) {
  TJGdata alone;
  A::ParseLine(alone, line);
  check(alone, "line");
  for (const bool ended : {true, false}) {
    TJGdata jg;
    // UTF-16 carries any char16_t unchanged, including the unpaired surrogate among the cases,
    // which a code page file could not hold.
    ReadBytes(jg, Utf16(std::u16string(line) + (ended ? u"\r\n" : u""), false));
    check(jg, ended ? "file" : "file without a final break");
  }
}

// Each line's fields, as the "lgn" record joins them with one blank: the rest
// of field 0 after the key, then every further field after a blank.
TEST(TokeniserTest, FieldsOfALine) {
  // Double blanks show how a run was taken: one that separates fields comes back as a single
  // blank, one inside a field stays double. After a quote the rest of the line is one field, so in
  // "lgnA \"B\tC D\" the tab is just a dropped control character and the result is "A BC D".
  const struct {
    const char* name;
    std::u16string line;
    std::u16string joined;
  } kCases[] = {
      {"runs of blanks and tabs separate once", u"lgnA  B\t\tC", u"A B C"},
      {"leading blanks open no field", u"  \tlgnA B", u"A B"},
      {"separator at the end opens an empty field", u"lgnA ", u"A "},
      {"quote ends the key part and is dropped", u"lgnA \"B  C\"", u"A B  C\""},
      {"quote inside the key", u"lgn\"A  B", u"A  B"},
      {"equals sign ends the key part and stays", u"lgn=A  B", u"=A  B"},
      {"equals sign in a later field", u"lgnA x=1 2", u"A x=1 2"},
      {"control characters are dropped", u"lgnA\u0001B C\u001F", u"AB C"},
      {"tab after the quote is dropped", u"lgnA \"B\tC D", u"A BC D"},
      {"ideographic space is no separator", u"lgn\u3000A\u3000B", u"\u3000A\u3000B"},
      {"half-width katakana are kept", u"lgn\uFF71\uFF72 \uFF61\uFF9F", u"\uFF71\uFF72 \uFF61\uFF9F"},
      {"other characters are kept", u"lgn\u007F\u00A0\U0001F600\xD800", u"\u007F\u00A0\U0001F600\xD800"},
  };
  for (const auto& c : kCases) {
    ForEachReading(c.line, [&](const TJGdata& jg, const char* how) {
      EXPECT_EQ(jg.LGrpName[0], c.joined) << c.name << ", " << how;
    });
  }
}

TEST(TokeniserTest, FieldCountDecidesTheRecord) {
  // A circle needs exactly four fields, the key and three values. "ci 1 2 3 " has an empty fifth
  // one and makes no circle, and it must not turn into a plain line either.
  const struct {
    const char* name;
    std::u16string line;
    int32_t circles;
  } kCases[] = {
      {"blanks around and between", u"  ci  1   2  3", 1},
      {"tabs", u"ci\t1\t2\t3", 1},
      {"a blank at the end makes five fields", u"ci 1 2 3 ", 0},
      {"a quote at the end makes five fields", u"ci 1 2 3 \"", 0},
      {"a quote glued to the last value keeps four", u"ci 1 2 3\"", 1},
  };
  for (const auto& c : kCases) {
    ForEachReading(c.line, [&](const TJGdata& jg, const char* how) {
      EXPECT_EQ(jg.EntCircN, c.circles) << c.name << ", " << how;
      EXPECT_EQ(jg.EntLineN, 0) << c.name << ", " << how;
    });
  }
}

// The reader looks at a file's bytes in blocks: lines read the same wherever
// they fall among them, up to the last byte of the file.
TEST(TokeniserTest, LinesReadTheSameAtEveryOffset) {
  // Each further 'a' moves everything after it by one byte, so the breaks, numbers, quote and
  // control character pass through 140 positions, each with four ways of ending the file.
  for (std::size_t pad = 0; pad < 140; ++pad) {
    for (const char* end : {"", "\r\n", "\n", " "}) {
      const std::string bytes = "lgn" + std::string(pad, 'a') + "\r\n  ci 1.5 -2\t3\nch 1 2 3 4 \"x y\x01z=\r\n9 8 7 -6" +
                                end;
      TJGdata jg;
      ReadBytes(jg, bytes);
      ASSERT_EQ(jg.LGrpName[0], std::u16string(pad, u'a')) << pad;
      ASSERT_EQ(jg.EntCircN, 1) << pad;
      EXPECT_EQ(jg.EntCirc[0].cx, 1.5) << pad;
      EXPECT_EQ(jg.EntCirc[0].cy, -2.0) << pad;
      EXPECT_EQ(jg.EntCirc[0].cr, 3.0) << pad;
      ASSERT_EQ(jg.EntTextN, 1) << pad;
      EXPECT_EQ(jg.EntText[0].st, u"x yz=") << pad;
      // A blank after the last field opens a fifth: no plain line then.
      ASSERT_EQ(jg.EntLineN, *end == ' ' ? 0 : 1) << pad;
      if (*end != ' ') {
        EXPECT_EQ(jg.EntLine[0].y2, -6.0) << pad;
      }
    }
  }
}

// Numbers whose bytes the cutter puts together anew (a control character
// dropped inside them) read as their characters, after enough of the file's
// bytes that numbers cut whole are read sixteen bytes at a time.
TEST(TokeniserTest, NumbersPutTogetherReadAsTheirCharacters) {
  TJGdata jg;
  // The bytes 01, 02 and 03 sit inside or right after the numbers, so "-2", 02, "5" must read as
  // -25. The literal is split there because the 5 would otherwise belong to the hex escape.
  ReadBytes(jg, "lgn abcdefghijklmnopqrstuvwxyz\r\nci 1\x01.5 -2\x02" "5 12345.6789012345\x03\r\n");
  ASSERT_EQ(jg.EntCircN, 1);
  EXPECT_EQ(jg.EntCirc[0].cx, 1.5);
  EXPECT_EQ(jg.EntCirc[0].cy, -25.0);
  EXPECT_EQ(jg.EntCirc[0].cr, 12345.6789012345);
}

TEST(TokeniserTest, BlankLinesAndALoneQuoteAreIgnored) {
  TJGdata jg;
  // The line at the end still gets curve number 1 from the pl before it, so none of the lines in
  // between closes the curve or adds an entity.
  for (const std::u16string line : {u"pl", u"", u"   ", u"\t", u"\"", u"\u0001", u"0 0 1 1"}) {
    A::ParseLine(jg, line);
  }
  ASSERT_EQ(jg.EntN, 1);
  EXPECT_EQ(jg.EntLine[0].CrvNo, 1);
}

TEST(TokeniserTest, FileNameAfterTheEqualsSignKeepsBlanks) {
  TJGdata jg;
  A::ParseLine(jg, u"file=C:\\Users\\設計\\Documents\\plan  2.dat");
  EXPECT_EQ(jg.ZumenFile, u"C:\\Users\\設計\\Documents\\plan  2.dat");
}

// Fields beyond the 400th are not opened: their characters continue field 399.
TEST(TokeniserTest, AtMost400Fields) {
  std::u16string line = u"lgn";
  std::u16string expected;
  // The key is field 0, so tokens 1 to 399 fill the remaining fields. Tokens 400 to 450 follow
  // without blanks: token 399 is "tJ" and 400 is "tK", so the last field begins "tJtK".
  for (int k = 1; k <= 450; ++k) {
    const char16_t token[] = {u't', static_cast<char16_t>(u'A' + k % 26), u'\0'};
    line += u' ';
    line += token;
    if (k <= 399) expected += u' ';
    expected += token;
  }
  ForEachReading(line, [&](const TJGdata& jg, const char* how) { EXPECT_EQ(jg.LGrpName[0], expected) << how; });
}

// Values beyond the table's 356 entries are ignored.
TEST(TokeniserTest, PaletteOfMoreThan356Values) {
  std::u16string line = u"hrgb";
  // 500 values also pass the limit of 400 fields, but the joined last field is number 399, beyond
  // the 356 entries compared here.
  for (int k = 1; k <= 500; ++k) {
    const std::string number = std::to_string(k);
    line += u' ';
    line.append(number.begin(), number.end());
  }
  TJGdata jg;
  A::ParseLine(jg, line);
  for (int k = 1; k <= 356; ++k) ASSERT_EQ(jg.RGB[k], k) << k;
}

// ---- Read hook ----------------------------------------------------------------------------

struct Report {
  int32_t line;
  // A string of its own, so reports compare by their wording and not by the address of the
  // message.
  std::string reason;
  bool operator==(const Report&) const = default;
};

void PrintTo(const Report& r, std::ostream* os) { *os << r.line << ": " << r.reason; }

// A plain function with a context pointer: the context given to SetReadHook must be a vector of
// Report that lives as long as reads can call the hook.
void Collect(void* context, int32_t line, const char* reason) {
  static_cast<std::vector<Report>*>(context)->push_back({line, reason});
}

// Each line the reader ignores or takes only in part, by its line number.
TEST(ReadHookTest, LinesIgnoredOrTakenInPart) {
  std::string palette = "hrgb";
  for (int k = 0; k < 357; ++k) palette += " 1";
  std::string manyFields = "lgn";
  for (int k = 0; k < 401; ++k) manyFields += " x";
  const std::u16string text = u"hk 30\r\n"           // 1 taken whole
                              u"hk\r\n"              // 2
                              u"zz 1 2\r\n"          // 3
                              u"hs 1 2 3\r\n"        // 4
                              u"ci 1 2 3 4\r\n"      // 5
                              u"pt 1 2 3\n"          // 6
                              u"hk 30 40\r"          // 7
                              u"lc5 255\r\n"         // 8
                              u"lc10 255\r\n"        // 9 taken whole
                              u"hp100 1 2\r\n"       // 10
                              u"\r\n"                // 11 empty
                              u"cn0 1 2 3 4\r\n"     // 12 taken whole
                              + std::u16string(palette.begin(), palette.end()) + u"\r\n"  // 13
                              + std::u16string(manyFields.begin(), manyFields.end()) + u"\r\n"  // 14
                              u"1 2 3 4\r\n"         // 15 taken whole
                              u"zzz not a record\r\n"  // 16
                              u"1 2 3 x\r\n"         // 17
                              u"\uFF11 2 3 4\r\n"    // 18
                              u"0 -0.0 +.0e5 1e999\r\n"  // 19 taken whole
                              u"hk 1" + std::u16string(1, u'\0') + u"9\r\nhk 2\r\n";  // 20
  const std::vector<Report> expected = {
      {2, "too few fields for its record"},
      {3, "unknown record"},
      {4, "too few fields for its record; read as a plain line"},
      {5, "field count fits no form of its record"},
      {6, "field count fits no form of its record; read as a plain line"},
      {7, "fields beyond those its record reads are ignored"},
      {8, "fields beyond those its record reads are ignored"},
      {10, "indicated point number outside 1 to 99"},
      {13, "fields beyond those its record reads are ignored"},
      {14, "more than 400 fields; the rest joined into the last field"},
      {16, "unknown record; read as a plain line"},
      {17, "unknown record; read as a plain line"},
      {18, "unknown record; read as a plain line"},
      {20, "text ends at a NUL character; the rest is not read"},
  };
  const struct {
    const char* name;
    std::string bytes;
  } kEncodings[] = {
      {"code page", platform::EncodeAnsi(text)},
      {"UTF-8", "\xEF\xBB\xBF" + platform::EncodeUtf8(text)},
      {"UTF-16", Utf16(text, false)},
  };
  for (const auto& encoding : kEncodings) {
    std::vector<Report> reports;
    TJGdata jg;
    jg.SetReadHook(Collect, &reports);
    ASSERT_TRUE(jg.OpenTempData(encoding.bytes));
    EXPECT_EQ(reports, expected) << encoding.name;
    // The plain lines are numbers 4, 6, 15, 16, 17, 18 and 19: each has four fields, and those
    // whose key or record is not recognised are still taken as lines, though reported.
    EXPECT_EQ(jg.EntLineN, 7) << encoding.name;
  }
}

TEST(ReadHookTest, NulAtTheStartOfALineIsThatLine) {
  std::vector<Report> reports;
  TJGdata jg;
  jg.SetReadHook(Collect, &reports);
  jg.OpenTempData(std::string("hk 1\r\nhk 2\r\n\0hk 3", 16));
  EXPECT_EQ(reports, (std::vector<Report>{{3, "text ends at a NUL character; the rest is not read"}}));
  EXPECT_EQ(jg.Jikukaku, 2.0);
}

// ---- Running out of memory ---------------------------------------------------------------

// Every allocation the reader makes is refused in turn: the read then either
// still succeeds (room reserved ahead is only a hint) or fails as an
// unreadable file does, the model left as a new object has it.
TEST(OutOfMemoryTest, EveryAllocationOfARead) {
  std::string manyFields = "lgn";
  for (int k = 0; k < 450; ++k) manyFields += " x";
  std::string lines;
  // More than 1000 lines make the arrays grow a second time, so refusals also fall on growth with
  // entities already stored.
  for (int k = 0; k < 1200; ++k) lines += std::to_string(k) + " 0 1 1\r\n";
  const std::u16string text = u"hk 30\r\nhrgb 1 2 3 4 5 6 7 8\r\nlg1 1\r\nlgn\u5E73\u9762\r\n" +
                              std::u16string(manyFields.begin(), manyFields.end()) +
                              u"\r\nch 0 0 1 0 \"\u65E5\u672C\u8A9E\u0001x\r\ncn$Font\r\n";
  const std::string kFiles[] = {
      platform::EncodeAnsi(text) + lines,
      "\xEF\xBB\xBF" + platform::EncodeUtf8(text) + lines,
      Utf16(text, false),
  };
  const TJGdata fresh;
  for (const std::string& bytes : kFiles) {
    // Each round lets one more allocation through than the last. There is no upper bound: the loop
    // ends at the first round in which nothing was refused, and that read must succeed.
    for (long allowed = 0;; ++allowed) {
      TJGdata jg;
      // An entry beyond the eight values of the file's hrgb line: a failed read must leave it at 7
      // while entry 1 stays 0.
      jg.RGB[300] = 7;
      // Armed only after the model is built, so the allocations counted are those of the read.
      failing_allocation::RefuseAfter(allowed);
      const bool read = jg.OpenTempData(bytes);
      // Disarmed before any check, since GoogleTest allocates too. Refused() is asked afterwards
      // and so has to keep its answer past this call.
      failing_allocation::Disarm();
      if (!failing_allocation::Refused()) {
        EXPECT_TRUE(read);
        EXPECT_EQ(jg.RGB[1], 1);
        break;
      }
      // A refusal the reader could do without, such as room reserved ahead; a later round tries
      // the next allocation.
      if (read) continue;
      ASSERT_FALSE(jg.MojiCode) << allowed;
      ASSERT_EQ(jg.EntN, 0) << allowed;
      ASSERT_EQ(jg.EntLineN, 0) << allowed;
      ASSERT_EQ(jg.Jikukaku, fresh.Jikukaku) << allowed;
      ASSERT_EQ(jg.CurFont, fresh.CurFont) << allowed;
      ASSERT_EQ(jg.LGrpName[1], u"") << allowed;
      ASSERT_EQ(jg.LGrpStat[1], 0) << allowed;
      ASSERT_EQ(jg.RGB[1], 0) << allowed;
      ASSERT_EQ(jg.RGB[300], 7) << allowed;
    }
  }
}

// ---- Malformed input ---------------------------------------------------------------------

TEST(MalformedInputTest, HugeLinesAndFieldCounts) {
  const std::string kHuge(3 << 20, '9');
  // The three million digits land in a different place each time: as a whole line, a text, a name,
  // a palette value, part of a point number and a coordinate. The plain line after them must still
  // be read.
  const char* const kHeads[] = {"", "ch 1 2 3 4 \"", "lgn ", "hrgb ", "hp", "sl "};
  for (const char* head : kHeads) {
    TJGdata jg;
    ReadBytes(jg, std::string(head) + kHuge + "\r\n1 2 3 4\r\n");
    ExpectSoundModel(jg);
    EXPECT_GE(jg.EntLineN, 1) << head;
  }
  std::string manyFields = "hrgb";
  for (int k = 0; k < 200000; ++k) manyFields += " 1";
  TJGdata jg;
  // substr(4) cuts off "hrgb" and leaves the 200000 values for the sl record. Both records are
  // taken up to what they can hold: the last palette entry is filled and one solid is made.
  ReadBytes(jg, manyFields + "\nsl" + manyFields.substr(4) + "\n");
  ExpectSoundModel(jg);
  EXPECT_EQ(jg.RGB[356], 1);
  EXPECT_EQ(jg.EntSld2N, 1);
}

TEST(MalformedInputTest, RandomBytesInEveryEncoding) {
  const std::string kMarks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  // A fixed seed, and plain remainders instead of the library's distributions, whose results
  // differ between implementations, so a failing round can be repeated anywhere.
  std::mt19937 random(7);
  for (const std::string& mark : kMarks) {
    for (int round = 0; round < 8; ++round) {
      std::string bytes = mark;
      const int size = 1 + static_cast<int>(random() % 20000);
      for (int k = 0; k < size; ++k) bytes += static_cast<char>(random() & 0xFF);
      TJGdata jg;
      ReadBytes(jg, bytes);
      ExpectSoundModel(jg);
    }
  }
}

// Lines put together from the pieces of real records, numbers of every shape,
// quotes, tabs, NULs, surrogates and stray bytes.
TEST(MalformedInputTest, RandomRecords) {
  const std::u16string kTokens[] = {
      u"lg",  u"ly",   u"lgn", u"lyn",  u"lc10", u"lt",  u"lw",    u"cn$", u"cn0",   u"cc",
      u"z1",  u"z5",   u"pn",  u"pl",   u"msg",  u"#",   u"hp",    u"hhp", u"ln",    u"ci",
      u"ch",  u"cs",   u"c2",  u"pt",   u"BL",   u"sl",  u"sc",    u"se",  u"so",    u"sg",
      u"hk",  u"hs",   u"hzs", u"hcw",  u"hcc",  u"bz",  u"hn",    u"hrgb", u"file=", u"0",
      u"-1",  u"1e999", u"$F", u"1e-12", u"2147483648", u".", u"-", u"\"", u"=", u"\t",
      u" ",   u"  ",   u"\u3000", u"\xD800", u"\xDC00", u"\U0001F600", u"\uFF71", u"\u0001", u"A",
      u"99",  u"100",  u"\r",  u"\n",   u"\r\n", std::u16string(1, u'\0')};
  std::mt19937 random(11);
  for (int round = 0; round < 20; ++round) {
    std::u16string text;
    for (int k = 0; k < 4000; ++k) {
      text += kTokens[random() % std::size(kTokens)];
      // Blanks and breaks are added only now and then, so pieces often run together into keys and
      // numbers such as "lg99" or "hp100".
      if (random() % 3 == 0) text += u' ';
      if (random() % 8 == 0) text += u"\r\n";
    }
    for (const bool utf16 : {false, true}) {
      TJGdata jg;
      ReadBytes(jg, utf16 ? Utf16(text, false) : "\xEF\xBB\xBF" + platform::EncodeUtf8(text));
      ExpectSoundModel(jg);
    }
    // The same text through the other route, cut by LineCursor and parsed line by line into one
    // model, as the file reader cuts its lines in its own way.
    TJGdata direct;
    platform::LineCursor lines(text);
    for (std::u16string_view line; lines.Next(line);) A::ParseLine(direct, line);
    ExpectSoundModel(direct);
  }
}

}  // namespace
