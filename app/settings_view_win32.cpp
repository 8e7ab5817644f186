// Windows builds have no settings dialog yet; a settings run says so.
#include "SettingsView.h"

bool RunSettingsDialog(TForm1&, std::string& error) {
  error = "this build has no settings dialog";
  return false;
}
