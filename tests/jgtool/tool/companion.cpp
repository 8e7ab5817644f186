// A library a test tool loads from its own folder, as a real tool loads the
// exchange library: it writes the tool's answer.
#include <cstdio>

#if defined(_WIN32)
#define COMPANION_API __declspec(dllexport)
#else
#define COMPANION_API __attribute__((visibility("default")))
#endif

extern "C" COMPANION_API int companion_answer(const char* file) {
  std::FILE* out = std::fopen(file, "wb");
  if (out == nullptr) return 0;
  std::fputs("lc3\r\n0 0 1 1\r\n", out);
  return std::fclose(out) == 0;
}
