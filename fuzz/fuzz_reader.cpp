// Arbitrary bytes as the host's exchange file, with the read hook told of
// every line the reader ignores or takes in part.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "JwwGaibu.h"

namespace {

void CheckReport(void*, int32_t line, const char* reason) {
  if (line < 1 || reason == nullptr || *reason == '\0') __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  TJGdata jg;
  jg.SetReadHook(CheckReport, nullptr);
  jg.OpenTempData(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
