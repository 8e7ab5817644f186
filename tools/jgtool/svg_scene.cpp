#include "svg_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "JwwGaibu.h"
#include "MyFunc.h"
#include "entity_kinds.h"
#include "svg_style.h"
#include "svg_writer.h"
#include "text_io.h"

namespace jgtool {
namespace {

constexpr double kPicturePixels = 1000.0;  // the picture's longer side
constexpr double kMarginShare = 0.05;      // margin on each side, of the drawing's larger extent
constexpr double kEmptyExtent = 100.0;     // extent drawn around nothing or a single point
constexpr double kBoundsStepDegrees = 5.0;  // sampling of arcs for the view box
constexpr int32_t kIndicatedPointRGB = 0x1F1FD0;  // r + 256 g + 65536 b: a strong red
// Picture renderers place shapes in single precision: coordinates and sizes
// beyond this are left out, so that one far-away entity can neither push the
// view box beyond what they compute nor shrink the rest of the drawing away.
constexpr double kLargestDrawn = 1e30;

struct Point {
  double x = 0.0, y = 0.0;
};

bool Drawable(double v) { return std::abs(v) <= kLargestDrawn; }  // false for NaN too
bool Drawable(Point p) { return Drawable(p.x) && Drawable(p.y); }

struct Bounds {
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();

  void Add(Point p) {
    if (!Drawable(p)) return;
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  bool Empty() const { return minX > maxX; }
};

// A circle of radius r flattened to the ratio he along its second axis and
// tilted by ka degrees; parameter angles are measured from the first axis.
struct Ellipse {
  Point c;
  double r = 0.0, he = 1.0, ka = 0.0;

  Point At(double degrees) const {
    const double u = r * CosDegrees(degrees);
    const double v = r * he * SinDegrees(degrees);
    const double ct = CosDegrees(ka);
    const double st = SinDegrees(ka);
    return {c.x + u * ct - v * st, c.y + u * st + v * ct};
  }
};

// Path data in drawing coordinates; every point also widens the bounds.
class PathData {
 public:
  explicit PathData(Bounds& bounds) : bounds_(bounds) {}

  void MoveTo(Point p) { Command("M", p); }
  void LineTo(Point p) { Command("L", p); }
  void Close() { d_ += " Z"; }

  // From the point at parameter start (where the path stands) along span
  // degrees, counter-clockwise for a positive span and ratio; a span of a full
  // turn or more closes the ellipse.
  void Arc(const Ellipse& e, double start, double span) {
    if (std::abs(span) >= 360.0) {
      const double half = span > 0 ? 180.0 : -180.0;
      ArcPiece(e, start, half);
      ArcPiece(e, start + half, half);
    } else {
      ArcPiece(e, start, span);
    }
  }

  bool Valid() const { return valid_; }
  const std::string& Data() const { return d_; }

 private:
  void Command(const char* letter, Point p) {
    if (!d_.empty()) d_ += ' ';
    d_ += letter;
    Coordinates(p);
  }

  void Coordinates(Point p) {
    valid_ = valid_ && Drawable(p);
    bounds_.Add(p);
    d_ += ' ' + SvgNumber(p.x) + ' ' + SvgNumber(p.y);
  }

  void ArcPiece(const Ellipse& e, double start, double span) {
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(span) / kBoundsStepDegrees)));
    for (int i = 1; i < steps; ++i) bounds_.Add(e.At(start + span * i / steps));
    const bool large = std::abs(span) > 180.0;
    const bool sweep = (e.he > 0) == (span > 0);
    d_ += " A " + SvgNumber(std::abs(e.r)) + ' ' + SvgNumber(std::abs(e.r * e.he)) + ' ' +
          SvgNumber(e.ka) + (large ? " 1" : " 0") + (sweep ? " 1" : " 0");
    Coordinates(e.At(start + span));
  }

  Bounds& bounds_;
  std::string d_;
  bool valid_ = true;
};

// A layer group and a layer; kNoLayer for what belongs to none (indicated points).
using LayerKey = std::pair<int32_t, int32_t>;
constexpr LayerKey kNoLayer{-1, -1};

enum class ShapeKind { Stroke, Fill, Label, Dot, Cross, BlockMark, IndicatedPoint };

// One shape, in drawing coordinates; sizes of the picture (stroke widths,
// symbols) in pixels, turned into drawing units once the view is known.
struct Shape {
  ShapeKind kind = ShapeKind::Stroke;
  std::string element;     // Stroke and Fill: the SVG element
  std::string cls;         // the class attribute: the kind of entity
  SvgAttributes geometry;  // Stroke and Fill: the element's geometry attributes
  int32_t rgb = 0;
  double strokePixels = 1.0;  // Stroke
  int32_t ltp = 1;            // Stroke
  Point at;                   // Label and the symbols
  double angle = 0.0;         // Label, Cross: degrees, counter-clockwise
  double size = 0.0;          // Label: text height in drawing units; Cross: scale factor
  double length = 0.0;        // Label: text length in drawing units, 0 to leave it to the font
  std::u16string text;        // Label, BlockMark, IndicatedPoint
  int group = 0;              // shapes of one entity that share a group element, 0 for none
  int source = 0;             // the scene's source it comes from
  LayerKey layer = kNoLayer;  // its entity's layer group and layer
};

// The length of a text in the host's character cells: half a cell for a
// half-width character, spacing between characters.
double TextLength(std::u16string_view st, double mw, double md) {
  double length = 0.0;
  int characters = 0;
  for (std::size_t i = 0; i < st.size(); ++i) {
    const bool pair = SurrogateKind(st.substr(i, 1)) == 1 && i + 1 < st.size() &&
                      SurrogateKind(st.substr(i + 1, 1)) == 2;
    const std::u16string_view ch = st.substr(i, pair ? 2 : 1);
    if (pair) ++i;
    length += IsHankaku(ch) ? mw / 2.0 : mw;
    ++characters;
  }
  if (characters > 1) length += (characters - 1) * md;
  return length;
}

class SceneBuilder {
 public:
  SceneBuilder(const std::vector<SceneSource>& sources, const SceneOptions& options)
      : sources_(sources), options_(options) {}

  std::string Render() {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
      source_ = static_cast<int>(i);
      jg_ = sources_[i].jg;
      for (int32_t p = 0; p < jg_->EntN && p < static_cast<int32_t>(jg_->EntNo.size()); ++p) {
        AddEntity(jg_->EntNo[static_cast<std::size_t>(p)]);
      }
      if (options_.points) AddIndicatedPoints();
    }
    return Emit();
  }

 private:
  bool Shown(const TJwwEntAttr& att) const {
    if (options_.layers.empty()) return true;
    return std::find(options_.layers.begin(), options_.layers.end(), std::pair{att.LGrp, att.Lay}) !=
           options_.layers.end();
  }

  void AddEntity(const TJwwEntNo& e) {
    const TJwwEntAttr* att = nullptr;
    VisitEntity(*jg_, e, [&att](const auto& record) { att = &record.att; });
    if (att == nullptr || !Shown(*att)) return;
    layer_ = {att->LGrp, att->Lay};
    const char* kind = EntityKindName(e.yn).data();
    VisitEntity(*jg_, e, [this, kind](const auto& record) { Add(record, kind); });
    layer_ = kNoLayer;
  }

  void Add(const TJwwEntLine& r, const char*) { AddLine(r); }
  void Add(const TJwwEntCircle& r, const char*) { AddCircle(r); }
  void Add(const TJwwEntArc& r, const char*) { AddArc(r); }
  void Add(const TJwwEntText& r, const char* kind) { AddText(r, kind, 0); }
  void Add(const TJwwEntPnt& r, const char*) { AddPoint(r); }
  void Add(const TJwwEntMark& r, const char*) { AddMark(r); }
  void Add(const TJwwEntDim& r, const char*) { AddDimension(r); }
  void Add(const TJwwEntBlk& r, const char*) { AddBlock(r); }
  void Add(const TJwwEntSld2& r, const char*) { AddSolid2(r); }
  void Add(const TJwwEntSld3& r, const char* kind) {
    AddPolygon(kind, SolidRGB(r.att.Col, r.Color), {{r.x1, r.y1}, {r.x2, r.y2}, {r.x3, r.y3}});
  }
  void Add(const TJwwEntSld4& r, const char* kind) {
    AddPolygon(kind, SolidRGB(r.att.Col, r.Color),
               {{r.x1, r.y1}, {r.x2, r.y2}, {r.x3, r.y3}, {r.x4, r.y4}});
  }
  void Add(const TJwwEntSldC& r, const char* kind) { AddSector(r, kind); }
  void Add(const TJwwEntSldD& r, const char* kind) { AddRing(r, kind); }

  Shape StrokeShape(const char* element, const char* cls, const TJwwEntAttr& att) {
    Shape s;
    s.kind = ShapeKind::Stroke;
    s.element = element;
    s.cls = cls;
    s.rgb = HostColourRGB(att.Col);
    s.strokePixels = StrokePixels(att.Wid);
    s.ltp = att.Ltp;
    return s;
  }

  void Push(Shape s) {
    s.source = source_;
    s.layer = layer_;
    shapes_.push_back(std::move(s));
    curve_ = 0;
  }

  // A line; the lines of one curve group, which follow each other in the
  // index, become one path, joined where a line starts at the last one's end.
  void AddLine(const TJwwEntLine& r, int group = 0) {
    const Point a{r.x1, r.y1}, b{r.x2, r.y2};
    if (!Drawable(a) || !Drawable(b)) return;
    if (group == 0 && r.CrvNo > 0 && curve_ == r.CrvNo) {
      PathData extra(bounds_);
      if (a.x != curveEnd_.x || a.y != curveEnd_.y) extra.MoveTo(a);
      extra.LineTo(b);
      shapes_.back().geometry[0].second += ' ' + extra.Data();
      curveEnd_ = b;
      return;
    }
    bounds_.Add(a);
    bounds_.Add(b);
    if (group == 0 && r.CrvNo > 0) {
      Shape s = StrokeShape("path", "curve", r.att);
      PathData d(bounds_);
      d.MoveTo(a);
      d.LineTo(b);
      s.geometry = {{"d", d.Data()}};
      Push(std::move(s));
      curve_ = r.CrvNo;
      curveEnd_ = b;
      return;
    }
    Shape s = StrokeShape("line", group == 0 ? "line" : "dim-line", r.att);
    s.geometry = {{"x1", SvgNumber(a.x)}, {"y1", SvgNumber(a.y)}, {"x2", SvgNumber(b.x)},
                  {"y2", SvgNumber(b.y)}};
    s.group = group;
    Push(std::move(s));
  }

  void AddCircle(const TJwwEntCircle& r) {
    const double radius = std::abs(r.cr);
    const Point c{r.cx, r.cy};
    if (!Drawable(c) || !Drawable(radius)) return;
    bounds_.Add({c.x - radius, c.y - radius});
    bounds_.Add({c.x + radius, c.y + radius});
    Shape s = StrokeShape("circle", "circle", r.att);
    s.geometry = {{"cx", SvgNumber(c.x)}, {"cy", SvgNumber(c.y)}, {"r", SvgNumber(radius)}};
    Push(std::move(s));
  }

  // An arc from its start angle counter-clockwise to its end angle; equal
  // angles, or a whole turn, give the whole ellipse.
  void AddArc(const TJwwEntArc& r) {
    const Ellipse e{{r.cx, r.cy}, r.cr, r.he, r.ka};
    double span = std::fmod(r.ea - r.sa, 360.0);
    if (span <= 0.0) span += 360.0;
    PathData d(bounds_);
    d.MoveTo(e.At(r.sa));
    d.Arc(e, r.sa, span);
    if (!d.Valid() || !std::isfinite(span)) return;
    Shape s = StrokeShape("path", "arc", r.att);
    s.geometry = {{"d", d.Data()}};
    Push(std::move(s));
  }

  // A text from its start point along its direction, its height the
  // character height, its length the host's character cells.
  void AddText(const TJwwEntText& r, const char* cls, int group) {
    const Point at{r.x1, r.y1};
    if (!Drawable(at) || !(r.mh > 0.0) || !Drawable(r.mh) || r.st.empty()) return;
    const double angle = (r.x2 == 0.0 && r.y2 == 0.0) ? 0.0
                                                      : std::atan2(r.y2, r.x2) * 180.0 / std::numbers::pi;
    double length = TextLength(r.st, r.mw, r.md);
    if (!(length > 0.0) || !Drawable(length)) length = 0.0;
    const double extent = length > 0.0 ? length : r.mh * 0.6 * static_cast<double>(r.st.size());
    const double ct = CosDegrees(angle), st = SinDegrees(angle);
    for (const Point corner : {Point{0.0, 0.0}, Point{extent, 0.0}, Point{0.0, r.mh},
                               Point{extent, r.mh}}) {
      bounds_.Add({at.x + corner.x * ct - corner.y * st, at.y + corner.x * st + corner.y * ct});
    }
    Shape s;
    s.kind = ShapeKind::Label;
    s.cls = cls;
    s.rgb = HostColourRGB(r.att.Col);
    s.at = at;
    s.angle = angle;
    s.size = r.mh;
    s.length = length;
    s.text = r.st;
    s.group = group;
    Push(std::move(s));
  }

  void AddPoint(const TJwwEntPnt& r) {
    const Point at{r.px, r.py};
    if (!Drawable(at)) return;
    bounds_.Add(at);
    Shape s;
    s.kind = ShapeKind::Dot;
    s.cls = "point";
    s.rgb = HostColourRGB(r.att.Col);
    s.at = at;
    Push(std::move(s));
  }

  // A mark: a cross turned by its angle, sized by its factor (kept within a
  // quarter and 25 times the plain size so that it stays a symbol).
  void AddMark(const TJwwEntMark& r) {
    const Point at{r.px, r.py};
    if (!Drawable(at)) return;
    bounds_.Add(at);
    Shape s;
    s.kind = ShapeKind::Cross;
    s.cls = "mark";
    s.rgb = HostColourRGB(r.att.Col);
    s.at = at;
    s.angle = std::isfinite(r.ang) ? r.ang : 0.0;
    s.size = std::isfinite(r.bai) ? std::clamp(std::abs(r.bai), 0.25, 25.0) : 1.0;
    Push(std::move(s));
  }

  void AddDimension(const TJwwEntDim& r) {
    const int group = ++groups_;
    AddLine(r.lin, group);
    AddText(r.txt, "dim-text", group);
  }

  void AddBlock(const TJwwEntBlk& r) {
    const Point at{r.px, r.py};
    if (!Drawable(at)) return;
    bounds_.Add(at);
    Shape s;
    s.kind = ShapeKind::BlockMark;
    s.cls = "block";
    s.rgb = HostColourRGB(r.att.Col);
    s.at = at;
    s.text = r.nam;
    Push(std::move(s));
  }

  // A solid of two points: a band between them, as wide as its line width.
  void AddSolid2(const TJwwEntSld2& r) {
    const Point a{r.x1, r.y1}, b{r.x2, r.y2};
    if (!Drawable(a) || !Drawable(b)) return;
    bounds_.Add(a);
    bounds_.Add(b);
    Shape s = StrokeShape("line", "solid2", r.att);
    s.rgb = SolidRGB(r.att.Col, r.Color);
    s.ltp = 1;
    s.geometry = {{"x1", SvgNumber(a.x)}, {"y1", SvgNumber(a.y)}, {"x2", SvgNumber(b.x)},
                  {"y2", SvgNumber(b.y)}};
    Push(std::move(s));
  }

  void AddFill(const char* cls, int32_t rgb, const PathData& d, bool evenOdd) {
    if (!d.Valid()) return;
    Shape s;
    s.kind = ShapeKind::Fill;
    s.element = "path";
    s.cls = cls;
    s.rgb = rgb;
    s.geometry = {{"d", d.Data()}};
    if (evenOdd) s.geometry.emplace_back("fill-rule", "evenodd");
    Push(std::move(s));
  }

  void AddPolygon(const char* cls, int32_t rgb, std::initializer_list<Point> corners) {
    PathData d(bounds_);
    bool first = true;
    for (const Point p : corners) {
      if (first) {
        d.MoveTo(p);
      } else {
        d.LineTo(p);
      }
      first = false;
    }
    d.Close();
    AddFill(cls, rgb, d, false);
  }

  // A circular solid: the sector from the centre over the span; a whole turn
  // fills the whole ellipse.
  void AddSector(const TJwwEntSldC& r, const char* cls) {
    const Ellipse e{{r.cx, r.cy}, r.cr, r.he, r.ka};
    PathData d(bounds_);
    if (std::abs(r.da) >= 360.0) {
      d.MoveTo(e.At(r.sa));
    } else {
      d.MoveTo(e.c);
      d.LineTo(e.At(r.sa));
    }
    d.Arc(e, r.sa, r.da);
    d.Close();
    AddFill(cls, SolidRGB(r.att.Col, r.Color), d, false);
  }

  // A ring solid: between the inner and the outer ellipse over the span.
  void AddRing(const TJwwEntSldD& r, const char* cls) {
    const Ellipse outer{{r.cx, r.cy}, r.cr, r.he, r.ka};
    const Ellipse inner{{r.cx, r.cy}, r.ri, r.he, r.ka};
    PathData d(bounds_);
    d.MoveTo(outer.At(r.sa));
    d.Arc(outer, r.sa, r.da);
    const bool whole = std::abs(r.da) >= 360.0;
    if (whole) {
      d.Close();
      d.MoveTo(inner.At(r.sa));
      d.Arc(inner, r.sa, r.da);
    } else {
      d.LineTo(inner.At(r.sa + r.da));
      d.Arc(inner, r.sa + r.da, -r.da);
    }
    d.Close();
    AddFill(cls, SolidRGB(r.att.Col, r.Color), d, whole);
  }

  void AddIndicatedPoints() {
    for (std::size_t n = 1; n < jg_->IPoints.size(); ++n) {
      const TJwwIndPoint& p = jg_->IPoints[n];
      if (!p.flg || !Drawable({p.x, p.y})) continue;
      bounds_.Add({p.x, p.y});
      Shape s;
      s.kind = ShapeKind::IndicatedPoint;
      s.cls = "indicated-point";
      s.rgb = kIndicatedPointRGB;
      s.at = {p.x, p.y};
      s.text = IntStr(static_cast<int32_t>(n));
      Push(std::move(s));
    }
  }

  // ---- Output ------------------------------------------------------------------

  std::string Emit() {
    double minX = -kEmptyExtent / 2, minY = -kEmptyExtent / 2;
    double width = kEmptyExtent, height = kEmptyExtent;
    if (!bounds_.Empty()) {
      width = bounds_.maxX - bounds_.minX;
      height = bounds_.maxY - bounds_.minY;
      minX = bounds_.minX;
      minY = bounds_.minY;
      if (!(std::max(width, height) > 0.0)) {
        minX -= kEmptyExtent / 2;
        minY -= kEmptyExtent / 2;
        width = height = kEmptyExtent;
      }
    }
    const double margin = std::max(width, height) * kMarginShare;
    const double viewWidth = width + 2 * margin;
    const double viewHeight = height + 2 * margin;
    const double longer = std::max(viewWidth, viewHeight);
    unit_ = longer / kPicturePixels;
    const double viewX = minX - margin;
    const double viewY = -(minY + height + margin);  // the picture's y axis points down

    SvgWriter svg(std::max(1.0, std::round(kPicturePixels * (viewWidth / longer))),
                  std::max(1.0, std::round(kPicturePixels * (viewHeight / longer))), viewX, viewY,
                  viewWidth, viewHeight);
    svg.Empty("rect", {{"x", SvgNumber(viewX)},
                       {"y", SvgNumber(viewY)},
                       {"width", SvgNumber(viewWidth)},
                       {"height", SvgNumber(viewHeight)},
                       {"fill", "#ffffff"}});
    svg.Begin("g", {{"transform", "scale(1 -1)"},
                    {"fill", "none"},
                    {"stroke-linecap", "round"},
                    {"stroke-linejoin", "round"},
                    {"font-family", "sans-serif"}});
    // Each source, then each layer group and layer in ascending numbers, each
    // in an element of its own; within a layer the shapes keep index order.
    std::stable_sort(shapes_.begin(), shapes_.end(), [](const Shape& x, const Shape& y) {
      return std::pair{x.source, LayerOrder(x.layer)} < std::pair{y.source, LayerOrder(y.layer)};
    });
    Nesting open(svg);
    for (const Shape& s : shapes_) {
      if (s.source != open.source) {
        open.CloseTo(Nesting::kSource);
        open.source = s.source;
        open.Begin(Nesting::kSource, SourceAttributes(s.source));
      }
      if (s.layer.first != open.layer.first) {
        open.CloseTo(Nesting::kGroup);
        open.layer = {s.layer.first, -2};
        open.Begin(Nesting::kGroup, GroupAttributes(s.source, s.layer));
      }
      if (s.layer.second != open.layer.second) {
        open.CloseTo(Nesting::kLayer);
        open.layer = s.layer;
        open.Begin(Nesting::kLayer, LayerAttributes(s.source, s.layer));
      }
      if (s.group != open.dimension) {
        open.CloseTo(Nesting::kDimension);
        open.dimension = s.group;
        if (s.group != 0) open.Begin(Nesting::kDimension, {{"class", "dim"}});
      }
      EmitShape(svg, s);
    }
    open.CloseTo(Nesting::kSource);
    svg.End("g");
    return svg.Finish();
  }

  // The group elements open around the shape being written: a source (when
  // it has a name), a layer group, a layer, a dimension.
  struct Nesting {
    static constexpr int kSource = 0, kGroup = 1, kLayer = 2, kDimension = 3;
    explicit Nesting(SvgWriter& svg) : svg_(svg) {}
    // Opens a level's element; an empty attribute list opens none.
    void Begin(int level, const SvgAttributes& attributes) {
      opened_[static_cast<std::size_t>(level)] = !attributes.empty();
      if (!attributes.empty()) svg_.Begin("g", attributes);
    }
    // Closes the elements of this level and those inside it.
    void CloseTo(int level) {
      for (int l = kDimension; l >= level; --l) {
        if (opened_[static_cast<std::size_t>(l)]) svg_.End("g");
        opened_[static_cast<std::size_t>(l)] = false;
      }
      if (level <= kLayer) dimension = 0;
      if (level <= kGroup) layer = {-2, -2};
      if (level <= kSource) source = -1;
    }
    int source = -1;
    LayerKey layer{-2, -2};
    int dimension = 0;

   private:
    SvgWriter& svg_;
    std::array<bool, 4> opened_{};
  };

  // Layer groups and layers in ascending numbers, what belongs to none last.
  static LayerKey LayerOrder(LayerKey layer) {
    return layer == kNoLayer ? LayerKey{std::numeric_limits<int32_t>::max(), 0} : layer;
  }

  SvgAttributes SourceAttributes(int source) const {
    const std::string& name = sources_[static_cast<std::size_t>(source)].name;
    if (name.empty()) return {};
    return {{"class", name}};
  }

  // A layer group's or layer's name from its source's tables; empty outside them.
  std::string GroupName(int source, int32_t group) const {
    const TJGdata& jg = *sources_[static_cast<std::size_t>(source)].jg;
    if (group < 0 || group >= static_cast<int32_t>(jg.LGrpName.size())) return {};
    return Utf8(jg.LGrpName[static_cast<std::size_t>(group)]);
  }
  std::string LayerName(int source, LayerKey layer) const {
    const TJGdata& jg = *sources_[static_cast<std::size_t>(source)].jg;
    const int32_t index = layer.first * 16 + layer.second;
    if (layer.first < 0 || layer.first >= 16 || layer.second < 0 || layer.second >= 16) return {};
    return Utf8(jg.LayName[static_cast<std::size_t>(index)]);
  }

  SvgAttributes GroupAttributes(int source, LayerKey layer) const {
    if (layer == kNoLayer) return {{"class", "indicated-points"}};
    return {{"class", "layer-group"},
            {"data-layer-group", std::to_string(layer.first)},
            {"data-name", GroupName(source, layer.first)}};
  }
  SvgAttributes LayerAttributes(int source, LayerKey layer) const {
    if (layer == kNoLayer) return {};
    return {{"class", "layer"},
            {"data-layer-group", std::to_string(layer.first)},
            {"data-layer", std::to_string(layer.second)},
            {"data-name", LayerName(source, layer)}};
  }

  std::string Px(double pixels) const { return SvgNumber(pixels * unit_); }

  void StrokeStyle(SvgAttributes& a, int32_t rgb, double pixels, int32_t ltp) const {
    a.emplace_back("stroke", SvgColour(rgb));
    a.emplace_back("stroke-width", Px(pixels));
    const std::vector<double> pattern = DashPattern(ltp);
    if (pattern.empty()) return;
    const double scale = std::max(1.0, pixels / 2.0);
    std::string dashes;
    for (const double length : pattern) {
      if (!dashes.empty()) dashes += ' ';
      dashes += Px(length * scale);
    }
    a.emplace_back("stroke-dasharray", dashes);
  }

  // A label upright in the picture: placed and turned in drawing coordinates,
  // then mirrored back so that its glyphs are not upside down.
  static std::string Placement(Point at, double angle) {
    std::string t = "translate(" + SvgNumber(at.x) + ' ' + SvgNumber(at.y) + ')';
    if (angle != 0.0) t += " rotate(" + SvgNumber(angle) + ')';
    return t + " scale(1 -1)";
  }

  void EmitLabel(SvgWriter& svg, const char* cls, Point at, double angle, double size,
                 double length, int32_t rgb, const std::u16string& text) const {
    SvgAttributes a{{"class", cls},
                    {"transform", Placement(at, angle)},
                    {"font-size", SvgNumber(size)}};
    if (length > 0.0) {
      a.emplace_back("textLength", SvgNumber(length));
      a.emplace_back("lengthAdjust", "spacingAndGlyphs");
    }
    a.emplace_back("fill", SvgColour(rgb));
    a.emplace_back("xml:space", "preserve");
    svg.Text("text", a, text);
  }

  void EmitShape(SvgWriter& svg, const Shape& s) const {
    const Point p = s.at;
    switch (s.kind) {
      case ShapeKind::Stroke: {
        SvgAttributes a{{"class", s.cls}};
        a.insert(a.end(), s.geometry.begin(), s.geometry.end());
        StrokeStyle(a, s.rgb, s.strokePixels, s.ltp);
        svg.Empty(s.element, a);
        break;
      }
      case ShapeKind::Fill: {
        SvgAttributes a{{"class", s.cls}};
        a.insert(a.end(), s.geometry.begin(), s.geometry.end());
        a.emplace_back("fill", SvgColour(s.rgb));
        svg.Empty(s.element, a);
        break;
      }
      case ShapeKind::Label:
        EmitLabel(svg, s.cls.c_str(), p, s.angle, s.size, s.length, s.rgb, s.text);
        break;
      case ShapeKind::Dot:
        svg.Empty("circle", {{"class", s.cls},
                             {"cx", SvgNumber(p.x)},
                             {"cy", SvgNumber(p.y)},
                             {"r", Px(2.0)},
                             {"fill", SvgColour(s.rgb)}});
        break;
      case ShapeKind::Cross: {
        const double h = 5.0 * s.size * unit_;
        SvgAttributes a{{"class", s.cls},
                        {"d", "M " + SvgNumber(p.x - h) + ' ' + SvgNumber(p.y) + " L " +
                                  SvgNumber(p.x + h) + ' ' + SvgNumber(p.y) + " M " +
                                  SvgNumber(p.x) + ' ' + SvgNumber(p.y - h) + " L " +
                                  SvgNumber(p.x) + ' ' + SvgNumber(p.y + h)}};
        if (s.angle != 0.0) {
          a.emplace_back("transform", "rotate(" + SvgNumber(s.angle) + ' ' + SvgNumber(p.x) +
                                          ' ' + SvgNumber(p.y) + ')');
        }
        StrokeStyle(a, s.rgb, 1.5, 1);
        svg.Empty("path", a);
        break;
      }
      case ShapeKind::BlockMark: {
        const double h = 4.0 * unit_;
        svg.Begin("g", {{"class", s.cls}});
        SvgAttributes box{{"x", SvgNumber(p.x - h)},
                          {"y", SvgNumber(p.y - h)},
                          {"width", SvgNumber(2 * h)},
                          {"height", SvgNumber(2 * h)}};
        StrokeStyle(box, s.rgb, 1.5, 1);
        svg.Empty("rect", box);
        SvgAttributes cross{{"d", "M " + SvgNumber(p.x - h) + ' ' + SvgNumber(p.y - h) + " L " +
                                      SvgNumber(p.x + h) + ' ' + SvgNumber(p.y + h) + " M " +
                                      SvgNumber(p.x - h) + ' ' + SvgNumber(p.y + h) + " L " +
                                      SvgNumber(p.x + h) + ' ' + SvgNumber(p.y - h)}};
        StrokeStyle(cross, s.rgb, 1.0, 1);
        svg.Empty("path", cross);
        EmitLabel(svg, "block-name", {p.x + 2 * h, p.y + h}, 0.0, 12.0 * unit_, 0.0, s.rgb,
                  s.text);
        svg.End("g");
        break;
      }
      case ShapeKind::IndicatedPoint: {
        svg.Begin("g", {{"class", s.cls}});
        SvgAttributes ring{{"cx", SvgNumber(p.x)}, {"cy", SvgNumber(p.y)}, {"r", Px(5.0)}};
        StrokeStyle(ring, s.rgb, 1.5, 1);
        svg.Empty("circle", ring);
        EmitLabel(svg, "indicated-point-number", {p.x + 6.0 * unit_, p.y + 6.0 * unit_}, 0.0,
                  14.0 * unit_, 0.0, s.rgb, s.text);
        svg.End("g");
        break;
      }
    }
  }

  const std::vector<SceneSource>& sources_;
  const SceneOptions& options_;
  const TJGdata* jg_ = nullptr;  // the source being added
  int source_ = 0;
  LayerKey layer_ = kNoLayer;    // layer group and layer of the entity being added
  Bounds bounds_;
  std::vector<Shape> shapes_;
  int groups_ = 0;
  int32_t curve_ = 0;  // curve number of the last shape when it is an open curve path
  Point curveEnd_;
  double unit_ = 1.0;  // drawing units per picture pixel
};

}  // namespace

std::string RenderScene(const std::vector<SceneSource>& sources, const SceneOptions& options) {
  return SceneBuilder(sources, options).Render();
}

std::string RenderScene(const TJGdata& jg, const SceneOptions& options) {
  return RenderScene({{&jg, ""}}, options);
}

}  // namespace jgtool
