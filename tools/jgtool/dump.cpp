// jgtool dump [FILE]: reads an exchange file into a TJGdata and prints the
// model as one JSON object whose keys are the model's own field names. The
// JSON is written as it is produced, one key or one entity per line, without
// a document tree, so a large file needs little beyond its model in memory.
#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "Commands.h"
#include "JwwGaibu.h"
#include "entity_kinds.h"
#include "input_output.h"
#include "json_writer.h"
#include "text_io.h"

namespace jgtool {
namespace {

// Keys keep the order of the record's fields. Doubles are written in the
// shortest form that reads back to the same double (-0.0 stays -0.0);
// a value that is not finite, which the reader never produces, is written as null.

// Every record starts with its attributes.
void Attr(JsonLine& out, const TJwwEntAttr& a) {
  JsonFields j(out);
  j.Member("IPNo", a.IPNo);
  j.Member("LGrp", a.LGrp);
  j.Member("Lay", a.Lay);
  j.Member("Col", a.Col);
  j.Member("Ltp", a.Ltp);
  j.Member("Wid", a.Wid);
  j.Member("Attr", a.Attr);
}

void Record(JsonLine& out, const TJwwEntLine& e) {
  JsonFields j(out);
  Attr(j.Key("att"), e.att);
  j.Member("CrvNo", e.CrvNo);
  j.Member("x1", e.x1);
  j.Member("y1", e.y1);
  j.Member("x2", e.x2);
  j.Member("y2", e.y2);
}

void Record(JsonLine& out, const TJwwEntCircle& e) {
  JsonFields j(out);
  Attr(j.Key("att"), e.att);
  j.Member("cx", e.cx);
  j.Member("cy", e.cy);
  j.Member("cr", e.cr);
}

void Record(JsonLine& out, const TJwwEntArc& e) {
  JsonFields j(out);
  Attr(j.Key("att"), e.att);
  j.Member("cx", e.cx);
  j.Member("cy", e.cy);
  j.Member("cr", e.cr);
  j.Member("sa", e.sa);
  j.Member("ea", e.ea);
  j.Member("he", e.he);
  j.Member("ka", e.ka);
}

void Record(JsonLine& out, const TJwwEntText& e) {
  JsonFields j(out);
  Attr(j.Key("att"), e.att);
  j.Member("no", e.no);
  j.Member("cc", e.cc);
  j.Member("cn", e.cn);
  j.Member("mw", e.mw);
  j.Member("mh", e.mh);
  j.Member("md", e.md);
  j.Member("x1", e.x1);
  j.Member("y1", e.y1);
  j.Member("x2", e.x2);
  j.Member("y2", e.y2);
  j.Member("fo", std::u16string_view(e.fo));
  j.Member("st", std::u16string_view(e.st));
}

void Record(JsonLine& out, const TJwwEntPnt& e) {
  JsonFields j(out);
  Attr(j.Key("att"), e.att);
  j.Member("px", e.px);
  j.Member("py", e.py);
}

void Record(JsonLine& out, const TJwwEntMark& e) {
  JsonFields j(out);
  Attr(j.Key("att"), e.att);
  j.Member("px", e.px);
  j.Member("py", e.py);
  j.Member("bai", e.bai);
  j.Member("ang", e.ang);
  j.Member("cod", e.cod);
}

void Record(JsonLine& out, const TJwwEntDim& e) {
  JsonFields j(out);
  Attr(j.Key("att"), e.att);
  Record(j.Key("lin"), e.lin);
  Record(j.Key("txt"), e.txt);
}

void Record(JsonLine& out, const TJwwEntBlk& e) {
  JsonFields j(out);
  Attr(j.Key("att"), e.att);
  j.Member("px", e.px);
  j.Member("py", e.py);
  j.Member("nam", std::u16string_view(e.nam));
}

// The attributes and colour every solid starts with.
void SolidStart(JsonFields& j, const TJwwEntAttr& att, int32_t color) {
  Attr(j.Key("att"), att);
  j.Member("Color", color);
}

void Record(JsonLine& out, const TJwwEntSld2& e) {
  JsonFields j(out);
  SolidStart(j, e.att, e.Color);
  j.Member("x1", e.x1);
  j.Member("y1", e.y1);
  j.Member("x2", e.x2);
  j.Member("y2", e.y2);
}

void Record(JsonLine& out, const TJwwEntSld3& e) {
  JsonFields j(out);
  SolidStart(j, e.att, e.Color);
  j.Member("x1", e.x1);
  j.Member("y1", e.y1);
  j.Member("x2", e.x2);
  j.Member("y2", e.y2);
  j.Member("x3", e.x3);
  j.Member("y3", e.y3);
}

void Record(JsonLine& out, const TJwwEntSld4& e) {
  JsonFields j(out);
  SolidStart(j, e.att, e.Color);
  j.Member("x1", e.x1);
  j.Member("y1", e.y1);
  j.Member("x2", e.x2);
  j.Member("y2", e.y2);
  j.Member("x3", e.x3);
  j.Member("y3", e.y3);
  j.Member("x4", e.x4);
  j.Member("y4", e.y4);
}

// The fields the circular and the ring solids share, up to the angle span.
template <typename Rec>
void RoundSolidStart(JsonFields& j, const Rec& e) {
  SolidStart(j, e.att, e.Color);
  j.Member("cx", e.cx);
  j.Member("cy", e.cy);
  j.Member("cr", e.cr);
  j.Member("he", e.he);
  j.Member("ka", e.ka);
  j.Member("sa", e.sa);
  j.Member("da", e.da);
}

void Record(JsonLine& out, const TJwwEntSldC& e) {
  JsonFields j(out);
  RoundSolidStart(j, e);
  j.Member("fl", e.fl);
}

void Record(JsonLine& out, const TJwwEntSldD& e) {
  JsonFields j(out);
  RoundSolidStart(j, e);
  j.Member("ri", e.ri);
}

// The record an index entry designates; null for a kind outside kFirstEntKind to kLastEntKind.
void Entity(JsonLine& out, const TJGdata& jg, const TJwwEntNo& entry) {
  if (!VisitEntity(jg, entry, [&out](const auto& record) { Record(out, record); })) out.Literal("null");
}

template <typename Array>
void ValueArray(TextBuffer& out, const Array& values) {
  out += '[';
  bool first = true;
  for (const auto& v : values) {
    ArraySeparator(out, first);
    AppendJson(out, v);
  }
  out += ']';
}

template <typename Array>
void TextArray(TextBuffer& out, const Array& texts) {
  out += '[';
  bool first = true;
  for (const std::u16string& text : texts) {
    ArraySeparator(out, first);
    AppendJson(out, std::u16string_view(text));
  }
  out += ']';
}

void TextSizes(TextBuffer& out, const TJGdata& jg) {
  out += '[';
  bool first = true;
  for (std::size_t k = 1; k <= 10; ++k) {
    ArraySeparator(out, first);
    const TJwwTextSize& m = jg.Mojisyu[k];
    JsonObject entry(out);
    entry.Member("MjsW", m.MjsW);
    entry.Member("MjsH", m.MjsH);
    entry.Member("MjsD", m.MjsD);
    entry.Member("MjsC", m.MjsC);
  }
  out += ']';
}

void IndicatedPoints(TextBuffer& out, const TJGdata& jg) {
  out += '[';
  bool first = true;
  for (std::size_t k = 1; k <= 99; ++k) {
    ArraySeparator(out, first);
    const TJwwIndPoint& p = jg.IPoints[k];
    JsonObject entry(out);
    entry.Member("flg", p.flg);
    entry.Member("x", p.x);
    entry.Member("y", p.y);
    entry.Member("sta", p.sta);
  }
  out += ']';
}

// One top-level key and its value on a line of their own.
class TopLevel {
 public:
  explicit TopLevel(OutputStream& out) : out_(out) { out_.Append("{\n"); }
  TextBuffer& Key(std::string_view key) {
    line_.Clear();
    AppendJson(line_, key);
    line_ += std::string_view(": ");
    return line_;
  }
  void EndLine() {
    line_ += std::string_view(",\n");
    out_.Append(line_.View());
  }
  template <typename T>
  void Member(std::string_view key, const T& value) {
    AppendJson(Key(key), value);
    EndLine();
  }

 private:
  OutputStream& out_;
  TextBuffer line_;
};

// Everything but the entities, in the order of the model's fields.
void WriteContext(const TJGdata& jg, TopLevel& top) {
  top.Member("MojiCode", jg.MojiCode);
  top.Member("Jikukaku", jg.Jikukaku);
  top.Member("ZumenFile", std::u16string_view(jg.ZumenFile));
  top.Member("ZumenXsize", jg.ZumenXsize);
  top.Member("ZumenYsize", jg.ZumenYsize);
  top.Member("Zusun", jg.Zusun);
  top.Member("AreaX1", jg.AreaX1);
  top.Member("AreaY1", jg.AreaY1);
  top.Member("AreaX2", jg.AreaX2);
  top.Member("AreaY2", jg.AreaY2);
  top.Member("CurLGrp", jg.CurLGrp);
  top.Member("CurLay", jg.CurLay);
  top.Member("CurCol", jg.CurCol);
  top.Member("CurLtp", jg.CurLtp);
  top.Member("CurWid", jg.CurWid);
  top.Member("CurMjs", jg.CurMjs);
  top.Member("CurMjsW", jg.CurMjsW);
  top.Member("CurMjsH", jg.CurMjsH);
  top.Member("CurMjsD", jg.CurMjsD);
  top.Member("CurMjsC", jg.CurMjsC);
  top.Member("CurFont", std::u16string_view(jg.CurFont));
  top.Member("IPointN", jg.IPointN);
  top.Member("WidF", jg.WidF);
  top.Member("EntN", jg.EntN);
  ValueArray(top.Key("LGrpScale"), jg.LGrpScale);
  top.EndLine();
  TextSizes(top.Key("Mojisyu"), jg);
  top.EndLine();
  ValueArray(top.Key("RGB"), std::span(jg.RGB).subspan(1));
  top.EndLine();
  IndicatedPoints(top.Key("IPoints"), jg);
  top.EndLine();
  ValueArray(top.Key("LGrpStat"), jg.LGrpStat);
  top.EndLine();
  TextArray(top.Key("LGrpName"), jg.LGrpName);
  top.EndLine();
  ValueArray(top.Key("LayStat"), jg.LayStat);
  top.EndLine();
  TextArray(top.Key("LayName"), jg.LayName);
  top.EndLine();
}

// One key and its value per line; the entities one per line inside "Entities".
bool WriteModel(const TJGdata& jg) {
  OutputStream out;
  TopLevel top(out);
  WriteContext(jg, top);
  out.Append("\"Entities\": [");
  for (int32_t k = 0; k < jg.EntN; ++k) {
    const TJwwEntNo& entry = jg.EntNo[static_cast<std::size_t>(k)];
    {
      JsonLine line(out.Pending());
      line.Literal(k == 0 ? "\n" : ",\n");
      JsonFields j(line);
      j.Member("yn", entry.yn);
      j.Member("no", entry.no);
      Entity(j.Key("ent"), jg, entry);
    }
    out.Written();
  }
  out.Append(jg.EntN == 0 ? "]\n}\n" : "\n]\n}\n");
  return out.Finish();
}

int RunDump(const std::string& file) {
  auto jg = std::make_unique<TJGdata>();
  if (!ReadExchangeFile(*jg, file)) return kExitFile;
  return WriteModel(*jg) ? kExitOk : kExitFile;
}

}  // namespace

void AddDumpCommand(CLI::App& app, int& exitCode) {
  auto file = std::make_shared<std::string>(kDefaultExchangeFile);
  CLI::App* dump = app.add_subcommand("dump", "Print the drawing model read from an exchange file as JSON");
  dump->add_option("FILE", *file,
                   "Exchange file to read (- for standard input; default JWC_TEMP.TXT in the current folder)");
  dump->callback([file, &exitCode] { exitCode = RunDump(*file); });
}

}  // namespace jgtool
