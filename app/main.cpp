// Program entry of the line tool. With arguments the host asked for a
// transform run, which FormShow carries out whole without opening a window.
#include <cstdio>

#include "Platform.h"
#include "Unit1.h"

int main(int argc, char** argv) {
  TForm1 Form1(platform::ExecutablePath(), platform::CommandLineArguments(argc, argv));
  Form1.FormShow();
  if (Form1.TransformRun()) return 0;
  std::fputs("pelno: this build has no settings dialog\n", stderr);
  return 1;
}
