// The output buffer's array of texts: positions, length and content behave as
// an array of strings, whatever the blocks underneath.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "JwwGaibu.h"

namespace {

std::u16string Numbered(std::size_t k) {
  std::u16string text = u"line ";
  for (char c : std::to_string(k)) text.push_back(static_cast<char16_t>(c));
  return text;
}

TEST(TextArray, KeepsEveryEntryAcrossBlocks) {
  // Enough text to fill several blocks, one entry longer than a block among them.
  TJwwTextArray array;
  const std::size_t count = 120'000;
  array.resize(count + 5);
  const std::u16string huge(300'000, u'x');
  std::vector<TJwwTextArray::Text> early;
  for (std::size_t k = 0; k < count; ++k) {
    array.assign(k, k == 777 ? huge : Numbered(k));
    if (k < 3) early.push_back(array[k]);
  }
  EXPECT_EQ(array.size(), count + 5);
  EXPECT_EQ(early[2], u"line 2");  // views stay put while the array grows
  EXPECT_EQ(array[777], huge);
  EXPECT_EQ(array[count - 1], Numbered(count - 1));
  EXPECT_EQ(array[count], u"");  // entries past the stored ones are empty
  const std::vector<std::u16string> lines(array.begin(), array.begin() + 3);
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"line 0", u"line 1", u"line 2"}));
  EXPECT_EQ(array.end() - array.begin(), static_cast<std::ptrdiff_t>(count + 5));
  const TJwwTextArray copy = array;  // every entry, however many there are
  EXPECT_EQ(copy[777], huge);
  EXPECT_EQ(copy[count - 1], Numbered(count - 1));
  EXPECT_EQ(copy[count], u"");
}

TEST(TextArray, EntriesOfManyPagesSurviveCopiesAndMoves) {
  // Enough entries for their places to fill pages of several sizes.
  TJwwTextArray array;
  const std::size_t count = 600'000;
  array.resize(count);
  for (std::size_t k = 0; k < count; ++k) array.assign(k, Numbered(k));
  const TJwwTextArray copy = array;
  TJwwTextArray moved = std::move(array);
  for (std::size_t k : {std::size_t{0}, std::size_t{4095}, std::size_t{4096}, std::size_t{300'001}, count - 1}) {
    EXPECT_EQ(copy[k], Numbered(k));
    EXPECT_EQ(moved[k], Numbered(k));
  }
  // The array moved from is an empty one and takes entries of its own.
  array.resize(2);
  array.assign(0, u"again");
  array.assign(1, u"and again");
  EXPECT_EQ(array[1], u"and again");
  EXPECT_EQ(moved[1], Numbered(1));
  moved = std::move(array);
  EXPECT_EQ(moved[0], u"again");
  EXPECT_EQ(copy[count - 1], Numbered(count - 1));
}

TEST(TextArray, AnArrayReusedKeepsItsStorage) {
  TJwwTextArray array;
  const auto fill = [&array](const std::u16string& tag) {
    array.resize(50'000);
    for (std::size_t k = 0; k < array.size(); ++k) array.assign(k, tag + Numbered(k));
  };
  fill(u"first ");
  array.Reuse();
  EXPECT_TRUE(array.empty());
  EXPECT_EQ(array[0], u"");
  const std::size_t kept = array.capacity();
  for (int round = 0; round < 3; ++round) {
    fill(u"again ");
    EXPECT_EQ(array[49'999], u"again " + Numbered(49'999));
    EXPECT_EQ(array[0], u"again " + Numbered(0));
    array.Reuse();
  }
  EXPECT_EQ(array.capacity(), kept);
}

TEST(TextArray, ReplacedEntriesAndCopiesStandAlone) {
  TJwwTextArray array;
  array.resize(3);
  array.assign(0, u"first");
  array.assign(2, u"third");  // the entry between stays empty
  array.assign(0, u"1st");
  EXPECT_EQ(array[0], u"1st");
  EXPECT_EQ(array[1], u"");
  TJwwTextArray copy = array;
  array.assign(0, u"the first entry, longer now");
  EXPECT_EQ(array[0], u"the first entry, longer now");
  EXPECT_EQ(array[2], u"third");
  EXPECT_EQ(copy[0], u"1st");
  array.assign(3, u"beyond the length");  // past size(): ignored
  EXPECT_EQ(array.size(), 3u);
  array.resize(1);
  EXPECT_EQ(array[2], u"");
  array = TJwwTextArray();
  EXPECT_EQ(array.capacity(), 0u);
  EXPECT_TRUE(array.empty());
}

TEST(TextArray, EntriesTooLongForASpanReadBackWhole) {
  // 2^25 units and more stand alone in a block of their own; each must read
  // back whole, in place of a shorter one and replaced by one, and written.
  const std::u16string narrow((std::size_t{1} << 25) + 3, u'x');
  const std::u16string wide((std::size_t{1} << 25) + 1, u'\u65E5');
  TJGdata jg;
  jg.MojiCode = true;
  for (const std::u16string* text : {&narrow, &wide}) jg.SendMem(*text);
  jg.SendMem(u"after");
  TJwwTextArray& array = jg.t_Mem;
  EXPECT_EQ(array[0], narrow);
  EXPECT_EQ(array[1], wide);
  EXPECT_EQ(array[2], u"after");
  ASSERT_TRUE(array.assign(2, narrow));  // longer than the entry it replaces
  ASSERT_TRUE(array.assign(0, u"short"));  // in the place of a long one
  const std::u16string shorter = narrow.substr(2);
  ASSERT_TRUE(array.assign(1, shorter));  // a long one, in place, narrower
  const TJwwTextArray copy = array;
  for (const TJwwTextArray* a : {static_cast<const TJwwTextArray*>(&array), &copy}) {
    EXPECT_EQ((*a)[0], u"short");
    EXPECT_EQ((*a)[1], shorter);
    EXPECT_EQ((*a)[2], narrow);
  }
  ASSERT_TRUE(array.assign(0, u"next"));  // stored after the long ones
  std::string answer;
  ASSERT_TRUE(jg.WriteAnswer([&answer](std::string_view chunk) {
    answer.append(chunk);
    return true;
  }));
  const std::string expected = "\xEF\xBB\xBFnext\r\n" + std::string(shorter.size(), 'x') + "\r\n" +
                               std::string(narrow.size(), 'x') + "\r\n";
  EXPECT_TRUE(answer == expected);
}

TEST(TextArray, AsciiAndOtherTextsReadBackAlike) {
  // ASCII texts are kept one byte per unit, others as UTF-16: each must read
  // back as it was given, also where one kind replaces the other in place.
  const std::vector<std::u16string> texts = {
      u"lc5", u"", u"ch 0 0 1 0 \"\u56F3\u9762", u"a\r\nb\0c", std::u16string(1, u'\xD800'),
      u"\u007F\u0080", u"\U0001F600 x"};
  for (const std::u16string& first : texts) {
    for (const std::u16string& second : texts) {
      TJwwTextArray array;
      array.resize(2);
      ASSERT_TRUE(array.assign(0, first));
      ASSERT_TRUE(array.assign(1, u"next"));
      ASSERT_TRUE(array.assign(0, second));
      EXPECT_EQ(array[0].str(), second);
      EXPECT_EQ(array[0], second);
      EXPECT_EQ(array[0].size(), second.size());
      EXPECT_EQ(array[0].ascii(), std::all_of(second.begin(), second.end(), [](char16_t c) { return c < 0x80; }));
      EXPECT_EQ(array[1], u"next");
    }
  }
}

}  // namespace
