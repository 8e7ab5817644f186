// transform: moves, turns, scales or mirrors everything the host passed and
// answers it all.
//   transform move DX DY [FILE]
//   transform rotate CX CY DEGREES [FILE]     counter-clockwise about (CX, CY)
//   transform scale CX CY FACTOR [FILE]       FACTOR above 0, about (CX, CY)
//   transform mirror X1 Y1 X2 Y2 [FILE]       about the line through two points
// FILE is JWC_TEMP.TXT beside the program unless given.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "JwwGaibu.h"
#include "MyFunc.h"

namespace {

struct Operation {
  const char* name;
  std::size_t values;  // how many numbers follow the name
};
constexpr Operation kOperations[] = {{"move", 2}, {"rotate", 3}, {"scale", 3}, {"mirror", 4}};

// A finite number written out in full, nothing before or after it.
bool Number(const char* text, double& value) {
  const char* end = text + std::strlen(text);
  const auto [ptr, ec] = std::from_chars(text, end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

int Usage() {
  std::fprintf(stderr,
               "usage: transform move DX DY | rotate CX CY DEGREES | scale CX CY FACTOR | "
               "mirror X1 Y1 X2 Y2  [FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view name = argv[1];
  const Operation* op = nullptr;
  for (const Operation& o : kOperations) {
    if (name == o.name) op = &o;
  }
  if (op == nullptr) return Usage();
  const std::size_t given = static_cast<std::size_t>(argc) - 2;
  if (given != op->values && given != op->values + 1) return Usage();
  std::vector<double> v(op->values);
  for (std::size_t i = 0; i < op->values; ++i) {
    if (!Number(argv[2 + i], v[i])) {
      std::fprintf(stderr, "transform: \"%s\" is not a number\n", argv[2 + i]);
      return 2;
    }
  }
  if (name == "scale" && !(v[2] > 0.0)) {
    std::fprintf(stderr, "transform: the factor must be above 0\n");
    return 2;
  }
  if (name == "mirror" && v[0] == v[2] && v[1] == v[3]) {
    std::fprintf(stderr, "transform: the mirror's two points must differ\n");
    return 2;
  }
  // The host writes JWC_TEMP.TXT beside the tool and does not set the
  // current folder: the file is looked for there unless one is named.
  const char* file = given > op->values ? argv[argc - 1] : "JWC_TEMP.TXT";  // as the messages name it
  const std::filesystem::path path =
      given > op->values ? std::filesystem::path(argv[argc - 1]) : BesideExecutable(u"JWC_TEMP.TXT");

  TJGdata drawing;
  if (!drawing.OpenTempFile(path)) {
    std::fprintf(stderr, "transform: cannot read %s: %s\n", file, std::strerror(errno));
    return 1;
  }
  // [answer]
  // Each operation returns how many entities it had to leave as they were
  // (their result would not be finite): an answer with those would be wrong.
  int32_t left = 0;
  if (name == "move") left = drawing.MoveAll(v[0], v[1]);
  if (name == "rotate") left = drawing.RotateAll(v[0], v[1], v[2]);
  if (name == "scale") left = drawing.ScaleAll(v[0], v[1], v[2]);
  if (name == "mirror") left = drawing.MirrorAll(v[0], v[1], v[2], v[3]);
  if (left != 0) {
    std::fprintf(stderr, "transform: %d entities would leave the range of numbers; nothing answered\n",
                 static_cast<int>(left));
    return 1;
  }

  // Everything back as stored, the lines of each of the host's polylines
  // again as one polyline.
  drawing.S_Init();
  drawing.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  if (!drawing.SaveTempFile(path)) {
    std::fprintf(stderr, "transform: cannot write %s: %s\n", file, std::strerror(errno));
    return 1;
  }
  // [answer]
  return 0;
}
