// The reader alone as a process, the floor of jgtool dump: reads the exchange
// file given into the model and ends.
#include <cstdio>

#include "JwwGaibu.h"
#include "Platform.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: read_only FILE\n");
    return 2;
  }
  TJGdata jg;
  if (!jg.OpenTempFile(platform::FromFsPath(argv[1]))) {
    std::fprintf(stderr, "read_only: cannot read %s\n", argv[1]);
    return 1;
  }
  return jg.EntN >= 0 ? 0 : 1;
}
