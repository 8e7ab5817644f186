// join_polylines: answers the host's lines, those of each curve (a polyline of
// the host, whose lines share one curve number) as one polyline in a colour of
// its own, so that the user sees which lines became one, and says how many
// polylines that made.
//   join_polylines [FILE]    FILE JWC_TEMP.TXT beside the program unless given
// The lines outside a curve come first, as they were; then the polylines, in
// the order of their curve numbers, each with its lines in the order the host
// gave them, in the colours of kColours by turns and otherwise in the
// attributes of its first line. Only lines are answered.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "JwwGaibu.h"
#include "MyFunc.h"

namespace {

// The polylines' colours, by turns: host colours, black (2) left out, as it
// is the usual colour of a drawing.
constexpr int32_t kColours[] = {5, 6, 8, 3, 4, 7, 9, 1};
constexpr std::size_t kColourN = sizeof kColours / sizeof kColours[0];

void SendAttributes(TJGdata& d, const TJwwEntAttr& a, int32_t colour) {
  d.S_LGrp(a.LGrp);
  d.S_Lay(a.Lay);
  d.S_Col(colour, 0);
  d.S_Ltp(a.Ltp, 0);
  d.S_Wid(a.Wid);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: join_polylines [FILE]\n");
    return 2;
  }
  // The host writes JWC_TEMP.TXT beside the tool and does not set the
  // current folder: the file is looked for there unless one is named.
  const char* file = argc == 2 ? argv[1] : "JWC_TEMP.TXT";  // as the messages name it
  const std::filesystem::path path =
      argc == 2 ? std::filesystem::path(argv[1]) : BesideExecutable(u"JWC_TEMP.TXT");
  TJGdata d;
  if (!d.OpenTempFile(path)) {
    std::fprintf(stderr, "join_polylines: cannot read %s: %s\n", file, std::strerror(errno));
    return 1;
  }
  // [answer]
  d.S_Init();
  std::map<int32_t, std::vector<int32_t>> curves;  // curve number to its lines
  for (int32_t i = 0; i < d.EntLineN; ++i) {
    const TJwwEntLine& l = d.EntLine[i];
    if (l.CrvNo > 0) {
      curves[l.CrvNo].push_back(i);
      continue;
    }
    SendAttributes(d, l.att, l.att.Col);
    d.S_Attr(l.att.Attr);
    d.S_Line(l.x1, l.y1, l.x2, l.y2);
  }
  std::size_t n = 0;
  for (const auto& [curve, lines] : curves) {
    SendAttributes(d, d.EntLine[lines.front()].att, kColours[n++ % kColourN]);
    // The polyline buffer: "pl", one line per segment, "#".
    d.S_PLineReset();
    for (const int32_t i : lines) {
      const TJwwEntLine& l = d.EntLine[i];
      d.S_PLineSet(l.x1, l.y1, l.x2, l.y2);
    }
    d.S_PLine();
  }
  d.S_PLineReset();
  d.S_LGrp(d.CurLGrp);
  d.S_Lay(d.CurLay);
  // [answer]
  if (!d.SaveTempFile(path)) {
    std::fprintf(stderr, "join_polylines: cannot write %s: %s\n", file, std::strerror(errno));
    return 1;
  }
  std::size_t joined = 0;
  for (const auto& [curve, lines] : curves) joined += lines.size();
  std::printf("%zu polylines of %zu lines\n", curves.size(), joined);
  return 0;
}
