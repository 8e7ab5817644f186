#include "SettingsDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <string>
#include <vector>

#include "Unit1.h"

namespace {

const QColor kBackground(192, 220, 192);

QString ToQt(const std::u16string& text) { return QString::fromStdU16String(text); }

QWidget* Panel(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setGeometry(left, top, width, height);
  panel->setAutoFillBackground(true);
  return panel;
}

template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

QLabel* Label(QWidget* panel, const char* name, const char16_t* text, int top) {
  return Place(new QLabel(ToQt(text), panel), name, 12, top, 30, 16);
}

QPushButton* Button(QWidget* panel, const char* name, const char16_t* text, int left, int top,
                    int width, int height) {
  return Place(new QPushButton(ToQt(text), panel), name, left, top, width, height);
}

QComboBox* DropDown(QWidget* panel, const char* name, int top, bool editable) {
  auto* box = Place(new QComboBox(panel), name, 56, top, 129, 24);
  if (editable) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
  }
  box->setAttribute(Qt::WA_InputMethodEnabled, false);
  return box;
}

void ShowItems(QComboBox* box, const std::vector<std::u16string>& items) {
  bool same = box->count() == static_cast<int>(items.size());
  for (int i = 0; same && i < box->count(); ++i) same = box->itemText(i) == ToQt(items[i]);
  if (same) return;
  box->clear();
  for (const std::u16string& item : items) box->addItem(ToQt(item));
}

void ShowItems(QListWidget* list, const std::vector<std::u16string>& items) {
  bool same = list->count() == static_cast<int>(items.size());
  for (int i = 0; same && i < list->count(); ++i) same = list->item(i)->text() == ToQt(items[i]);
  if (same) return;
  list->clear();
  for (const std::u16string& item : items) list->addItem(ToQt(item));
}

}  // namespace

TSettingsDialog::TSettingsDialog(TForm1& form) : QDialog(nullptr), form_(form) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(ToQt(u"Pelno - 線の作図"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(422, 141);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(13);
  setFont(font);
  QPalette background = palette();
  background.setColor(QPalette::Window, kBackground);
  setPalette(background);
  setAutoFillBackground(true);

  QWidget* panel1 = Panel(this, "Panel1", 0, 0, 422, 100);
  Label(panel1, "Label1", u"線色", 14);
  Label(panel1, "Label2", u"線種", 44);
  Label(panel1, "Label3", u"線幅", 74);
  comboBox1_ = DropDown(panel1, "ComboBox1", 9, false);
  comboBox2_ = DropDown(panel1, "ComboBox2", 39, false);
  comboBox3_ = DropDown(panel1, "ComboBox3", 69, true);
  button3_ = Button(panel1, "Button3", u"登録→", 192, 9, 73, 32);
  button4_ = Button(panel1, "Button4", u"削除←", 192, 64, 73, 30);
  listBox1_ = Place(new QListWidget(panel1), "ListBox1", 271, 9, 146, 85);
  listBox1_->setSelectionMode(QAbstractItemView::SingleSelection);

  QWidget* panel2 = Panel(this, "Panel2", 0, 100, 422, 41);
  button1_ = Button(panel2, "Button1", u"ＯＫ (&Y)", 4, 4, 85, 35);
  button2_ = Button(panel2, "Button2", u"キャンセル (&N)", 100, 4, 130, 35);
  button1_->setDefault(true);

  setTabOrder(comboBox1_, comboBox2_);
  setTabOrder(comboBox2_, comboBox3_);
  setTabOrder(comboBox3_, button3_);
  setTabOrder(button3_, button4_);
  setTabOrder(button4_, listBox1_);
  setTabOrder(listBox1_, button1_);
  setTabOrder(button1_, button2_);

  connect(button1_, &QPushButton::clicked, this, [this] { Handle(&TForm1::Button1Click); });
  connect(button2_, &QPushButton::clicked, this, [this] { Handle(&TForm1::Button2Click); });
  connect(button3_, &QPushButton::clicked, this, [this] { Handle(&TForm1::Button3Click); });
  connect(button4_, &QPushButton::clicked, this, [this] { Handle(&TForm1::Button4Click); });
  // A preset is chosen by a click or by moving the selection with the keys.
  connect(listBox1_, &QListWidget::itemClicked, this, [this] { Handle(&TForm1::ListBox1Click); });
  connect(listBox1_, &QListWidget::itemSelectionChanged, this,
          [this] { Handle(&TForm1::ListBox1Click); });

  ShowModels();
  move(form_.Left, form_.Top);
  comboBox1_->setFocus();
}

void TSettingsDialog::CopyIntoModels() {
  const QPoint position = pos();
  form_.Left = position.x();
  form_.Top = position.y();
  form_.ComboBox1.SetItemIndex(comboBox1_->currentIndex());
  form_.ComboBox2.SetItemIndex(comboBox2_->currentIndex());
  form_.ComboBox3.SetText(comboBox3_->currentText().toStdU16String());
  const QList<QListWidgetItem*> selected = listBox1_->selectedItems();
  form_.ListBox1.SetItemIndex(selected.isEmpty() ? -1 : listBox1_->row(selected.first()));
}

void TSettingsDialog::ShowModels() {
  const QSignalBlocker blockList(listBox1_);
  ShowItems(comboBox1_, form_.ComboBox1.Items);
  ShowItems(comboBox2_, form_.ComboBox2.Items);
  ShowItems(comboBox3_, form_.ComboBox3.Items);
  comboBox1_->setCurrentIndex(form_.ComboBox1.ItemIndex());
  comboBox2_->setCurrentIndex(form_.ComboBox2.ItemIndex());
  comboBox3_->setEditText(ToQt(form_.ComboBox3.Text()));
  ShowItems(listBox1_, form_.ListBox1.Items);
  listBox1_->clearSelection();
  if (form_.ListBox1.HasSelection()) {
    listBox1_->setCurrentRow(form_.ListBox1.ItemIndex(), QItemSelectionModel::ClearAndSelect);
  }
}

void TSettingsDialog::Handle(void (TForm1::*handler)()) {
  if (form_.Closed()) return;
  CopyIntoModels();
  (form_.*handler)();
  if (form_.Closed()) {
    close();
    return;
  }
  ShowModels();
}

void TSettingsDialog::closeEvent(QCloseEvent* event) {
  if (!form_.Closed()) {
    CopyIntoModels();
    form_.Close();
  }
  event->accept();
}

void TSettingsDialog::reject() { button2_->click(); }
