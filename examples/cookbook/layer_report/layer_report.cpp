// layer_report: counts the host's entities per layer group, layer and kind,
// with the total length of the lines, into a CSV file, and answers nothing,
// so that the drawing stays as it is.
//   layer_report REPORT [FILE]    FILE JWC_TEMP.TXT beside the program unless given
// The report: the header line, then one line per layer group, layer and kind
// that has entities, in that order, each line ended by a line feed:
//   group,layer,kind,name,count,length
// group and layer 0 to 15 and kind 1 to 15 in decimal, name the kind's name
// below, length for lines only, with three decimals ("." as the separator).
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "JwwGaibu.h"
#include "MyFunc.h"

namespace {

constexpr const char* kKindNames[] = {"",       "line",   "circle", "arc",      "text",     "point",
                                      "mark",   "dimension", "block", "solid2",  "solid3",  "solid4",
                                      "solid_sc", "solid_se", "ring_so", "ring_sg"};

struct Row {
  int count = 0;
  double length = 0.0;
};
using Report = std::map<std::tuple<int32_t, int32_t, int32_t>, Row>;  // (group, layer, kind)

template <typename Record>
void CountKind(Report& report, int32_t kind, const std::vector<Record>& records, int32_t n) {
  for (int32_t i = 0; i < n; ++i) ++report[{records[i].att.LGrp, records[i].att.Lay, kind}].count;
}

// [count]
Report Count(const TJGdata& d) {
  Report report;
  CountKind(report, kEntLine, d.EntLine, d.EntLineN);
  CountKind(report, kEntCirc, d.EntCirc, d.EntCircN);
  CountKind(report, kEntArc, d.EntArc, d.EntArcN);
  CountKind(report, kEntText, d.EntText, d.EntTextN);
  CountKind(report, kEntPnt, d.EntPnt, d.EntPntN);
  CountKind(report, kEntMark, d.EntMark, d.EntMarkN);
  CountKind(report, kEntDim, d.EntDim, d.EntDimN);
  CountKind(report, kEntBlk, d.EntBlk, d.EntBlkN);
  CountKind(report, kEntSld2, d.EntSld2, d.EntSld2N);
  CountKind(report, kEntSld3, d.EntSld3, d.EntSld3N);
  CountKind(report, kEntSld4, d.EntSld4, d.EntSld4N);
  CountKind(report, kEntSldC, d.EntSldC, d.EntSldCN);
  CountKind(report, kEntSldE, d.EntSldE, d.EntSldEN);
  CountKind(report, kEntSldO, d.EntSldO, d.EntSldON);
  CountKind(report, kEntSldG, d.EntSldG, d.EntSldGN);
  // Summed in the order the host gave the lines, with a square root rather
  // than hypot, so that every language gets the same last digit.
  for (int32_t i = 0; i < d.EntLineN; ++i) {
    const TJwwEntLine& l = d.EntLine[i];
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    report[{l.att.LGrp, l.att.Lay, kEntLine}].length += std::sqrt(dx * dx + dy * dy);
  }
  return report;
}
// [count]

bool WriteReport(const char* name, const Report& report) {
  std::FILE* out = std::fopen(name, "wb");
  if (out == nullptr) return false;
  bool ok = std::fputs("group,layer,kind,name,count,length\n", out) >= 0;
  for (const auto& [key, row] : report) {
    const auto [group, layer, kind] = key;
    ok = ok && std::fprintf(out, "%d,%d,%d,%s,%d,", static_cast<int>(group), static_cast<int>(layer),
                            static_cast<int>(kind), kKindNames[kind], row.count) >= 0;
    ok = ok && (kind != kEntLine || std::fprintf(out, "%.3f", row.length) >= 0);
    ok = ok && std::fputc('\n', out) != EOF;
  }
  return std::fclose(out) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: layer_report REPORT [FILE]\n");
    return 2;
  }
  const char* report = argv[1];
  // The host writes JWC_TEMP.TXT beside the tool and does not set the
  // current folder: the file is looked for there unless one is named.
  const char* file = argc == 3 ? argv[2] : "JWC_TEMP.TXT";  // as the messages name it
  const std::filesystem::path path =
      argc == 3 ? std::filesystem::path(argv[2]) : BesideExecutable(u"JWC_TEMP.TXT");
  TJGdata drawing;
  if (!drawing.OpenTempFile(path)) {
    std::fprintf(stderr, "layer_report: cannot read %s: %s\n", file, std::strerror(errno));
    return 1;
  }
  if (!WriteReport(report, Count(drawing))) {
    std::fprintf(stderr, "layer_report: cannot write %s: %s\n", report, std::strerror(errno));
    return 1;
  }
  // An empty answer: the host leaves its drawing as it was.
  drawing.S_Init();
  if (!drawing.SaveTempFile(path)) {
    std::fprintf(stderr, "layer_report: cannot write %s: %s\n", file, std::strerror(errno));
    return 1;
  }
  return 0;
}
