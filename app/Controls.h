// The dialog's list controls as plain models: what the user sees and picks,
// held without a window so that every rule of the dialog runs without one.
// A view copies the native control's state into its model before a handler
// runs and shows the model again afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// text without its CR and LF: an editable list's text is one line, so a line
// break typed or pasted into it is dropped.
std::u16string WithoutLineBreaks(std::u16string_view text);

// A list box: its entries and the entry selected (-1 for none).
class TListBox {
 public:
  std::vector<std::u16string> Items;

  int32_t ItemIndex() const { return itemIndex_; }
  // Selects entry index; an index outside the entries selects none.
  void SetItemIndex(int32_t index);
  // The selected entry exists.
  bool HasSelection() const;
  // Removes every entry and the selection.
  void Clear();
  // Removes entry index (nothing when it does not exist); the selection is gone afterwards.
  void Delete(int32_t index);

 private:
  int32_t itemIndex_ = -1;
};

// How a drop-down list takes its text.
enum class TComboBoxStyle {
  DropDown,      // editable: the text is whatever the user typed or picked
  DropDownList,  // selection only: the text is the selected entry's
};

// A drop-down list: its entries, the entry selected (-1 for none) and its text.
class TComboBox {
 public:
  explicit TComboBox(TComboBoxStyle style) : style_(style) {}

  std::vector<std::u16string> Items;

  TComboBoxStyle Style() const { return style_; }
  int32_t ItemIndex() const { return itemIndex_; }
  // Selects entry index and shows its text; an index outside the entries
  // selects none and empties the text.
  void SetItemIndex(int32_t index);
  const std::u16string& Text() const { return text_; }
  // Sets the text of an editable list, less any line break; a selection-only
  // list's text follows its selection, so there it changes nothing.
  void SetText(const std::u16string& text);
  // Removes every entry, the selection and the text.
  void Clear();
  // Down (step 1) or Up (step -1) in an editable list: selects the entry next
  // to the first one that starts with the text, or the first entry when none
  // does, so the keys go on from the text shown, however it got there.
  void StepFromText(int32_t step);

 private:
  TComboBoxStyle style_;
  int32_t itemIndex_ = -1;
  std::u16string text_;
};
