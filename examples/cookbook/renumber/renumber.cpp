// renumber: numbers the host's number texts 1, 2, 3 ... in reading order and
// answers the texts.
//   renumber [FILE]    FILE JWC_TEMP.TXT beside the program unless given
// A number text is one made of the digits 0 to 9 only ("12", "007"; not "-3",
// "A12" or "1 2"). Reading order is rows from top to bottom, each row from left
// to right, by the texts' start points; a text whose start lies at most
// kRowTolerance below the first text of a row belongs to that row. Every text
// is answered, the others as they were.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "JwwGaibu.h"
#include "MyFunc.h"

namespace {

constexpr double kRowTolerance = 2.0;  // drawing units

bool IsNumber(const std::u16string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// [order]
// The positions in EntText of the number texts, in reading order.
std::vector<int32_t> ReadingOrder(const TJGdata& drawing) {
  std::vector<int32_t> numbers;
  for (int32_t i = 0; i < drawing.EntTextN; ++i) {
    if (IsNumber(drawing.EntText[i].st)) numbers.push_back(i);
  }
  const auto& t = drawing.EntText;
  std::stable_sort(numbers.begin(), numbers.end(), [&](int32_t a, int32_t b) { return t[a].y1 > t[b].y1; });
  auto row = numbers.begin();
  while (row != numbers.end()) {
    const double top = t[*row].y1;
    const auto next =
        std::find_if(row, numbers.end(), [&](int32_t i) { return t[i].y1 < top - kRowTolerance; });
    std::stable_sort(row, next, [&](int32_t a, int32_t b) { return t[a].x1 < t[b].x1; });
    row = next;
  }
  return numbers;
}
// [order]

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: renumber [FILE]\n");
    return 2;
  }
  // The host writes JWC_TEMP.TXT beside the tool and does not set the
  // current folder: the file is looked for there unless one is named.
  const char* file = argc == 2 ? argv[1] : "JWC_TEMP.TXT";  // as the messages name it
  const std::filesystem::path path =
      argc == 2 ? std::filesystem::path(argv[1]) : BesideExecutable(u"JWC_TEMP.TXT");
  TJGdata drawing;
  if (!drawing.OpenTempFile(path)) {
    std::fprintf(stderr, "renumber: cannot read %s: %s\n", file, std::strerror(errno));
    return 1;
  }
  const std::vector<int32_t> order = ReadingOrder(drawing);
  for (std::size_t n = 0; n < order.size(); ++n) {
    drawing.EntText[order[n]].st = IntStr(static_cast<int32_t>(n + 1));
  }

  // [answer]
  // Each text as the host gave it, in its layer, size, base point and font.
  drawing.S_Init();
  for (int32_t i = 0; i < drawing.EntTextN; ++i) {
    const TJwwEntText& t = drawing.EntText[i];
    drawing.S_LGrp(t.att.LGrp);
    drawing.S_Lay(t.att.Lay);
    drawing.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
    drawing.S_Mbs(t.cc);
    drawing.S_Font(t.fo);
    drawing.S_Attr(t.att.Attr);
    drawing.S_Text(t.no, t.x1, t.y1, t.x2, t.y2, t.st);
  }
  drawing.S_LGrp(drawing.CurLGrp);
  drawing.S_Lay(drawing.CurLay);
  // [answer]
  if (!drawing.SaveTempFile(path)) {
    std::fprintf(stderr, "renumber: cannot write %s: %s\n", file, std::strerror(errno));
    return 1;
  }
  return 0;
}
