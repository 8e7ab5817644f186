// The built pelno, run as the host runs it: both files compared byte for byte.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "HiddenProc.h"
#include "scratch_run.h"

namespace {

using app_test::CrLf;
using app_test::Dat;
using app_test::kBom;
using app_test::kExeName;
using app_test::RunResult;
using app_test::ScratchFolder;

// The host's file: axis angle 0, current layer group 2, layer 3, colour 5,
// line type 1, width 5, and three indicated points.
const std::string kHostFile = CrLf({"hk 0", "lg2", "ly3", "lc5", "lt1", "lw5", "hp1 10 10",
                                    "hp2 110 10", "hp3 110 60"});

// Settings: window at (120, 80), last point (5, 5), colour position 3, line
// type position 12, width 25, one preset.
// The folder's names, sorted.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  // Starts the built program in a scratch folder that holds the host's exchange file and the
  // settings file, waits for it to end, and compares both files and the folder's names with what
  // is expected. The tables of switches and typed points share one host file, and their answers
  // begin with the same attribute commands. Later tests vary the files themselves: missing, short,
  // in other encodings, read-only, unreadable or too large. The last ones start the program
  // without arguments, which opens the dialog.
  std::sort(names.begin(), names.end());
  return names;
}

// The numbers are list positions, not the codes sent to the host: line type position 12 goes out
// as "lt13", while colour position 3 and width 25 go out as "lc3" and "lw25". The preset plays no
// part in a transform run and has to come back unchanged.
const std::string kSettings = Dat({"120", "80", "5", "5", "3", "12", "25", "1", "C=3 L=12 W=25"});

// The settings file that kSettings becomes with a new last point.
std::string SettingsWithLastPoint(const std::string& x, const std::string& y) {
  // The other fields repeat kSettings, so a comparison with this text also shows that a run
  // altered nothing but the point.
  return Dat({"120", "80", x, y, "3", "12", "25", "1", "C=3 L=12 W=25"});
}

// The attribute commands every run over kHostFile with kSettings sends first.
std::vector<std::string> AttributeLines() { return {"lg2", "ly3", "lc3", "lt13", "lw25"}; }

// Puts the attribute commands before the drawn lines and ends each with CR LF. With no lines the
// attributes alone remain, which is the answer of a run that draws nothing.
std::string Answer(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : AttributeLines()) text += line + "\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// One transform run: the host's file, the arguments, the lines it should draw and the last point
// it should save.
struct RunCase {
  const char* name;
  std::string host;
  std::vector<std::string> args;
  std::vector<std::string> lines;  // after the attribute commands
  std::string lastX, lastY;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the struct's bytes.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class ModeRun : public testing::TestWithParam<RunCase> {};

// The check of the folder's names makes sure that no temporary file stays behind after writing.
TEST_P(ModeRun, WritesTheLinesAndKeepsTheLastPoint) {
  const RunCase& c = GetParam();
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", c.host);
  folder.Write("pelno.dat", kSettings);

  const RunResult r = folder.Run(c.args);

  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), Answer(c.lines));
  EXPECT_EQ(folder.Read("pelno.dat"), SettingsWithLastPoint(c.lastX, c.lastY));
  EXPECT_EQ(folder.Names(), Sorted({"JWC_TEMP.TXT", kExeName, "pelno.dat"}));
}

// Has the same attributes as kHostFile, so Answer still fits; only the indicated points differ.
std::string HostWithPoints(std::initializer_list<std::string> points) {
  std::string text = CrLf({"hk 0", "lg2", "ly3", "lc5", "lt1", "lw5"});
  for (const std::string& p : points) text += p + "\r\n";
  return text;
}

// The points lie at (1, 0) to (99, 0). The first has no predecessor, so 99 points give 98 lines,
// from "1 0 2 0" to "98 0 99 0".
std::vector<RunCase> ChainOf99Points() {
  std::vector<std::string> lines;
  std::string host = CrLf({"hk 0", "lg2", "ly3", "lc5", "lt1", "lw5"});
  for (int n = 1; n <= 99; ++n) {
    host += "hp" + std::to_string(n) + " " + std::to_string(n) + " 0\r\n";
    if (n > 1) lines.push_back(std::to_string(n - 1) + " 0 " + std::to_string(n) + " 0");
  }
  return {{"R1_99Points98Lines", host, {"/R1"}, lines, "99", "0"}};
}

// The modes treat missing points differently. /R0 takes them as (0, 0) and saves P2 even when no
// line is drawn. /R1 stops at the first gap after P1, so hp4 without hp3 is not reached, but a
// missing P1 still counts as (0, 0); with P1 alone it keeps the old last point. The switch has to
// match exactly: another case, a trailing blank or a missing slash draws nothing, yet the
// attributes are still sent.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeRun,
    testing::Values(
        RunCase{"R0_LineP1ToP2", kHostFile, {"/R0"}, {"10 10 110 10"}, "110", "10"},
        RunCase{"R0_SamePointsNoLineLastPointIsP2",
                HostWithPoints({"hp1 10 10", "hp2 10 10"}), {"/R0"}, {}, "10", "10"},
        RunCase{"R0_NoPointsLastPointOrigin", HostWithPoints({}), {"/R0"}, {}, "0", "0"},
        RunCase{"R1_ChainThroughPoints", kHostFile, {"/R1"}, {"10 10 110 10", "110 10 110 60"},
                "110", "60"},
        RunCase{"R1_OnlyP1NoLineLastPointKept", HostWithPoints({"hp1 10 10"}), {"/R1"}, {}, "5",
                "5"},
        RunCase{"R1_StopsAtTheFirstMissingPoint",
                HostWithPoints({"hp1 1 1", "hp2 2 2", "hp4 4 4"}), {"/R1"}, {"1 1 2 2"}, "2", "2"},
        RunCase{"R1_IgnoresWhetherP1WasGiven", HostWithPoints({"hp2 2 2", "hp3 3 3"}), {"/R1"},
                {"0 0 2 2", "2 2 3 3"}, "3", "3"},
        RunCase{"R2_FromTheLastPointToP1", kHostFile, {"/R2"}, {"5 5 10 10"}, "10", "10"},
        RunCase{"R2_ExtraArgumentsIgnored", kHostFile, {"/R2", "1", "2"}, {"5 5 10 10"}, "10",
                "10"},
        RunCase{"LowerCaseSwitch", kHostFile, {"/r1"}, {}, "5", "5"},
        RunCase{"LowerCaseR0", kHostFile, {"/r0"}, {}, "5", "5"},
        RunCase{"UnknownSwitch", kHostFile, {"/R4"}, {}, "5", "5"},
        RunCase{"SwitchWithoutSlash", kHostFile, {"R1"}, {}, "5", "5"},
        RunCase{"SwitchWithTrailingText", kHostFile, {"/R1 "}, {}, "5", "5"},
        RunCase{"EmptyFirstArgument", kHostFile, {""}, {}, "5", "5"}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// A separate instantiation, because this case comes from a function that returns a vector, which
// ValuesIn accepts and Values would take as one single parameter.
INSTANTIATE_TEST_SUITE_P(Long, ModeRun, testing::ValuesIn(ChainOf99Points()),
                         [](const testing::TestParamInfo<RunCase>& info) {
                           return std::string(info.param.name);
                         });

// "/R3" with axis angle 0 and last point (10, 10).
struct TypedCase {
  // One /R3 run; the switch itself is left out of the typed arguments, as the test puts it in
  // front.
  const char* name;
  std::vector<std::string> typed;  // arguments after "/R3"
  std::vector<std::string> lines;
  std::string lastX, lastY;
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedRun : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedRun, DrawsBetweenTheTypedPoints) {
  const TypedCase& c = GetParam();
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", kHostFile);
  // Like kSettings except for the last point, which is (10, 10) here, so relative results differ
  // from the typed numbers.
  folder.Write("pelno.dat", Dat({"120", "80", "10", "10", "3", "12", "25", "1", "C=3 L=12 W=25"}));
  std::vector<std::string> args = {"/R3"};
  args.insert(args.end(), c.typed.begin(), c.typed.end());

  const RunResult r = folder.Run(args);

  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), Answer(c.lines));
  EXPECT_EQ(folder.Read("pelno.dat"), SettingsWithLastPoint(c.lastX, c.lastY));
}

// An "@" on the first number makes the whole point relative: to the last point for the first one,
// to the first point for the second. So "@5 0 @0 5" gives (10 + 5, 10 + 0) = (15, 10), then (15 +
// 0, 10 + 5) = (15, 15). A lone "@" is the base itself and, as the first point, takes up one
// argument, so the second point starts at the next. Without a line the last point stays, even when
// both typed points coincide. In the overflow case 1.7e308 is added twice, which exceeds the range
// of a double.
INSTANTIATE_TEST_SUITE_P(
    R3, TypedRun,
    testing::Values(
        TypedCase{"Absolute", {"0", "0", "100", "0"}, {"0 0 100 0"}, "100", "0"},
        TypedCase{"LoneAtStartsAtLastPoint", {"@", "50", "20"}, {"10 10 50 20"}, "50", "20"},
        TypedCase{"LoneAtThenRelative", {"@", "@50", "20"}, {"10 10 60 30"}, "60", "30"},
        TypedCase{"BothRelative", {"@5", "0", "@0", "5"}, {"15 10 15 15"}, "15", "15"},
        TypedCase{"MissingSecondPointIsOrigin", {"100", "50"}, {"100 50 0 0"}, "0", "0"},
        TypedCase{"NonNumberCountsAsZero", {"abc", "5", "1", "1"}, {"0 5 1 1"}, "1", "1"},
        TypedCase{"CoincidingPointsNoLine", {"10", "20", "10", "20"}, {}, "10", "10"},
        TypedCase{"LoneAtAsSecondPointNoLine", {"10", "20", "@"}, {}, "10", "10"},
        TypedCase{"NoArgumentsNoLine", {}, {}, "10", "10"},
        TypedCase{"LoneAtIgnoresArgument5", {"@", "50", "20", "99"}, {"10 10 50 20"}, "50", "20"},
        TypedCase{"ArgumentsAfterTheFifthUnread", {"0", "0", "100", "0", "7", "8"}, {"0 0 100 0"},
                  "100", "0"},
        TypedCase{"LoneAtAloneDrawsToOrigin", {"@"}, {"10 10 0 0"}, "0", "0"},
        TypedCase{"EmptyArgumentsAreTheBase", {"", "7", "@", "8"}, {}, "10", "10"},
        TypedCase{"EmptyFirstPointIsOrigin", {"", "7", "5", "5"}, {"0 0 5 5"}, "5", "5"},
        TypedCase{"SignsExponentsAndFractions", {"1e2", "-0.5", "@-1.5", "+2"},
                  {"100 -0.5 98.5 1.5"}, "98.5", "1.5"},
        TypedCase{"CommaIsNoDecimalSeparator", {"1,5", "2", "3", "4"}, {"0 2 3 4"}, "3", "4"},
        // Beyond the largest double: no line, and the last point stays.
        TypedCase{"SecondPointNotFiniteNoLine", {"@1.7e308", "0", "@1.7e308", "0"}, {}, "10", "10"},
        TypedCase{"AtInsideASecondTextIsNoNumber", {"@0.1", "@0.2", "@0.3", "0"},
                  {"10.1 10 10.4 10"}, "10.4", "10"}),
    [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// At 90 degrees the typed (1, 0) becomes (0, 1). The relative (0, 2) becomes (-2, 0) and is added
// to it, giving (-2, 1), which is also saved as the last point.
TEST(TypedRunRotation, TypedNumbersAreTakenInTheHostsRotatedAxes) {
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", CrLf({"hk 90", "lg0", "ly0", "lc1", "lt1"}));
  folder.Write("pelno.dat", Dat({"50", "50", "10", "10", "0", "0", "-1", "0"}));

  folder.Run({"/R3", "1", "0", "@0", "2"});

  // The radian factor is 3.14159265358979 / 180, so a quarter turn of (1, 0)
  // leaves x at about 1.6e-15 rather than 6e-17. Its last digits are the
  // maths library's (the x87 cosine differs from glibc's here).
  const std::string answer = folder.Read("JWC_TEMP.TXT");
  // Positions 0 pass on the host's own colour and line type. The host sent no width, so there is
  // no "lw" line.
  const std::string attributes = CrLf({"lg0", "ly0", "lc1", "lt1"});
  ASSERT_EQ(answer.substr(0, attributes.size()), attributes);
  const std::string line = answer.substr(attributes.size());
  const std::size_t blank = line.find(' ');
  ASSERT_NE(blank, std::string::npos);
  // Only the first coordinate needs a tolerance. It is narrow enough to tell the rounded radian
  // factor from a more exact one; the other three are compared as text.
  EXPECT_NEAR(std::stod(line.substr(0, blank)), 1.6192e-15, 1e-19) << line;
  EXPECT_EQ(line.substr(blank), " 1 -2 1\r\n");
  EXPECT_EQ(folder.Read("pelno.dat"), Dat({"50", "50", "-2", "1", "0", "0", "-1", "0"}));
}

TEST(TypedRunChain, R3ThenR2ContinuesFromTheTypedEnd) {
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", kHostFile);
  folder.Write("pelno.dat", Dat({"120", "80", "10", "10", "3", "12", "25", "1", "C=3 L=12 W=25"}));

  folder.Run({"/R3", "@", "50", "20"});
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), Answer({"10 10 50 20"}));
  EXPECT_EQ(folder.Read("pelno.dat"), SettingsWithLastPoint("50", "20"));

  // The first run replaced the host's file with its answer, so the host's records are written
  // again. The settings file is left alone, because the end point (50, 20) it now holds is what
  // /R2 starts from.
  folder.Write("JWC_TEMP.TXT", kHostFile);
  folder.Run({"/R2"});
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), Answer({"50 20 10 10"}));
  EXPECT_EQ(folder.Read("pelno.dat"), SettingsWithLastPoint("10", "10"));
}

// The records are the same as in the unmarked runs, so the mark at the start of the file is what
// decides that the answer carries one too.
TEST(ExchangeFile, UnicodeHostFileIsAnsweredInUtf8WithAMark) {
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", kBom + kHostFile);
  folder.Write("pelno.dat", kSettings);

  folder.Run({"/R0"});

  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), kBom + Answer({"10 10 110 10"}));
}

// The missing P1 counts as (0, 0): the line runs from the saved (5, 5) to the origin, which then
// becomes the last point. Colour and line type still come from the settings.
TEST(ExchangeFile, MissingFileIsCreatedWithTheRunsCommands) {
  ScratchFolder folder;
  folder.Write("pelno.dat", kSettings);

  const RunResult r = folder.Run({"/R2"});

  EXPECT_EQ(r.exitCode, 0);
  // No host values: layer group and layer 0, no width record so no width.
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), CrLf({"lg0", "ly0", "lc3", "lt13", "5 5 0 0"}));
  EXPECT_EQ(folder.Read("pelno.dat"), SettingsWithLastPoint("0", "0"));
}

// The host normally supplies the axis angle. Without its file the typed numbers come out
// unrotated.
TEST(ExchangeFile, MissingFileR3WorksFromItsArguments) {
  ScratchFolder folder;
  folder.Write("pelno.dat", kSettings);

  folder.Run({"/R3", "1", "2", "3", "4"});

  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), CrLf({"lg0", "ly0", "lc3", "lt13", "1 2 3 4"}));
}

// The run also creates the settings file: the default window place 50, 50, the end of the chain as
// last point, and no presets.
TEST(SettingsFile, MissingFileStartsFromDefaultsAndIsWritten) {
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", kHostFile);

  folder.Run({"/R1"});

  // Position 0 in both lists and width -1 send the host's own values.
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"),
            CrLf({"lg2", "ly3", "lc5", "lt1", "lw5", "10 10 110 10", "110 10 110 60"}));
  EXPECT_EQ(folder.Read("pelno.dat"), Dat({"50", "50", "110", "60", "0", "0", "-1", "0"}));
}

// The file ends after the last point's x, so y keeps its default 0 and the line starts at (7.5,
// 0). What is written back has all eight lines.
TEST(SettingsFile, MissingLinesKeepTheirDefaults) {
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", kHostFile);
  folder.Write("pelno.dat", "120\r\n80\r\n7.5\r\n");

  folder.Run({"/R2"});

  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), CrLf({"lg2", "ly3", "lc5", "lt1", "lw5", "7.5 0 10 10"}));
  EXPECT_EQ(folder.Read("pelno.dat"), Dat({"120", "80", "10", "10", "0", "0", "-1", "0"}));
}

// The count says 5 but three lines follow, one of them empty; they are kept in order and the count
// becomes 3. The unknown switch /R4 draws nothing, so the last point stays and the rest of the
// file can be compared unchanged.
TEST(SettingsFile, PresetsAreEveryLineAfterTheCountWhateverItSays) {
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", kHostFile);
  folder.Write("pelno.dat", Dat({"120", "80", "5", "5", "3", "12", "25", "5", "C=1 L=2 W=", "",
                                 "線色 \xEF\xBD\xB1"}));

  folder.Run({"/R4"});

  EXPECT_EQ(folder.Read("pelno.dat"), Dat({"120", "80", "5", "5", "3", "12", "25", "3",
                                           "C=1 L=2 W=", "", "線色 \xEF\xBD\xB1"}));
}

// The text as UTF-16 bytes, little- or big-endian.
std::string Utf16(std::u16string_view text, bool bigEndian) {
  // Goes unit by unit, so a surrogate pair is written as its two halves in order. The digit 1
  // (0x0031) becomes 31 00 little-endian and 00 31 big-endian.
  std::string bytes;
  for (char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

TEST(SettingsFile, AnsiAndUtf16FilesAreRewrittenAsUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"code page 932, LF", "1\n2\n3\n4\n5\n6\n7\n1\n\x90\xFC\x90\x46\n"},
      {"UTF-16LE, CR", Utf16(u"\uFEFF1\r2\r3\r4\r5\r6\r7\r1\r線色", false)},
      {"UTF-16BE, CR LF", Utf16(u"\uFEFF1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n1\r\n線色\r\n", true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    folder.Write("JWC_TEMP.TXT", kHostFile);
    folder.Write("pelno.dat", c.bytes);

    folder.Run({"/R4"});

    EXPECT_EQ(folder.Read("pelno.dat"), Dat({"1", "2", "3", "4", "5", "6", "7", "1", "線色"}));
  }
}

#ifndef _WIN32
// No answer can be written: the run says so and fails, and the last point
// stays where it was.
TEST(SettingsFile, ReadOnlyFolderLosesNothing) {
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", kHostFile);
  folder.Write("pelno.dat", kSettings);
  folder.MakeReadOnly();

  const RunResult r = folder.Run({"/R1"});

  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "pelno: cannot write the answer to \"" + (folder.Dir() / "JWC_TEMP.TXT").string() +
                       "\": Permission denied\n");
  EXPECT_EQ(folder.Read("pelno.dat"), kSettings);
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), kHostFile);
  EXPECT_EQ(folder.Names(), Sorted({"JWC_TEMP.TXT", kExeName, "pelno.dat"}));
}

// A folder whose path is longer than the system takes a whole path for
// (PATH_MAX bytes), made and reached one part at a time, with a copy of pelno
// in it. Removed afterwards.
class DeepFolder {
 public:
  // Makes the folders one by one relative to the descriptor of the one before, as no call could
  // take the whole path. A part adds 201 bytes with its slash, so with a PATH_MAX of 4096 the loop
  // stops after 21 parts, at 4221 bytes. Afterwards folders_ has one entry more than parts_, and
  // folders_[k] is the parent of parts_[k].
  explicit DeepFolder(const std::filesystem::path& base) : base_(base) {
    int folder = ::open(base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    while (path_.size() <= PATH_MAX) {
      // 200 bytes stay below the usual limit of 255 for a single name, so only the whole path is
      // too long.
      const std::string part(200, static_cast<char>('a' + parts_.size() % 26));
      ::mkdirat(folder, part.c_str(), 0755);
      const int inner = ::openat(folder, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      folders_.push_back(folder);
      folder = inner;
      parts_.push_back(part);
      path_ += "/" + part;
    }
    folders_.push_back(folder);
    std::ifstream exe(PELNO_EXE_PATH, std::ios::binary);
    // Has to follow the push of the innermost folder, since Write reaches it through Inner. Mode
    // 0755 makes the copy executable.
    Write(app_test::kExeName, std::string(std::istreambuf_iterator<char>(exe), {}), 0755);
  }
  // The files go first, then the folders from the innermost outwards, because a folder has to be
  // empty to be removed. Each is removed through its parent's descriptor, so the parent's is
  // closed after that.
  ~DeepFolder() {
    for (const char* name : {"JWC_TEMP.TXT", "pelno.dat", "pelno"}) ::unlinkat(Inner(), name, 0);
    for (std::size_t k = parts_.size(); k-- > 0;) {
      ::unlinkat(folders_[k], parts_[k].c_str(), AT_REMOVEDIR);
      ::close(folders_[k + 1]);
    }
    ::close(folders_[0]);
  }
  // The object owns open descriptors and the folders on disk; a copy would close and remove them a
  // second time.
  DeepFolder(const DeepFolder&) = delete;
  DeepFolder& operator=(const DeepFolder&) = delete;

  std::size_t PathSize() const { return base_.native().size() + path_.size(); }
  // A failed ASSERT here records the failure and leaves this function, but does not end the test
  // that called it.
  void Write(const std::string& name, const std::string& bytes, mode_t mode = 0644) const {
    const int fd = ::openat(Inner(), name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
  }
  std::string Read(const std::string& name) const {
    const int fd = ::openat(Inner(), name.c_str(), O_RDONLY | O_CLOEXEC);
    // A text of its own, so that a comparison tells a missing file from an empty one.
    if (fd < 0) return "(missing)";
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return bytes;
  }
  // Runs the copy from the folder above its own, through the one part of the
  // path that is left, and waits for its exit code.
  int Run(const std::string& arg) const {
    // Empties the stdio buffers before the fork, so the child does not inherit output still
    // waiting to be written.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      // One part and the file name make a path short enough for exec. It is resolved after the
      // change to the parent folder, which is given as a descriptor for the same reason.
      const std::string exe = parts_.back() + "/" + app_test::kExeName;
      if (::fchdir(folders_[folders_.size() - 2]) != 0) ::_exit(126);
      ::execl(exe.c_str(), exe.c_str(), arg.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    // -1 stands for a failed fork or wait and for a child ended by a signal, so it cannot be
    // mistaken for an exit code. 126 and 127 mean that pelno was never started.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  // The folder the run starts from.
  int Outer() const { return folders_[folders_.size() - 2]; }

 private:
  int Inner() const { return folders_.back(); }

  std::filesystem::path base_;
  // The parts joined below the base. Only its length is used, to end the loop and for PathSize.
  std::string path_;
  std::vector<std::string> parts_;
  std::vector<int> folders_;  // the base's, then each part's
};

// However long the executable's path, its own folder's files are the run's,
// and a file of the same name in the folder it was started from is not.
TEST(ExchangeFile, FoundBesideAnExecutableOfAnyPathLength) {
  // Declared before the deep folder, so it is destroyed after it and the deep folders are gone by
  // the time their base is removed.
  ScratchFolder scratch;
  const DeepFolder folder(scratch.Dir());
  ASSERT_GT(folder.PathSize(), static_cast<std::size_t>(PATH_MAX));
  folder.Write("JWC_TEMP.TXT", kHostFile);
  folder.Write("pelno.dat", kSettings);
  // A decoy in the working directory of the run: a program that fell back to the bare file name
  // would read or overwrite it. It has to be deleted at the end, because the deep folder's
  // destructor clears files from the innermost folder only.
  const int outer = ::openat(folder.Outer(), "JWC_TEMP.TXT", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(outer, 0);
  ASSERT_EQ(::write(outer, "unrelated", 9), 9);
  ::close(outer);

  EXPECT_EQ(folder.Run("/R1"), 0);

  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), Answer({"10 10 110 10", "110 10 110 60"}));
  EXPECT_EQ(folder.Read("pelno.dat"), SettingsWithLastPoint("110", "60"));
  char unrelated[16] = {};
  const int fd = ::openat(folder.Outer(), "JWC_TEMP.TXT", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const ssize_t got = ::read(fd, unrelated, sizeof unrelated);
  ::close(fd);
  EXPECT_EQ(std::string(unrelated, got > 0 ? static_cast<std::size_t>(got) : 0), "unrelated");
  ::unlinkat(folder.Outer(), "JWC_TEMP.TXT", 0);
}

// Where the system cannot tell the executable's path (here: no process
// information mounted), the run ends with exit code 1 and touches no file,
// neither beside it nor in the folder it was started from.
TEST(ExchangeFile, UnknownExecutablePathEndsTheRunAndTouchesNoFile) {
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", kHostFile);
  folder.Write("pelno.dat", kSettings);
  const std::string exe = (folder.Dir() / kExeName).string();
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    // Done in the child, so the test process keeps its own process information. The special exit
    // code reports that this system does not allow it, and the parent then skips the test.
    if (!test_support::HideProcInThisProcess()) ::_exit(test_support::kNoMountNamespace);
    // Makes the folder with both files the working directory, so that a fallback to relative names
    // would find and change them. The message the run may print is sent to /dev/null.
    if (::chdir(folder.Dir().c_str()) != 0 || !std::freopen("/dev/null", "w", stderr)) ::_exit(126);
    ::execl(exe.c_str(), exe.c_str(), "/R1", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == test_support::kNoMountNamespace) GTEST_SKIP() << "no mount namespace of our own here";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), kHostFile);
  EXPECT_EQ(folder.Read("pelno.dat"), kSettings);
  EXPECT_EQ(folder.Names(), Sorted({"JWC_TEMP.TXT", kExeName, "pelno.dat"}));
}

// The folder takes no new file, but the user may write both files: the run
// writes them in place, and the host reads the answer, not its own records.
TEST(ExchangeFile, ReadOnlyFolderWithWritableFilesIsAnsweredInPlace) {
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", kHostFile);
  folder.Write("pelno.dat", kSettings);
  // Both files are opened up before the folder is closed: writing into an existing file needs
  // permission on the file, while creating or renaming one needs it on the folder.
  for (const char* name : {"JWC_TEMP.TXT", "pelno.dat"}) {
    std::filesystem::permissions(folder.Dir() / name, std::filesystem::perms::all);
  }
  folder.MakeReadOnly();

  const RunResult r = folder.Run({"/R1"});

  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), Answer({"10 10 110 10", "110 10 110 60"}));
  EXPECT_EQ(folder.Read("pelno.dat"), SettingsWithLastPoint("110", "60"));
  EXPECT_EQ(folder.Names(), Sorted({"JWC_TEMP.TXT", kExeName, "pelno.dat"}));
}

// A settings file the user made read-only is a frozen one: the run leaves it
// as it is, mode included.
TEST(SettingsFile, ReadOnlyFileIsNotReplaced) {
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", kHostFile);
  folder.Write("pelno.dat", kSettings);
  const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                        std::filesystem::perms::others_read;
  // Renaming a new file over the old one needs permission on the folder, not on the file, so a
  // read-only mode alone would not prevent a replacement. That is why the test compares the mode
  // as well as the contents.
  std::filesystem::permissions(folder.Dir() / "pelno.dat", readOnly);
  // The run goes on without privileges, which would otherwise override the modes, so the exchange
  // file must be writable for others.
  std::filesystem::permissions(folder.Dir() / "JWC_TEMP.TXT", std::filesystem::perms::all);
  folder.RunUnprivileged();

  const RunResult r = folder.Run({"/R1"});

  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), Answer({"10 10 110 10", "110 10 110 60"}));
  // The line's end (110, 60) is not saved: the frozen file keeps (5, 5) as its last point.
  EXPECT_EQ(folder.Read("pelno.dat"), kSettings);
  EXPECT_EQ(std::filesystem::status(folder.Dir() / "pelno.dat").permissions(), readOnly);
}

TEST(SettingsFile, FailedWriteKeepsTheOldFile) {
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", kHostFile);
  folder.Write("pelno.dat", kSettings);
  folder.LimitFileSize(20);

  const RunResult r = folder.Run({"/R1"});

  // An answer that cannot be written whole is not left behind half-written,
  // the run fails, and the last point stays where it was.
  // (The file that takes stderr is bound by the same limit.)
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "pelno: cannot write ");
  EXPECT_EQ(folder.Read("pelno.dat"), kSettings);
  EXPECT_EQ(folder.Names(), Sorted({kExeName, "pelno.dat"}));
}

// A file that exists but cannot be read must not be treated like a missing one, which would be
// created with the defaults. The last point of this run is therefore not saved.
TEST(SettingsFile, UnreadableFileIsNotOverwrittenWithTheDefaults) {
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", kHostFile);
  folder.Write("pelno.dat", kSettings);
  const std::filesystem::path settings = folder.Dir() / "pelno.dat";
  // Leaves the owner the right to write but not to read, so writing would succeed and only the
  // failed read can hold the run back.
  std::filesystem::permissions(settings, std::filesystem::perms::owner_write);
  std::filesystem::permissions(folder.Dir() / "JWC_TEMP.TXT", std::filesystem::perms::all);
  folder.RunUnprivileged();

  const RunResult r = folder.Run({"/R1"});

  EXPECT_EQ(r.exitCode, 0);
  // The run draws with the defaults: the host's own colour, line type and width.
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"),
            CrLf({"lg2", "ly3", "lc5", "lt1", "lw5", "10 10 110 10", "110 10 110 60"}));
  // Gives the right to read back, as the test itself has to open the file now.
  std::filesystem::permissions(settings, std::filesystem::perms::owner_read,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(folder.Read("pelno.dat"), kSettings);
  EXPECT_EQ(folder.Names(), Sorted({"JWC_TEMP.TXT", kExeName, "pelno.dat"}));
}

// A text line far beyond the memory the run may take: the file cannot be
// read, and the run ends as any run out of memory does, leaving no exchange
// file for the host to read its own records back from.
// AddressSanitizer needs more address space than any such limit leaves.
TEST(ExchangeFile, FileThatMemoryCannotHoldIsAFailureWithoutAnAnswer) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space limit and AddressSanitizer do not mix";
#endif
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", kHostFile + "ch 0 0 1 0 \"" + std::string(64 << 20, 'x') + "\r\n");
  folder.Write("pelno.dat", kSettings);
  folder.LimitAddressSpace(96 << 20);  // the text alone takes 128 MiB as UTF-16

  const RunResult r = folder.Run({"/R1"});

  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_EQ(r.err, "pelno: cannot read \"" + (folder.Dir() / "JWC_TEMP.TXT").string() +
                       "\": Cannot allocate memory; no answer was written\n");
  EXPECT_EQ(folder.Names(), Sorted({kExeName, "pelno.dat"}));
  EXPECT_EQ(folder.Read("pelno.dat"), kSettings);
}
#endif

// The dialog's module beside the built executable; absent when Qt was not found.
#if !defined(_WIN32)  // the Qt dialog's module; Windows builds the dialog in (test_*_win32.cpp)
const std::filesystem::path kDialogModule =
    std::filesystem::path(PELNO_EXE_PATH).parent_path() / "pelno_qt.so";

// A folder for a settings run with the dialog: its module, the host's file
// and settings, and Qt drawing off screen.
void PrepareDialogRun(ScratchFolder& folder) {
  std::filesystem::copy_file(kDialogModule, folder.Dir() / "pelno_qt.so");
  folder.Write("JWC_TEMP.TXT", kHostFile);
  folder.Write("pelno.dat", kSettings);
  folder.SetEnvironment("QT_QPA_PLATFORM", "offscreen");
}

TEST(SettingsRun, OpensTheDialogAndWaitsWithoutTouchingTheFiles) {
  if (!std::filesystem::exists(kDialogModule)) GTEST_SKIP() << "built without the Qt dialog";
  ScratchFolder folder;
  PrepareDialogRun(folder);

  const RunResult r = folder.Run({}, 1500);

  EXPECT_TRUE(r.stillRunning) << "exit " << r.exitCode << ": " << r.err;
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), kHostFile);
  EXPECT_EQ(folder.Read("pelno.dat"), kSettings);
}

// Started twice, the second settings run of a folder says in one line that
// the first has the window open, and ends without touching the files.
TEST(SettingsRun, ASecondRunWhileTheFirstIsOpenSaysSoAndEnds) {
  if (!std::filesystem::exists(kDialogModule)) GTEST_SKIP() << "built without the Qt dialog";
  ScratchFolder folder;
  PrepareDialogRun(folder);
  const ScratchFolder::Started first = folder.Begin({});
  for (int waited = 0; waited < 20000 && !std::filesystem::exists(folder.Dir() / ".pelno.dat.open"); waited += 10) {
    ::usleep(10000);
  }
  ASSERT_TRUE(std::filesystem::exists(folder.Dir() / ".pelno.dat.open"));

  const RunResult second = folder.Run({}, 20000);

  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(second.err, "pelno: the settings of \"" + (folder.Dir() / "").string() +
                            "\" are open in another window\n");
  EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), kHostFile);
  EXPECT_EQ(folder.Read("pelno.dat"), kSettings);
  ::kill(first.pid, SIGKILL);
  EXPECT_TRUE(folder.Finish(first, 20000).signal == SIGKILL);
}

// Two ways to have no dialog: the module is not beside the program, or it is there but Qt finds no
// display. Both must end with exit code 1 and a message, with the host's file still holding its
// own records.
TEST(SettingsRun, WithoutADialogSaysWhyInOneLineAndLeavesTheFiles) {
  struct Case {
    const char* name;
    bool withModule;
  };
  for (const Case& c : {Case{"no module", false}, Case{"no display", true}}) {
    SCOPED_TRACE(c.name);
    // Leaves out just this case; the one without a module can be tested in any build.
    if (c.withModule && !std::filesystem::exists(kDialogModule)) continue;
    ScratchFolder folder;
    if (c.withModule) std::filesystem::copy_file(kDialogModule, folder.Dir() / "pelno_qt.so");
    folder.Write("JWC_TEMP.TXT", kHostFile);
    folder.Write("pelno.dat", kSettings);
    // A display inherited from the environment of the tests would let the second case open its
    // dialog and wait.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
      folder.SetEnvironment(name, nullptr);
    }

    const RunResult r = folder.Run({}, 10000);

    EXPECT_EQ(r.exitCode, 1);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(r.err.rfind("pelno: ", 0), 0u) << r.err;
    // The first line feed must be the last character, which means exactly one line. An empty text
    // would pass too, since both sides become npos, but the prefix check before it rules that out.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(folder.Read("JWC_TEMP.TXT"), kHostFile);
    EXPECT_EQ(folder.Read("pelno.dat"), kSettings);
  }
}
#endif

}  // namespace
