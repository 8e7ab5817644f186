// The dialog's list controls as plain models: what the user sees and picks,
// held without a window so that every rule of the dialog runs without one.
// A view copies the native control's state into its model before a handler
// runs and shows the model again afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
