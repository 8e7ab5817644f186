// jgtool dump, run as a program on small exchange files.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "JwwGaibu.h"
#include "run_jgtool.h"

namespace {

using jgtool_test::CrLfLines;
using jgtool_test::ExpectOneErrorLine;
using jgtool_test::RunResult;
using jgtool_test::ToolFolder;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Dumps the file and returns the parsed output; the run must succeed.
OrderedJson DumpOf(const ToolFolder& folder, const std::string& bytes) {
  // The file is written anew on each call, so a test may dump several contents in one folder.
  folder.Write("in.txt", bytes);
  const RunResult r = folder.Run({"dump", folder.Arg("in.txt")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The ordered type keeps the members as they stood in the output, which the test of the key
  // order relies on. A plain Json would sort them by name.
  return OrderedJson::parse(r.out);
}

// Compared through their compact text, so that 1 and 1.0 differ.
std::string Canonical(const Json& j) { return j.dump(); }
// Parsing the text again as plain Json sorts the members, so both overloads give the same text for
// equal content. The order of members is therefore no part of any comparison made through
// Canonical.
std::string Canonical(const OrderedJson& j) { return Json::parse(j.dump()).dump(); }

// An empty file leaves the reader's data untouched, so this pins down the initial value of each
// field, the length of each table and the order in which dump writes them.
TEST(Dump, EmptyFileGivesEveryFieldWithItsInitialValue) {
  ToolFolder folder;
  const OrderedJson dump = DumpOf(folder, "");

  // The keys are compared as a list, so a field that is added, dropped or moved fails here before
  // any value is looked at.
  std::vector<std::string> keys;
  for (const auto& [key, value] : dump.items()) keys.push_back(key);
  const std::vector<std::string> expectedKeys = {
      "MojiCode", "Jikukaku", "ZumenFile", "ZumenXsize", "ZumenYsize", "Zusun", "AreaX1", "AreaY1",
      "AreaX2", "AreaY2", "CurLGrp", "CurLay", "CurCol", "CurLtp", "CurWid", "CurMjs", "CurMjsW",
      "CurMjsH", "CurMjsD", "CurMjsC", "CurFont", "IPointN", "WidF", "EntN", "LGrpScale", "Mojisyu",
      "RGB", "IPoints", "LGrpStat", "LGrpName", "LayStat", "LayName", "Entities"};
  EXPECT_EQ(keys, expectedKeys);

  // The tables are taken out of a copy, which leaves the plain fields to be compared as one text.
  // A table added to the dump must be added to this list as well, or it stays among the scalars.
  OrderedJson scalars = dump;
  for (const char* array : {"LGrpScale", "Mojisyu", "RGB", "IPoints", "LGrpStat", "LGrpName",
                            "LayStat", "LayName", "Entities"}) {
    scalars.erase(array);
  }
  // The difference between 0 and 0.0 counts here: whole numbers must be written without a fraction
  // and doubles with one.
  EXPECT_EQ(Canonical(scalars), Canonical(Json::parse(R"({
      "MojiCode": false, "Jikukaku": 0.0, "ZumenFile": "", "ZumenXsize": 1189.0,
      "ZumenYsize": 841.0, "Zusun": false, "AreaX1": 0.0, "AreaY1": 0.0, "AreaX2": 0.0,
      "AreaY2": 0.0, "CurLGrp": 0, "CurLay": 0, "CurCol": 1, "CurLtp": 1, "CurWid": 0,
      "CurMjs": 1, "CurMjsW": 2.0, "CurMjsH": 2.0, "CurMjsD": 0.0, "CurMjsC": 1, "CurFont": "",
      "IPointN": 0, "WidF": false, "EntN": 0})")));

  // Comparing with a filled vector checks length and content at once: 16 groups, 356 colours, and
  // 256 layers, which is 16 for each of the 16 groups.
  EXPECT_EQ(Canonical(dump["LGrpScale"]), Canonical(Json(std::vector<double>(16, 1.0))));
  EXPECT_EQ(Canonical(dump["RGB"]), Canonical(Json(std::vector<int>(356, 0))));
  EXPECT_EQ(Canonical(dump["LGrpStat"]), Canonical(Json(std::vector<int>(16, 0))));
  EXPECT_EQ(Canonical(dump["LayStat"]), Canonical(Json(std::vector<int>(256, 0))));
  EXPECT_EQ(Canonical(dump["LGrpName"]), Canonical(Json(std::vector<std::string>(16))));
  EXPECT_EQ(Canonical(dump["LayName"]), Canonical(Json(std::vector<std::string>(256))));
  // These are the values of the ten numbered sizes. The current size among the scalars starts
  // differently, at 2.0 by 2.0 with colour 1.
  const Json size = Json::parse(R"({"MjsW": 3.0, "MjsH": 3.0, "MjsD": 0.0, "MjsC": 2})");
  EXPECT_EQ(Canonical(dump["Mojisyu"]), Canonical(Json(std::vector<Json>(10, size))));
  const Json point = Json::parse(R"({"flg": false, "x": 0.0, "y": 0.0, "sta": 0})");
  EXPECT_EQ(Canonical(dump["IPoints"]), Canonical(Json(std::vector<Json>(99, point))));
  EXPECT_EQ(Canonical(dump["Entities"]), "[]");
}

// Records number their entries from one and the dumped arrays count from zero, so entry n of a
// record is looked up at index n - 1. The first and last entries are checked, where a shift by one
// would show.
TEST(Dump, ContextRecordsFillTablesNumberedFromOne) {
  ToolFolder folder;
  const OrderedJson dump = DumpOf(folder, CrLfLines({
      "file=C:\\Users\\\x90\xDD\x8C\x76\\Documents\\plan 2.dat",  // in code page 932
      "hk 30.5",
      "hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16",
      "hzs 420 297",
      "hcw 1 2 3 4 5 6 7 8 9 10",
      "hch 11 12 13 14 15 16 17 18 19 20",
      "hcd 0.1 0 0 0 0 0 0 0 0 0.5",
      "hcc 1 2 3 4 5 6 7 8 9 10",
      "bz",
      "hn -1 -2 3 4",
      "hrgb 10 20 30 40 50 60 70 80",
      "lgA 2",
      "lgnGroup name",
      "lyF 3",
      "lynLayer one",
      "lw5",
      "cn$Gothic",
      "hp1 10 20",
      "hp2ln 3 4",
      "hp100 1 1",
  }));
  // The input has no byte-order mark and is read as code page 932, while the dump is UTF-8. The
  // second character ends in the byte 0x76, a plain "v" on its own, so the bytes have to be taken
  // in pairs.
  EXPECT_EQ(dump["ZumenFile"], "C:\\Users\\\xE8\xA8\xAD\xE8\xA8\x88\\Documents\\plan 2.dat");
  EXPECT_EQ(dump["Jikukaku"], 30.5);
  EXPECT_EQ(dump["LGrpScale"][0], 1.0);
  EXPECT_EQ(dump["LGrpScale"][15], 16.0);
  EXPECT_EQ(dump["ZumenXsize"], 420.0);
  EXPECT_EQ(dump["ZumenYsize"], 297.0);
  // One size is put together from four records: the first values of "hcw", "hch", "hcd" and "hcc"
  // (1, 11, 0.1 and 1) make entry 0, and their tenth values make entry 9.
  EXPECT_EQ(Canonical(dump["Mojisyu"][0]),
            Canonical(Json::parse(R"({"MjsW": 1.0, "MjsH": 11.0, "MjsD": 0.1, "MjsC": 1})")));
  EXPECT_EQ(Canonical(dump["Mojisyu"][9]),
            Canonical(Json::parse(R"({"MjsW": 10.0, "MjsH": 20.0, "MjsD": 0.5, "MjsC": 10})")));
  EXPECT_EQ(dump["Zusun"], true);
  EXPECT_EQ(Canonical(Json::array({dump["AreaX1"], dump["AreaY1"], dump["AreaX2"], dump["AreaY2"]})),
            "[-1.0,-2.0,3.0,4.0]");
  // The record gives eight colours, so indexes 0 to 7 are filled and index 8 keeps its initial 0.
  EXPECT_EQ(dump["RGB"][0], 10);
  EXPECT_EQ(dump["RGB"][7], 80);
  EXPECT_EQ(dump["RGB"][8], 0);
  // Groups and layers are one hexadecimal digit: "lgA" selects 10 and "lyF" selects 15. The number
  // behind the digit is the state, checked in LGrpStat and LayStat.
  EXPECT_EQ(dump["CurLGrp"], 10);
  EXPECT_EQ(dump["CurLay"], 15);
  EXPECT_EQ(dump["LGrpStat"][10], 2);
  EXPECT_EQ(dump["LGrpName"][10], "Group name");
  // Layers of all groups share one array, indexed by group * 16 + layer, here 10 * 16 + 15 = 175.
  // The name goes to the layer current when "lyn" is read, so the order of the records matters.
  EXPECT_EQ(dump["LayStat"][10 * 16 + 15], 3);
  EXPECT_EQ(dump["LayName"][10 * 16 + 15], "Layer one");
  // One "lw" record changes two fields, the current width and the flag WidF, which is false in an
  // empty file.
  EXPECT_EQ(dump["CurWid"], 5);
  EXPECT_EQ(dump["WidF"], true);
  EXPECT_EQ(dump["CurFont"], "Gothic");
  // Three "hp" records are given but two count: the table holds 99 points, so "hp100" has no place
  // and must change nothing.
  EXPECT_EQ(dump["IPointN"], 2);
  EXPECT_EQ(Canonical(dump["IPoints"][0]),
            Canonical(Json::parse(R"({"flg": true, "x": 10.0, "y": 20.0, "sta": 0})")));
  // The suffix "ln" behind the point's number is stored as state 2; a point without a suffix has
  // 0.
  EXPECT_EQ(Canonical(dump["IPoints"][1]),
            Canonical(Json::parse(R"({"flg": true, "x": 3.0, "y": 4.0, "sta": 2})")));
  EXPECT_EQ(dump["IPoints"][98]["flg"], false);
}

// Attribute records set a current state that later entities copy, so the order of the lines is
// part of the test. Moving or adding one changes what the entities after it are expected to hold.
TEST(Dump, EveryEntityKindWithItsRecordFields) {
  ToolFolder folder;
  const OrderedJson dump = DumpOf(folder, CrLfLines({
      "lg2 1", "ly3 4", "lc5", "lt2", "lw4", "z1", "hhp7", "pl", "10 20 30 40", "#",
      "ci 1 2 3",
      "ci 1 2 3 10 20 0.5 30",
      "cn0 2.5 3.5 0.5 6", "cc4", "cn$Gothic",
      R"(ch 1 2 3 4 "Hello world)",
      "pn3", "pt 5 6", "pt 5 6 2 45 7",
      "msg", "0 0 10 0", R"(cs 5 1 1 0 "10)",
      "BL 7 8 blockname",
      "lc10 255",
      "sl 0 0 1 0",
      "sl 0 0 1 0 1 1",
      "sl 0 0 1 0 1 1 0 1",
      "sc 1 2 3 1 0 0 360 5",
      "se 1 2 3 1 0 0 360 100",
      "so 1 2 3 1 0 0 360 1.5",
      "sg 1 2 3 1 0 0 360 1.5",
      "50 60 70 80",
  }));
  // Attributes after the layer, colour, type and width records; texts take the
  // colour of their size, points and marks the point colour.
  const std::string base = R"("att":{"IPNo":0,"LGrp":2,"Lay":3,"Col":5,"Ltp":2,"Wid":4,"Attr":0})";
  // Colour 6 is the fourth value of "cn0 2.5 3.5 0.5 6", not the 5 set by "lc5".
  const std::string text = R"("att":{"IPNo":0,"LGrp":2,"Lay":3,"Col":6,"Ltp":2,"Wid":4,"Attr":0})";
  // Colour 3 comes from the "pn3" record, and the line colour 5 stays in force for other kinds, as
  // the dimension and the block show.
  const std::string point = R"("att":{"IPNo":0,"LGrp":2,"Lay":3,"Col":3,"Ltp":2,"Wid":4,"Attr":0})";
  // "lc10 255" sets colour number 10 for what follows, and solids also carry the RGB value 255 in
  // their Color field. The line at the end takes the 10 but has no such field.
  const std::string solid = R"("att":{"IPNo":0,"LGrp":2,"Lay":3,"Col":10,"Ltp":2,"Wid":4,"Attr":0})";
  // yn is the kind and no the position among entities of that kind, counted from zero; ent is the
  // expected record.
  struct Case {
    int32_t yn, no;
    std::string ent;
  };
  // The IPNo 7, Attr 1 and CrvNo 1 of the first line are absent from the entities after it. Arcs
  // take their angles before the flattening and tilt, while circular solids take them after: "10
  // 20 0.5 30" fills sa, ea, he, ka, but "1 0 0 360" fills he, ka, sa, da. The line and text
  // inside the dimension have no index entries of their own, so the last line is number 1, not 2.
  const std::vector<Case> cases = {
      {kEntLine, 0, R"({"att":{"IPNo":7,"LGrp":2,"Lay":3,"Col":5,"Ltp":2,"Wid":4,"Attr":1},)"
             R"("CrvNo":1,"x1":10.0,"y1":20.0,"x2":30.0,"y2":40.0})"},
      {kEntCirc, 0, "{" + base + R"(,"cx":1.0,"cy":2.0,"cr":3.0})"},
      {kEntArc, 0, "{" + base + R"(,"cx":1.0,"cy":2.0,"cr":3.0,"sa":10.0,"ea":20.0,"he":0.5,"ka":30.0})"},
      {kEntText, 0, "{" + text + R"(,"no":0,"cc":4,"cn":0,"mw":2.5,"mh":3.5,"md":0.5,)"
             R"("x1":1.0,"y1":2.0,"x2":3.0,"y2":4.0,"fo":"Gothic","st":"Hello world"})"},
      {kEntPnt, 0, "{" + point + R"(,"px":5.0,"py":6.0})"},
      {kEntMark, 0, "{" + point + R"(,"px":5.0,"py":6.0,"bai":2.0,"ang":45.0,"cod":7})"},
      {kEntDim, 0, "{" + base + R"(,"lin":{)" + base + R"(,"CrvNo":0,"x1":0.0,"y1":0.0,"x2":10.0,"y2":0.0},)"
             R"("txt":{)" + text + R"(,"no":2,"cc":4,"cn":0,"mw":2.5,"mh":3.5,"md":0.5,)"
             R"("x1":5.0,"y1":1.0,"x2":1.0,"y2":0.0,"fo":"Gothic","st":"10"}})"},
      {kEntBlk, 0, "{" + base + R"(,"px":7.0,"py":8.0,"nam":"blockname"})"},
      {kEntSld2, 0, "{" + solid + R"(,"Color":255,"x1":0.0,"y1":0.0,"x2":1.0,"y2":0.0})"},
      {kEntSld3, 0, "{" + solid + R"(,"Color":255,"x1":0.0,"y1":0.0,"x2":1.0,"y2":0.0,"x3":1.0,"y3":1.0})"},
      {kEntSld4, 0, "{" + solid + R"(,"Color":255,"x1":0.0,"y1":0.0,"x2":1.0,"y2":0.0,"x3":1.0,"y3":1.0,)"
              R"("x4":0.0,"y4":1.0})"},
      {kEntSldC, 0, "{" + solid + R"(,"Color":255,"cx":1.0,"cy":2.0,"cr":3.0,"he":1.0,"ka":0.0,"sa":0.0,)"
              R"("da":360.0,"fl":5})"},
      {kEntSldE, 0, "{" + solid + R"(,"Color":255,"cx":1.0,"cy":2.0,"cr":3.0,"he":1.0,"ka":0.0,"sa":0.0,)"
              R"("da":360.0,"fl":100})"},
      {kEntSldO, 0, "{" + solid + R"(,"Color":255,"cx":1.0,"cy":2.0,"cr":3.0,"he":1.0,"ka":0.0,"sa":0.0,)"
              R"("da":360.0,"ri":1.5})"},
      {kEntSldG, 0, "{" + solid + R"(,"Color":255,"cx":1.0,"cy":2.0,"cr":3.0,"he":1.0,"ka":0.0,"sa":0.0,)"
              R"("da":360.0,"ri":1.5})"},
      {kEntLine, 1, "{" + solid + R"(,"CrvNo":0,"x1":50.0,"y1":60.0,"x2":70.0,"y2":80.0})"},
  };
  EXPECT_EQ(dump["EntN"], cases.size());
  // This one is an assertion because the loop indexes both lists by the same k; with unequal sizes
  // it would reach past an end.
  ASSERT_EQ(dump["Entities"].size(), cases.size());
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE("index entry " + std::to_string(k));
    const OrderedJson& entry = dump["Entities"][k];
    EXPECT_EQ(entry["yn"], cases[k].yn);
    EXPECT_EQ(entry["no"], cases[k].no);
    EXPECT_EQ(Canonical(entry["ent"]), Canonical(Json::parse(cases[k].ent)));
  }
}

// Each double must come back bit for bit, so the numbers sit at the edges of the type: the
// largest, the smallest normal, the smallest denormal, negative zero, and decimals with no exact
// binary form.
TEST(Dump, DoublesReadBackExactly) {
  ToolFolder folder;
  folder.Write("in.txt", CrLfLines({"1e300 -0 4.9406564584124654e-324 0.1",
                                    "1.7976931348623157e308 -2.2250738585072014e-308 "
                                    "123456789.123456789 0.30000000000000004"}));
  const RunResult r = folder.Run({"dump", folder.Arg("in.txt")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The sign is looked for in the raw text, since a parser might drop it and the value alone
  // cannot show it.
  EXPECT_NE(r.out.find(R"("y1":-0.0)"), std::string::npos);
  const Json dump = Json::parse(r.out);
  const Json& first = dump["Entities"][0]["ent"];
  const Json& second = dump["Entities"][1]["ent"];
  EXPECT_EQ(first["x1"].get<double>(), 1e300);
  // Negative zero equals zero, so this comparison passes for both; signbit on the next line tells
  // them apart.
  EXPECT_EQ(first["y1"].get<double>(), 0.0);
  EXPECT_TRUE(std::signbit(first["y1"].get<double>()));
  EXPECT_EQ(first["x2"].get<double>(), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(first["y2"].get<double>(), 0.1);
  EXPECT_EQ(second["x1"].get<double>(), std::numeric_limits<double>::max());
  EXPECT_EQ(second["y1"].get<double>(), -std::numeric_limits<double>::min());
  EXPECT_EQ(second["x2"].get<double>(), 123456789.123456789);
  // This is the double just above 0.3, so an output with too few digits would read back as 0.3 and
  // fail.
  EXPECT_EQ(second["y2"].get<double>(), 0.30000000000000004);
}

TEST(Dump, TextsAreUtf8WithLoneSurrogatesReplaced) {
  ToolFolder folder;
  // UTF-16LE with its mark: a text holding a lone high surrogate, a pair and a kanji.
  const std::u16string line = u"ch 0 0 1 0 \"A\xD800" u"B\U0001F600\u56F3\r\n";
  // The two bytes FF FE are the mark of UTF-16 with the low byte first, the order in which the
  // loop writes each unit.
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : line) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  const OrderedJson dump = DumpOf(folder, bytes);
  // MojiCode is true for the UTF-8 file below and stays false for UTF-16.
  EXPECT_EQ(dump["MojiCode"], false);
  // The lone surrogate becomes U+FFFD (EF BF BD), the pair one character of four bytes, and the
  // kanji three bytes. The literal is split before "B" because a hexadecimal escape takes in every
  // hex digit that follows it.
  EXPECT_EQ(dump["Entities"][0]["ent"]["st"], "A\xEF\xBF\xBD" "B\xF0\x9F\x98\x80\xE5\x9B\xB3");

  // The same split keeps the digit of "1.dat" out of the escape before it.
  const OrderedJson utf8 = DumpOf(folder, "\xEF\xBB\xBF" "file=D:\\\xE5\x9B\xB3\xE9\x9D\xA2\\\xE5\xB9\xB3\xE9\x9D\xA2\xE5\x9B\xB3" "1.dat\r\n");
  EXPECT_EQ(utf8["MojiCode"], true);
  EXPECT_EQ(utf8["ZumenFile"], "D:\\\xE5\x9B\xB3\xE9\x9D\xA2\\\xE5\xB9\xB3\xE9\x9D\xA2\xE5\x9B\xB3" "1.dat");
}

TEST(Dump, DefaultFileAndUtf8FileNames) {
  ToolFolder folder;
  folder.Write("JWC_TEMP.TXT", CrLfLines({"hk 45"}));
  // Without a file argument, dump reads JWC_TEMP.TXT from the working folder.
  RunResult r = folder.Run({"dump"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Json::parse(r.out)["Jikukaku"], 45.0);

  // The name holds two kanji and a space, so it must reach the program as one argument with its
  // UTF-8 intact. The different angle, 15 against 45, proves that this file was read and not the
  // default one.
  const std::string name = "\xE5\x9B\xB3\xE9\x9D\xA2 1.txt";
  folder.Write(name, CrLfLines({"hk 15"}));
  r = folder.Run({"dump", folder.Arg(name)});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Json::parse(r.out)["Jikukaku"], 15.0);
}

TEST(Dump, UnreadableFileIsOneLineAndExitOne) {
  ToolFolder folder;
  // The second path has an empty file name; it must fail in the same way as a missing file.
  for (const std::string& file : {folder.Arg("missing.txt"), folder.Arg("")}) {
    SCOPED_TRACE(file);
    const RunResult r = folder.Run({"dump", file});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    ExpectOneErrorLine(r);
  }
  const RunResult r = folder.Run({"dump"});  // no JWC_TEMP.TXT in the working folder
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  ExpectOneErrorLine(r);
}

// A wrong command line gives exit code 2, a file that cannot be read gives 1. The input exists
// here, so the failure can come only from the arguments.
TEST(Dump, UsageErrorsAreOneLineAndExitTwo) {
  ToolFolder folder;
  folder.Write("in.txt", "");
  // The cases are a second file, an unknown option, and another subcommand's name after the file.
  const std::vector<std::vector<std::string>> cases = {
      {"dump", folder.Arg("in.txt"), folder.Arg("in.txt")},
      {"dump", "--nosuchoption", folder.Arg("in.txt")},
      {"dump", folder.Arg("in.txt"), "replay"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const RunResult r = folder.Run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    ExpectOneErrorLine(r);
  }
}

// Help that was asked for is a result, not an error, so it goes to standard output and leaves the
// error stream empty.
TEST(Dump, HelpGoesToStdoutWithExitZero) {
  ToolFolder folder;
  const RunResult r = folder.Run({"dump", "--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("dump"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

}  // namespace
