/*
 * Applies the selection rules of the two list models to entries that callers may change directly.
 * Indexes are checked against the current entries when set, and the list box checks again in
 * HasSelection, so an index left over from a longer list counts as no selection. StepFromText ends
 * in SetItemIndex, which replaces the combo box's text along with its index.
 */
#include "Controls.h"

#include <algorithm>

namespace {

bool InRange(int32_t index, std::size_t count) {
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

}  // namespace

std::u16string WithoutLineBreaks(std::u16string_view text) {
  std::u16string line;
  line.reserve(text.size());
  for (char16_t c : text) {
    if (c != u'\r' && c != u'\n') line += c;
  }
  return line;
}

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
  // itemIndex_ stays as it was, so afterwards it may name an entry other than the text.
  if (style_ == TComboBoxStyle::DropDown) text_ = WithoutLineBreaks(text);
}

void TComboBox::StepFromText(int32_t step) {
  const auto count = static_cast<int32_t>(Items.size());
  int32_t target = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (Items[static_cast<std::size_t>(i)].starts_with(text_)) {
      // With entries 10, 15, 20, 25 and the text "2", the first match is 20 (i = 2): step 1 gives
      // 25, step -1 gives 15. The clamp stops at either end.
      target = std::clamp(i + step, 0, count - 1);
      break;
    }
  }
  SetItemIndex(target);
}

void TComboBox::Clear() {
  Items.clear();
  itemIndex_ = -1;
  text_.clear();
}
