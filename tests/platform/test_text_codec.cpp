// Byte-order marks, UTF-8, UTF-16 and the walk over text lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform.h"

namespace {

using platform::TextEncoding;

// A row of the table below: a label printed when the row fails, the raw file bytes with any mark
// still on them, and the encoding and text that must come out. The text holds no mark, as the
// decoder takes the first one off.
struct MarkCase {
  const char* name;
  std::string bytes;
  TextEncoding encoding;
  std::u16string text;  // for the ANSI code page: all the bytes, decoded by it
};

TEST(DecodeText, TheByteOrderMarkChoosesTheDecoder) {
  // The bytes are built as a std::string from a plain literal where they hold no zero, since that
  // constructor stops at the first NUL. The UTF-16 rows with zero high bytes give their length
  // instead: 6 for the two mark bytes and the two units of "hk". A mark counts only when it is
  // whole, so "\xEF\xBB" alone goes to the ANSI code page with both bytes kept.
  const MarkCase cases[] = {
      {"empty file", "", TextEncoding::Ansi, u""},
      {"no mark", "hk 30", TextEncoding::Ansi, u""},
      {"no mark, UTF-8 text", "\xE3\x81\x82", TextEncoding::Ansi, u""},
      {"half a UTF-8 mark", "\xEF\xBB", TextEncoding::Ansi, u""},
      {"0xFF alone", "\xFF", TextEncoding::Ansi, u""},
      {"0xFE alone", "\xFE", TextEncoding::Ansi, u""},
      {"marks the wrong way round", "\xFE\xFE", TextEncoding::Ansi, u""},
      {"UTF-8 mark", "\xEF\xBB\xBFhk 30", TextEncoding::Utf8, u"hk 30"},
      {"UTF-8 mark only", "\xEF\xBB\xBF", TextEncoding::Utf8, u""},
      {"UTF-8 mark, Japanese", "\xEF\xBB\xBF\xE6\x97\xA5\xE6\x9C\xAC", TextEncoding::Utf8, u"日本"},
      {"UTF-8 mark twice: the second is text", "\xEF\xBB\xBF\xEF\xBB\xBF", TextEncoding::Utf8,
       u"\uFEFF"},
      {"UTF-8 mark, then invalid bytes", "\xEF\xBB\xBF\xFF\xFE", TextEncoding::Utf8,
       u"\uFFFD\uFFFD"},
      {"UTF-16LE mark", std::string("\xFF\xFEh\0k\0", 6), TextEncoding::Utf16LE, u"hk"},
      {"UTF-16LE mark only", "\xFF\xFE", TextEncoding::Utf16LE, u""},
      {"UTF-16BE mark", std::string("\xFE\xFF\0h\0k", 6), TextEncoding::Utf16BE, u"hk"},
      {"UTF-16BE mark only", "\xFE\xFF", TextEncoding::Utf16BE, u""},
  };
  for (const MarkCase& c : cases) {
    // Starts at a value that most rows do not expect, so a decoder that leaves the output unset
    // fails on them.
    TextEncoding encoding = TextEncoding::Utf16BE;
    // The ANSI result depends on the code page of the machine, so it cannot be written as a
    // literal. The u"" in those rows is a filler that is never compared.
    const std::u16string text =
        c.encoding == TextEncoding::Ansi ? platform::DecodeAnsi(c.bytes) : c.text;
    EXPECT_EQ(platform::DecodeText(c.bytes, encoding), text) << c.name;
    EXPECT_EQ(encoding, c.encoding) << c.name;
  }
}

// The encoding is left out here because each row's mark already names it; only the units are
// checked.
struct Utf16Case {
  const char* name;
  std::string bytes;
  std::u16string text;
};

TEST(DecodeText, Utf16KeepsEveryUnitAndDropsAnOddLastByte) {
  // In "LE odd length" the bytes after the mark are 41 00 42: the first two make U+0041 and the
  // last has no partner, so it is dropped. The literal is split before the A because a hex escape
  // takes every hex digit that follows it. Surrogates without a partner come through as they are,
  // not as U+FFFD, which differs from the UTF-8 decoder and encoder.
  const Utf16Case cases[] = {
      {"LE odd length", std::string("\xFF\xFE" "A\0B", 5), u"A"},
      {"LE one byte after the mark", "\xFF\xFE" "A", u""},
      {"BE odd length", std::string("\xFE\xFF\0A\0", 5), u"A"},
      {"LE surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), u"\U0001F600"},
      {"BE surrogate pair", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), u"\U0001F600"},
      {"LE lone high surrogate", std::string("\xFF\xFE\x00\xD8" "A\0", 6), u"\xD800" u"A"},
      {"BE lone low surrogate", std::string("\xFE\xFF\xDC\x00\0A", 6), u"\xDC00" u"A"},
      {"LE NUL and line breaks", std::string("\xFF\xFE\r\0\n\0\0\0", 8), std::u16string(u"\r\n\0", 3)},
      {"BE Japanese", "\xFE\xFF\x65\xE5\x67\x2C", u"日本"},
      {"LE U+FFFE stays", "\xFF\xFE\xFE\xFF", u"\uFFFE"},
  };
  for (const Utf16Case& c : cases) {
    TextEncoding encoding;
    EXPECT_EQ(platform::DecodeText(c.bytes, encoding), c.text) << c.name;
  }
}

TEST(DecodeText, LongUtf16InBothByteOrders) {
  std::u16string text;
  // The units run from 0x20 up to 0x88D1, at i = 4999, so they stay below the surrogates and both
  // of their bytes vary.
  for (int i = 0; i < 5000; ++i) text += static_cast<char16_t>(0x20 + i * 7 % 0xFF00);
  std::string little = "\xFF\xFE", big = "\xFE\xFF";
  // The same units are written out twice, low byte first and high byte first. At i = 37 the unit
  // is 0x0123, which adds 23 01 to one string and 01 23 to the other, so a decoder that swaps the
  // bytes gives other text.
  for (const char16_t unit : text) {
    little += static_cast<char>(unit & 0xFF);
    little += static_cast<char>(unit >> 8);
    big += static_cast<char>(unit >> 8);
    big += static_cast<char>(unit & 0xFF);
  }
  TextEncoding encoding;
  EXPECT_EQ(platform::DecodeText(little, encoding), text);
  EXPECT_EQ(encoding, TextEncoding::Utf16LE);
  EXPECT_EQ(platform::DecodeText(big, encoding), text);
  EXPECT_EQ(encoding, TextEncoding::Utf16BE);
}

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u16string text;
};

// One U+FFFD per maximal subpart of an ill-formed sequence: a lead byte and the
// bytes after it that could still continue a well-formed sequence.
TEST(DecodeUtf8, OneReplacementPerMaximalInvalidSubsequence) {
  // The "mixed" row shows the rule at work: F1 80 80, E1 80 and C2 are each cut short by the byte
  // after them and give one U+FFFD apiece, then b, one for the stray 80, c, one each for 80 and
  // BF, and d. An encoded surrogate gives three, because after ED only 80 to 9F may follow: ED
  // stands alone, and A0 and 80 are then stray continuations.
  const Utf8Case cases[] = {
      {"two bytes", "\xC3\xA9", u"\u00E9"},
      {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
      {"four bytes become a pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"last of the plane", "\xEF\xBF\xBF", u"\uFFFF"},
      {"last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"below the surrogates", "\xED\x9F\xBF", u"\uD7FF"},
      {"above the surrogates", "\xEE\x80\x80", u"\uE000"},
      {"NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"lone continuation", "\x80", u"\uFFFD"},
      {"two continuations", "\x80\xBF", u"\uFFFD\uFFFD"},
      {"overlong two bytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"C1 lead", "\xC1\xBF", u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"overlong three bytes, top", "\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD"},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate pair", "\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"F5 lead", "\xF5\x80", u"\uFFFD\uFFFD"},
      {"FF byte", "\xFF", u"\uFFFD"},
      {"truncated two bytes at the end", "a\xC3", u"a\uFFFD"},
      {"truncated three bytes at the end", "\xE2\x82", u"\uFFFD"},
      {"truncated four bytes before ASCII", "\xF0\x9F\x98x", u"\uFFFDx"},
      {"truncated before a line break", "\xE6\x97\n", u"\uFFFD\n"},
      {"truncated before a new lead", "\xE2\x82\xE2\x82\xAC", u"\uFFFD\u20AC"},
      {"mixed", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(platform::DecodeUtf8(c.bytes), c.text) << c.name;
}

// The ASCII fast path hands over to the character decoder at any position.
TEST(DecodeUtf8, NonAsciiAtEveryPositionOfAnAsciiRun) {
  // The total length stays at 43 bytes while the three-byte character moves through it, from the
  // very start to the very end, so it meets every offset within a block of up to 40 bytes.
  for (std::size_t at = 0; at <= 40; ++at) {
    const std::string bytes = std::string(at, 'a') + "\xE6\x97\xA5" + std::string(40 - at, 'b');
    const std::u16string text = std::u16string(at, u'a') + u"日" + std::u16string(40 - at, u'b');
    EXPECT_EQ(platform::DecodeUtf8(bytes), text) << at;
    EXPECT_EQ(platform::EncodeUtf8(text), bytes) << at;
    // Here the bad byte is also the last one, so the replacement has to be written after a run of
    // any length with nothing following it.
    const std::string invalid = std::string(at, 'a') + "\xFF";
    EXPECT_EQ(platform::DecodeUtf8(invalid), std::u16string(at, u'a') + u"\uFFFD") << at;
  }
}

// The reverse of the decoding rows: UTF-16 units in, UTF-8 bytes expected.
struct EncodeCase {
  const char* name;
  std::u16string text;
  std::string bytes;
};

TEST(EncodeUtf8, EveryLengthAndLoneSurrogatesAsReplacement) {
  const EncodeCase cases[] = {
      {"empty", u"", ""},
      {"ASCII", u"hk 30\r\n", "hk 30\r\n"},
      {"last of one byte", u"\u007F", "\x7F"},
      {"first of two bytes", u"\u0080", "\xC2\x80"},
      {"last of two bytes", u"\u07FF", "\xDF\xBF"},
      {"first of three bytes", u"\u0800", "\xE0\xA0\x80"},
      {"Japanese", u"線の作図", "\xE7\xB7\x9A\xE3\x81\xAE\xE4\xBD\x9C\xE5\x9B\xB3"},
      {"last of the plane", u"\uFFFF", "\xEF\xBF\xBF"},
      {"pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"last code point", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      {"lone high", u"a\xD800" u"b", "a\xEF\xBF\xBD" "b"},
      {"lone low", u"\xDC00", "\xEF\xBF\xBD"},
      {"high at the end", u"a\xDBFF", "a\xEF\xBF\xBD"},
      {"pair the wrong way round", u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"two highs then a low", u"\xD800\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
  };
  for (const EncodeCase& c : cases) {
    EXPECT_EQ(platform::EncodeUtf8(c.text), c.bytes) << c.name;
  }
}

TEST(EncodeUtf8, WellFormedTextReadsBack) {
  std::u16string text;
  // A step of 97 samples the whole code space without visiting each code point, and as it is odd
  // the low six bits, which fill the last UTF-8 byte, take on every value.
  for (char32_t code = 1; code < 0x110000; code += 97) {
    // A lone surrogate is encoded as U+FFFD and would not read back as itself.
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    if (code < 0x10000) {
      text += static_cast<char16_t>(code);
    } else {
      // The first code point past the plane that the loop reaches is 0x10025; less 0x10000 it
      // leaves 0x25, which gives the pair D800 DC25.
      text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  EXPECT_EQ(platform::DecodeUtf8(platform::EncodeUtf8(text)), text);
}

TEST(AppendEncoded, AddsWhatTheEncodersGiveAfterTheBytesThere) {
  const std::u16string texts[] = {u"", u"lc5", u"\u65E5\u672C x", u"a\U0001F600\xD800" u"b"};
  for (const std::u16string& text : texts) {
    // The bytes already there show a function that clears or overwrites its output instead of
    // adding to it.
    std::string utf8 = "ab";
    platform::AppendEncodedUtf8(text, utf8);
    EXPECT_EQ(utf8, "ab" + platform::EncodeUtf8(text));
    std::string ansi = "ab";
    platform::AppendEncodedAnsi(text, ansi);
    // Compared with the encoder's own result, since what the ANSI code page can hold differs
    // between machines.
    EXPECT_EQ(ansi, "ab" + platform::EncodeAnsi(text));
  }
}

// Walks the text to its end and copies every line, so that the tests can compare whole lists. The
// check after the loop runs for every text passed in, including the empty one.
std::vector<std::u16string> Lines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  platform::LineCursor cursor(text);
  std::u16string_view line;
  while (cursor.Next(line)) lines.emplace_back(line);
  EXPECT_FALSE(cursor.Next(line)) << "a finished cursor stays finished";
  return lines;
}

struct LineCase {
  const char* name;
  std::u16string text;
  std::vector<std::u16string> lines;
};

TEST(LineCursor, BreaksNulAndTheLastLine) {
  // A break ends a line and does not start one, so "a\r\n" has one line and "a\n\n" has two, the
  // second empty. In "CR CR LF" the first CR is a break of its own and the second pairs with the
  // LF, which leaves one empty line between a and b. A NUL stops the walk even between CR and LF.
  // U+0D0A is a single unit that only contains those byte values, so a search by bytes would break
  // it wrongly.
  const LineCase cases[] = {
      {"empty text", u"", {}},
      {"one line without a break", u"a", {u"a"}},
      {"CR LF", u"a\r\nb", {u"a", u"b"}},
      {"CR only", u"a\rb\rc", {u"a", u"b", u"c"}},
      {"LF only", u"a\nb", {u"a", u"b"}},
      {"mixed breaks", u"a\rb\nc\r\nd", {u"a", u"b", u"c", u"d"}},
      {"final break opens no line", u"a\r\n", {u"a"}},
      {"final CR opens no line", u"a\r", {u"a"}},
      {"empty line between breaks", u"a\n\nb", {u"a", u"", u"b"}},
      {"two final breaks: one empty line", u"a\n\n", {u"a", u""}},
      {"a break alone", u"\n", {u""}},
      {"LF CR is two breaks", u"\n\r", {u"", u""}},
      {"CR CR LF", u"a\r\r\nb", {u"a", u"", u"b"}},
      {"NUL ends the text", std::u16string(u"a\0b", 3), {u"a"}},
      {"NUL first", std::u16string(u"\0a", 2), {}},
      {"NUL after a break", std::u16string(u"a\n\0b", 4), {u"a"}},
      {"NUL between CR and LF", std::u16string(u"a\r\0\nb", 5), {u"a"}},
      {"controls below CR are text", u"\x01\x09\x0B\x0C\x0E", {u"\x01\x09\x0B\x0C\x0E"}},
      {"units holding CR or LF bytes are text", u"\u0D0A\u0A0D\u010D\u0100", {u"\u0D0A\u0A0D\u010D\u0100"}},
      {"long lines", u"0123456789abcdef\x0B\r\n0123456789abcdefg\n01234567",
       {u"0123456789abcdef\x0B", u"0123456789abcdefg", u"01234567"}},
  };
  for (const LineCase& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << c.name;
}

// A break is found wherever it falls in a long stretch of text.
TEST(LineCursor, BreakAtEveryPosition) {
  // The text is always 42 units long, with the CR at each offset from 0 to 40 and the LF right
  // behind it, so the two also fall on either side of any block edge in that range.
  for (std::size_t at = 0; at <= 40; ++at) {
    const std::u16string text = std::u16string(at, u'x') + u"\r\n" + std::u16string(40 - at, u'y');
    std::vector<std::u16string> lines{std::u16string(at, u'x')};
    // At 40 the break is the end of the text and opens no second line; at 0 the first line is
    // empty but still counts.
    if (at < 40) lines.push_back(std::u16string(40 - at, u'y'));
    EXPECT_EQ(Lines(text), lines) << at;
  }
}

}  // namespace
