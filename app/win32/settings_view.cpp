// The settings dialog of a Windows settings run.
#include <new>

#include "SettingsView.h"
#include "SettingsWindow.h"
#include "Unit1.h"

// Runs the settings window to its end; running out of memory, whether thrown or flagged by the
// window, gives kOutOfMemory, while any other failed Create keeps its own error.
bool RunSettingsDialog(TForm1& form, std::string& error) {
  try {
    TSettingsWindow window(form);
    const bool created = window.Create(error);
    if (!window.OutOfMemory()) {
      if (!created) return false;
      window.Run();
      if (!window.OutOfMemory()) return true;
    }
  } catch (const std::bad_alloc&) {
    form.Abandon();
  }
  error = kOutOfMemory;
  return false;
}
