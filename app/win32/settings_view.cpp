// The settings dialog of a Windows settings run.
#include "SettingsView.h"
#include "SettingsWindow.h"

bool RunSettingsDialog(TForm1& form, std::string& error) {
  TSettingsWindow window(form);
  if (!window.Create(error)) return false;
  window.Run();
  return true;
}
