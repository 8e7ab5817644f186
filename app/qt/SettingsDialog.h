// The settings dialog on Qt Widgets: a view over the form's control models.
// Before every handler it copies the window's position and the controls' state
// into the models, then calls the form's handler and shows the models again;
// the rules themselves are all the form's.
#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class TForm1;

class TSettingsDialog : public QDialog {
 public:
  // The window of a settings run whose FormShow has run, at the loaded
  // position, or pulled onto a screen when that lies off every screen.
  explicit TSettingsDialog(TForm1& form);
  // A handler ran out of memory: the form was abandoned and the window closed.
  bool OutOfMemory() const { return outOfMemory_; }

 protected:
  // The close box (and any other close of the window) ends the run.
  void closeEvent(QCloseEvent* event) override;
  // Esc presses the cancel button.
  void reject() override;
  // The first activation keeps the window manager's frame on the screen.
  bool event(QEvent* event) override;
  // Once shown, the window shows what the form has to tell.
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void CopyIntoModels();
  void ShowModels();
  // Runs a handler between the two copies; closes the window once the form is closed.
  void Handle(void (TForm1::*handler)());
  // The form's messages not shown yet, in a message box over the window.
  void ShowFormMessage();
  // Up (step -1) or Down (step 1) in the width box.
  void StepWidth(int step);
  // Running out of memory in a handler ends the run there (no exception may
  // leave a slot): the form is abandoned and the window closed.
  void EndForWantOfMemory();

  TForm1& form_;
  bool framePlaced_ = false;
  bool shown_ = false;
  bool outOfMemory_ = false;
  QComboBox* comboBox1_ = nullptr;
  QComboBox* comboBox2_ = nullptr;
  QComboBox* comboBox3_ = nullptr;
  QListWidget* listBox1_ = nullptr;
  QPushButton* button1_ = nullptr;
  QPushButton* button2_ = nullptr;
  QPushButton* button3_ = nullptr;
  QPushButton* button4_ = nullptr;
};
