// The real settings dialog, driven by keys and clicks through QTest, checked
// by what it shows and by the settings file it leaves behind.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform.h"
#include "SettingsDialog.h"
#include "Unit1.h"
#include "scratch_run.h"

namespace {

using app_test::Dat;

const std::string kSettings =
    Dat({"120", "80", "1.5", "2.5", "12", "20", "35", "3", "C=3 L=12 W=25", "C=11 L=1 W=", "abcdef"});

// Processes events until the condition holds (an access key clicks its button
// a moment after the key).
bool WaitUntil(const std::function<bool()>& condition) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > 5000) return false;
    QTest::qWait(10);
  }
  return true;
}

class SettingsDialogTest : public testing::Test {
 protected:
  void Open(const std::string& settings = kSettings) {
    folder.Write("pelno.dat", settings);
    folder.Write("JWC_TEMP.TXT", "hk 0\r\nhp1 1 1\r\n");
    form = std::make_unique<TForm1>(platform::FromFsPath(folder.Dir() / "pelno"),
                                    std::vector<std::u16string>{});
    form->FormShow();
    dialog = std::make_unique<TSettingsDialog>(*form);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // Without a window manager (a bare X server) nothing activates a new window.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  }

  template <typename Widget>
  Widget* Find(const char* name) const {
    return dialog->findChild<Widget*>(QString::fromLatin1(name));
  }
  QComboBox* Combo(const char* name) const { return Find<QComboBox>(name); }
  QListWidget* List() const { return Find<QListWidget>("ListBox1"); }
  QPushButton* Push(const char* name) const { return Find<QPushButton>(name); }

  void ClickPreset(int row) {
    QListWidget* list = List();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  }
  void TypeWidth(const QString& text) {
    QLineEdit* edit = Combo("ComboBox3")->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }

  bool Closed() const { return form->Closed() && !dialog->isVisible(); }
  std::string SavedSettings() const { return folder.Read("pelno.dat"); }

  app_test::ScratchFolder folder;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TSettingsDialog> dialog;
};

TEST_F(SettingsDialogTest, OpensAtTheLoadedPositionShowingTheLoadedSettings) {
  Open();

  EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Pelno - 線の作図"));
  EXPECT_EQ(dialog->pos(), QPoint(120, 80));
  EXPECT_EQ(dialog->size(), QSize(422, 141));
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "the window cannot be resized";
  const Qt::WindowFlags flags = dialog->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

  EXPECT_EQ(Combo("ComboBox1")->count(), 266);
  EXPECT_EQ(Combo("ComboBox1")->currentText(), QString::fromUtf8("SXF-3"));
  EXPECT_EQ(Combo("ComboBox2")->count(), 51);
  EXPECT_EQ(Combo("ComboBox2")->currentText(), QString::fromUtf8("SXF-2"));
  EXPECT_EQ(Combo("ComboBox3")->currentText(), QStringLiteral("35"));
  EXPECT_EQ(Combo("ComboBox3")->count(), 12);
  ASSERT_EQ(List()->count(), 3);
  EXPECT_EQ(List()->item(1)->text(), QStringLiteral("C=11 L=1 W="));
  EXPECT_TRUE(List()->selectedItems().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), Combo("ComboBox1"));
}

TEST_F(SettingsDialogTest, ControlsStandWhereTheLayoutPutsThemWithTheirTexts) {
  Open();
  struct Expected {
    const char* name;
    QRect geometry;
    const char* text;  // nullptr for the lists and the panels
  };
  const Expected controls[] = {
      {"Panel1", {0, 0, 422, 100}, nullptr},     {"Panel2", {0, 100, 422, 41}, nullptr},
      {"Label1", {12, 14, 30, 16}, "線色"},      {"Label2", {12, 44, 30, 16}, "線種"},
      {"Label3", {12, 74, 30, 16}, "線幅"},      {"ComboBox1", {56, 9, 129, 24}, nullptr},
      {"ComboBox2", {56, 39, 129, 24}, nullptr}, {"ComboBox3", {56, 69, 129, 24}, nullptr},
      {"Button3", {192, 9, 73, 32}, "登録→"},    {"Button4", {192, 64, 73, 30}, "削除←"},
      {"ListBox1", {271, 9, 146, 85}, nullptr},  {"Button1", {4, 4, 85, 35}, "ＯＫ (&Y)"},
      {"Button2", {100, 4, 130, 35}, "キャンセル (&N)"},
  };
  for (const Expected& c : controls) {
    SCOPED_TRACE(c.name);
    QWidget* widget = Find<QWidget>(c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), c.geometry);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
    }
  }
  EXPECT_TRUE(Push("Button1")->isDefault());
  EXPECT_EQ(dialog->font().pixelSize(), 13);
  EXPECT_EQ(dialog->font().family(), QStringLiteral("Tahoma"));
  for (const char* name : {"ComboBox1", "ComboBox2", "ComboBox3"}) {
    EXPECT_FALSE(Combo(name)->testAttribute(Qt::WA_InputMethodEnabled)) << name;
  }
  EXPECT_FALSE(Combo("ComboBox3")->lineEdit()->testAttribute(Qt::WA_InputMethodEnabled));
  EXPECT_FALSE(Combo("ComboBox1")->isEditable());
  EXPECT_FALSE(Combo("ComboBox2")->isEditable());
  EXPECT_TRUE(Combo("ComboBox3")->isEditable());
}

TEST_F(SettingsDialogTest, TabGoesThroughTheControlsInOrder) {
  Open();
  const char* order[] = {"ComboBox2", "ComboBox3", "Button3", "Button4",
                         "ListBox1",  "Button1",   "Button2", "ComboBox1"};
  for (const char* name : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    // The editable list keeps the focus in its line edit.
    if (focus != nullptr && focus->parentWidget() == Combo("ComboBox3")) focus = Combo("ComboBox3");
    EXPECT_EQ(focus, Find<QWidget>(name)) << name;
  }
}

TEST_F(SettingsDialogTest, BackgroundIsTheWindowsGreenOnWindowAndPanels) {
  Open();
  const QImage image = dialog->grab().toImage();
  ASSERT_EQ(image.size(), QSize(422, 141));
  const QColor green(192, 220, 192);
  for (const QPoint& p : {QPoint(2, 2), QPoint(419, 50), QPoint(300, 98), QPoint(2, 120),
                          QPoint(300, 120), QPoint(419, 139)}) {
    EXPECT_EQ(image.pixelColor(p), green) << p.x() << "," << p.y();
  }
  if (const QByteArray shot = qgetenv("PELNO_DIALOG_SHOT"); !shot.isEmpty()) {
    EXPECT_TRUE(image.save(QString::fromLocal8Bit(shot)));
  }
}

TEST_F(SettingsDialogTest, EnterPressesOkWithWhatTheKeysChose) {
  Open();
  QTest::keyClick(Combo("ComboBox1"), Qt::Key_Down);
  Combo("ComboBox2")->setFocus();
  QTest::keyClick(Combo("ComboBox2"), Qt::Key_Up);
  TypeWidth(QStringLiteral("abc"));
  dialog->move(200, 150);

  QTest::keyClick(Combo("ComboBox3")->lineEdit(), Qt::Key_Return);

  ASSERT_TRUE(WaitUntil([this] { return Closed(); }));
  EXPECT_EQ(SavedSettings(), Dat({"200", "150", "1.5", "2.5", "13", "19", "0", "3", "C=3 L=12 W=25",
                                  "C=11 L=1 W=", "abcdef"}));
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), "hk 0\r\nhp1 1 1\r\n") << "a settings run never answers";
  EXPECT_EQ(Combo("ComboBox3")->count(), 12) << "typed text is not added to the suggestions";
}

TEST_F(SettingsDialogTest, AltYPressesOkWithAnEmptyWidth) {
  Open();
  TypeWidth(QString());
  QTest::keyClick(Combo("ComboBox3")->lineEdit(), Qt::Key_Backspace);

  QTest::keyClick(dialog.get(), Qt::Key_Y, Qt::AltModifier);

  ASSERT_TRUE(WaitUntil([this] { return Closed(); }));
  EXPECT_EQ(form->wid, -1);
  EXPECT_EQ(SavedSettings(), Dat({"120", "80", "1.5", "2.5", "12", "20", "-1", "3", "C=3 L=12 W=25",
                                  "C=11 L=1 W=", "abcdef"}));
}

TEST_F(SettingsDialogTest, EscCancelsButKeepsTheRegisteredPreset) {
  Open();
  QTest::keyClick(Combo("ComboBox1"), Qt::Key_Home);
  TypeWidth(QStringLiteral("50"));
  QTest::mouseClick(Push("Button3"), Qt::LeftButton);
  ASSERT_EQ(List()->count(), 4);
  EXPECT_EQ(List()->item(3)->text(), QStringLiteral("C=0 L=20 W=50"));

  QTest::keyClick(Combo("ComboBox1"), Qt::Key_Escape);

  ASSERT_TRUE(WaitUntil([this] { return Closed(); }));
  EXPECT_EQ(form->col, 12);
  EXPECT_EQ(SavedSettings(), Dat({"120", "80", "1.5", "2.5", "12", "20", "35", "4", "C=3 L=12 W=25",
                                  "C=11 L=1 W=", "abcdef", "C=0 L=20 W=50"}));
}

TEST_F(SettingsDialogTest, AltNCancels) {
  Open();
  QTest::keyClick(Combo("ComboBox1"), Qt::Key_Down);

  QTest::keyClick(dialog.get(), Qt::Key_N, Qt::AltModifier);

  ASSERT_TRUE(WaitUntil([this] { return Closed(); }));
  EXPECT_EQ(SavedSettings(), kSettings);
}

TEST_F(SettingsDialogTest, ClickingAPresetShowsItAndDeleteRemovesIt) {
  Open();

  ClickPreset(0);
  EXPECT_EQ(Combo("ComboBox1")->currentIndex(), 3);
  EXPECT_EQ(Combo("ComboBox2")->currentIndex(), 12);
  EXPECT_EQ(Combo("ComboBox3")->currentText(), QStringLiteral("25"));
  EXPECT_TRUE(List()->item(0)->isSelected());

  ClickPreset(2);
  EXPECT_EQ(Combo("ComboBox1")->currentText(), QString::fromUtf8("現在線色"));
  EXPECT_EQ(Combo("ComboBox2")->currentText(), QString::fromUtf8("現在線種"));
  EXPECT_EQ(Combo("ComboBox3")->currentText(), QStringLiteral("ef"));

  QTest::mouseClick(Push("Button4"), Qt::LeftButton);
  ASSERT_EQ(List()->count(), 2);
  EXPECT_TRUE(List()->selectedItems().isEmpty());
  QTest::mouseClick(Push("Button4"), Qt::LeftButton);
  EXPECT_EQ(List()->count(), 2) << "nothing selected, nothing deleted";

  dialog->close();

  ASSERT_TRUE(Closed());
  EXPECT_EQ(form->col, 12) << "the close box keeps the loaded choice";
  EXPECT_EQ(SavedSettings(), Dat({"120", "80", "1.5", "2.5", "12", "20", "35", "2", "C=3 L=12 W=25",
                                  "C=11 L=1 W="}));
}

TEST_F(SettingsDialogTest, ArrowKeysInThePresetListChooseToo) {
  Open();
  ClickPreset(0);

  QTest::keyClick(List(), Qt::Key_Down);

  EXPECT_EQ(Combo("ComboBox1")->currentIndex(), 11);
  EXPECT_EQ(Combo("ComboBox2")->currentIndex(), 1);
  EXPECT_EQ(Combo("ComboBox3")->currentText(), QString());

  QTest::mouseClick(Push("Button1"), Qt::LeftButton);

  ASSERT_TRUE(Closed());
  EXPECT_EQ(SavedSettings(), Dat({"120", "80", "1.5", "2.5", "11", "1", "-1", "3", "C=3 L=12 W=25",
                                  "C=11 L=1 W=", "abcdef"}));
}

TEST_F(SettingsDialogTest, OutOfRangeSettingsShowNoSelection) {
  Open(Dat({"50", "60", "0", "0", "300", "-1", "-1", "0"}));

  EXPECT_EQ(Combo("ComboBox1")->currentIndex(), -1);
  EXPECT_EQ(Combo("ComboBox2")->currentIndex(), -1);
  EXPECT_EQ(Combo("ComboBox3")->currentText(), QString());

  QTest::keyClick(Combo("ComboBox1"), Qt::Key_Return);

  ASSERT_TRUE(WaitUntil([this] { return Closed(); }));
  EXPECT_EQ(SavedSettings(), Dat({"50", "60", "0", "0", "-1", "-1", "-1", "0"}));
}

}  // namespace
