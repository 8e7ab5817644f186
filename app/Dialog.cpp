// The settings dialog: filling its lists, its buttons and the presets.
#include <string>
#include <vector>

#include "MyFunc.h"
#include "Presets.h"
#include "Unit1.h"

namespace {

// "prefix1" to "prefix<count>" appended to items.
void AddNumbered(std::vector<std::u16string>& items, const std::u16string& prefix, int32_t count) {
  for (int32_t n = 1; n <= count; ++n) items.push_back(prefix + IntStr(n));
}

}  // namespace

std::u16string PresetText(int32_t col, int32_t ltp, const std::u16string& width) {
  return u"C=" + IntStr(col) + u" L=" + IntStr(ltp) + u" W=" + width;
}

void TForm1::SetUpDialog() {
  ComboBox1.Clear();
  ComboBox1.Items.push_back(u"現在線色");
  AddNumbered(ComboBox1.Items, u"線色", 9);
  AddNumbered(ComboBox1.Items, u"SXF-", 256);
  ComboBox2.Clear();
  ComboBox2.Items.push_back(u"現在線種");
  AddNumbered(ComboBox2.Items, u"線種", 9);
  AddNumbered(ComboBox2.Items, u"ランダム線", 5);
  AddNumbered(ComboBox2.Items, u"倍長線種", 4);
  AddNumbered(ComboBox2.Items, u"SXF-", 32);
  ComboBox3.SetText(u"");
  ComboBox1.SetItemIndex(col);
  ComboBox2.SetItemIndex(ltp);
  if (wid >= 0) ComboBox3.SetText(IntStr(wid));
}

void TForm1::Button1Click() {
  col = ComboBox1.ItemIndex();
  ltp = ComboBox2.ItemIndex();
  wid = ComboBox3.Text().empty() ? -1 : StrToIntSafe(ComboBox3.Text());
  CloseSaving(TDatShare::Choice);
}

void TForm1::Button2Click() { Close(); }

void TForm1::Button3Click() {
  ListBox1.Items.push_back(PresetText(ComboBox1.ItemIndex(), ComboBox2.ItemIndex(), ComboBox3.Text()));
  presetsChanged_ = true;
}

void TForm1::Button4Click() {
  if (!ListBox1.HasSelection()) return;
  ListBox1.Delete(ListBox1.ItemIndex());
  presetsChanged_ = true;
}

void TForm1::ListBox1Click() {
  if (!ListBox1.HasSelection()) return;
  // A text without " L=" or " W=" finds -1 there: the index before it reads as
  // 0 and the width gets what remains two units further on.
  std::u16string t = ListBox1.Items[static_cast<std::size_t>(ListBox1.ItemIndex())];
  const int32_t a = FindText(u" L=", t);
  ComboBox1.SetItemIndex(StrToIntSafe(MidCount(t, 2, a - 2)));
  t = MidFrom(t, a + 3);
  const int32_t c = FindText(u" W=", t);
  ComboBox2.SetItemIndex(StrToIntSafe(MidCount(t, 0, c)));
  ComboBox3.SetText(MidFrom(t, c + 3));
}
