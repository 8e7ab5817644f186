// Code page 932 as Windows has it: the ANSI code page of files without a
// byte-order mark on POSIX, and the system's own conversions on Windows, whose
// ANSI code page the test command sets to 932.

#include <gtest/gtest.h>

#include <string>

#include "Platform.h"

namespace {

struct RoundTrip {
  const char* name;
  std::string bytes;
  std::u16string text;
};

TEST(Cp932, CharactersReadAndWriteBackUnchanged) {
  const RoundTrip cases[] = {
      {"ASCII, backslash and tilde", "hk 30 \\ ~", u"hk 30 \\ ~"},
      {"hiragana", "\x82\xA0\x82\xF1", u"あん"},
      {"katakana", "\x83\x41\x83\x94", u"アヴ"},
      {"kanji, first level", "\x93\xFA\x96\x7B\x8A\xBF\x8E\x9A", u"日本漢字"},
      {"kanji, second level", "\x98\x9F\xEA\xA4", u"弌熙"},
      {"full-width letters", "\x82\x60\x82\x61", u"ＡＢ"},
      {"symbols Windows maps its own way", "\x81\x60\x81\x5C\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x5F",
       u"\uFF5E\u2015\u2225\uFF0D\uFFE0\uFFE1\uFFE2\uFF3C"},
      {"half-width katakana", "\xA1\xB1\xB2\xB3\xDF", u"\uFF61\uFF71\uFF72\uFF73\uFF9F"},
      {"NEC special characters (row 13)", "\x87\x40\x87\x54\x87\x5F\x87\x82\x87\x8D",
       u"\u2460\u2160\u3349\u2116\u337E"},
      {"IBM extensions", "\xFA\x40\xFA\x55\xFA\x56\xFA\x57\xFA\x5C\xFC\x4B",
       u"\u2170\uFFE4\uFF07\uFF02\u7E8A\u9ED1"},
      {"user-defined area", "\xF0\x40\xF9\xFC", u"\uE000\uE757"},
      {"single bytes Windows adds", "\x80\xA0\xFD\xFE\xFF", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3"},
      {"kanji beside ASCII", "ch 1 2 \"\x90\xFC\x82\xCC\x8D\xEC\x90\x7D\r\n", u"ch 1 2 \"線の作図\r\n"},
  };
  for (const RoundTrip& c : cases) {
    EXPECT_EQ(platform::DecodeAnsi(c.bytes), c.text) << c.name;
    EXPECT_EQ(platform::EncodeAnsi(c.text), c.bytes) << c.name;
  }
}

struct Duplicate {
  const char* name;
  std::string bytes;
  char16_t unit;
  std::string written;
};

// Characters with two or three codes read from each of them and are written
// with the one Windows prefers.
TEST(Cp932, DuplicateCodesAreWrittenAsWindowsPrefers) {
  const Duplicate cases[] = {
      {"NEC row 13 to JIS: approximately equal", "\x87\x90", u'\u2252', "\x81\xE0"},
      {"NEC row 13 to JIS: identical to", "\x87\x91", u'\u2261', "\x81\xDF"},
      {"NEC row 13 to JIS: square root", "\x87\x95", u'\u221A', "\x81\xE3"},
      {"NEC row 13 to JIS: intersection", "\x87\x9B", u'\u2229', "\x81\xBF"},
      {"NEC row 13 to JIS: because", "\x87\x9A", u'\u2235', "\x81\xE6"},
      {"IBM extension to JIS: because", "\xFA\x5B", u'\u2235', "\x81\xE6"},
      {"NEC-selected to JIS: not sign", "\xEE\xF9", u'\uFFE2', "\x81\xCA"},
      {"IBM extension to JIS: not sign", "\xFA\x54", u'\uFFE2', "\x81\xCA"},
      {"IBM extension to NEC row 13: Roman one", "\xFA\x4A", u'\u2160', "\x87\x54"},
      {"NEC-selected to IBM extension: small Roman one", "\xEE\xEF", u'\u2170', "\xFA\x40"},
      {"NEC-selected to IBM extension: kanji", "\xED\x40", u'\u7E8A', "\xFA\x5C"},
      {"NEC-selected to IBM extension: full-width quote", "\xEE\xFC", u'\uFF02', "\xFA\x57"},
  };
  for (const Duplicate& c : cases) {
    EXPECT_EQ(platform::DecodeAnsi(c.bytes), std::u16string(1, c.unit)) << c.name;
    EXPECT_EQ(platform::EncodeAnsi(std::u16string(1, c.unit)), c.written) << c.name;
  }
}

struct Unrepresentable {
  const char* name;
  std::u16string text;
  std::string bytes;
};

// Without best-fit mappings: what the code page lacks, or would read back as
// another character, is one "?".
TEST(Cp932, CharactersTheCodePageLacksBecomeOneQuestionMark) {
  const Unrepresentable cases[] = {
      {"yen sign (0x5C reads back as backslash)", u"a\u00A5b", "a?b"},
      {"overline (0x7E reads back as tilde)", u"\u203E", "?"},
      {"em dash (0x815C reads back as U+2015)", u"\u2014", "?"},
      {"wave dash", u"\u301C", "?"},
      {"double vertical line", u"\u2016", "?"},
      {"minus sign", u"\u2212", "?"},
      {"cent, pound and not sign of Latin-1", u"\u00A2\u00A3\u00AC", "???"},
      {"accented Latin", u"caf\u00E9", "caf?"},
      {"euro sign", u"\u20AC", "?"},
      {"Hangul", u"\uAC00", "?"},
      {"kanji outside the code page", u"\u4E02", "?"},
      {"replacement character", u"\uFFFD", "?"},
      {"surrogate pair: one character", u"x\U0001F600y", "x?y"},
      {"kanji outside the plane", u"\U00020B9F", "?"},
      {"lone high surrogate", u"x\xD800y", "x?y"},
      {"lone low surrogate", u"\xDC00", "?"},
      {"high surrogate at the end", u"a\xD83D", "a?"},
      {"pair the wrong way round", u"\xDE00\xD83D", "??"},
  };
  for (const Unrepresentable& c : cases) EXPECT_EQ(platform::EncodeAnsi(c.text), c.bytes) << c.name;
}

struct Invalid {
  const char* name;
  std::string bytes;
  std::u16string text;
};

// A sequence that is no character gives U+FFFD for its first byte, and reading
// goes on at the next byte.
TEST(Cp932, InvalidBytesGiveOneReplacementForTheirFirstByte) {
  const Invalid cases[] = {
      {"lead byte at the end", "ab\x82", u"ab\uFFFD"},
      {"lead byte at the end of a line", "ab\x82\r\ncd", u"ab\uFFFD\r\ncd"},
      {"lead byte before LF", "\x93\n", u"\uFFFD\n"},
      {"lead byte before a space", "\x82 x", u"\uFFFD x"},
      {"lead byte before DEL", "\x82\x7F", u"\uFFFD\x7F"},
      {"lead byte before a control", "\x82\x1F", u"\uFFFD\x1F"},
      {"unassigned row", "\x85\x40", u"\uFFFD@"},
      {"unassigned rows in a run", "\x85\x85\x86\x86", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"unassigned cell, next byte a lead at the end", "\x82\xF2", u"\uFFFD\uFFFD"},
      {"unassigned cell, next byte a katakana", "\xEB\xB1", u"\uFFFD\uFF71"},
      {"lead byte before a single byte Windows adds", "\x81\xFD", u"\uFFFD\uF8F1"},
      {"lead byte before a valid character", "\xEF\x82\xA0", u"\uFFFD\u3042"},
  };
  for (const Invalid& c : cases) EXPECT_EQ(platform::DecodeAnsi(c.bytes), c.text) << c.name;
}

TEST(Cp932, LongRunOfInvalidBytes) {
  const std::string bytes = std::string(100000, '\x85') + "x";
  EXPECT_EQ(platform::DecodeAnsi(bytes), std::u16string(100000, u'\uFFFD') + u"x");
}

TEST(Cp932, NulBytesAreCharacters) {
  const std::string bytes("a\0\x82\xA0\0", 5);
  EXPECT_EQ(platform::DecodeAnsi(bytes), std::u16string(u"a\0あ\0", 4));
  EXPECT_EQ(platform::EncodeAnsi(std::u16string(u"a\0あ\0", 4)), bytes);
}

// The ASCII fast path hands over to the code page at any position.
TEST(Cp932, KanjiAtEveryPositionOfAnAsciiRun) {
  for (std::size_t at = 0; at <= 40; ++at) {
    const std::string bytes = std::string(at, 'a') + "\x93\xFA\xB1" + std::string(40 - at, 'b');
    const std::u16string text = std::u16string(at, u'a') + u"日\uFF71" + std::u16string(40 - at, u'b');
    EXPECT_EQ(platform::DecodeAnsi(bytes), text) << at;
    EXPECT_EQ(platform::EncodeAnsi(text), bytes) << at;
    EXPECT_EQ(platform::EncodeAnsi(std::u16string(at, u'a') + u"\u00A5"), std::string(at, 'a') + "?")
        << at;
  }
}

// Every character the code page writes reads back as itself.
TEST(Cp932, EveryWrittenCharacterReadsBack) {
  int written = 0;
  for (char32_t code = 0x80; code <= 0xFFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    const std::u16string text(1, static_cast<char16_t>(code));
    const std::string bytes = platform::EncodeAnsi(text);
    if (bytes == "?") continue;
    ++written;
    EXPECT_EQ(platform::DecodeAnsi(bytes), text) << std::hex << static_cast<unsigned>(code);
  }
  // The characters beyond ASCII that Windows writes and reads back the same:
  // double-byte characters, half-width katakana, the user-defined area and
  // the single bytes Windows adds.
  EXPECT_EQ(written, 9274);
}

}  // namespace
