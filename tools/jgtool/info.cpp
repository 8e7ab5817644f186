// jgtool info [--json] [FILE]: what an exchange file holds, in a few lines a
// person can read, or as one JSON object: the encoding, the entities by kind,
// the entities by layer group and layer, the extents, the indicated points,
// the text sizes and the sheet.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Commands.h"
#include "JwwGaibu.h"
#include "MyFunc.h"
#include "Platform.h"
#include "entity_kinds.h"
#include "input_output.h"
#include "json_writer.h"
#include "text_io.h"

namespace jgtool {
namespace {

// These sizes bound the name lookups: LayName is one flat table of groups times layers, and the
// text sizes are numbered from 1 to kTextSizes.
constexpr std::size_t kLayerGroups = 16;
constexpr std::size_t kLayersPerGroup = 16;
constexpr std::size_t kTextSizes = 10;

struct InfoArguments {
  bool json = false;
  std::string file = kDefaultExchangeFile;
};

// The smallest box around every entity's points; a circle, an arc or a round
// solid counts with the box of its whole circle (its larger radius when flattened).
struct Extent {
  // The inverted infinite box means that nothing was added yet. The first finite point replaces
  // all four bounds, so a single point gives minX equal to maxX and no longer counts as empty.
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();

  bool Empty() const { return minX > maxX; }
  void Add(double x, double y) {
    // A point with one bad coordinate is dropped whole, so NaN or infinity never reaches the
    // bounds.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  void AddRound(double cx, double cy, double r, double he) {
    // Flattening may stretch a radius but never shrinks the box: r 10 with he 0.5 reaches 10, and
    // with he 2 it reaches 20. The signs of both values are ignored.
    const double reach = std::abs(r) * std::max(1.0, std::abs(he));
    if (!std::isfinite(reach)) return;
    Add(cx - reach, cy - reach);
    Add(cx + reach, cy + reach);
  }

  // Summarise calls Of with whichever record type VisitEntity finds, so a new entity record needs
  // an overload here before the visitor compiles.
  void Of(const TJwwEntLine& e) { Add(e.x1, e.y1), Add(e.x2, e.y2); }
  void Of(const TJwwEntCircle& e) { AddRound(e.cx, e.cy, e.cr, 1.0); }
  void Of(const TJwwEntArc& e) { AddRound(e.cx, e.cy, e.cr, e.he); }
  void Of(const TJwwEntText& e) { Add(e.x1, e.y1); }
  void Of(const TJwwEntPnt& e) { Add(e.px, e.py); }
  void Of(const TJwwEntMark& e) { Add(e.px, e.py); }
  // A dimension holds a complete line record and text record, so it is measured through their
  // overloads.
  void Of(const TJwwEntDim& e) { Of(e.lin), Of(e.txt); }
  void Of(const TJwwEntBlk& e) { Add(e.px, e.py); }
  void Of(const TJwwEntSld2& e) { Add(e.x1, e.y1), Add(e.x2, e.y2); }
  void Of(const TJwwEntSld3& e) { Add(e.x1, e.y1), Add(e.x2, e.y2), Add(e.x3, e.y3); }
  void Of(const TJwwEntSld4& e) { Add(e.x1, e.y1), Add(e.x2, e.y2), Add(e.x3, e.y3), Add(e.x4, e.y4); }
  void Of(const TJwwEntSldC& e) { AddRound(e.cx, e.cy, e.cr, e.he); }
  void Of(const TJwwEntSldD& e) { AddRound(e.cx, e.cy, e.cr, e.he); }
};

// Collected in one pass by Summarise and then only read, by Text or Json, so both forms report the
// same counts.
struct Summary {
  std::string_view encoding;  // "ansi", "utf-8", "utf-16le" or "utf-16be"
  // Indexed directly by kind number, so the slots below kFirstEntKind are never printed.
  std::array<int64_t, kLastEntKind + 1> kinds{};
  // The map's order sorts the output by group and then by layer. The numbers are kept as the
  // records give them, even outside the name tables; the name lookups check the range.
  std::map<std::pair<int32_t, int32_t>, int64_t> layers;  // (group, layer) → entities
  Extent extent;
};

// The result views a string literal, so it stays valid after bytes is gone.
std::string_view EncodingName(std::string_view bytes) {
  platform::TextEncoding encoding = platform::TextEncoding::Ansi;
  // The decoded text is thrown away; only the encoding set through the second argument matters.
  // Three bytes hold the longest mark, and substr accepts shorter or empty input.
  platform::DecodeText(bytes.substr(0, 3), encoding);  // the byte-order mark alone decides
  switch (encoding) {
    case platform::TextEncoding::Utf8: return "utf-8";
    case platform::TextEncoding::Utf16LE: return "utf-16le";
    case platform::TextEncoding::Utf16BE: return "utf-16be";
    case platform::TextEncoding::Ansi: break;
  }
  return "ansi";
}

Summary Summarise(const TJGdata& jg, std::string_view bytes) {
  Summary s;
  s.encoding = EncodingName(bytes);
  // Bounded by both the stored count and the real size of the index, so a count larger than the
  // array cannot read past its end.
  for (int32_t k = 0; k < jg.EntN && k < static_cast<int32_t>(jg.EntNo.size()); ++k) {
    const TJwwEntNo& entry = jg.EntNo[static_cast<std::size_t>(k)];
    // The visitor runs only for a known kind with a valid position, which makes entry.yn a valid
    // index into kinds. Other entries are passed over and add to no kind, layer or extent.
    VisitEntity(jg, entry, [&s, &entry](const auto& record) {
      ++s.kinds[static_cast<std::size_t>(entry.yn)];
      ++s.layers[{record.att.LGrp, record.att.Lay}];
      s.extent.Of(record);
    });
  }
  return s;
}

// A layer group's or layer's name, empty when the host sent none or the
// numbers lie outside the tables.
std::u16string_view GroupName(const TJGdata& jg, int32_t group) {
  if (group < 0 || group >= static_cast<int32_t>(kLayerGroups)) return {};
  return jg.LGrpName[static_cast<std::size_t>(group)];
}

std::u16string_view LayerName(const TJGdata& jg, int32_t group, int32_t layer) {
  if (group < 0 || group >= static_cast<int32_t>(kLayerGroups) || layer < 0 ||
      layer >= static_cast<int32_t>(kLayersPerGroup)) {
    return {};
  }
  // The groups lie one after another, 16 layers each: group 2, layer 3 is entry 35, and the last,
  // group 15, layer 15, is entry 255. The view points into jg, which must outlive it.
  return jg.LayName[static_cast<std::size_t>(group) * kLayersPerGroup + static_cast<std::size_t>(layer)];
}

std::string EncodingText(std::string_view encoding) {
  if (encoding == "utf-8") return "UTF-8 (byte-order mark EF BB BF)";
  if (encoding == "utf-16le") return "UTF-16 little-endian (byte-order mark FF FE)";
  if (encoding == "utf-16be") return "UTF-16 big-endian (byte-order mark FE FF)";
  return "ANSI code page (no byte-order mark)";
}

// With just these two overloads an int32_t argument would be ambiguous, which is why callers cast
// such values to int64_t.
std::string Number(double v) { return Utf8(FloatStr(v)); }
std::string Number(int64_t v) { return std::to_string(v); }

// "" or ` "name"` after a number.
std::string Named(std::u16string_view name) {
  return name.empty() ? std::string() : " \"" + Utf8(name) + "\"";
}

std::string Text(const TJGdata& jg, const Summary& s) {
  std::string t = "encoding: " + EncodingText(s.encoding) + "\n";
  // This is the stored count, so it can exceed the sum of the kinds below: with 5 index entries,
  // one of them pointing outside its array, it shows 5 while the kinds add up to 4.
  t += "entities: " + Number(static_cast<int64_t>(jg.EntN)) + "\n";
  for (int32_t kind = kFirstEntKind; kind <= kLastEntKind; ++kind) {
    const int64_t n = s.kinds[static_cast<std::size_t>(kind)];
    // Kinds that do not occur are left out here, whereas Json lists every kind, zeros included.
    if (n != 0) t += "  " + std::string(EntityKindName(kind)) + ": " + Number(n) + "\n";
  }
  t += "layers:" + std::string(s.layers.empty() ? " none\n" : "\n");
  for (const auto& [key, n] : s.layers) {
    const auto [group, layer] = key;
    t += "  group " + Number(static_cast<int64_t>(group)) + Named(GroupName(jg, group)) + ", layer " +
         Number(static_cast<int64_t>(layer)) + Named(LayerName(jg, group, layer)) + ": " + Number(n) + "\n";
  }
  if (s.extent.Empty()) {
    t += "extents: none\n";
  } else {
    t += "extents: " + Number(s.extent.minX) + " " + Number(s.extent.minY) + " to " +
         Number(s.extent.maxX) + " " + Number(s.extent.maxY) + "\n";
  }
  t += "indicated points: " + Number(static_cast<int64_t>(jg.IPointN)) + "\n";
  // Points are numbered from 1, so slot 0 is skipped. The lines follow each point's flg,
  // independently of the IPointN printed above.
  for (std::size_t n = 1; n < jg.IPoints.size(); ++n) {
    const TJwwIndPoint& p = jg.IPoints[n];
    if (!p.flg) continue;
    t += "  " + std::to_string(n) + ": " + Number(p.x) + " " + Number(p.y);
    if (p.sta != 0) t += " (suffix code " + Number(static_cast<int64_t>(p.sta)) + ")";
    t += "\n";
  }
  t += "text sizes (width height spacing colour):\n";
  // The size numbers are the array indices themselves, so the loop includes kTextSizes and leaves
  // out index 0.
  for (std::size_t k = 1; k <= kTextSizes; ++k) {
    const TJwwTextSize& m = jg.Mojisyu[k];
    t += "  " + std::to_string(k) + ": " + Number(m.MjsW) + " " + Number(m.MjsH) + " " +
         Number(m.MjsD) + " " + Number(static_cast<int64_t>(m.MjsC)) + "\n";
  }
  t += "sheet: " + Number(jg.ZumenXsize) + " x " + Number(jg.ZumenYsize) + "\n";
  return t;
}

std::string Json(const TJGdata& jg, const Summary& s) {
  TextBuffer out;
  {
    // Nothing closes an object explicitly; its closing brace comes when the variable goes out of
    // scope. The inner blocks therefore matter: kinds has to end before the next key is written,
    // and j before the final line break.
    JsonObject j(out);
    j.Member("encoding", s.encoding);
    j.Member("entities", static_cast<int64_t>(jg.EntN));
    {
      JsonObject kinds(j.Key("kinds"));
      for (int32_t kind = kFirstEntKind; kind <= kLastEntKind; ++kind) {
        kinds.Member(EntityKindName(kind), s.kinds[static_cast<std::size_t>(kind)]);
      }
    }
    // Arrays are written straight into the buffer that Key returns, so the brackets and separators
    // are placed by hand.
    TextBuffer& layers = j.Key("layers");
    layers += '[';
    bool first = true;
    for (const auto& [key, n] : s.layers) {
      ArraySeparator(layers, first);
      const auto [group, layer] = key;
      // Ends with each pass of the loop, so the entry is closed before the next separator or the
      // closing bracket.
      JsonObject entry(layers);
      entry.Member("group", group);
      entry.Member("groupName", GroupName(jg, group));
      entry.Member("layer", layer);
      entry.Member("layerName", LayerName(jg, group, layer));
      entry.Member("entities", n);
    }
    layers += ']';
    // An empty box still holds infinities, which JSON has no number for, so null stands for it.
    if (s.extent.Empty()) {
      j.Key("extents") += std::string_view("null");
    } else {
      JsonObject e(j.Key("extents"));
      e.Member("minX", s.extent.minX);
      e.Member("minY", s.extent.minY);
      e.Member("maxX", s.extent.maxX);
      e.Member("maxY", s.extent.maxY);
    }
    TextBuffer& points = j.Key("indicatedPoints");
    points += '[';
    // The three arrays share this flag, so it must be true again before each one starts, or its
    // first entry would follow a comma.
    first = true;
    for (std::size_t n = 1; n < jg.IPoints.size(); ++n) {
      const TJwwIndPoint& p = jg.IPoints[n];
      if (!p.flg) continue;
      ArraySeparator(points, first);
      JsonObject entry(points);
      entry.Member("number", static_cast<int32_t>(n));
      entry.Member("x", p.x);
      entry.Member("y", p.y);
      entry.Member("suffix", p.sta);
    }
    points += ']';
    TextBuffer& sizes = j.Key("textSizes");
    sizes += '[';
    first = true;
    for (std::size_t k = 1; k <= kTextSizes; ++k) {
      ArraySeparator(sizes, first);
      const TJwwTextSize& m = jg.Mojisyu[k];
      JsonObject entry(sizes);
      entry.Member("number", static_cast<int32_t>(k));
      entry.Member("width", m.MjsW);
      entry.Member("height", m.MjsH);
      entry.Member("spacing", m.MjsD);
      entry.Member("colour", m.MjsC);
    }
    sizes += ']';
    // Declared last, so it is destroyed before j and its brace closes inside the outer object.
    JsonObject sheet(j.Key("sheet"));
    sheet.Member("width", jg.ZumenXsize);
    sheet.Member("height", jg.ZumenYsize);
  }
  out += '\n';
  return std::string(out.View());
}

int RunInfo(const InfoArguments& a) {
  auto jg = std::make_unique<TJGdata>();
  std::string bytes;
  // This overload also hands back the file's bytes, because the encoding is named from their first
  // three rather than from the model. After a failed read nothing is summarised or printed.
  if (!ReadExchangeFile(*jg, a.file, bytes)) return kExitFile;
  const Summary s = Summarise(*jg, bytes);
  return WriteStandardOutput(a.json ? Json(*jg, s) : Text(*jg, s)) ? kExitOk : kExitFile;
}

}  // namespace

void AddInfoCommand(CLI::App& app, int& exitCode) {
  // Shared with the callback, which runs during parsing, after this function has returned; the
  // options write into the same object. exitCode is held by reference and must outlive the app's
  // parsing.
  auto a = std::make_shared<InfoArguments>();
  CLI::App* info = app.add_subcommand(
      "info", "Summarise an exchange file: encoding, entities by kind and by layer, extents, "
              "indicated points, text sizes, sheet");
  info->add_flag("--json", a->json, "Give the summary as one JSON object");
  // Without a FILE on the command line, a->file keeps its initial default.
  info->add_option("FILE", a->file,
                   "Exchange file to read (- for standard input; default JWC_TEMP.TXT in the current folder)");
  info->callback([a, &exitCode] { exitCode = RunInfo(*a); });
}

}  // namespace jgtool
