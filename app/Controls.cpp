#include "Controls.h"

namespace {

bool InRange(int32_t index, std::size_t count) {
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

}  // namespace

void TListBox::SetItemIndex(int32_t index) { itemIndex_ = InRange(index, Items.size()) ? index : -1; }

bool TListBox::HasSelection() const { return InRange(itemIndex_, Items.size()); }

void TListBox::Clear() {
  Items.clear();
  itemIndex_ = -1;
}

void TListBox::Delete(int32_t index) {
  if (!InRange(index, Items.size())) return;
  Items.erase(Items.begin() + index);
  itemIndex_ = -1;
}

void TComboBox::SetItemIndex(int32_t index) {
  if (InRange(index, Items.size())) {
    itemIndex_ = index;
    text_ = Items[static_cast<std::size_t>(index)];
    return;
  }
  itemIndex_ = -1;
  text_.clear();
}

void TComboBox::SetText(const std::u16string& text) {
  if (style_ == TComboBoxStyle::DropDown) text_ = text;
}

void TComboBox::Clear() {
  Items.clear();
  itemIndex_ = -1;
  text_.clear();
}
