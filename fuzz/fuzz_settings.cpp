// Arbitrary bytes as the line tool's settings file, read and written back.
#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "MyFunc.h"
#include "Unit1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WriteScratch("pelno.dat", data, size);
  TForm1 form(fuzz::ScratchPath("pelno"), {});
  form.DatFile = fuzz::ScratchPath("pelno.dat");
  form.OpenDatFile();
  form.SaveDatFile();
  // A damaged input is kept aside; the next one finds the name free again.
  DeleteFileSafe(fuzz::ScratchPath("pelno.dat.bad"));
  return 0;
}
