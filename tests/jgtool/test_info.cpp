// jgtool info: the summary of an exchange file, as text and as JSON.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "JwwGaibu.h"
#include "run_jgtool.h"

namespace {

using jgtool_test::CrLfLines;
using jgtool_test::RunResult;
using jgtool_test::ToolFolder;
using Json = nlohmann::json;

// Each test runs jgtool info as a program in its own ToolFolder, then checks the exit code and the
// summary. The bundled example is compared as one whole text, while JSON output is parsed first,
// so its spacing and member order do not matter. kNamedFile feeds one drawing through both forms.
// The last test also uses TJGdata to move a drawing, saves the answer and lets info measure the
// file before and after.
TEST(Info, SummarisesTheBundledExample) {
  ToolFolder folder;
  const RunResult r = folder.Run({"info", PELNO_EXAMPLES_DIR "/basic/JWC_TEMP.TXT"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::string sizes;
  // The ten text sizes of the example are alike, so the expected lines differ only in their
  // number, from "  1: 3 3 0 2" to "  10: 3 3 0 2".
  for (int k = 1; k <= 10; ++k) sizes += "  " + std::to_string(k) + ": 3 3 0 2\n";
  EXPECT_EQ(r.out,
            "encoding: ANSI code page (no byte-order mark)\n"
            "entities: 6\n"
            "  line: 2\n  circle: 1\n  text: 1\n  point: 1\n  solid4: 1\n"
            "layers:\n  group 0, layer 0: 6\n"
            "extents: 0 0 to 100 60\n"
            "indicated points: 4\n  1: 10 10\n  2: 110 10\n  3: 110 80\n  4: 10 80\n"
            "text sizes (width height spacing colour):\n" +
                sizes + "sheet: 420 x 297\n");
}

// A UTF-8 file with named layers, points with suffixes, its own text sizes
// and sheet, and entities whose extents reach beyond their points.
const std::string kNamedFile =
    "\xEF\xBB\xBF" + CrLfLines({"hzs 594 420", "hcw 1 2 3 4 5 6 7 8 9 10", "hch 1 2 3 4 5 6 7 8 9 10",
                                "hcd 0 0 0 0 0 0 0 0 0 0.5", "hcc 1 1 1 1 1 1 1 1 1 9",
                                "hp1 1 2", "hp3ln -4 5",
                                "lg2", "lgn外壁", "lyA", "lyn扉 と 窓", "0 0 10 10", "ci 20 0 5",
                                "lg0", "ly0", "pt -3 -7", "lyA", "sl 0 0 1 1"});

TEST(Info, JsonGivesTheSameAsOneObject) {
  ToolFolder folder;
  folder.Write("in.txt", kNamedFile);
  const RunResult r = folder.Run({"info", "--json", "in.txt"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.out.back(), '\n');
  // Json::parse throws on text that is not JSON, so the exit code is asserted first and shows the
  // tool's own error.
  const Json info = Json::parse(r.out);
  EXPECT_EQ(info["encoding"], "utf-8");
  EXPECT_EQ(info["entities"], 4);
  // Kinds without an entity are listed too: the file has four kinds, yet there are 15 members, and
  // "text" is there with 0.
  EXPECT_EQ(info["kinds"].size(), 15u);
  EXPECT_EQ(info["kinds"]["line"], 1);
  EXPECT_EQ(info["kinds"]["circle"], 1);
  EXPECT_EQ(info["kinds"]["point"], 1);
  EXPECT_EQ(info["kinds"]["solid2"], 1);
  EXPECT_EQ(info["kinds"]["text"], 0);
  // Arrays compare in order: layers come by group, then layer, although the file draws in group 2
  // first. "lyA" is layer 10, and its name belongs to group 2 alone, so layer 10 of group 0 has an
  // empty name. Layers without entities are left out.
  EXPECT_EQ(info["layers"], Json::parse(R"([
      {"group": 0, "groupName": "", "layer": 0, "layerName": "", "entities": 1},
      {"group": 0, "groupName": "", "layer": 10, "layerName": "", "entities": 1},
      {"group": 2, "groupName": "外壁", "layer": 10, "layerName": "扉 と 窓", "entities": 2}])"));
  // The circle at 20 0 with radius 5 gives maxX 25, the line's end gives maxY 10, and the point at
  // -3 -7 gives both minima.
  EXPECT_EQ(info["extents"], Json::parse(R"({"minX": -3, "minY": -7, "maxX": 25, "maxY": 10})"));
  // Only points the file sets are listed, under their own numbers, so 3 follows 1. The "ln" of
  // "hp3ln" comes out as suffix 2, no suffix as 0.
  EXPECT_EQ(info["indicatedPoints"], Json::parse(R"([{"number": 1, "x": 1, "y": 2, "suffix": 0},
                                                     {"number": 3, "x": -4, "y": 5, "suffix": 2}])"));
  ASSERT_EQ(info["textSizes"].size(), 10u);
  // Index 9 holds size number 10, made of the tenth value of each of the hcw, hch, hcd and hcc
  // lines.
  EXPECT_EQ(info["textSizes"][9],
            Json::parse(R"({"number": 10, "width": 10, "height": 10, "spacing": 0.5, "colour": 9})"));
  EXPECT_EQ(info["sheet"], Json::parse(R"({"width": 594, "height": 420})"));
}

TEST(Info, TextNamesTheLayersAndTheEncoding) {
  ToolFolder folder;
  folder.Write("in.txt", kNamedFile);
  const RunResult r = folder.Run({"info", "in.txt"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("encoding: UTF-8"), std::string::npos) << r.out;
  // Names stand in quotes after their numbers; the unnamed layer of the bundled example shows its
  // numbers alone.
  EXPECT_NE(r.out.find("  group 2 \"外壁\", layer 10 \"扉 と 窓\": 2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  3: -4 5 (suffix code 2)\n"), std::string::npos) << r.out;
}

TEST(Info, AFileWithBadLinesCountsWhatTheReaderTook) {
  ToolFolder folder;
  // "ci 1 2" and "hk" are ignored, "zz 1 2 3" reads as a line of four fields.
  folder.Write("bad.txt", CrLfLines({"lg0", "hk", "ci 1 2", "zz 1 2 3", "bogus", "ci 0 0 1"}));
  const RunResult r = folder.Run({"info", "--json", "bad.txt"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json info = Json::parse(r.out);
  EXPECT_EQ(info["entities"], 2);
  EXPECT_EQ(info["kinds"]["line"], 1);
  EXPECT_EQ(info["kinds"]["circle"], 1);
  // The circle of radius 1 around 0 0 gives the minima, and the end point 2 3 of the "zz" line
  // gives the maxima.
  EXPECT_EQ(info["extents"], Json::parse(R"({"minX": -1, "minY": -1, "maxX": 2, "maxY": 3})"));
}

TEST(Info, AnEmptyDrawingHasNoExtents) {
  ToolFolder folder;
  const RunResult r = folder.Run({"info", "--json", PELNO_EXAMPLES_DIR "/r1/JWC_TEMP.TXT"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json info = Json::parse(r.out);
  EXPECT_EQ(info["entities"], 0);
  // Without entities the extents are null, not a box of zeros, while the four indicated points are
  // still reported.
  EXPECT_TRUE(info["extents"].is_null());
  EXPECT_EQ(info["layers"], Json::array());
  EXPECT_EQ(info["indicatedPoints"].size(), 4u);
}

// A move of every stored entity moves the extents by exactly the move: the
// drawing holds every kind the answer carries (block inserts are read but not
// answered), each reaching the box with some of its points.
TEST(Info, AMovedDrawingHasItsExtentsMovedByTheMove) {
  ToolFolder folder;
  folder.Write("in.txt", CrLfLines({"10 20 30 40", "ci -5 2 3", "ci 40 2 6 0 90 0.5 30", "ch 1 2 3 4 \"Hi",
                                    "pt 5 -6", "pt 5 6 2 45 7", "msg", "0 0 10 0", "cs 5 1 1 0 \"10",
                                    "sl 0 0 1 0", "sl 0 0 1 0 1 1", "sl 0 -9 1 0 1 1 0 1",
                                    "sc 1 2 3 1 0 0 360 5", "se 1 2 3 1 0 0 360 100",
                                    "so 1 60 3 1 0 0 360 1.5", "sg 1 2 3 1 0 0 360 1.5"}));
  // A lambda that returns a value cannot use ASSERT_EQ, which returns nothing on failure, hence
  // EXPECT_EQ here.
  const auto extents = [&folder](const char* file) {
    const RunResult r = folder.Run({"info", "--json", folder.Arg(file)});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Json::parse(r.out)["extents"];
  };
  const Json before = extents("in.txt");
  ASSERT_FALSE(before.is_null());
  struct Move {
    double dx, dy;
  };
  // 12.5, -40 and -0.375 are exact in binary, which lets the sums below be compared without a
  // tolerance. The move by zero checks that writing the answer alone leaves the extents as they
  // were.
  for (const Move m : {Move{12.5, -40.0}, Move{-0.375, 1e6}, Move{0.0, 0.0}}) {
    // A fresh object reads in.txt for each move, so the moves do not add up.
    TJGdata jg;
    ASSERT_TRUE(jg.OpenTempFile(folder.File("in.txt")));
    jg.S_Init();
    EXPECT_EQ(jg.MoveAll(m.dx, m.dy), 0);
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    ASSERT_TRUE(jg.SaveAnswerFile(folder.File("moved.txt")));
    const Json after = extents("moved.txt");
    EXPECT_EQ(after["minX"].get<double>(), before["minX"].get<double>() + m.dx) << m.dx;
    EXPECT_EQ(after["maxX"].get<double>(), before["maxX"].get<double>() + m.dx) << m.dx;
    EXPECT_EQ(after["minY"].get<double>(), before["minY"].get<double>() + m.dy) << m.dy;
    EXPECT_EQ(after["maxY"].get<double>(), before["maxY"].get<double>() + m.dy) << m.dy;
  }
}

}  // namespace
