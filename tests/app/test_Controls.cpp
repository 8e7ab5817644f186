// The list models: selection, text and deletion.
#include <gtest/gtest.h>

#include "Controls.h"

namespace {

TEST(ListBoxModel, SelectionOutsideTheEntriesIsNone) {
  TListBox list;
  list.Items = {u"a", u"b"};
  for (int32_t index : {-5, -1, 2, 99}) {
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
  list.Delete(1);
  EXPECT_EQ(list.Items, (std::vector<std::u16string>{u"a", u"c"}));
  EXPECT_EQ(list.ItemIndex(), -1);

  list.SetItemIndex(0);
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

}  // namespace
