// Arbitrary bytes as the host's exchange file.
#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "JwwGaibu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WriteScratch("JWC_TEMP.TXT", data, size);
  TJGdata jg;
  jg.OpenTempFile(fuzz::ScratchPath("JWC_TEMP.TXT"));
  return 0;
}
