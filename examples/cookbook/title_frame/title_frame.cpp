// title_frame: draws a frame with a title block into the host's drawing and
// answers it together with everything the host passed.
//   title_frame [FILE]    FILE JWC_TEMP.TXT beside the program unless given
// The frame is the rectangle of the indicated points 1 and 2 when the host
// gave both, otherwise the sheet (its lower left corner at the origin) less a
// margin. In its lower right corner stands the title block: the drawing's file
// name in a box across the top, then a table of two rows, the scale and the
// sheet size. Lengths on paper (millimetres) are multiplied by the scale of
// the host's current layer group; text sizes stay on paper.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "JwwGaibu.h"
#include "MyFunc.h"

namespace {

constexpr double kMargin = 10.0;      // frame inside the sheet's edge
constexpr double kBlockWidth = 100.0;  // title block
constexpr double kLabelWidth = 25.0;   // its table's first column
constexpr double kTitleHeight = 12.0;  // the box of the title
constexpr double kRowHeight = 8.0;     // each row of the table
constexpr double kTitleSize = 5.0;     // text heights
constexpr double kTableSize = 3.5;
constexpr double kInset = 2.5;  // a text's start from the left edge of its cell
constexpr int32_t kFrameColour = 2;
constexpr int32_t kTextColour = 5;

// The text of a number as printf's %g writes it, e.g. 420, 0.5, 1e+06.
std::u16string Short(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

void Rectangle(TJGdata& d, double x1, double y1, double x2, double y2) {
  d.A_Line(x1, y1, x2, y1);
  d.A_Line(x2, y1, x2, y2);
  d.A_Line(x2, y2, x1, y2);
  d.A_Line(x1, y2, x1, y1);
}

// A text of height size in the cell whose lower left corner is (x, y) and
// whose height is h, centred in it from top to bottom.
void CellText(TJGdata& d, double x, double y, double h, double size, double scale, const std::u16string& s) {
  d.A_Mjs(0, size, size, 0.0, kTextColour, 0);
  d.A_Text(0, x + kInset * scale, y + (h - size) * scale / 2.0, 1.0, 0.0, s);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: title_frame [FILE]\n");
    return 2;
  }
  // The host writes JWC_TEMP.TXT beside the tool and does not set the
  // current folder: the file is looked for there unless one is named.
  const char* file = argc == 2 ? argv[1] : "JWC_TEMP.TXT";  // as the messages name it
  const std::filesystem::path path =
      argc == 2 ? std::filesystem::path(argv[1]) : BesideExecutable(u"JWC_TEMP.TXT");
  TJGdata d;
  if (!d.OpenTempFile(path)) {
    std::fprintf(stderr, "title_frame: cannot read %s: %s\n", file, std::strerror(errno));
    return 1;
  }
  const double scale = d.LGrpScale[d.CurLGrp];
  double x1 = kMargin * scale, y1 = kMargin * scale;
  double x2 = (d.ZumenXsize - kMargin) * scale, y2 = (d.ZumenYsize - kMargin) * scale;
  const TJwwIndPoint &p1 = d.IPoints[1], &p2 = d.IPoints[2];
  if (p1.flg && p2.flg) {
    x1 = std::min(p1.x, p2.x), y1 = std::min(p1.y, p2.y);
    x2 = std::max(p1.x, p2.x), y2 = std::max(p1.y, p2.y);
  }
  const double right = x2, left = x2 - kBlockWidth * scale, bottom = y1;
  const double row = kRowHeight * scale, top = bottom + 2.0 * row + kTitleHeight * scale;
  if (left <= x1 || top >= y2) {
    std::fprintf(stderr, "title_frame: the frame is too small for the title block\n");
    return 1;
  }
  std::u16string name = d.ZumenFile.substr(d.ZumenFile.find_last_of(u"\\/") + 1);
  if (name.empty()) name = u"(untitled)";

  // [build]
  // Built in the host's current layer, line type and width, after S_Init,
  // which resets what the builders stamp.
  d.S_Init();
  d.A_LGrp(d.CurLGrp);
  d.A_Lay(d.CurLay);
  d.A_Col(kFrameColour, 0);
  d.A_Ltp(d.CurLtp, 0);
  d.A_Wid(-1);
  d.A_Mbs(0);
  Rectangle(d, x1, y1, x2, y2);
  d.A_Line(left, bottom, left, top);  // the title block: its left and top edge,
  d.A_Line(left, top, right, top);
  for (int r = 1; r <= 2; ++r) d.A_Line(left, bottom + r * row, right, bottom + r * row);  // its rows
  d.A_Line(left + kLabelWidth * scale, bottom, left + kLabelWidth * scale, bottom + 2.0 * row);
  CellText(d, left, bottom + 2.0 * row, kTitleHeight, kTitleSize, scale, name);
  CellText(d, left, bottom + row, kRowHeight, kTableSize, scale, u"Scale");
  CellText(d, left + kLabelWidth * scale, bottom + row, kRowHeight, kTableSize, scale, u"1:" + Short(scale));
  CellText(d, left, bottom, kRowHeight, kTableSize, scale, u"Sheet");
  CellText(d, left + kLabelWidth * scale, bottom, kRowHeight, kTableSize, scale,
           Short(d.ZumenXsize) + u" x " + Short(d.ZumenYsize));
  // [build]

  d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  if (!d.SaveTempFile(path)) {
    std::fprintf(stderr, "title_frame: cannot write %s: %s\n", file, std::strerror(errno));
    return 1;
  }
  return 0;
}
