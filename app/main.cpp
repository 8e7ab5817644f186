// Program entry of the line tool. With arguments the host asked for a
// transform run, which FormShow carries out whole without opening a window;
// without arguments the settings dialog opens.
#include <cstdio>
#include <new>
#include <string>

#include "Platform.h"
#include "SettingsView.h"
#include "Unit1.h"

namespace {

// Every notice of the run as a line on stderr; a failed transform run is
// also shown where nobody sees stderr.
void Report(const TForm1& form) {
  std::u16string failure;
  for (const TNotice& notice : form.Notices()) {
    std::fprintf(stderr, "%s\n", NoticeLine(notice).c_str());
    if (form.TransformRun() && IsRunFailure(notice)) {
      if (!failure.empty()) failure += u"\n\n";
      failure += NoticeMessage(notice);
    }
  }
  if (!failure.empty()) ShowRunFailure(failure);
}

int Run(int argc, char** argv) {
  // Both files lie beside the executable; without its folder the run would
  // take another folder's files for its own.
  const std::u16string exePath = platform::ExecutablePath();
  if (exePath.empty()) {
    std::fprintf(stderr, "pelno: cannot find the folder of the executable\n");
    return 1;
  }
  TForm1 Form1(exePath, platform::CommandLineArguments(argc, argv));
  try {
    Form1.FormShow();
  } catch (const std::bad_alloc&) {
    Form1.Abandon();
    throw;
  }
  if (Form1.OtherWindowOpen() && BringOtherWindowToFront(Form1)) return 0;
  if (!Form1.TransformRun() && !Form1.OtherWindowOpen()) {
    std::string error;
    if (!RunSettingsDialog(Form1, error)) {
      Report(Form1);
      std::fprintf(stderr, "pelno: %s\n", error.c_str());
      return 1;
    }
  }
  Report(Form1);
  return Form1.Failed() ? 1 : 0;
}

}  // namespace

// Running out of memory where the library does not catch it ends the run
// with exit code 1 and one line on stderr, as the other failures that stop
// it do; a transform run then leaves no answer (see TForm1::Abandon).
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "pelno: %s\n", kOutOfMemory);
    return 1;
  }
}
