// Writes the generated exchange file of the end-to-end figures:
//   make_exchange_file OUT [records] [--utf8]
// records defaults to a million; the file is in code page 932 unless --utf8.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "exchange_file.h"

int main(int argc, char** argv) {
  constexpr const char* kUsage = "usage: make_exchange_file OUT [records] [--utf8]\n";
  // An output name that starts with "-" is an option given first (--help,
  // say), never a file to write over.
  if (argc < 2 || argv[1][0] == '-') {
    std::fputs(kUsage, stderr);
    return 2;
  }
  int records = 1'000'000;
  FileKind kind = FileKind::CodePage;
  for (int k = 2; k < argc; ++k) {
    if (std::strcmp(argv[k], "--utf8") == 0) {
      kind = FileKind::Utf8;
    } else {
      records = std::atoi(argv[k]);
      if (records <= 0) {
        std::fputs(kUsage, stderr);
        return 2;
      }
    }
  }
  WriteExchangeFile(argv[1], kind, records);
  std::error_code error;
  if (std::filesystem::file_size(argv[1], error) == 0 || error) {
    std::fprintf(stderr, "make_exchange_file: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
