// The real settings dialog, driven by keys and clicks through QTest, checked
// by what it shows and by the settings file it leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QComboBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogLayout.h"
#include "FailingAllocation.h"
#include "FileSizeLimit.h"
#include "Platform.h"
#include "SettingsDialog.h"
#include "SettingsFile.h"
#include "Unit1.h"
#include "scratch_run.h"

namespace {

using app_test::Dat;
namespace layout = dialog_layout;

// The text must end in a zero unit, since no length is passed. The layout keeps its texts as
// char16_t, so they pass through here before being compared with a QString.
QString ToQt(const char16_t* text) { return QString::fromUtf16(text); }

// Scans the layout table for the id and hands back the name that Find looks controls up by. An id
// without an entry gives an empty string rather than null, so the caller can build a QString from
// the result unchecked.
const char* NameOf(layout::Id id) {
  for (const layout::Control& c : layout::kControls) {
    if (c.id == id) return c.name;
  }
  return "";
}

// The two points are chosen to differ from the 1.5 and 2.5 in kSettings, so a test can tell which
// run wrote the settings. A /R0 run leaves 5 and 7 there, from hp2, and a /R2 run leaves 1 and 1,
// from hp1.
const std::string kHostFile = "hk 0\r\nhp1 1 1\r\nhp2 5 7\r\n";
// In order: window left and top, the last point's two numbers, colour index, line type index,
// width, number of presets, then one line for each preset. The presets cover a full one, one with
// an empty width, and one that does not follow the C= L= W= form. Many expected files below are
// this list with a few lines changed.
const std::string kSettings =
    Dat({"120", "80", "1.5", "2.5", "12", "20", "35", "3", "C=3 L=12 W=25", "C=11 L=1 W=", "abcdef"});

// Processes events until the condition holds (an access key clicks its button
// a moment after the key).
bool WaitUntil(const std::function<bool()>& condition) {
  QElapsedTimer timer;
  timer.start();
  // The condition is tested before the clock, so one that already holds returns at once without
  // any event being processed. qWait runs the event loop, which a plain sleep would not do, and a
  // posted click would then stay undelivered until the five seconds were over.
  while (!condition()) {
    if (timer.elapsed() > 5000) return false;
    QTest::qWait(10);
  }
  return true;
}

// Holds one scratch folder for the whole test and a form and dialog that Open makes anew. Tests
// act through the widget helpers, wait for Closed, and only then compare SavedSettings, because
// the file is written on the way out.
class SettingsDialogTest : public testing::Test {
 public:
  // Both files are written before the form is made, so a test that calls Open again in a loop
  // starts from the same contents whatever the previous round saved. The function returns void
  // because the ASSERT macros need that.
  void Open(const std::string& settings = kSettings) {
    folder.Write("pelno.dat", settings);
    folder.Write("JWC_TEMP.TXT", kHostFile);
    // The path names the program inside the scratch folder, which places pelno.dat beside it where
    // SavedSettings reads it. The empty argument list makes this a settings run, unlike the /R0
    // and /R2 runs started as processes further down.
    form = std::make_unique<TForm1>(platform::FromFsPath(folder.Dir() / "pelno"),
                                    std::vector<std::u16string>{});
    form->FormShow();
    dialog = std::make_unique<TSettingsDialog>(*form);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // Without a window manager (a bare X server) nothing activates a new window.
    dialog->activateWindow();
    // QApplication::focusWidget is null while no window of the application is active, so the tests
    // that follow the focus or send keys to it depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  }

  template <typename Widget>
  Widget* Find(const char* name) const {
    // The lookup goes by object name through all levels of children, so controls inside the panels
    // are found too. It gives null when the name is unknown or the widget is of another type.
    return dialog->findChild<Widget*>(QString::fromLatin1(name));
  }
  QComboBox* Combo(const char* name) const { return Find<QComboBox>(name); }
  QListWidget* List() const { return Find<QListWidget>("ListBox1"); }
  QPushButton* Push(const char* name) const { return Find<QPushButton>(name); }

  void ClickPreset(int row) {
    QListWidget* list = List();
    // An item view receives its mouse events on the viewport, and visualItemRect is in viewport
    // coordinates, so the click has to go there and not to the list itself. The row must exist, as
    // its item is used unchecked.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  }
  void TypeWidth(const QString& text) {
    QLineEdit* edit = Combo("ComboBox3")->lineEdit();
    edit->setFocus();
    // With the old text selected, the first key typed replaces it. An empty text sends no key at
    // all and leaves the old text in place but selected, so a caller that wants an empty box has
    // to press Backspace afterwards.
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }

  void PasteWidth(const QString& clip) {
    // The text goes through the clipboard and Ctrl+V so that the box's own paste handling is what
    // gets tested; setting the text directly would bypass it.
    QApplication::clipboard()->setText(clip);
    QLineEdit* edit = Combo("ComboBox3")->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  }
  // Tabs from the colour list to the control named.
  void TabTo(const char* name) {
    Combo("ComboBox1")->setFocus();
    // The limit of eight keys keeps a broken tab chain from looping forever; the check after the
    // loop then reports that the control was not reached.
    for (int i = 0; i < 8 && QApplication::focusWidget() != Find<QWidget>(name); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), Find<QWidget>(name));
  }

  // Asks both the form and the window, since either could end without the other. After a failed
  // save both must still say open.
  bool Closed() const { return form->Closed() && !dialog->isVisible(); }
  std::string SavedSettings() const { return folder.Read("pelno.dat"); }

  // Members are destroyed in reverse order: the dialog first, as it was built on the form, then
  // the form, and the folder with its files last. Reordering these declarations would change that.
  app_test::ScratchFolder folder;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TSettingsDialog> dialog;
};

TEST_F(SettingsDialogTest, OpensAtTheLoadedPositionShowingTheLoadedSettings) {
  Open();

  EXPECT_EQ(dialog->windowTitle(), ToQt(layout::kTitle));
  EXPECT_EQ(dialog->pos(), QPoint(120, 80));
  EXPECT_EQ(dialog->size(), QSize(layout::kClientWidth, layout::kClientHeight));
  // Equal minimum and maximum sizes are how Qt expresses a fixed size.
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "the window cannot be resized";
  const Qt::WindowFlags flags = dialog->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

  EXPECT_EQ(Combo("ComboBox1")->count(), 266);
  // The settings hold list indexes, not labels: the stored 12 selects the colour shown as SXF-3
  // and the stored 20 the line type shown as SXF-2. The width, in contrast, is stored as the
  // number itself, 35.
  EXPECT_EQ(Combo("ComboBox1")->currentText(), QString::fromUtf8("SXF-3"));
  EXPECT_EQ(Combo("ComboBox2")->count(), 51);
  EXPECT_EQ(Combo("ComboBox2")->currentText(), QString::fromUtf8("SXF-2"));
  EXPECT_EQ(Combo("ComboBox3")->currentText(), QStringLiteral("35"));
  EXPECT_EQ(Combo("ComboBox3")->count(), 12);
  ASSERT_EQ(List()->count(), 3);
  EXPECT_EQ(List()->item(1)->text(), QStringLiteral("C=11 L=1 W="));
  EXPECT_TRUE(List()->selectedItems().isEmpty());
  // The colour list has the focus from the start, so keys work there before any click.
  EXPECT_EQ(QApplication::focusWidget(), Combo("ComboBox1"));
}

TEST_F(SettingsDialogTest, ControlsStandWhereTheLayoutPutsThemWithTheirTexts) {
  Open();
  // Going through the table means that a control added to the layout is checked here without a
  // change to the test.
  for (const layout::Control& c : layout::kControls) {
    SCOPED_TRACE(c.name);
    QWidget* widget = Find<QWidget>(c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), QRect(c.left, c.top, c.width, c.height));
    // Panels sit directly on the window, whose object name is Form1, and the other controls on the
    // panel their entry names. The parent matters for the geometry check as well, because a
    // widget's position is relative to its parent.
    const char* parent = c.kind == layout::Kind::Panel ? "Form1" : NameOf(c.panel);
    EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(parent));
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      EXPECT_EQ(label->text(), ToQt(c.text));
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      EXPECT_EQ(button->text(), ToQt(c.text));
      EXPECT_EQ(button->isDefault(), c.kind == layout::Kind::DefaultButton);
    }
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
      EXPECT_EQ(box->isEditable(), c.kind == layout::Kind::DropDown);
      EXPECT_FALSE(box->testAttribute(Qt::WA_InputMethodEnabled));
      if (box->isEditable()) {
        // The line edit is a widget of its own with its own attributes, so turning the input
        // method off on the box alone would not be enough.
        EXPECT_FALSE(box->lineEdit()->testAttribute(Qt::WA_InputMethodEnabled));
      }
    }
  }
  EXPECT_EQ(dialog->font().pixelSize(), layout::kFontPixelHeight);
  EXPECT_EQ(dialog->font().family(), ToQt(layout::kFontName));
}

TEST_F(SettingsDialogTest, TabGoesThroughTheControlsInOrder) {
  Open();
  std::vector<const char*> order;
  for (const layout::Control& c : layout::kControls) {
    if (layout::TakesFocus(c.kind)) order.push_back(c.name);
  }
  ASSERT_EQ(QApplication::focusWidget(), Find<QWidget>(order.front()));
  // The index runs up to and including the size, and the remainder wraps it, so the last Tab must
  // lead back to the first control. With three controls the names checked would be 1, 2 and 0.
  for (std::size_t i = 1; i <= order.size(); ++i) {
    const char* name = order[i % order.size()];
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
  // The image is measured in device pixels, so this equality needs a scale of one, which main
  // arranges by turning high-DPI scaling off.
  ASSERT_EQ(image.size(), QSize(layout::kClientWidth, layout::kClientHeight));
  const QColor green(layout::kBackgroundRed, layout::kBackgroundGreen, layout::kBackgroundBlue);
  // The colour has to match exactly, so the points must lie clear of text, borders and controls. A
  // change to the layout may mean picking other points.
  for (const QPoint& p : {QPoint(2, 2), QPoint(419, 50), QPoint(300, 98), QPoint(2, 120),
                          QPoint(300, 120), QPoint(419, 139)}) {
    EXPECT_EQ(image.pixelColor(p), green) << p.x() << "," << p.y();
  }
  // The picture is kept only on request: the variable holds the file to write, in the local
  // encoding, and without it nothing is saved.
  if (const QByteArray shot = qgetenv("PELNO_DIALOG_SHOT"); !shot.isEmpty()) {
    EXPECT_TRUE(image.save(QString::fromLocal8Bit(shot)));
  }
}

TEST_F(SettingsDialogTest, EnterPressesOkWithWhatTheKeysChose) {
  Open();
  QTest::keyClick(Combo("ComboBox1"), Qt::Key_Down);
  Combo("ComboBox2")->setFocus();
  QTest::keyClick(Combo("ComboBox2"), Qt::Key_Up);
  // Text that is not a number is stored as 0, whereas an empty box is stored as -1, as the Alt+Y
  // test shows.
  TypeWidth(QStringLiteral("abc"));
  dialog->move(200, 150);

  QTest::keyClick(Combo("ComboBox3")->lineEdit(), Qt::Key_Return);

  ASSERT_TRUE(WaitUntil([this] { return Closed(); }));
  // Down took the colour from 12 to 13, Up took the line type from 20 to 19, and the move gave 200
  // and 150. The last point and the presets must come through untouched.
  EXPECT_EQ(SavedSettings(), Dat({"200", "150", "1.5", "2.5", "13", "19", "0", "3", "C=3 L=12 W=25",
                                  "C=11 L=1 W=", "abcdef"}));
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), kHostFile) << "a settings run never answers";
  // An editable QComboBox by default inserts its text into the list when Return is pressed, so the
  // count would grow to 13 if that were left on.
  EXPECT_EQ(Combo("ComboBox3")->count(), 12) << "typed text is not added to the suggestions";
}

TEST_F(SettingsDialogTest, AltYPressesOkWithAnEmptyWidth) {
  Open();
  TypeWidth(QString());
  // TypeWidth with an empty text has only selected the loaded 35; this key erases it.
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
  // Button3 registers what the three boxes show at that moment: Home chose colour 0, the line type
  // is still the loaded 20, and the width was typed.
  QTest::mouseClick(Push("Button3"), Qt::LeftButton);
  ASSERT_EQ(List()->count(), 4);
  EXPECT_EQ(List()->item(3)->text(), QStringLiteral("C=0 L=20 W=50"));

  QTest::keyClick(Combo("ComboBox1"), Qt::Key_Escape);

  ASSERT_TRUE(WaitUntil([this] { return Closed(); }));
  EXPECT_EQ(form->col, 12);
  // Cancelling drops the choice, so 12, 20 and 35 are the loaded values, while the preset count
  // goes from 3 to 4 and the new preset follows the old ones.
  EXPECT_EQ(SavedSettings(), Dat({"120", "80", "1.5", "2.5", "12", "20", "35", "4", "C=3 L=12 W=25",
                                  "C=11 L=1 W=", "abcdef", "C=0 L=20 W=50"}));
}

using test_support::FileSizeLimit;

// The message box the dialog shows, once it is open; its text is taken and
// the box closed.
QString TakeNotice(QWidget* dialog) {
  QMessageBox* box = nullptr;
  WaitUntil([&] {
    box = dialog->findChild<QMessageBox*>(QStringLiteral("Notice"));
    return box != nullptr && box->isVisible();
  });
  // If no box appeared within the wait, the empty text makes the caller's check of the wording
  // fail, with no null pointer being used.
  if (box == nullptr) return {};
  const QString text = box->text();
  box->accept();
  // Events are processed until the closed box is no longer a child of the dialog, so a later call
  // cannot pick up the old one.
  WaitUntil([dialog] { return dialog->findChild<QMessageBox*>(QStringLiteral("Notice")) == nullptr; });
  return text;
}

// A save that fails is shown over the window, which stays open with what the
// user chose: OK tries again, and Cancel then closes without saving.
TEST_F(SettingsDialogTest, ASaveThatFailsIsShownAndTheWindowStaysOpen) {
  for (const bool retry : {true, false}) {
    SCOPED_TRACE(retry ? "OK again" : "Cancel");
    Open();
    QTest::keyClick(Combo("ComboBox1"), Qt::Key_Down);
    // The limit comes after Open, which has to write its own files in full. The settings cannot
    // fit in it: the byte-order mark and the first four lines alone take 3 + 5 + 4 + 5 + 5 = 22
    // bytes.
    FileSizeLimit full(20);

    QTest::mouseClick(Push("Button1"), Qt::LeftButton);

    EXPECT_FALSE(form->Closed());
    EXPECT_TRUE(dialog->isVisible());
    const QString notice = TakeNotice(dialog.get());
    EXPECT_TRUE(notice.startsWith(ToQt(u"設定を保存できませんでした。"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QString::fromStdString((folder.Dir() / "pelno.dat").string())));
    // A failed save must leave the old file complete, not cut off at the limit.
    EXPECT_EQ(SavedSettings(), kSettings);
    EXPECT_EQ(Combo("ComboBox1")->currentIndex(), 13);
    // The limit has to go before the second press, or trying again would fail in the same way.
    full.Lift();

    QTest::mouseClick(Push(retry ? "Button1" : "Button2"), Qt::LeftButton);

    ASSERT_TRUE(WaitUntil([this] { return Closed(); }));
    // A retry that succeeds clears the failure, while cancelling after a failed save still ends
    // the run as failed.
    EXPECT_EQ(form->Failed(), !retry);
    EXPECT_EQ(SavedSettings(),
              retry ? Dat({"120", "80", "1.5", "2.5", "13", "20", "35", "3", "C=3 L=12 W=25", "C=11 L=1 W=", "abcdef"})
                    : kSettings);
  }
}

TEST_F(SettingsDialogTest, ADamagedSettingsFileIsToldOfWhenTheWindowOpens) {
  // The length is given because the text contains a zero byte; without it the string would end
  // after three bytes and the damage would be lost.
  const std::string damaged = std::string("1\n2\0", 4);
  Open(damaged);

  const QString notice = TakeNotice(dialog.get());
  EXPECT_TRUE(notice.contains(QString::fromStdString((folder.Dir() / "pelno.dat.bad").string())))
      << notice.toStdString();
  EXPECT_EQ(folder.Read("pelno.dat.bad"), damaged);
  EXPECT_EQ(Combo("ComboBox1")->currentIndex(), 0);
  // The damaged file gives no position to expect, so the one the window took is read here, while
  // it is still open, and looked for in the saved file.
  const QPoint place = dialog->pos();

  QTest::mouseClick(Push("Button2"), Qt::LeftButton);

  ASSERT_TRUE(WaitUntil([this] { return Closed(); }));
  // Nothing is carried over from the damaged file: the numbers are 0, the width is -1 for empty,
  // and there are no presets.
  EXPECT_EQ(SavedSettings(),
            Dat({std::to_string(place.x()), std::to_string(place.y()), "0", "0", "0", "0", "-1", "0"}));
}

// A transform run read the settings before the dialog's OK and writes after
// it: the run's last point and the dialog's choice and new preset both stay.
TEST_F(SettingsDialogTest, OkWhileATransformRunIsUnderWayKeepsBoth) {
  Open();
  platform::FileLock lock;
  // The lock is taken before the run starts, so the run can read the settings but not write them
  // back yet.
  ASSERT_EQ(lock.Take(DatChangeLock(form->DatFile), 0), platform::FileLock::Result::Taken);
  const app_test::ScratchFolder::Started run = folder.Begin({"/R2"});
  // Once the answer is written, the run has read its settings and waits for
  // the lock to write its last point.
  ASSERT_TRUE(WaitUntil([this] { return folder.Read("JWC_TEMP.TXT") != kHostFile; }));
  ::kill(run.pid, SIGSTOP);
  // Released only once the run is stopped. Otherwise the run could write before the dialog does,
  // and the order this test is about would not occur.
  lock.Release();
  QTest::keyClick(Combo("ComboBox1"), Qt::Key_Down);
  QTest::mouseClick(Push("Button3"), Qt::LeftButton);
  QTest::mouseClick(Push("Button1"), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([this] { return Closed(); }));
  ::kill(run.pid, SIGCONT);

  // The time limit keeps a run that hangs from blocking the tests: it is killed, its exit code
  // stays -1, and the check below fails.
  const app_test::RunResult r = folder.Finish(run, 20000);

  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The point 1, 1 is the run's, taken from hp1; the colour 13 and the fourth preset are the
  // dialog's. The preset says C=13 because Down was pressed before Register.
  EXPECT_EQ(SavedSettings(), Dat({"120", "80", "1", "1", "13", "20", "35", "4", "C=3 L=12 W=25", "C=11 L=1 W=",
                                  "abcdef", "C=13 L=20 W=35"}));
}

TEST_F(SettingsDialogTest, AltNCancels) {
  Open();
  QTest::keyClick(Combo("ComboBox1"), Qt::Key_Down);

  QTest::keyClick(dialog.get(), Qt::Key_N, Qt::AltModifier);

  ASSERT_TRUE(WaitUntil([this] { return Closed(); }));
  EXPECT_EQ(SavedSettings(), kSettings);
}

// Each allocation of Register refused in turn: the run ends there, the
// window closes and the settings file keeps what it held, however far the
// handler got.
TEST_F(SettingsDialogTest, RunningOutOfMemoryInAHandlerEndsTheRunWithoutSaving) {
  // Round n refuses allocation n of the handler. If it made five, rounds 0 to 4 would end in the
  // failure checks and round 5 would run through undisturbed and leave the loop, so the count need
  // not be known here.
  for (long allocation = 0;; ++allocation) {
    SCOPED_TRACE("allocation " + std::to_string(allocation));
    Open();
    failing_allocation::RefuseOnce(allocation);
    // click() runs the handler before it returns, so the refusal is armed for little more than the
    // handler. It is disarmed before the checks, which may allocate themselves.
    Push("Button3")->click();
    failing_allocation::Disarm();
    if (!failing_allocation::Refused()) {
      EXPECT_FALSE(dialog->OutOfMemory());
      EXPECT_EQ(List()->count(), 4);
      break;
    }
    EXPECT_TRUE(dialog->OutOfMemory());
    EXPECT_TRUE(Closed());
    EXPECT_EQ(SavedSettings(), kSettings);
  }
}

TEST_F(SettingsDialogTest, ClickingAPresetShowsItAndDeleteRemovesIt) {
  Open();

  ClickPreset(0);
  EXPECT_EQ(Combo("ComboBox1")->currentIndex(), 3);
  EXPECT_EQ(Combo("ComboBox2")->currentIndex(), 12);
  EXPECT_EQ(Combo("ComboBox3")->currentText(), QStringLiteral("25"));
  EXPECT_TRUE(List()->item(0)->isSelected());

  ClickPreset(2);
  // The third preset, abcdef, does not have the C= L= W= form. It still shows something: these two
  // entries and ef as the width.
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
  // Only the deletion is stored: the count drops from 3 to 2 and the last line goes. The values
  // that the clicked presets put into the boxes are not, since the window was closed without OK.
  EXPECT_EQ(SavedSettings(), Dat({"120", "80", "1.5", "2.5", "12", "20", "35", "2", "C=3 L=12 W=25",
                                  "C=11 L=1 W="}));
}

TEST_F(SettingsDialogTest, ArrowKeysInThePresetListChooseToo) {
  Open();
  ClickPreset(0);

  QTest::keyClick(List(), Qt::Key_Down);

  // The second preset, C=11 L=1 W=, has nothing after W=, so the width box is emptied and OK
  // stores -1 for it.
  EXPECT_EQ(Combo("ComboBox1")->currentIndex(), 11);
  EXPECT_EQ(Combo("ComboBox2")->currentIndex(), 1);
  EXPECT_EQ(Combo("ComboBox3")->currentText(), QString());

  QTest::mouseClick(Push("Button1"), Qt::LeftButton);

  ASSERT_TRUE(Closed());
  EXPECT_EQ(SavedSettings(), Dat({"120", "80", "1.5", "2.5", "11", "1", "-1", "3", "C=3 L=12 W=25",
                                  "C=11 L=1 W=", "abcdef"}));
}

TEST_F(SettingsDialogTest, OutOfRangeSettingsShowNoSelection) {
  // The colour 300 lies beyond the list's 266 entries and the line type is -1. Both show as no
  // selection, and OK then stores -1 for both, so the 300 does not survive.
  Open(Dat({"50", "60", "0", "0", "300", "-1", "-1", "0"}));

  EXPECT_EQ(Combo("ComboBox1")->currentIndex(), -1);
  EXPECT_EQ(Combo("ComboBox2")->currentIndex(), -1);
  EXPECT_EQ(Combo("ComboBox3")->currentText(), QString());

  QTest::keyClick(Combo("ComboBox1"), Qt::Key_Return);

  ASSERT_TRUE(WaitUntil([this] { return Closed(); }));
  EXPECT_EQ(SavedSettings(), Dat({"50", "60", "0", "0", "-1", "-1", "-1", "0"}));
}

// Every way of leaving stores the window's place, and the last point that a
// transform run left in the settings file while the dialog was open.
TEST_F(SettingsDialogTest, EveryWayOfLeavingStoresThePlaceAndKeepsTheTransformRunsLastPoint) {
  using Leave = std::function<void(SettingsDialogTest&)>;
  const struct {
    const char* way;
    Leave leave;
    const char* col;  // stored: the one chosen for OK, else the loaded one
  } ways[] = {
      {"OK", [](SettingsDialogTest& t) { QTest::mouseClick(t.Push("Button1"), Qt::LeftButton); }, "13"},
      {"Enter", [](SettingsDialogTest& t) { QTest::keyClick(t.Combo("ComboBox1"), Qt::Key_Return); }, "13"},
      {"Alt+Y", [](SettingsDialogTest& t) { QTest::keyClick(t.dialog.get(), Qt::Key_Y, Qt::AltModifier); },
       "13"},
      {"Cancel", [](SettingsDialogTest& t) { QTest::mouseClick(t.Push("Button2"), Qt::LeftButton); }, "12"},
      {"Esc", [](SettingsDialogTest& t) { QTest::keyClick(t.Combo("ComboBox1"), Qt::Key_Escape); }, "12"},
      {"Alt+N", [](SettingsDialogTest& t) { QTest::keyClick(t.dialog.get(), Qt::Key_N, Qt::AltModifier); },
       "12"},
      {"close box", [](SettingsDialogTest& t) { t.dialog->close(); }, "12"},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    Open();
    QTest::keyClick(Combo("ComboBox1"), Qt::Key_Down);
    dialog->move(200, 150);
    // The run finishes while the dialog is open, so the file now holds 5 and 7 where the dialog
    // loaded 1.5 and 2.5. A save that wrote back the loaded values would lose them.
    const app_test::RunResult transform = folder.Run({"/R0"});
    ASSERT_EQ(transform.exitCode, 0) << transform.err;

    w.leave(*this);

    ASSERT_TRUE(WaitUntil([this] { return Closed(); }));
    EXPECT_EQ(SavedSettings(), Dat({"200", "150", "5", "7", w.col, "20", "35", "3", "C=3 L=12 W=25",
                                    "C=11 L=1 W=", "abcdef"}));
  }
}

TEST_F(SettingsDialogTest, ClickingTheChosenPresetAgainShowsItAgain) {
  Open();
  ClickPreset(0);
  // The boxes move away from the preset while its row stays selected. The second click therefore
  // changes no selection, and a dialog that reacted only to selection changes would not show the
  // preset again.
  QTest::keyClick(Combo("ComboBox1"), Qt::Key_Down);
  TypeWidth(QStringLiteral("99"));

  ClickPreset(0);

  EXPECT_EQ(Combo("ComboBox1")->currentIndex(), 3);
  EXPECT_EQ(Combo("ComboBox3")->currentText(), QStringLiteral("25"));
}

TEST_F(SettingsDialogTest, AClickBelowThePresetsKeepsTheSelectionForDelete) {
  Open();
  ClickPreset(1);
  QListWidget* list = List();
  // Three pixels above the viewport's lower edge is below the last of three rows; the check that
  // follows makes sure of that, in case the font or the list's height changes.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 3));
  ASSERT_EQ(list->itemAt(QPoint(5, list->viewport()->height() - 3)), nullptr)
      << "the click is below the presets";

  EXPECT_TRUE(list->item(1)->isSelected());
  QTest::mouseClick(Push("Button4"), Qt::LeftButton);
  ASSERT_EQ(list->count(), 2);
  // With the second preset gone, abcdef has moved up from row 2 to row 1.
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("abcdef"));
}

// Tabbed into without a selection, the preset list's first arrow key picks
// the first preset, whichever way it points.
TEST_F(SettingsDialogTest, FirstArrowKeyInThePresetListPicksTheFirstPreset) {
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
    SCOPED_TRACE(key == Qt::Key_Down ? "Down" : "Up");
    Open();
    // The list is reached by Tab because a click would already select a row.
    TabTo("ListBox1");

    QTest::keyClick(List(), key);

    ASSERT_EQ(List()->selectedItems().size(), 1);
    EXPECT_TRUE(List()->item(0)->isSelected());
    EXPECT_EQ(Combo("ComboBox1")->currentIndex(), 3);
    EXPECT_EQ(Combo("ComboBox3")->currentText(), QStringLiteral("25"));
  }
}

// Up and Down in the width box go on from the text it shows, however it got
// there: loaded, typed or from a preset.
TEST_F(SettingsDialogTest, ArrowKeysInTheWidthBoxGoOnFromTheTextShown) {
  // The steps follow the box's list: 35 goes down to 40 and up to 30. A typed 3 moves to 35, as if
  // it stood on 30; 37 ends in an empty width, stored as -1; and 100 stays where it is.
  const struct {
    const char* shown;
    std::function<void(SettingsDialogTest&)> show;
    Qt::Key key;
    int32_t wid;  // stored by OK
  } cases[] = {
      {"35 loaded", [](SettingsDialogTest&) {}, Qt::Key_Down, 40},
      {"35 loaded", [](SettingsDialogTest&) {}, Qt::Key_Up, 30},
      {"3 typed", [](SettingsDialogTest& t) { t.TypeWidth(QStringLiteral("3")); }, Qt::Key_Down, 35},
      {"37 typed", [](SettingsDialogTest& t) { t.TypeWidth(QStringLiteral("37")); }, Qt::Key_Down, -1},
      {"100 typed", [](SettingsDialogTest& t) { t.TypeWidth(QStringLiteral("100")); }, Qt::Key_Down, 100},
      {"25 from a preset", [](SettingsDialogTest& t) { t.ClickPreset(0); }, Qt::Key_Down, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Open();
    c.show(*this);
    QLineEdit* edit = Combo("ComboBox3")->lineEdit();
    // Showing a preset is done by a click in the list, which takes the focus there, so it is
    // brought back before the arrow key.
    edit->setFocus();

    QTest::keyClick(edit, c.key);
    QTest::mouseClick(Push("Button1"), Qt::LeftButton);

    ASSERT_TRUE(Closed());
    EXPECT_EQ(form->wid, c.wid);
  }
}

// The width box is one line: line breaks pasted into it are dropped, so no
// preset spreads over two lines of the settings file.
TEST_F(SettingsDialogTest, LineBreaksPastedIntoTheWidthAreDropped) {
  const struct {
    const char* pasted;
    const char* kept;
  } cases[] = {{"12\r\n34", "1234"}, {"\r\n", ""}, {"7\n", "7"}, {"\n2\r5", "25"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    Open();
    PasteWidth(QString::fromLatin1(c.pasted));
    EXPECT_EQ(Combo("ComboBox3")->currentText(), QString::fromLatin1(c.kept));

    QTest::mouseClick(Push("Button3"), Qt::LeftButton);
    QTest::mouseClick(Push("Button1"), Qt::LeftButton);

    ASSERT_TRUE(Closed());
    // An empty width is written in two ways: as -1 in the width line, but as nothing after W= in
    // the preset registered from the same box.
    const std::string wid = *c.kept == '\0' ? "-1" : c.kept;
    EXPECT_EQ(SavedSettings(), Dat({"120", "80", "1.5", "2.5", "12", "20", wid, "4", "C=3 L=12 W=25",
                                    "C=11 L=1 W=", "abcdef", std::string("C=12 L=20 W=") + c.kept}));
  }
}

// A saved place off every screen opens the window whole on the nearest
// screen's available area, and that place is what the settings file keeps; a
// place on the screen stays.
TEST_F(SettingsDialogTest, APlaceOffTheScreenIsPulledOntoItWhole) {
  // The cases are built from the available area so that they hold on a screen of any size. The
  // last one puts the client area's right edge 10 pixels past the area's, which tests a window
  // only partly outside.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  enum Edge { kKept, kLeft, kTop, kRight, kBottom };
  const struct {
    int left, top;
    Edge x, y;  // the edges of the area the frame is pulled against
  } cases[] = {
      {120, 80, kKept, kKept},
      {5000, -3000, kRight, kTop},
      {-5000, 3000, kLeft, kBottom},
      {area.x() + area.width() - layout::kClientWidth + 10, 80, kRight, kKept},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
    Open(Dat({std::to_string(c.left), std::to_string(c.top), "0", "0", "0", "0", "-1", "0"}));
    const QRect frame = dialog->frameGeometry();
    // The sum is written out because QRect::right() is one less than x plus width. In an area from
    // 0 to 800, a frame 420 wide pulled to the right would stand at 380.
    EXPECT_EQ(frame.x(), c.x == kKept    ? c.left
                         : c.x == kLeft  ? area.x()
                                         : area.x() + area.width() - frame.width());
    EXPECT_EQ(frame.y(), c.y == kKept   ? c.top
                         : c.y == kTop  ? area.y()
                                        : area.y() + area.height() - frame.height());

    dialog->close();

    ASSERT_TRUE(Closed());
    EXPECT_EQ(SavedSettings(), Dat({std::to_string(frame.x()), std::to_string(frame.y()), "0", "0", "0",
                                    "0", "-1", "0"}));
  }
}

}  // namespace
