// The Qt dialog lives in a module beside the executable, loaded only here.
#include <dlfcn.h>

#include "Platform.h"
#include "SettingsView.h"
#include "Unit1.h"

bool RunSettingsDialog(TForm1& form, std::string& error) {
  const std::string module = platform::EncodeUtf8(form.AppPath) + PELNO_DIALOG_MODULE;
  // RTLD_NOW resolves the module's functions here, so a missing one gives this error instead of
  // failing inside the dialog.
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    error = "cannot load the settings dialog: " + std::string(::dlerror());
    return false;
  }
  using Run = bool (*)(TForm1&, std::string&);
  // The cast checks nothing: name and signature must match the module's extern "C" function.
  auto run = reinterpret_cast<Run>(::dlsym(handle, "PelnoRunSettingsDialog"));
  if (run == nullptr) {
    error = "cannot load the settings dialog: " + std::string(::dlerror());
    return false;
  }
  return run(form, error);
}

void ShowRunFailure(const std::u16string&) {}

// False lets Run in main.cpp go on to its report and exit code.
bool BringOtherWindowToFront(const TForm1&) { return false; }
