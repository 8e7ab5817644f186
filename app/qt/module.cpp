// The module that pelno loads for a settings run: the only code that starts
// the toolkit, so that transform runs never load it.
#include <QApplication>
#include <QByteArray>

#include <new>
#include <string>

#include "DialogLayout.h"
#include "SettingsDialog.h"
#include "SettingsView.h"
#include "Unit1.h"

extern "C" Q_DECL_EXPORT bool PelnoRunSettingsDialog(TForm1& form, std::string& error) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    error = "no display to show the settings dialog on";
    return false;
  }
  // The dialog is laid out in pixels and does not scale with the screen's DPI.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  static char name[] = "pelno";
  static char* argv[] = {name, nullptr};
  static int argc = 1;
  // The dialog's handlers catch running out of memory themselves; what the
  // toolkit's own work throws leaves its event loop, the one way out of it
  // that the toolkit supports. No exception crosses into pelno, whose C++
  // runtime is not this module's.
  try {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QString::fromUtf16(dialog_layout::kTitle));
    TSettingsDialog dialog(form);
    dialog.show();
    QApplication::exec();
    if (!dialog.OutOfMemory()) return true;
  } catch (const std::bad_alloc&) {
    form.Abandon();
  }
  error = kOutOfMemory;
  return false;
}
