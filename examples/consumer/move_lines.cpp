// move_lines: moves every line of the host's exchange file to another layer.
//   move_lines LAYER [FILE]    LAYER 0 to 15, FILE JWC_TEMP.TXT beside the program unless given
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "JwwGaibu.h"
#include "MyFunc.h"

int main(int argc, char** argv) {
  int layer = -1;
  const char* end = argc >= 2 ? argv[1] + std::strlen(argv[1]) : nullptr;
  if (argc < 2 || argc > 3 || std::from_chars(argv[1], end, layer).ptr != end || layer < 0 ||
      layer > 15) {
    std::fprintf(stderr, "usage: move_lines LAYER [FILE]  (LAYER 0 to 15)\n");
    return 2;
  }
  // The host writes JWC_TEMP.TXT beside the tool and does not set the current
  // folder. A name given is taken as the system has it: its bytes on POSIX,
  // whatever encoding they are in (a name in code page 932 from a shared drive too).
  const char* name = argc == 3 ? argv[2] : "JWC_TEMP.TXT";
  const std::filesystem::path file =
      argc == 3 ? std::filesystem::path(argv[2]) : BesideExecutable(u"JWC_TEMP.TXT");

  TJGdata drawing;
  if (!drawing.OpenTempFile(file)) {
    std::fprintf(stderr, "move_lines: cannot read %s\n", name);
    return 1;
  }
  for (int32_t i = 0; i < drawing.EntLineN; ++i) drawing.EntLine[i].att.Lay = layer;

  // The answer: every entity the host passed, as stored, the lines on their new layer.
  drawing.S_Init();
  drawing.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  if (!drawing.SaveTempFile(file)) {
    std::fprintf(stderr, "move_lines: cannot write %s\n", name);
    return 1;
  }
  return 0;
}
