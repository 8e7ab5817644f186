// Program entry of the line tool. With arguments the host asked for a
// transform run, which FormShow carries out whole without opening a window;
// without arguments the settings dialog opens.
#include <cstdio>
#include <string>

#include "Platform.h"
#include "SettingsView.h"
#include "Unit1.h"

int main(int argc, char** argv) {
  TForm1 Form1(platform::ExecutablePath(), platform::CommandLineArguments(argc, argv));
  Form1.FormShow();
  if (Form1.TransformRun()) return 0;
  std::string error;
  if (!RunSettingsDialog(Form1, error)) {
    std::fprintf(stderr, "pelno: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
