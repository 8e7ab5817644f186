/*
 * Pins down the text helpers on UTF-16 strings, where lengths and positions count code units from
 * zero. Arguments outside the text are clamped or give an empty result, and a failed search gives
 * -1. Searching and cutting run from tables of cases, the other helpers from direct checks, and no
 * test depends on another.
 */
#include <gtest/gtest.h>

#include <string>

#include "MyFunc.h"

namespace {

TEST(TextsTest, LengthsCountCodeUnits) {
  EXPECT_EQ(TextLen(u""), 0);
  EXPECT_EQ(TextLen(u"abc"), 3);
  // U+1F600 takes two units, a surrogate pair, so with the x the length is 3.
  EXPECT_EQ(TextLen(u"\U0001F600x"), 3);
}

TEST(TextsTest, CharAtGivesOneUnitOrNothingOutside) {
  EXPECT_EQ(CharAt(u"abc", 0), u"a");
  EXPECT_EQ(CharAt(u"abc", 2), u"c");
  // Index 1 falls inside the pair and gives its low half alone.
  EXPECT_EQ(CharAt(u"\U0001F600", 1), u"\xDE00");
  EXPECT_EQ(CharAt(u"abc", 3), u"");
  EXPECT_EQ(CharAt(u"abc", -1), u"");
}

struct FindCase {
  std::u16string_view sub;
  std::u16string_view text;
  int32_t expected;
};

class FindTextTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindTextTest, FindsFirstOccurrence) {
  EXPECT_EQ(FindText(GetParam().sub, GetParam().text), GetParam().expected);
}

// In the third case the "=" at 1 and 5 match only the first unit, so the answer is 9. Case
// matters, and an empty search text is never found, unlike std::u16string_view::find, which gives
// 0.
INSTANTIATE_TEST_SUITE_P(Cases, FindTextTest,
                         testing::Values(FindCase{u" L=", u"C=3 L=5 W=10", 3}, FindCase{u"C", u"C=3 C=4", 0},
                                         FindCase{u"=10", u"C=3 L=5 W=10", 9}, FindCase{u"l=", u"C=3 L=5", -1},
                                         FindCase{u"", u"abc", -1}, FindCase{u"a", u"", -1}, FindCase{u"", u"", -1},
                                         FindCase{u"abcd", u"abc", -1}));

struct MidCase {
  std::u16string_view text;
  int32_t start;
  int32_t count;
  std::u16string_view expected;
};

class MidCountTest : public testing::TestWithParam<MidCase> {};

TEST_P(MidCountTest, CutsAtMostCountUnits) {
  EXPECT_EQ(MidCount(GetParam().text, GetParam().start, GetParam().count), GetParam().expected);
}

// A negative start moves to 0 and the count stays whole: -2 with 2 gives "ab", not an empty text.
// The last case would overflow int32_t if start and count were simply added.
INSTANTIATE_TEST_SUITE_P(Cases, MidCountTest,
                         testing::Values(MidCase{u"abc", -2, 2, u"ab"}, MidCase{u"abc", 1, 99, u"bc"},
                                         MidCase{u"abc", 0, 3, u"abc"}, MidCase{u"abc", 1, 1, u"b"},
                                         MidCase{u"abc", 3, 1, u""}, MidCase{u"abc", 1, 0, u""},
                                         MidCase{u"abc", 1, -1, u""}, MidCase{u"", 0, 5, u""},
                                         MidCase{u"abc", 1, 2147483647, u"bc"}));

TEST(TextsTest, MidFromCutsToTheEnd) {
  EXPECT_EQ(MidFrom(u"abc", 0), u"abc");
  EXPECT_EQ(MidFrom(u"abc", -5), u"abc");
  EXPECT_EQ(MidFrom(u"abc", 1), u"bc");
  EXPECT_EQ(MidFrom(u"abc", 3), u"");
  EXPECT_EQ(MidFrom(u"abc", 99), u"");
}

TEST(TextsTest, RemoveSpacesDropsBlanksAndControls) {
  EXPECT_EQ(RemoveSpaces(u"a\t \u3000b"), u"ab");
  EXPECT_EQ(RemoveSpaces(u"\r\n\x01\x1F x"), u"x");
  // No-break space, DEL and a lone surrogate are not blanks and must stay.
  EXPECT_EQ(RemoveSpaces(u"\u00A0!\x7F\xD800"), u"\u00A0!\x7F\xD800");
  EXPECT_EQ(RemoveSpaces(u" \u3000 "), u"");
  for (const std::u16string_view s : {u"", u" \u3000\t\r", u"a", u" \u3000x", u"\u00A0", u"\x7F"}) {
    // The empty text counts as all spaces, since nothing remains of it.
    EXPECT_EQ(AllSpaces(s), RemoveSpaces(s).empty()) << s.size();
  }
}

TEST(TextsTest, IsHankakuJudgesOneCharacter) {
  for (const char16_t c : {u' ', u'A', u'~', u'\uFF61', u'\uFF71', u'\uFF9F'}) {
    EXPECT_TRUE(IsHankaku(std::u16string(1, c))) << static_cast<int>(c);
  }
  // These include the neighbours just outside both accepted ranges, such as U+FF60 and U+FFA0
  // around U+FF61 to U+FF9F.
  for (const char16_t c : {u'\x1F', u'\x7F', u'\u00A0', u'\u3042', u'\uFF60', u'\uFFA0', u'\xD800'}) {
    EXPECT_FALSE(IsHankaku(std::u16string(1, c))) << static_cast<int>(c);
  }
  EXPECT_FALSE(IsHankaku(u""));
}

TEST(TextsTest, SurrogateKindLooksAtFirstUnit) {
  EXPECT_EQ(SurrogateKind(u"\xD800"), 1);
  // The literal is split because the hex escape would otherwise take the "a" as another digit.
  EXPECT_EQ(SurrogateKind(u"\xDBFF" u"a"), 1);
  EXPECT_EQ(SurrogateKind(u"\xDC00"), 2);
  EXPECT_EQ(SurrogateKind(u"\xDFFF"), 2);
  EXPECT_EQ(SurrogateKind(u"\xD7FF"), 0);
  EXPECT_EQ(SurrogateKind(u"\xE000"), 0);
  EXPECT_EQ(SurrogateKind(u"a\xD800"), 0);
  EXPECT_EQ(SurrogateKind(u""), 0);
}

}  // namespace
