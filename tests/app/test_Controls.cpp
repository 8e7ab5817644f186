// The list models: selection, text and deletion.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Controls.h"

namespace {

// Checks the list box and combo box models by filling Items directly, moving the selection by
// index and reading back the index and, for combo boxes, the shown text. An index of -1 stands for
// no selection. Items can change without the box being told, so a stored index is valid only while
// an entry stands behind it. In an editable combo box, text and index can differ, and stepping
// starts from the text.
TEST(ListBoxModel, SelectionOutsideTheEntriesIsNone) {
  TListBox list;
  list.Items = {u"a", u"b"};
  for (int32_t index : {-5, -1, 2, 99}) {
    // Selecting entry 1 first makes sure the -1 below comes from the index under test, not from
    // the round before.
    list.SetItemIndex(1);
    list.SetItemIndex(index);
    EXPECT_EQ(list.ItemIndex(), -1) << index;
    EXPECT_FALSE(list.HasSelection());
  }
  list.SetItemIndex(1);
  EXPECT_TRUE(list.HasSelection());
  list.Items.clear();
  EXPECT_FALSE(list.HasSelection()) << "a selection whose entry is gone";
}

TEST(ListBoxModel, DeleteRemovesTheEntryAndTheSelection) {
  TListBox list;
  list.Items = {u"a", u"b", u"c"};
  list.SetItemIndex(2);
  // The selection was on "c", which moves from index 2 to 1; it is dropped, not carried along.
  list.Delete(1);
  EXPECT_EQ(list.Items, (std::vector<std::u16string>{u"a", u"c"}));
  EXPECT_EQ(list.ItemIndex(), -1);

  list.SetItemIndex(0);
  // Two entries are left, so 2 is just past the end.
  list.Delete(2);
  list.Delete(-1);
  EXPECT_EQ(list.Items.size(), 2u);
  EXPECT_EQ(list.ItemIndex(), 0) << "deleting nothing keeps the selection";
}

TEST(ComboBoxModel, SelectionShowsItsTextAndNoneShowsNothing) {
  for (TComboBoxStyle style : {TComboBoxStyle::DropDownList, TComboBoxStyle::DropDown}) {
    TComboBox box(style);
    box.Items = {u"x", u"y"};
    box.SetItemIndex(1);
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_EQ(box.Text(), u"y");
    box.SetItemIndex(2);
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.Text(), u"");
  }
}

TEST(ComboBoxModel, OnlyAnEditableListTakesText) {
  TComboBox list(TComboBoxStyle::DropDownList);
  list.Items = {u"x"};
  list.SetItemIndex(0);
  list.SetText(u"typed");
  EXPECT_EQ(list.Text(), u"x");

  TComboBox editable(TComboBoxStyle::DropDown);
  editable.Items = {u"x"};
  editable.SetItemIndex(0);
  editable.SetText(u"typed");
  EXPECT_EQ(editable.Text(), u"typed");
  EXPECT_EQ(editable.ItemIndex(), 0);

  editable.Clear();
  EXPECT_TRUE(editable.Items.empty());
  EXPECT_EQ(editable.ItemIndex(), -1);
  EXPECT_EQ(editable.Text(), u"");
}

// A preset holds the width's text, and a line break in it would start a line
// of its own in the settings file.
TEST(ComboBoxModel, AnEditableListsTextIsOneLine) {
  const struct {
    std::u16string given, kept;
  } cases[] = {
      {u"12\r\n34", u"1234"}, {u"\r\n", u""}, {u"7\r", u"7"}, {u"\n5\n\n", u"5"}, {u"\r\r8\n9", u"89"},
  };
  for (const auto& c : cases) {
    TComboBox editable(TComboBoxStyle::DropDown);
    editable.SetText(c.given);
    EXPECT_EQ(editable.Text(), c.kept);
  }
}

// Up and Down in the width box go on from the text shown: from the first
// suggestion that starts with it, from the top when none does.
TEST(ComboBoxModel, ArrowKeysGoOnFromTheText) {
  TComboBox width(TComboBoxStyle::DropDown);
  width.Items = {u"", u"10", u"15", u"20", u"25", u"30", u"35", u"40", u"45", u"50", u"80", u"100"};
  // The numbers are indexes into Items: "3" first matches "30" at 5, so Down gives 6 and Up 4.
  // Steps stop at both ends, as "100" stays at 11.
  const struct {
    std::u16string text;
    int32_t down, up;
  } cases[] = {
      {u"35", 7, 5}, {u"", 1, 0},   {u"100", 11, 10}, {u"10", 2, 0},
      {u"3", 6, 4},  {u"37", 0, 0}, {u"abc", 0, 0},
  };
  for (const auto& c : cases) {
    for (const auto& [step, expected] : {std::pair{1, c.down}, std::pair{-1, c.up}}) {
      // Each step replaces the text, so it is set again before the next.
      width.SetText(c.text);
      width.StepFromText(step);
      EXPECT_EQ(width.ItemIndex(), expected) << std::string(c.text.begin(), c.text.end()) << " " << step;
      EXPECT_EQ(width.Text(), width.Items[static_cast<std::size_t>(expected)]);
    }
  }
  width.Clear();
  width.StepFromText(1);
  EXPECT_EQ(width.ItemIndex(), -1);
}

}  // namespace
