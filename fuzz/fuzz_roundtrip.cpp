// Arbitrary bytes read as the host's exchange file, replayed (the first byte
// chooses plain or polyline replay and the overrides), and the answer read
// back as an exchange file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "JwwGaibu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  TJGdata jg;
  jg.OpenTempData(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  jg.S_Init();
  const int32_t keep = -1;
  const int32_t col = (choice & 2) != 0 ? 10 : keep;
  const int32_t lay = (choice & 4) != 0 ? 3 : keep;
  const int32_t mbs = (choice & 8) != 0 ? 5 : keep;
  if ((choice & 1) != 0) {
    jg.S_EntAllp(keep, lay, col, keep, keep, keep, mbs, 0x00FF00);
  } else {
    jg.S_EntAll(keep, lay, col, keep, keep, keep, mbs, 0x00FF00);
  }
  // The answer, read back as an exchange file.
  std::string answer;
  jg.WriteAnswer([&answer](std::string_view chunk) {
    answer.append(chunk);
    return true;
  });
  TJGdata back;
  back.OpenTempData(answer);
  return 0;
}
