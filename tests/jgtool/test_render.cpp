// jgtool render, run as a program: exchange files and tools' answers in a
// temporary folder, the SVG it writes checked element by element.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "run_jgtool.h"

namespace {

using jgtool_test::RunResult;

// Lines ended by CR LF, as the host writes them.
std::string HostLines(const std::vector<std::string>& lines) { return jgtool_test::CrLfLines(lines); }

// Each test gets a fixture of its own, and with it a new folder, so files written by one test are
// not there for the next. Tests pass exchange-file bytes to Render and pick its SVG apart with
// Tags, Attr and Texts, which match by regular expression. WellFormed is the check that reads the
// whole picture as XML.
class RenderTest : public ::testing::Test {
 protected:
  // Runs jgtool in the test's working folder.
  RunResult Jgtool(const std::vector<std::string>& arguments) { return folder_.Run(arguments); }

  // Renders the exchange file of these bytes; the run must succeed.
  std::string Render(const std::string& bytes, const std::vector<std::string>& options = {}) {
    // Each call writes in.txt anew, so a test may render several drawings in turn, and may also
    // run jgtool on in.txt itself afterwards.
    folder_.Write("in.txt", bytes);
    std::vector<std::string> arguments{"render"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back("in.txt");
    const RunResult run = Jgtool(arguments);
    // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    // After a failed run the test goes on with whatever came out, so callers that index into the
    // result must check its size first.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return run.out;
  }

  jgtool_test::ToolFolder folder_;
};

// The start tags of the elements of one class, in document order.
std::vector<std::string> Tags(const std::string& svg, const std::string& cls) {
  std::vector<std::string> tags;
  // The class must be the first attribute and match as a whole: "line" finds neither "dim-line"
  // nor an element with another attribute before its class. The match ends at the first ">", so
  // the renderer has to escape that character in attribute values.
  const std::regex tag("<[a-z]+ class=\"" + cls + "\"[^>]*>");
  // The iterator keeps a pointer to the regex and iterators into svg, so both must outlive the
  // loop; a temporary regex here would dangle.
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator();
       ++it) {
    tags.push_back(it->str());
  }
  return tags;
}

// One attribute's value in a start tag; empty when it is missing.
std::string Attr(const std::string& tag, const std::string& name) {
  std::smatch m;
  // The leading space keeps a short name from matching the end of a longer one: "x" must not find
  // cx="5". A missing attribute and an empty one both give "", so a test that expects "" accepts
  // either.
  if (std::regex_search(tag, m, std::regex(" " + name + "=\"([^\"]*)\""))) return m[1];
  return "";
}

// The content of the text elements of one class, still escaped.
std::vector<std::string> Texts(const std::string& svg, const std::string& cls) {
  std::vector<std::string> texts;
  // Only text directly between the tags matches; a text element with a child element inside would
  // be left out of the result.
  const std::regex text("<text class=\"" + cls + "\"[^>]*>([^<]*)</text>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
       ++it) {
    texts.push_back((*it)[1]);
  }
  return texts;
}

// Well-formed XML as far as the renderer can get it wrong: one root element,
// every element closed in order, attribute values quoted, no raw "<" or stray
// "&" in text or values, and no attribute with a number that is not finite.
::testing::AssertionResult WellFormed(const std::string& svg) {
  // The search runs backwards from index 100, so the XML declaration must close near the start of
  // the file. The rfind with position 0 on the next line is a test for a prefix.
  std::size_t i = svg.rfind("?>", 100);
  if (svg.rfind("<?xml ", 0) != 0 || i == std::string::npos) {
    return ::testing::AssertionFailure() << "no XML declaration";
  }
  i += 2;
  std::vector<std::string> open;
  int roots = 0;
  // Takes an index into svg, not into a tag. Only the five named entities of XML pass; a numeric
  // reference such as "&#10;" counts as a stray "&".
  const auto entityOk = [&](std::size_t at) {
    for (const char* e : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
      if (svg.compare(at, std::char_traits<char>::length(e), e) == 0) return true;
    }
    return false;
  };
  // Text is walked one character at a time, while a tag is taken whole and skipped by setting i
  // past its ">". The names of the elements still open are a stack in open, the innermost last.
  while (i < svg.size()) {
    if (svg[i] == '&' && !entityOk(i)) return ::testing::AssertionFailure() << "stray & at " << i;
    if (svg[i] != '<') {
      // Only white space may stand outside the root. The cast is needed because isspace is
      // undefined for negative values, which UTF-8 bytes have where char is signed.
      if (open.empty() && !std::isspace(static_cast<unsigned char>(svg[i]))) {
        return ::testing::AssertionFailure() << "text outside the root at " << i;
      }
      ++i;
      continue;
    }
    // The first ">" ends the tag, even inside quotes. A raw ">" in a value therefore leaves a tag
    // with an unclosed quote, which the attribute pattern below refuses.
    const std::size_t end = svg.find('>', i);
    if (end == std::string::npos) return ::testing::AssertionFailure() << "unclosed tag";
    const std::string tag = svg.substr(i + 1, end - i - 1);
    if (tag.find('<') != std::string::npos) return ::testing::AssertionFailure() << "< in " << tag;
    // For an empty tag "<>" tag[0] is the terminating zero, so it takes the other branch and fails
    // the pattern there.
    if (tag[0] == '/') {
      if (open.empty() || open.back() != tag.substr(1)) {
        return ::testing::AssertionFailure() << "mismatched </" << tag.substr(1) << ">";
      }
      open.pop_back();
    } else {
      const std::string name = tag.substr(0, tag.find_first_of(" /"));
      // Stricter than XML: one space before each attribute, double quotes only, and no space
      // before the closing "/". Comments, CDATA and a DOCTYPE fail too, since a tag must begin
      // with a letter. A renderer that starts to write any of these needs this pattern changed.
      static const std::regex attributes("^[a-zA-Z]+( [a-zA-Z][a-zA-Z0-9:-]*=\"[^\"]*\")*/?$");
      if (!std::regex_match(tag, attributes)) {
        return ::testing::AssertionFailure() << "bad tag <" << tag << ">";
      }
      for (std::size_t a = tag.find('&'); a != std::string::npos; a = tag.find('&', a + 1)) {
        // The tag's text starts one past the "<" at i, so index a in the tag is i + 1 + a in svg,
        // where entityOk looks.
        if (!entityOk(i + 1 + a)) return ::testing::AssertionFailure() << "stray & in " << tag;
      }
      // Matches nan or inf only at the start of a value or of a number within one, as in "-inf",
      // "M nan 0" or "rotate(nan", in either case of letters.
      static const std::regex notFinite("[=\" (,]-?(nan|inf)", std::regex::icase);
      if (std::regex_search(tag, notFinite)) {
        return ::testing::AssertionFailure() << "a number that is not finite in <" << tag << ">";
      }
      // An element that opens while the stack is empty is a root, so a second one after the first
      // has closed is counted as well. A self-closing element is never pushed, as no end tag will
      // follow it.
      if (open.empty()) ++roots;
      if (tag.back() != '/') open.push_back(name);
    }
    i = end + 1;
  }
  if (!open.empty()) return ::testing::AssertionFailure() << "<" << open.back() << "> not closed";
  if (roots != 1) return ::testing::AssertionFailure() << roots << " root elements";
  return ::testing::AssertionSuccess();
}

// ---- One small file per entity kind ------------------------------------------

struct EntityCase {
  const char* name;
  std::vector<std::string> lines;
  const char* cls;  // the class of the entity's element
  // Only the attributes listed are compared, as exact strings; others on the element may have any
  // value.
  std::vector<std::pair<const char*, const char*>> attributes;  // expected values
};

// The list is built at the first call and lives until the program ends, so the reference stays
// valid. Each file must give exactly one element of its class, whatever other elements come with
// it.
const std::vector<EntityCase>& EntityCases() {
  // Arcs show the geometry: "ci 0 0 10 0 90 0.5 90" has radii 10 and 5, so it starts at (10,0) and
  // ends at (0,5); turned by 90 degrees these become (0,10) and (-5,0). With the angles 90 to 0
  // the arc goes on through 270 degrees, hence the large-arc flag 1. Whole ellipses are two half
  // arcs, because SVG draws nothing for an arc that ends where it starts. Solid colours hold red
  // in the low byte: 255 is #ff0000, 16711680 is #0000ff.
  static const std::vector<EntityCase> cases{
      {"line", {"lc3", "0 0 10 5"}, "line",
       {{"x1", "0"}, {"y1", "0"}, {"x2", "10"}, {"y2", "5"}, {"stroke", "#00c000"}}},
      {"curve group", {"lc4", "pl", "0 0 10 0", "10 0 10 10", "20 0 30 0", "#"}, "curve",
       {{"d", "M 0 0 L 10 0 L 10 10 M 20 0 L 30 0"}, {"stroke", "#c0c000"}}},
      {"circle", {"lc6", "ci 5 5 2"}, "circle",
       {{"cx", "5"}, {"cy", "5"}, {"r", "2"}, {"stroke", "#0000ff"}}},
      {"arc", {"lc7", "ci 0 0 10 0 90 1 0"}, "arc",
       {{"d", "M 10 0 A 10 10 0 0 1 0 10"}, {"stroke", "#008080"}}},
      {"arc ending before its start", {"ci 0 0 10 90 0 1 0"}, "arc",
       {{"d", "M 0 10 A 10 10 0 1 1 10 0"}}},
      {"flattened tilted arc", {"ci 0 0 10 0 90 0.5 90"}, "arc",
       {{"d", "M 0 10 A 10 5 90 0 1 -5 0"}}},
      {"arc of negative flattening", {"ci 0 0 10 0 90 -0.5 0"}, "arc",
       {{"d", "M 10 0 A 10 5 0 0 0 0 -5"}}},
      {"point", {"pn5", "pt 3 4"}, "point", {{"cx", "3"}, {"cy", "4"}, {"fill", "#c000c0"}}},
      {"mark", {"pn8", "pt 3 4 2 30 1"}, "mark",
       {{"transform", "rotate(30 3 4)"}, {"stroke", "#ff0080"}}},
      {"text", {"cn0 2 4 0 9", "ch 1 2 0 1 \"AB"}, "text",
       {{"transform", "translate(1 2) rotate(90) scale(1 -1)"},
        {"font-size", "4"},
        {"textLength", "2"},
        {"fill", "#ff80ff"}}},
      {"text of a table size", {"hch 1 7 1 1 1 1 1 1 1 1", "cn2", "cs 0 0 1 0 \"x"}, "text",
       {{"font-size", "7"}}},
      {"dimension line", {"lc5", "msg", "0 0 30 40", "cs 10 10 1 0 \"50"}, "dim-line",
       {{"x1", "0"}, {"y1", "0"}, {"x2", "30"}, {"y2", "40"}, {"stroke", "#c000c0"}}},
      {"dimension text", {"msg", "0 0 30 40", "cn0 3 3 0 3", "cs 10 10 1 0 \"50"}, "dim-text",
       {{"transform", "translate(10 10) scale(1 -1)"}, {"font-size", "3"}, {"fill", "#00c000"}}},
      {"block insert", {"lc6", "BL 7 8 door"}, "block-name", {{"fill", "#0000ff"}}},
      {"two-point solid", {"lc10 255", "sl 0 0 10 0"}, "solid2",
       {{"x1", "0"}, {"x2", "10"}, {"stroke", "#ff0000"}}},
      {"three-point solid", {"lc10 16711680", "sl 0 0 10 0 5 5"}, "solid3",
       {{"d", "M 0 0 L 10 0 L 5 5 Z"}, {"fill", "#0000ff"}}},
      {"four-point solid of a colour number", {"lc103", "sl 0 0 10 0 10 10 0 10"}, "solid4",
       {{"d", "M 0 0 L 10 0 L 10 10 L 0 10 Z"}, {"fill", "#00ff00"}}},
      {"circular solid sc", {"lc10 65280", "sc 0 0 10 1 0 0 90 0"}, "solid-sc",
       {{"d", "M 0 0 L 10 0 A 10 10 0 0 1 0 10 Z"}, {"fill", "#00ff00"}}},
      {"circular solid se, whole", {"lc9", "se 0 0 10 0.5 0 0 360 0"}, "solid-se",
       {{"d", "M 10 0 A 10 5 0 0 1 -10 0 A 10 5 0 0 1 10 0 Z"}, {"fill", "#ff80ff"}}},
      {"ring solid so", {"so 0 0 10 1 0 0 90 5"}, "solid-so",
       {{"d", "M 10 0 A 10 10 0 0 1 0 10 L 0 5 A 5 5 0 0 0 5 0 Z"}}},
      {"ring solid sg, whole", {"sg 0 0 10 1 0 0 360 5"}, "solid-sg",
       {{"fill-rule", "evenodd"}}},
  };
  return cases;
}

TEST_F(RenderTest, EachEntityKindBecomesItsElementAtItsPlaceInItsColour) {
  for (const EntityCase& c : EntityCases()) {
    SCOPED_TRACE(c.name);
    const std::string svg = Render(HostLines(c.lines));
    EXPECT_TRUE(WellFormed(svg));
    const std::vector<std::string> tags = Tags(svg, c.cls);
    // Stops the test before tags[0] is read from an empty list; the cases after a failing one are
    // then not run.
    ASSERT_EQ(tags.size(), 1u) << svg;
    for (const auto& [name, value] : c.attributes) EXPECT_EQ(Attr(tags[0], name), value) << name;
  }
}

TEST_F(RenderTest, DimensionLineAndTextShareOneGroup) {
  const std::string svg = Render(HostLines({"msg", "0 0 30 40", "cs 10 10 1 0 \"50"}));
  // The line must come straight after the group's start tag, with only white space between. The
  // last check makes sure that the dimension's line is not drawn a second time as a plain one.
  EXPECT_TRUE(std::regex_search(svg, std::regex("<g class=\"dim\">\\s*<line class=\"dim-line\""))) << svg;
  EXPECT_EQ(Texts(svg, "dim-text"), std::vector<std::string>{"50"});
  EXPECT_TRUE(Tags(svg, "line").empty());
}

TEST_F(RenderTest, BlockInsertIsAMarkedPointWithItsName) {
  const std::string svg = Render(HostLines({"BL 7 8 door"}));
  EXPECT_EQ(Tags(svg, "block").size(), 1u);
  EXPECT_EQ(Texts(svg, "block-name"), std::vector<std::string>{"door"});
  // The rectangle is the first one after the block's class. Without one, find gives npos and
  // substr throws, which fails the test. The rest of the picture stays in rect, but Attr takes the
  // first match, which is the rectangle's own.
  const std::string rect = svg.substr(svg.find("<rect", svg.find("class=\"block\"")));
  const double x = std::stod(Attr(rect, "x")), w = std::stod(Attr(rect, "width"));
  // The insertion point is the middle of the marker, so its size may change without breaking this
  // test.
  EXPECT_DOUBLE_EQ(x + w / 2, 7.0);
}

// The last rows are numbers that fall back to black: 10 with no RGB value after it, 0 and a
// negative one.
TEST_F(RenderTest, ColourNumbersFollowTheHostTable) {
  const std::vector<std::pair<int, const char*>> table{
      {1, "#00c0c0"},  {2, "#000000"},  {3, "#00c000"},  {4, "#c0c000"},  {5, "#c000c0"},
      {6, "#0000ff"},  {7, "#008080"},  {8, "#ff0080"},  {9, "#ff80ff"},  {101, "#000000"},
      {102, "#ff0000"}, {105, "#ffff00"}, {110, "#c08040"}, {111, "#ff8000"}, {113, "#0080ff"},
      {114, "#8040ff"}, {115, "#c0c0c0"}, {116, "#808080"}, {117, "#000000"}, {10, "#000000"},
      {0, "#000000"},  {-3, "#000000"}};
  // All colours go into one drawing, each set just before its line. The lines share a layer, so
  // tags[i] belongs to table[i], and the size check guards the indexing.
  std::vector<std::string> lines;
  for (const auto& [col, rgb] : table) {
    lines.push_back("lc" + std::to_string(col));
    lines.push_back("0 0 1 1");
  }
  const std::vector<std::string> tags = Tags(Render(HostLines(lines)), "line");
  ASSERT_EQ(tags.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(Attr(tags[i], "stroke"), table[i].second) << "colour " << table[i].first;
  }
}

TEST_F(RenderTest, SolidsTakeTheirRGBValueOnlyWithColourTen) {
  const std::vector<std::string> tags = Tags(
      Render(HostLines({"lc10 4227264", "sl 0 0 1 0 0 1", "lc3", "sl 0 0 1 0 0 1"})), "solid3");
  ASSERT_EQ(tags.size(), 2u);
  // 4227264 is 0x4080C0; read from the low byte up, red is c0, green 80 and blue 40. The lc3 after
  // it puts the second solid back on the colour table.
  EXPECT_EQ(Attr(tags[0], "fill"), "#c08040");
  EXPECT_EQ(Attr(tags[1], "fill"), "#00c000");
}

TEST_F(RenderTest, LineTypesDashAndWidthsThicken) {
  const std::vector<std::string> tags = Tags(
      Render(HostLines({"lt1", "lw0", "0 0 10 0", "lt2", "0 1 10 1", "lt1", "lw100", "0 2 10 2"})),
      "line");
  ASSERT_EQ(tags.size(), 3u);
  EXPECT_EQ(Attr(tags[0], "stroke-dasharray"), "");
  EXPECT_NE(Attr(tags[1], "stroke-dasharray"), "");
  // The ratio is compared rather than a width, so the base width of lw0 stays free: lw100 must
  // come out ten times as wide. The third line goes back to lt1 so that only its width differs
  // from the first.
  EXPECT_DOUBLE_EQ(std::stod(Attr(tags[2], "stroke-width")),
                   10 * std::stod(Attr(tags[0], "stroke-width")));
}

TEST_F(RenderTest, TextsAreEscapedForXml) {
  // Only the first quote opens the text; the later ones belong to it and must come out as &quot;.
  const std::string svg = Render(HostLines({"ch 0 0 1 0 \"a<b & \"c\" 'd' >", "BL 1 1 x&<y>"}));
  EXPECT_TRUE(WellFormed(svg));
  EXPECT_EQ(Texts(svg, "text"),
            std::vector<std::string>{"a&lt;b &amp; &quot;c&quot; &apos;d&apos; &gt;"});
  EXPECT_EQ(Texts(svg, "block-name"), std::vector<std::string>{"x&amp;&lt;y&gt;"});
}

TEST_F(RenderTest, TextsKeepTheirCharactersAsUtf8) {
  // UTF-8 with a byte-order mark: a full-width text and a surrogate pair.
  const std::string svg =
      Render("\xEF\xBB\xBF" + HostLines({"ch 0 0 1 0 \"\xE5\x9B\xB3 \xF0\x9F\x98\x80"}));
  EXPECT_EQ(Texts(svg, "text"), std::vector<std::string>{"\xE5\x9B\xB3 \xF0\x9F\x98\x80"});
}

TEST_F(RenderTest, YAxisPointsUpAndTheViewBoxFitsWithAMargin) {
  const std::string svg = Render(HostLines({"0 0 100 50"}));
  const std::size_t start = svg.find("<svg");
  const std::string root = svg.substr(start, svg.find('>', start) - start);
  // Drawing y runs from 0 up to 50; mirrored, the box spans -55 to 5.
  EXPECT_EQ(Attr(root, "viewBox"), "-5 -55 110 60");
  // The box is 110 by 60 with the margin of 5 on each side. The longer side becomes 1000, and the
  // other 1000 * 60 / 110 = 545.45, written as 545.
  EXPECT_EQ(Attr(root, "width"), "1000");
  EXPECT_EQ(Attr(root, "height"), "545");
  EXPECT_NE(svg.find("<g transform=\"scale(1 -1)\""), std::string::npos);
}

TEST_F(RenderTest, AnEmptyDrawingIsAnEmptyPicture) {
  const std::string svg = Render("");
  EXPECT_TRUE(WellFormed(svg));
  // Every shape, layer and layer group carries a class, so a picture without "class=" has none of
  // them.
  EXPECT_EQ(svg.find("class="), std::string::npos);
}

TEST_F(RenderTest, IndicatedPointsOnlyWithPoints) {
  const std::string file = HostLines({"hp1 3 4", "hp2ln 5 6", "0 0 10 10"});
  EXPECT_TRUE(Tags(Render(file), "indicated-point").empty());
  const std::string svg = Render(file, {"--points"});
  EXPECT_EQ(Tags(svg, "indicated-point").size(), 2u);
  EXPECT_EQ(Texts(svg, "indicated-point-number"), (std::vector<std::string>{"1", "2"}));
  // The second point, given by the longer key hp2ln, must be drawn at its own coordinates too.
  EXPECT_NE(svg.find("<circle cx=\"5\" cy=\"6\""), std::string::npos);
}

// The layer groups and layers of a picture in document order, each as its
// numbers and name, with the classes of the shapes in it.
std::vector<std::string> LayerOutline(const std::string& svg) {
  std::vector<std::string> outline;
  // The order of the alternatives matters: the last one would also match the start of a layer's
  // tag, but stop before its data attributes, and Attr would then find no numbers. Only the last
  // one fills group 1, with the class of a shape.
  const std::regex element("<g class=\"layer-group\"[^>]*>|<g class=\"layer\"[^>]*>|<[a-z]+ class=\"([a-z0-9-]+)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
    const std::string tag = it->str();
    if (tag.rfind("<g class=\"layer-group\"", 0) == 0) {
      outline.push_back("group " + Attr(tag, "data-layer-group") + " " + Attr(tag, "data-name"));
    } else if (tag.rfind("<g class=\"layer\"", 0) == 0) {
      outline.push_back("layer " + Attr(tag, "data-layer-group") + ":" + Attr(tag, "data-layer") + " " +
                        Attr(tag, "data-name"));
    } else {
      outline.push_back((*it)[1]);
    }
  }
  return outline;
}

// Layer 1:2 is left for 0:0 and taken up again, to show that its shapes are gathered. Layer A is a
// hexadecimal digit, so it appears as 10.
const std::string kLayeredFile = HostLines({"lg1", "lgnWalls", "ly2", "lynDoors & frames", "0 0 1 1",
                                            "lg0", "ly0", "ci 0 0 1", "lg1", "ly2", "0 0 2 2",
                                            "lyA", "pt 1 1"});

TEST_F(RenderTest, EachLayerGroupAndLayerIsOneGroupWithItsNumbersAndName) {
  const std::string svg = Render(kLayeredFile);
  EXPECT_TRUE(WellFormed(svg));
  // Groups and layers come in order of number, not of first use: 0 stands first though the file
  // starts with 1. A layer without a name leaves the outline's last field empty, hence the
  // trailing spaces.
  EXPECT_EQ(LayerOutline(svg),
            (std::vector<std::string>{"group 0 ", "layer 0:0 ", "circle", "group 1 Walls",
                                      "layer 1:2 Doors &amp; frames", "line", "line", "layer 1:10 ",
                                      "point"}));
}

TEST_F(RenderTest, LayerOptionsDrawOnlyTheLayersNamed) {
  EXPECT_EQ(LayerOutline(Render(kLayeredFile, {"--layer", "1:2"})),
            (std::vector<std::string>{"group 1 Walls", "layer 1:2 Doors &amp; frames", "line", "line"}));
  // Several --layer options add up, and the picture keeps its own order whatever the order of the
  // options.
  EXPECT_EQ(LayerOutline(Render(kLayeredFile, {"--layer", "1:A", "--layer", "0:0"})),
            (std::vector<std::string>{"group 0 ", "layer 0:0 ", "circle", "group 1 Walls", "layer 1:10 ",
                                      "point"}));
  folder_.Write("in.txt", kLayeredFile);
  // In turn: a group number above 15, no colon, a layer that is no hexadecimal digit, and no
  // group. The input file is valid, so exit code 2 can only come from the option.
  for (const char* bad : {"16:0", "1", "1:x", ":2"}) {
    SCOPED_TRACE(bad);
    const RunResult run = Jgtool({"render", "--layer", bad, "in.txt"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(RenderTest, AFarAwayEntityLeavesTheRestOfThePictureAsItWas) {
  const std::string alone = Render(HostLines({"0 0 100 50"}));
  // These numbers are finite, but sums over them need not be: from -1e308 to 1e308 is 2e308, more
  // than a double holds. The picture must equal the one without the entity byte for byte, so the
  // entity may neither be drawn nor widen the view box.
  for (const char* distant : {"1e308 0 1e308 1", "-1e308 -1e308 1e308 1e308", "ci 0 0 1e308",
                          "ch 1e308 0 1 0 \"far", "pt 1e300 1e300"}) {
    SCOPED_TRACE(distant);
    const std::string svg = Render(HostLines({"0 0 100 50", distant}));
    EXPECT_TRUE(WellFormed(svg));
    EXPECT_EQ(svg, alone);
  }
}

// ---- A tool's answer ---------------------------------------------------------

TEST_F(RenderTest, EmptyAnswerRendersNothing) {
  const std::string svg = Render(HostLines({"hq"}));
  EXPECT_TRUE(WellFormed(svg));
  EXPECT_EQ(svg.find("class="), std::string::npos);
}

TEST_F(RenderTest, AnswerDimensionTakesItsTextFromTheNextLine) {
  // The text "1 2 3 4" would otherwise be read as a plain line.
  const std::string svg =
      Render(HostLines({"lg0", "ly0", "msg", "0 0 10 0", "cs 5 1 1 0 \"", "1 2 3 4", "ci 0 0 1"}));
  EXPECT_EQ(Texts(svg, "dim-text"), std::vector<std::string>{"1 2 3 4"});
  EXPECT_TRUE(Tags(svg, "line").empty());
  // The circle shows that reading goes on normally after the line taken as text.
  EXPECT_EQ(Tags(svg, "circle").size(), 1u);
}

TEST_F(RenderTest, AnswerCommentsAreNotLines) {
  const std::string svg = Render(HostLines({"h#note 1 2 3", "0 0 1 1"}));
  EXPECT_EQ(Tags(svg, "line").size(), 1u);
}

TEST_F(RenderTest, HostFileKeepsTheLineAfterAnEmptyDimensionText) {
  // The "hk 0" marks this as a host file. There an empty dimension text stays empty, and the
  // numbers after it are a line, unlike in an answer.
  const std::string svg =
      Render(HostLines({"hk 0", "msg", "0 0 10 0", "cs 5 1 1 0 \"", "0 0 5 5"}));
  EXPECT_EQ(Tags(svg, "line").size(), 1u);
  EXPECT_EQ(Tags(svg, "dim-line").size(), 1u);
}

TEST_F(RenderTest, ReplayedAnswerDrawsTheSameShapesAsTheHostFile) {
  // The curve comes last, where the polyline replay sends its curves.
  const std::string host = HostLines(
      {"hk 0", "hp1 0 0", "lg2", "ly3", "lc5", "lw0", "ci 5 5 3", "ci 5 5 4 10 200 0.5 15",
       "cn0 2 3 0.5 4", "cc0", "cv 1 1 1 1 \"Ab c", "pn6", "pt 1 2", "pt 3 4 2 45 2", "msg",
       "0 -5 10 -5", "cs 4 -4 1 0 \"10", "lc10 255", "sl 0 0 1 0", "sl 0 0 1 0 1 1",
       "sl 0 0 1 0 1 1 0 1", "lc8", "sc 20 0 3 1 0 0 90 0", "se 20 10 3 1 0 0 180 100",
       "so 30 0 4 1 0 0 270 2", "sg 30 10 4 1 0 0 360 2", "lc3", "lt2", "lw20", "pl", "0 0 10 0",
       "10 0 10 10", "#"});
  folder_.Write("host.txt", host);
  // The replay must succeed before its answer is rendered. The two pictures are then compared as
  // whole strings, so order, layers, colours and number forms must all survive the round trip.
  ASSERT_EQ(Jgtool({"replay", "--polyline", "--output", "answer.txt", "host.txt"}).exitCode, 0);
  const RunResult fromHost = Jgtool({"render", "host.txt"});
  const RunResult fromAnswer = Jgtool({"render", "answer.txt"});
  ASSERT_EQ(fromHost.exitCode, 0);
  ASSERT_EQ(fromAnswer.exitCode, 0);
  EXPECT_EQ(fromAnswer.out, fromHost.out);
  EXPECT_EQ(Texts(fromAnswer.out, "dim-text"), std::vector<std::string>{"10"});
}

// ---- Files and arguments -----------------------------------------------------

TEST_F(RenderTest, OutputFileAndDefaultInput) {
  // With no file named, render reads JWC_TEMP.TXT from the working folder. The space in the output
  // name checks that it arrives as one argument.
  folder_.Write("JWC_TEMP.TXT", HostLines({"0 0 1 1"}));
  const RunResult run = Jgtool({"render", "--output", "out put.svg"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const std::string svg = folder_.Read("out put.svg");
  EXPECT_TRUE(WellFormed(svg));
  EXPECT_EQ(Tags(svg, "line").size(), 1u);
}

TEST_F(RenderTest, MissingFileIsOneErrorLineAndExitOne) {
  const RunResult run = Jgtool({"render", "missing.txt"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("missing.txt"), std::string::npos);
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

TEST_F(RenderTest, UnwritableOutputIsExitOne) {
  folder_.Write("in.txt", HostLines({"0 0 1 1"}));
  const RunResult run = Jgtool({"render", "--output", "no-such-folder/out.svg", "in.txt"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

TEST_F(RenderTest, BadArgumentsAreExitTwo) {
  EXPECT_EQ(Jgtool({"render", "--no-such-option", "in.txt"}).exitCode, 2);
  // Neither file exists, yet the code is 2 and not the 1 of an unreadable file: the arguments are
  // judged before any file is opened.
  EXPECT_EQ(Jgtool({"render", "a.txt", "b.txt"}).exitCode, 2);
}

// ---- Whatever the reader accepts ---------------------------------------------

// Lines built from the records' keys with numbers of every size and sign,
// degenerate values and stray characters, and raw bytes: each file must
// render, well formed.
TEST_F(RenderTest, ArbitraryInputRendersWithoutError) {
  // The empty key stands twice to make plain lines of numbers more frequent; with no fields it
  // gives an empty line.
  static const std::vector<std::string> keys{
      "", "", "ci", "ch", "cv", "cs", "c2", "pt", "BL", "sl", "sc", "se", "so", "sg", "msg", "pl",
      "#", "lc", "lc10", "lt", "lw", "pn", "cn", "cn0", "cc", "hp", "hhp", "z1", "hk", "hs",
      "hch", "hq", "h#", "lg", "ly", "file="};
  static const std::vector<std::string> numbers{
      "0", "1", "-1", "360", "-720", "0.5", "1e308", "-1e308", "1e-320", "4e5", "2147483647",
      "x", "\"", "<&>", "\xE5\x9B\xB3", "1E999", "nan", "inf", "\t"};
  // A fixed seed and plain remainders, not the library's distributions, whose results differ
  // between implementations, give the same files everywhere. A change to either list or to the
  // order of the draws gives other files.
  std::mt19937 random(20240611);
  for (int file = 0; file < 120; ++file) {
    std::string bytes = file % 3 == 0 ? "\xEF\xBB\xBF" : "";
    // Files 9, 19 and so on up to 119 are 400 raw bytes, some of them after a byte-order mark, as
    // file 9 is.
    if (file % 10 == 9) {
      for (int i = 0; i < 400; ++i) bytes += static_cast<char>(random() % 256);
    } else {
      const int count = 1 + static_cast<int>(random() % 40);
      for (int line = 0; line < count; ++line) {
        std::string text = keys[random() % keys.size()];
        const int fields = static_cast<int>(random() % 10);
        for (int f = 0; f < fields; ++f) {
          // No space goes before the first field when the key is empty, so such a line starts with
          // its number.
          text += (text.empty() ? "" : " ") + numbers[random() % numbers.size()];
        }
        bytes += text + (random() % 5 == 0 ? "\n" : "\r\n");
      }
    }
    // The whole input goes into the trace, so a failing file can be made a test of its own.
    SCOPED_TRACE("file " + std::to_string(file) + ":\n" + bytes);
    const std::string svg = Render(bytes, file % 2 ? std::vector<std::string>{"--points"} : std::vector<std::string>{});
    EXPECT_TRUE(WellFormed(svg));
    // Also sees failures recorded inside Render, and stops at the first bad file so that the
    // output shows only that one.
    if (HasFailure()) return;
  }
}

}  // namespace
