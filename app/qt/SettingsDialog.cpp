/*
 * Builds the settings window from the control table and ties its widgets to the form. Button
 * clicks and preset choices go through Handle, the arrow keys of the width box through StepWidth,
 * and closing through closeEvent. Each of them reads the widgets into the form's models first, so
 * that the form decides on what is on the screen. ShowModels then writes the form's answer back,
 * except when the window closes. Running out of memory on any of these paths leads to
 * EndForWantOfMemory.
 */
#include "SettingsDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QValidator>

#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "DialogLayout.h"
#include "Unit1.h"
#include "WindowPlace.h"

namespace {

namespace layout = dialog_layout;

QString ToQt(const std::u16string& text) { return QString::fromStdU16String(text); }
QString ToQt(const char16_t* text) { return QString::fromUtf16(text); }

// Takes what is typed or pasted into the width box less its line breaks.
class TOneLineValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    // The breaks before the cursor are counted while the input still has them. With "12\r\n34" and
    // the cursor at 6, before is 2, and the cursor moves to 4, the end of "1234".
    const int before = static_cast<int>(input.left(pos).count(QLatin1Char('\r')) +
                                        input.left(pos).count(QLatin1Char('\n')));
    input = ToQt(WithoutLineBreaks(input.toStdU16String()));
    pos -= before;
    // No text is turned down here; what it is worth as a width is left to the form.
    return Acceptable;
  }
};

// The width box: Up and Down go on from the text shown, as the form's model
// decides, instead of from the entry Qt last had current.
class TWidthBox : public QComboBox {
 public:
  TWidthBox(QWidget* parent, std::function<void(int)> step) : QComboBox(parent), step_(std::move(step)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    // Alt with an arrow stays with QComboBox, which opens its list on Alt+Down.
    if (arrow && !event->modifiers().testFlag(Qt::AltModifier)) {
      step_(event->key() == Qt::Key_Down ? 1 : -1);
      event->accept();
      return;
    }
    QComboBox::keyPressEvent(event);
  }

 private:
  std::function<void(int)> step_;
};

// The preset list as a list box does it: a click below the entries keeps the
// selection, and without one the first arrow key picks the first entry.
class TPresetList : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (!indexAt(event->position().toPoint()).isValid()) {
      event->accept();
      return;
    }
    QListWidget::mousePressEvent(event);
  }
  // A drag that leaves the entries is swallowed like a click there, so it cannot change the
  // selection either.
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!indexAt(event->position().toPoint()).isValid()) {
      event->accept();
      return;
    }
    QListWidget::mouseMoveEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    // ShowModels clears the selection but can leave a current row behind, from which an arrow key
    // would go on. NoUpdate resets that row without touching the selection.
    if (selectedItems().isEmpty())
      selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    QListWidget::keyPressEvent(event);
  }
};

// Refills the box only when the count or a text differs, since clear() also drops the current
// entry. The count is compared first, which keeps items[i] in range.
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

// An editable box takes its typing in an inner line edit, a widget with an attribute of its own.
// That widget exists only after setEditable(true), so the call must come later.
QComboBox* SwitchOffInputMethod(QComboBox* box) {
  box->setAttribute(Qt::WA_InputMethodEnabled, false);
  if (box->lineEdit() != nullptr) box->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
  return box;
}

// The place of a window's frame: the one given while the whole frame is on a
// screen's available area, else pulled onto the nearest.
QPoint PlaceOnScreens(const QRect& frame) {
  // For example, a 400 x 300 frame at (1800, 900) with a single area of 1920 x 1040 at (0, 0) goes
  // to (1520, 740). Only the position is returned, because placing never changes the size.
  std::vector<TScreenRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    areas.push_back({area.x(), area.y(), area.width(), area.height()});
  }
  const TScreenRect placed = PlaceOnScreen({frame.x(), frame.y(), frame.width(), frame.height()}, areas);
  return {placed.left, placed.top};
}

}  // namespace

TSettingsDialog::TSettingsDialog(TForm1& form) : QDialog(nullptr), form_(form) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(ToQt(layout::kTitle));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(layout::kClientWidth, layout::kClientHeight);
  QFont font(ToQt(layout::kFontName));
  font.setPixelSize(layout::kFontPixelHeight);
  setFont(font);
  QPalette background = palette();
  background.setColor(QPalette::Window,
                      QColor(layout::kBackgroundRed, layout::kBackgroundGreen, layout::kBackgroundBlue));
  setPalette(background);
  setAutoFillBackground(true);
  CreateControls();

  connect(button1_, &QPushButton::clicked, this, [this] { Handle(&TForm1::Button1Click); });
  connect(button2_, &QPushButton::clicked, this, [this] { Handle(&TForm1::Button2Click); });
  connect(button3_, &QPushButton::clicked, this, [this] { Handle(&TForm1::Button3Click); });
  connect(button4_, &QPushButton::clicked, this, [this] { Handle(&TForm1::Button4Click); });
  // A preset is chosen by a click, the chosen one included, or by moving the
  // selection with the keys.
  connect(listBox1_, &QListWidget::itemClicked, this, [this] { Handle(&TForm1::ListBox1Click); });
  // A click on another preset changes the selection on the press and counts as a click on the
  // release, so ListBox1Click can run for both.
  connect(listBox1_, &QListWidget::itemSelectionChanged, this,
          [this] { Handle(&TForm1::ListBox1Click); });

  ShowModels();
  // Before the window is shown, frameGeometry() does not yet count the window manager's frame, so
  // event() checks the place again later.
  move(PlaceOnScreens(QRect(QPoint(form_.Left, form_.Top), frameGeometry().size())));
  comboBox1_->setFocus();
}

bool TSettingsDialog::event(QEvent* event) {
  // A window manager frames the window once it is shown, and the frame is
  // known by the time the window is first activated: the frame is kept whole
  // on the screen too.
  if (event->type() == QEvent::WindowActivate && !framePlaced_) {
    // Set before the move, so this happens once and later activations leave the window where the
    // user has put it.
    framePlaced_ = true;
    const QRect frame = frameGeometry();
    const QPoint place = PlaceOnScreens(frame);
    if (place != frame.topLeft()) move(place);
  }
  return QDialog::event(event);
}

void TSettingsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A show event comes again when a minimised window is restored; only the first one asks for the
  // message.
  if (shown_) return;
  shown_ = true;
  // The zero timer waits for the event loop, so the box opens over a window that is already up.
  QTimer::singleShot(0, this, [this] {
    try {
      ShowFormMessage();
    } catch (const std::bad_alloc&) {
      EndForWantOfMemory();
    }
  });
}

void TSettingsDialog::ShowFormMessage() {
  const std::u16string message = form_.TakeDialogMessage();
  if (message.empty()) return;
  // open() returns at once, so the callers finish before the user answers. The box therefore lives
  // on the heap and deletes itself when closed.
  auto* box = new QMessageBox(QMessageBox::Warning, ToQt(layout::kTitle), ToQt(message), QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("Notice"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

// Walks the table once, and its order matters: a panel's row must come before the rows of its
// controls, as panels.at throws for an unknown panel. The order of the rows that take focus
// becomes the tab order.
void TSettingsDialog::CreateControls() {
  std::map<int, QWidget*> panels;
  QWidget* previous = nullptr;
  for (const layout::Control& c : layout::kControls) {
    QWidget* parent = c.kind == layout::Kind::Panel ? this : panels.at(c.panel);
    QWidget* widget = nullptr;
    switch (c.kind) {
      case layout::Kind::Panel:
        widget = panels[c.id] = new QWidget(parent);
        widget->setAutoFillBackground(true);
        break;
      case layout::Kind::Label:
        widget = new QLabel(ToQt(c.text), parent);
        break;
      case layout::Kind::DropDownList:
        widget = SwitchOffInputMethod(new QComboBox(parent));
        break;
      case layout::Kind::DropDown: {
        auto* box = new TWidthBox(parent, [this](int step) { StepWidth(step); });
        // This creates the line edit that the completer, the validator and SwitchOffInputMethod
        // work on, so it comes first.
        box->setEditable(true);
        // Otherwise Enter would add the typed text to the list, which would then differ from the
        // model's Items.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        box->setValidator(new TOneLineValidator(box));
        widget = SwitchOffInputMethod(box);
        break;
      }
      case layout::Kind::ListBox: {
        auto* list = new TPresetList(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        widget = list;
        break;
      }
      case layout::Kind::Button:
      case layout::Kind::DefaultButton:
      case layout::Kind::CancelButton: {
        auto* button = new QPushButton(ToQt(c.text), parent);
        button->setDefault(c.kind == layout::Kind::DefaultButton);
        widget = button;
        break;
      }
    }
    widget->setObjectName(QString::fromLatin1(c.name));
    widget->setGeometry(c.left, c.top, c.width, c.height);
    if (layout::TakesFocus(c.kind)) {
      if (previous != nullptr) setTabOrder(previous, widget);
      previous = widget;
    }
    // The casts are unchecked: a row's id must go with a kind that creates the matching widget.
    switch (c.id) {
      case layout::kComboBox1: comboBox1_ = static_cast<QComboBox*>(widget); break;
      case layout::kComboBox2: comboBox2_ = static_cast<QComboBox*>(widget); break;
      case layout::kComboBox3: comboBox3_ = static_cast<QComboBox*>(widget); break;
      case layout::kListBox1: listBox1_ = static_cast<QListWidget*>(widget); break;
      case layout::kButton1: button1_ = static_cast<QPushButton*>(widget); break;
      case layout::kButton2: button2_ = static_cast<QPushButton*>(widget); break;
      case layout::kButton3: button3_ = static_cast<QPushButton*>(widget); break;
      case layout::kButton4: button4_ = static_cast<QPushButton*>(widget); break;
      default: break;
    }
  }
}

void TSettingsDialog::CopyIntoModels() {
  const QPoint position = pos();
  form_.Left = position.x();
  form_.Top = position.y();
  form_.ComboBox1.SetItemIndex(comboBox1_->currentIndex());
  form_.ComboBox2.SetItemIndex(comboBox2_->currentIndex());
  // The width goes over as text, since what is typed need not be one of the entries.
  form_.ComboBox3.SetText(comboBox3_->currentText().toStdU16String());
  // The selection is asked, not the current row, which can remain when nothing is selected; -1
  // stands for no preset.
  const QList<QListWidgetItem*> selected = listBox1_->selectedItems();
  form_.ListBox1.SetItemIndex(selected.isEmpty() ? -1 : listBox1_->row(selected.first()));
}

void TSettingsDialog::ShowModels() {
  // Selecting a row below would otherwise raise itemSelectionChanged and run ListBox1Click from
  // within Handle.
  const QSignalBlocker blockList(listBox1_);
  ShowItems(comboBox1_, form_.ComboBox1.Items);
  ShowItems(comboBox2_, form_.ComboBox2.Items);
  ShowItems(comboBox3_, form_.ComboBox3.Items);
  comboBox1_->setCurrentIndex(form_.ComboBox1.ItemIndex());
  comboBox2_->setCurrentIndex(form_.ComboBox2.ItemIndex());
  // Setting the index puts that entry's text into the edit field, so the model's own text is
  // written after it and has the last word.
  if (form_.ComboBox3.ItemIndex() >= 0) comboBox3_->setCurrentIndex(form_.ComboBox3.ItemIndex());
  comboBox3_->setEditText(ToQt(form_.ComboBox3.Text()));
  ShowItems(listBox1_, form_.ListBox1.Items);
  listBox1_->clearSelection();
  if (form_.ListBox1.HasSelection()) {
    listBox1_->setCurrentRow(form_.ListBox1.ItemIndex(), QItemSelectionModel::ClearAndSelect);
  }
}

void TSettingsDialog::EndForWantOfMemory() {
  // Flag and Abandon come before close(), because close() runs closeEvent, which asks whether the
  // form is closed before it copies and saves.
  outOfMemory_ = true;
  form_.Abandon();
  close();
}

void TSettingsDialog::Handle(void (TForm1::*handler)()) {
  if (form_.Closed()) return;
  try {
    CopyIntoModels();
    (form_.*handler)();
    // The handler may have closed the form; the models are then not shown again, and closeEvent
    // lets the window go without a second save.
    if (form_.Closed()) {
      close();
      return;
    }
    ShowModels();
    ShowFormMessage();
  } catch (const std::bad_alloc&) {
    EndForWantOfMemory();
  }
}

void TSettingsDialog::StepWidth(int step) {
  if (form_.Closed()) return;
  try {
    // The text just typed must reach the model first, as the step starts from it.
    CopyIntoModels();
    form_.ComboBox3.StepFromText(step);
    ShowModels();
  } catch (const std::bad_alloc&) {
    EndForWantOfMemory();
  }
}

void TSettingsDialog::closeEvent(QCloseEvent* event) {
  if (!form_.Closed()) {
    try {
      CopyIntoModels();
      form_.Close();
      if (!form_.Closed()) {
        // The save failed: the window stays, saying so.
        event->ignore();
        ShowFormMessage();
        return;
      }
    } catch (const std::bad_alloc&) {
      EndForWantOfMemory();
    }
  }
  // Reached with the form closed, before or by this event, or after running out of memory.
  event->accept();
}

// QDialog's own reject would hide the window without running Button2Click; the click takes the way
// through Handle.
void TSettingsDialog::reject() { button2_->click(); }
