// jgtool dump [FILE]: reads an exchange file into a TJGdata and prints the
// model as one JSON object whose keys are the model's own field names. The
// entities are written one per line as they are converted, so a large file
// never needs its whole JSON text in memory.
#include <cstddef>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "JwwGaibu.h"
#include "text_io.h"

namespace jgtool {
namespace {

// Keys keep the order of the record's fields. Doubles are written in the
// shortest form that reads back to the same double (-0.0 stays -0.0);
// a value that is not finite, which the reader never produces, is written as null.
using Json = nlohmann::ordered_json;

Json Text(const std::u16string& s) { return Utf8(s); }

Json Attr(const TJwwEntAttr& a) {
  Json j = Json::object();
  j["IPNo"] = a.IPNo;
  j["LGrp"] = a.LGrp;
  j["Lay"] = a.Lay;
  j["Col"] = a.Col;
  j["Ltp"] = a.Ltp;
  j["Wid"] = a.Wid;
  j["Attr"] = a.Attr;
  return j;
}

// Every record starts with its attributes.
Json Record(const TJwwEntAttr& att) {
  Json j = Json::object();
  j["att"] = Attr(att);
  return j;
}

Json Line(const TJwwEntLine& e) {
  Json j = Record(e.att);
  j["CrvNo"] = e.CrvNo;
  j["x1"] = e.x1;
  j["y1"] = e.y1;
  j["x2"] = e.x2;
  j["y2"] = e.y2;
  return j;
}

Json Circle(const TJwwEntCircle& e) {
  Json j = Record(e.att);
  j["cx"] = e.cx;
  j["cy"] = e.cy;
  j["cr"] = e.cr;
  return j;
}

Json Arc(const TJwwEntArc& e) {
  Json j = Record(e.att);
  j["cx"] = e.cx;
  j["cy"] = e.cy;
  j["cr"] = e.cr;
  j["sa"] = e.sa;
  j["ea"] = e.ea;
  j["he"] = e.he;
  j["ka"] = e.ka;
  return j;
}

Json TextEntity(const TJwwEntText& e) {
  Json j = Record(e.att);
  j["no"] = e.no;
  j["cc"] = e.cc;
  j["cn"] = e.cn;
  j["mw"] = e.mw;
  j["mh"] = e.mh;
  j["md"] = e.md;
  j["x1"] = e.x1;
  j["y1"] = e.y1;
  j["x2"] = e.x2;
  j["y2"] = e.y2;
  j["fo"] = Text(e.fo);
  j["st"] = Text(e.st);
  return j;
}

Json Point(const TJwwEntPnt& e) {
  Json j = Record(e.att);
  j["px"] = e.px;
  j["py"] = e.py;
  return j;
}

Json Mark(const TJwwEntMark& e) {
  Json j = Record(e.att);
  j["px"] = e.px;
  j["py"] = e.py;
  j["bai"] = e.bai;
  j["ang"] = e.ang;
  j["cod"] = e.cod;
  return j;
}

Json Dimension(const TJwwEntDim& e) {
  Json j = Record(e.att);
  j["lin"] = Line(e.lin);
  j["txt"] = TextEntity(e.txt);
  return j;
}

Json Block(const TJwwEntBlk& e) {
  Json j = Record(e.att);
  j["px"] = e.px;
  j["py"] = e.py;
  j["nam"] = Text(e.nam);
  return j;
}

Json Solid2(const TJwwEntSld2& e) {
  Json j = Record(e.att);
  j["Color"] = e.Color;
  j["x1"] = e.x1;
  j["y1"] = e.y1;
  j["x2"] = e.x2;
  j["y2"] = e.y2;
  return j;
}

Json Solid3(const TJwwEntSld3& e) {
  Json j = Record(e.att);
  j["Color"] = e.Color;
  j["x1"] = e.x1;
  j["y1"] = e.y1;
  j["x2"] = e.x2;
  j["y2"] = e.y2;
  j["x3"] = e.x3;
  j["y3"] = e.y3;
  return j;
}

Json Solid4(const TJwwEntSld4& e) {
  Json j = Record(e.att);
  j["Color"] = e.Color;
  j["x1"] = e.x1;
  j["y1"] = e.y1;
  j["x2"] = e.x2;
  j["y2"] = e.y2;
  j["x3"] = e.x3;
  j["y3"] = e.y3;
  j["x4"] = e.x4;
  j["y4"] = e.y4;
  return j;
}

// The fields the circular and the ring solids share, up to the angle span.
template <typename Rec>
Json RoundSolid(const Rec& e) {
  Json j = Record(e.att);
  j["Color"] = e.Color;
  j["cx"] = e.cx;
  j["cy"] = e.cy;
  j["cr"] = e.cr;
  j["he"] = e.he;
  j["ka"] = e.ka;
  j["sa"] = e.sa;
  j["da"] = e.da;
  return j;
}

Json CircularSolid(const TJwwEntSldC& e) {
  Json j = RoundSolid(e);
  j["fl"] = e.fl;
  return j;
}

Json RingSolid(const TJwwEntSldD& e) {
  Json j = RoundSolid(e);
  j["ri"] = e.ri;
  return j;
}

// The record an index entry designates; null for a kind outside 1 to 15.
Json Entity(const TJGdata& jg, const TJwwEntNo& entry) {
  const auto i = static_cast<std::size_t>(entry.no);
  switch (entry.yn) {
    case 1: return Line(jg.EntLine[i]);
    case 2: return Circle(jg.EntCirc[i]);
    case 3: return Arc(jg.EntArc[i]);
    case 4: return TextEntity(jg.EntText[i]);
    case 5: return Point(jg.EntPnt[i]);
    case 6: return Mark(jg.EntMark[i]);
    case 7: return Dimension(jg.EntDim[i]);
    case 8: return Block(jg.EntBlk[i]);
    case 9: return Solid2(jg.EntSld2[i]);
    case 10: return Solid3(jg.EntSld3[i]);
    case 11: return Solid4(jg.EntSld4[i]);
    case 12: return CircularSolid(jg.EntSldC[i]);
    case 13: return CircularSolid(jg.EntSldE[i]);
    case 14: return RingSolid(jg.EntSldO[i]);
    case 15: return RingSolid(jg.EntSldG[i]);
    default: return nullptr;
  }
}

// Everything but the entities, in the order of the model's fields.
Json Context(const TJGdata& jg) {
  Json j = Json::object();
  j["MojiCode"] = jg.MojiCode;
  j["Jikukaku"] = jg.Jikukaku;
  j["ZumenFile"] = Text(jg.ZumenFile);
  j["ZumenXsize"] = jg.ZumenXsize;
  j["ZumenYsize"] = jg.ZumenYsize;
  j["Zusun"] = jg.Zusun;
  j["AreaX1"] = jg.AreaX1;
  j["AreaY1"] = jg.AreaY1;
  j["AreaX2"] = jg.AreaX2;
  j["AreaY2"] = jg.AreaY2;
  j["CurLGrp"] = jg.CurLGrp;
  j["CurLay"] = jg.CurLay;
  j["CurCol"] = jg.CurCol;
  j["CurLtp"] = jg.CurLtp;
  j["CurWid"] = jg.CurWid;
  j["CurMjs"] = jg.CurMjs;
  j["CurMjsW"] = jg.CurMjsW;
  j["CurMjsH"] = jg.CurMjsH;
  j["CurMjsD"] = jg.CurMjsD;
  j["CurMjsC"] = jg.CurMjsC;
  j["CurFont"] = Text(jg.CurFont);
  j["IPointN"] = jg.IPointN;
  j["WidF"] = jg.WidF;
  j["EntN"] = jg.EntN;

  j["LGrpScale"] = jg.LGrpScale;
  Json mojisyu = Json::array();
  for (std::size_t k = 1; k <= 10; ++k) {
    const TJwwTextSize& m = jg.Mojisyu[k];
    Json entry = Json::object();
    entry["MjsW"] = m.MjsW;
    entry["MjsH"] = m.MjsH;
    entry["MjsD"] = m.MjsD;
    entry["MjsC"] = m.MjsC;
    mojisyu.push_back(std::move(entry));
  }
  j["Mojisyu"] = std::move(mojisyu);
  Json rgb = Json::array();
  for (std::size_t k = 1; k <= 356; ++k) rgb.push_back(jg.RGB[k]);
  j["RGB"] = std::move(rgb);
  Json points = Json::array();
  for (std::size_t k = 1; k <= 99; ++k) {
    const TJwwIndPoint& p = jg.IPoints[k];
    Json entry = Json::object();
    entry["flg"] = p.flg;
    entry["x"] = p.x;
    entry["y"] = p.y;
    entry["sta"] = p.sta;
    points.push_back(std::move(entry));
  }
  j["IPoints"] = std::move(points);
  j["LGrpStat"] = jg.LGrpStat;
  Json groupNames = Json::array();
  for (const std::u16string& name : jg.LGrpName) groupNames.push_back(Text(name));
  j["LGrpName"] = std::move(groupNames);
  j["LayStat"] = jg.LayStat;
  Json layerNames = Json::array();
  for (const std::u16string& name : jg.LayName) layerNames.push_back(Text(name));
  j["LayName"] = std::move(layerNames);
  return j;
}

// Collects the output and hands it to stdout in large pieces.
class Output {
 public:
  void Append(std::string_view s) {
    buffer_ += s;
    if (buffer_.size() >= kChunk) Flush();
  }
  void Flush() {
    std::cout.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kChunk = 1 << 20;
  std::string buffer_;
};

// One key and its value per line; the entities one per line inside "Entities".
void WriteModel(const TJGdata& jg, Output& out) {
  out.Append("{\n");
  const Json context = Context(jg);
  for (const auto& [key, value] : context.items()) {
    out.Append(Json(key).dump());
    out.Append(": ");
    out.Append(value.dump());
    out.Append(",\n");
  }
  out.Append("\"Entities\": [");
  for (int32_t k = 0; k < jg.EntN; ++k) {
    const TJwwEntNo& entry = jg.EntNo[static_cast<std::size_t>(k)];
    Json j = Json::object();
    j["yn"] = entry.yn;
    j["no"] = entry.no;
    j["ent"] = Entity(jg, entry);
    out.Append(k == 0 ? "\n" : ",\n");
    out.Append(j.dump());
  }
  out.Append(jg.EntN == 0 ? "]\n}\n" : "\n]\n}\n");
  out.Flush();
}

int RunDump(const std::string& file) {
  auto jg = std::make_unique<TJGdata>();
  if (!jg->OpenTempFile(PathFromArgument(file))) {
    ReportError("cannot read exchange file \"" + file + "\"");
    return kExitFile;
  }
  Output out;
  WriteModel(*jg, out);
  std::cout.flush();
  if (!std::cout) {
    ReportError("cannot write to standard output");
    return kExitFile;
  }
  return kExitOk;
}

}  // namespace

void AddDumpCommand(CLI::App& app, int& exitCode) {
  auto file = std::make_shared<std::string>(kDefaultExchangeFile);
  CLI::App* dump = app.add_subcommand("dump", "Print the drawing model read from an exchange file as JSON");
  dump->add_option("FILE", *file, "Exchange file to read (default JWC_TEMP.TXT in the current folder)");
  dump->callback([file, &exitCode] { exitCode = RunDump(*file); });
}

}  // namespace jgtool
