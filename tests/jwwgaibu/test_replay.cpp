// Entity replay: the re-senders' command order with and without overrides, the
// polyline grouping against a literal reference, and cancelling with Esc.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "FailingAllocation.h"
#include "JGTestAccess.h"
#include "JwwGaibu.h"
#include "MyFunc.h"

namespace {

using A = TJGdataTestAccess;
using Lines = std::vector<std::string>;
using Overrides = std::array<int32_t, 8>;

// For layer group and layer, any value outside 0 to 15 keeps the entity's own; for colour, line
// type and width only -1 does. The last slot has no keep value, so 0 merely fills it.
constexpr Overrides kKeep = {-1, -1, -1, -1, -1, -1, -1, 0};

// The output buffer as ASCII lines (other characters as ~).
Lines Output(const TJGdata& jg) {
  Lines out;
  for (int32_t k = 0; k < jg.t_MemN; ++k) {
    std::string line;
    // Works per UTF-16 unit, so a character outside the basic plane shows as two tildes.
    for (char16_t c : jg.t_Mem[k].str()) line.push_back(c < 128 ? static_cast<char>(c) : '~');
    out.push_back(line);
  }
  return out;
}

Lines Concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Has the same signature as EntAllp, so the out-of-memory test can loop over both as plain
// function pointers.
void EntAll(TJGdata& jg, const Overrides& o) {
  jg.S_EntAll(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]);
}

void EntAllp(TJGdata& jg, const Overrides& o) {
  jg.S_EntAllp(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]);
}

// ---- Esc key probe that counts its calls ----------------------------------------

int64_t g_polls = 0;
int64_t g_pressAt = 0;  // the call that finds Esc held, 0 never
const TJGdata* g_watched = nullptr;
std::vector<int32_t> g_bufferAtPoll;

// Counts before it compares, so a g_pressAt of 1 means the very first poll. The >= keeps the key
// held from that call on. The buffer length is noted before the answer, so it shows what was
// queued when the poll came.
bool CountingProbe() {
  ++g_polls;
  if (g_watched != nullptr) g_bufferAtPoll.push_back(g_watched->t_MemN);
  return g_pressAt != 0 && g_polls >= g_pressAt;
}

// Installs CountingProbe for one scope and puts the former probe back afterwards. The probe takes
// no arguments, so its state lives in globals that each constructor resets. Two keys alive at once
// would share those counters, so scopes must not overlap. g_polls keeps its value after
// destruction, until the next key is made.
class EscKey {
 public:
  explicit EscKey(int pressAt, const TJGdata* watched = nullptr) {
    g_polls = 0;
    g_pressAt = pressAt;
    g_watched = watched;
    g_bufferAtPoll.clear();
    previous_ = SetEscProbe(&CountingProbe);
  }
  ~EscKey() {
    SetEscProbe(previous_);
    // The watched object may be gone before the next key is made, so no pointer to it is left
    // behind. For the same reason a key that watches a TJGdata must be declared after it, so that
    // it is destroyed first.
    g_watched = nullptr;
  }
  // A copy would restore the former probe a second time, possibly over a newer one.
  EscKey(const EscKey&) = delete;
  EscKey& operator=(const EscKey&) = delete;

 private:
  EscProbe previous_ = nullptr;
};

// ---- Re-senders ------------------------------------------------------------------

// Attributes in force while each case builds its entity; the replay starts from
// S_Init, so every attribute line is forced out once.
void ChooseAttributes(TJGdata& jg) {
  // Needed for the lw lines in the expected bodies; tests that leave WidF alone expect none.
  jg.WidF = true;
  jg.A_LGrp(3);
  jg.A_Lay(4);
  jg.A_Col(5, 0);
  jg.A_Ltp(6, 0);
  jg.A_Wid(7);
  jg.A_Attr(1);
  jg.A_PCol(8, 0);
  jg.A_SCol(255);
  jg.A_Mbs(2);
  jg.A_Font(u"F");
  jg.A_Mjs(3, 1, 1, 1, 9, 0);  // the host's entry 3: 3 x 3, spacing 0, colour 2
}

// Layer group 0, layer 1, colour 2, line type 3, width 9, text colour 4,
// base point 5; a8 only counts with colour 10.
constexpr Overrides kOverride = {0, 1, 2, 3, 9, 4, 5, 65280};

const Lines kKeepHead = {"lg3", "ly4"};
const Lines kOverrideHead = {"lg0", "ly1"};
// A replay ends by going back to CurLGrp and CurLay, both 0 here. The kept entity leaves 3 and 4
// in force, so both lines are written.
const Lines kKeepClose = {"lg0", "ly0"};
const Lines kOverrideClose = {"ly0"};  // "lg0" repeats the layer group just written

// One entity and the lines it must give. The layer lines are left out of the body because they
// depend only on the overrides, not on the kind of entity.
struct ResendCase {
  const char* name;
  std::function<void(TJGdata&)> build;
  Overrides overrides;
  Lines body;  // between the layer lines and the closing layer lines
};

// Each body also fixes which attributes a kind sends. Points take the colour from A_PCol (pn8) and
// no line type, and solids with three or four corners send neither line type nor width. Overriding
// the text colour turns "cn3" into "cn0 3 3 0 4", which is the size and spacing of entry 3 with
// the new colour. A dimension with empty text gets its measured length: from (0, 0) to (3, 4) that
// is "5".
const ResendCase kResendCases[] = {
    {"line", [](TJGdata& g) { g.A_Line(0, 0, 1, 1); }, kKeep,
     {"lc5", "lt6", "lw7", "z1", "0 0 1 1"}},
    {"line overridden", [](TJGdata& g) { g.A_Line(0, 0, 1, 1); }, kOverride,
     {"lc2", "lt3", "lw9", "z1", "0 0 1 1"}},
    {"circle", [](TJGdata& g) { g.A_Circle(1, 2, 3); }, kKeep,
     {"lc5", "lt6", "lw7", "z1", "ci 1 2 3"}},
    {"circle overridden", [](TJGdata& g) { g.A_Circle(1, 2, 3); }, kOverride,
     {"lc2", "lt3", "lw9", "z1", "ci 1 2 3"}},
    {"arc", [](TJGdata& g) { g.A_Arc(1, 2, 3, 10, 20, 0.5, 45); }, kKeep,
     {"lc5", "lt6", "lw7", "z1", "ci 1 2 3 10 20 0.5 45"}},
    {"arc overridden", [](TJGdata& g) { g.A_Arc(1, 2, 3, 10, 20, 0.5, 45); }, kOverride,
     {"lc2", "lt3", "lw9", "z1", "ci 1 2 3 10 20 0.5 45"}},
    {"point", [](TJGdata& g) { g.A_Ten(1, 2); }, kKeep, {"pn8", "lw7", "z1", "pt 1 2"}},
    {"point overridden", [](TJGdata& g) { g.A_Ten(1, 2); }, kOverride,
     {"pn2", "lw9", "z1", "pt 1 2"}},
    {"mark", [](TJGdata& g) { g.A_Mark(1, 2, 2, 30, 4); }, kKeep,
     {"pn8", "lw7", "z1", "pt 1 2 2 30 4"}},
    {"mark overridden", [](TJGdata& g) { g.A_Mark(1, 2, 2, 30, 4); }, kOverride,
     {"pn2", "lw9", "z1", "pt 1 2 2 30 4"}},
    {"text", [](TJGdata& g) { g.A_Text(1, 1, 2, 1, 0, u"abc"); }, kKeep,
     {"cn3", "cc2", "cn\"$F", "z1", "cv 1 2 1 0 \"abc"}},
    {"text overridden", [](TJGdata& g) { g.A_Text(1, 1, 2, 1, 0, u"abc"); }, kOverride,
     {"cn0 3 3 0 4", "cc5", "cn\"$F", "z1", "cv 1 2 1 0 \"abc"}},
    {"dimension", [](TJGdata& g) { g.A_Dim(0, 0, 3, 4, 10, 11, 1, 0, u""); }, kKeep,
     {"lc5", "lt6", "lw7", "cn3", "cc2", "cn\"$F", "z1", "msg", "0 0 3 4", "cs 10 11 1 0 \"",
      "5"}},
    {"dimension overridden", [](TJGdata& g) { g.A_Dim(0, 0, 3, 4, 10, 11, 1, 0, u""); },
     kOverride,
     {"lc2", "lt3", "lw9", "cn0 3 3 0 4", "cc5", "cn\"$F", "z1", "msg", "0 0 3 4",
      "cs 10 11 1 0 \"", "5"}},
    {"solid2", [](TJGdata& g) { g.A_Solid2(0, 0, 1, 0); }, kKeep,
     {"lc5", "lw7", "z1", "sl 0 0 1 0"}},
    {"solid2 overridden", [](TJGdata& g) { g.A_Solid2(0, 0, 1, 0); }, kOverride,
     {"lc2", "lw9", "z1", "sl 0 0 1 0"}},
    {"solid3", [](TJGdata& g) { g.A_Solid3(0, 0, 1, 0, 0, 1); }, kKeep,
     {"lc5", "z1", "sl 0 0 1 0 0 1"}},
    {"solid3 overridden", [](TJGdata& g) { g.A_Solid3(0, 0, 1, 0, 0, 1); }, kOverride,
     {"lc2", "z1", "sl 0 0 1 0 0 1"}},
    {"solid4", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1); }, kKeep,
     {"lc5", "z1", "sl 0 0 1 0 1 1 0 1"}},
    {"solid4 overridden", [](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1); }, kOverride,
     {"lc2", "z1", "sl 0 0 1 0 1 1 0 1"}},
    {"solidC", [](TJGdata& g) { g.A_SolidC(1, 2, 3, 0.5, 10, 20, 30, 5); }, kKeep,
     {"lc5", "z1", "sc 1 2 3 0.5 10 20 30 5"}},
    {"solidC overridden", [](TJGdata& g) { g.A_SolidC(1, 2, 3, 0.5, 10, 20, 30, 5); }, kOverride,
     {"lc2", "z1", "sc 1 2 3 0.5 10 20 30 5"}},
    {"solidD", [](TJGdata& g) { g.A_SolidD(1, 2, 3, 0.5, 10, 20, 30, 100); }, kKeep,
     {"lc5", "lw7", "z1", "se 1 2 3 0.5 10 20 30 100"}},
    {"solidD overridden", [](TJGdata& g) { g.A_SolidD(1, 2, 3, 0.5, 10, 20, 30, 100); },
     kOverride, {"lc2", "lw9", "z1", "se 1 2 3 0.5 10 20 30 100"}},
    {"solidO", [](TJGdata& g) { g.A_SolidO(1, 2, 3, 0.5, 10, 20, 30, 2); }, kKeep,
     {"lc5", "z1", "so 1 2 3 0.5 10 20 30 2"}},
    {"solidO overridden", [](TJGdata& g) { g.A_SolidO(1, 2, 3, 0.5, 10, 20, 30, 2); }, kOverride,
     {"lc2", "z1", "so 1 2 3 0.5 10 20 30 2"}},
    {"solidG", [](TJGdata& g) { g.A_SolidG(1, 2, 3, 0.5, 10, 20, 30, 2); }, kKeep,
     {"lc5", "z1", "sg 1 2 3 0.5 10 20 30 2"}},
    {"solidG overridden", [](TJGdata& g) { g.A_SolidG(1, 2, 3, 0.5, 10, 20, 30, 2); }, kOverride,
     {"lc2", "z1", "sg 1 2 3 0.5 10 20 30 2"}},
    {"RGB solid", [](TJGdata& g) {
       // Replaces colour 5 from ChooseAttributes. Only with colour 10 does the value given to
       // A_SCol reach the output, as "lc10 255".
       g.A_Col(10, 0);
       g.A_Solid3(0, 0, 1, 0, 0, 1);
     }, kKeep,
     {"lc10 255", "z1", "sl 0 0 1 0 0 1"}},
    {"RGB solid overridden by colour 2",
     [](TJGdata& g) {
       // The entity still carries 255, but the override by colour 2 drops it, so plain "lc2" is
       // expected.
       g.A_Col(10, 0);
       g.A_Solid3(0, 0, 1, 0, 0, 1);
     }, kOverride,
     {"lc2", "z1", "sl 0 0 1 0 0 1"}},
    {"solid overridden by an RGB value",
     [](TJGdata& g) { g.A_Solid2(0, 0, 1, 0); }, {0, 1, 10, 3, 9, 4, 5, 65280},
     {"lc10 65280", "lw9", "z1", "sl 0 0 1 0"}},
};

// Runs every case through both re-senders. A single entity without a curve number forms no group,
// so S_EntAllp must give the same lines as S_EntAll.
TEST(Resenders, SendAttributesThenTheEntity) {
  for (const ResendCase& c : kResendCases) {
    for (bool polyline : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (polyline ? " (S_EntAllp)" : " (S_EntAll)"));
      TJGdata jg;
      ChooseAttributes(jg);
      c.build(jg);
      // The attribute calls must not add entities themselves, or the body would be compared with
      // the wrong output.
      ASSERT_EQ(jg.EntN, 1);
      jg.S_Init();
      polyline ? EntAllp(jg, c.overrides) : EntAll(jg, c.overrides);
      // Layer group 0 in the first slot stands for "overridden", which holds for the sets used in
      // the table. A case with another layer group would need its own head and closing lines.
      const bool over = c.overrides[0] == 0;
      const Lines expected = Concat(Concat(over ? kOverrideHead : kKeepHead, c.body),
                                    over ? kOverrideClose : kKeepClose);
      EXPECT_EQ(Output(jg), expected);
    }
  }
}

TEST(Resenders, KeepValuesAndPassedOnValues) {
  TJGdata jg;
  jg.A_LGrp(3);
  jg.A_Lay(4);
  jg.A_Line(0, 0, 1, 0);
  jg.S_Init();
  // Layer group 16 and layer -5 are out of range, so the entity's 3 and 4 stay. Colour -2 is not
  // the keep value and is passed on unchecked as "lc-2".
  EntAll(jg, {16, -5, -2, -1, -1, -1, -1, 0});  // only -1 keeps a colour
  EXPECT_EQ(Output(jg), (Lines{"lg3", "ly4", "lc-2", "lt1", "0 0 1 0", "lg0", "ly0"}));
}

TEST(Resenders, RepeatedAttributesAreSuppressed) {
  TJGdata jg;
  jg.WidF = true;
  jg.A_Col(3, 0);
  jg.A_Line(0, 0, 1, 0);
  jg.A_Col(10, 0);
  jg.A_SCol(255);
  jg.A_Solid3(0, 0, 1, 0, 0, 1);
  jg.A_Col(3, 0);
  jg.A_Mjs(3, 0, 0, 0, 0, 0);
  jg.A_Text(0, 0, 0, 1, 0, u"a");
  jg.A_Text(0, 0, 0, 1, 0, u"b");
  jg.S_Init();
  // The line sets colour 2, line type 5 and width 50. The solid's colour 10 also becomes 2, so no
  // second lc line comes, and text b repeats all of text a's attributes, leaving only its ch line.
  // The closing layer lines repeat 0 and 0 and vanish too. No font was chosen, so the default name
  // appears, with its non-ASCII characters as tildes.
  EntAll(jg, {-1, -1, 2, 5, 50, -1, -1, 0});
  // Colour 2 is in force when the solid comes, and a three-point solid has no width.
  EXPECT_EQ(Output(jg), (Lines{"lg0", "ly0", "lc2", "lt5", "lw50", "0 0 1 0", "sl 0 0 1 0 0 1",
                               "cn3", "cc0", "cn\"$<~~ ~~~~>", "ch 0 0 1 0 \"a",
                               "ch 0 0 1 0 \"b"}));
}

TEST(Replay, BlockInsertsAndUnknownKindsAreSkipped) {
  TJGdata jg;
  jg.A_Line(0, 0, 1, 0);
  jg.EntBlk.resize(1000);
  jg.EntBlkN = 1;
  // Writes index entries directly, with kinds no A_ call would give: 0, a negative one and one
  // past the last. They lie between a line and a point, so the test also shows that the replay
  // goes on after them.
  A::AddEntNo(jg, kEntBlk, 0);
  A::AddEntNo(jg, 0, 0);
  A::AddEntNo(jg, -1, 0);
  A::AddEntNo(jg, kLastEntKind + 1, 0);
  jg.A_Ten(2, 3);
  jg.S_Init();
  const Lines expected = {"lg0", "ly0", "lc1", "lt1", "0 0 1 0", "pn1", "pt 2 3"};
  EntAll(jg, kKeep);
  EXPECT_EQ(Output(jg), expected);
  jg.StopJwwGaibu();
  // StopJwwGaibu empties the buffer but leaves the attributes in force. Without this reset the
  // second replay would suppress its lg, ly, lc and lt lines and differ from the first.
  jg.S_Init();
  EntAllp(jg, kKeep);
  EXPECT_EQ(Output(jg), expected);
}

TEST(Replay, ZusunWritesBzFirst) {
  for (bool polyline : {false, true}) {
    TJGdata jg;
    jg.A_Line(0, 0, 1, 0);
    jg.Zusun = true;
    jg.S_Init();
    polyline ? EntAllp(jg, kKeep) : EntAll(jg, kKeep);
    EXPECT_EQ(Output(jg), (Lines{"bz", "lg0", "ly0", "lc1", "lt1", "0 0 1 0"}));
  }
}

TEST(Replay, EmptyIndexNeverPollsEsc) {
  for (bool polyline : {false, true}) {
    EscKey esc(0);
    TJGdata jg;
    jg.Zusun = true;
    jg.CurLGrp = 2;
    jg.S_Init();
    polyline ? EntAllp(jg, kKeep) : EntAll(jg, kKeep);
    // Only bz and the closing layer lines remain. lg2 comes from CurLGrp, since no entity has set
    // a layer.
    EXPECT_EQ(Output(jg), (Lines{"bz", "lg2", "ly0"}));
    EXPECT_EQ(g_polls, 0);
  }
}

// ---- Polyline grouping ---------------------------------------------------------

// Lines at the given curve numbers, line k from (0, 0) to (k + 1, 0); a curve
// number of -100 stands for a circle of radius 1.
TJGdata LinesOfCurves(const std::vector<int32_t>& curves) {
  TJGdata jg;
  for (int32_t c : curves) {
    if (c == -100) {
      jg.A_Circle(0, 0, 1);
      continue;
    }
    // The end point numbers the lines, so each can be recognised in the output. Circles are not
    // counted: {2, -100, 2} gives lines ending at 1 and 2.
    jg.A_Line(0, 0, jg.EntLineN + 1, 0);
    jg.EntLine[jg.EntLineN - 1].CrvNo = c;
  }
  // Puts the default attributes in force and then throws their lines away, so that a replay writes
  // nothing but geometry and group marks.
  jg.S_Init();
  jg.S_LGrp(0);
  jg.S_Lay(0);
  jg.S_Col(1, 0);
  jg.S_Ltp(1, 0);
  jg.StopJwwGaibu();
  return jg;
}

TEST(Polyline, CurvesFollowEverythingElseAsOneGroupEach) {
  TJGdata jg = LinesOfCurves({2, -100, 2});
  // Copied before the first replay, which changes both the buffer and the attributes in force.
  TJGdata plain = jg;
  EntAllp(jg, kKeep);
  EXPECT_EQ(Output(jg), (Lines{"ci 0 0 1", "pl", "0 0 1 0", "0 0 2 0", "#"}));
  EntAll(plain, kKeep);
  EXPECT_EQ(Output(plain), (Lines{"0 0 1 0", "ci 0 0 1", "0 0 2 0"}));
}

TEST(Polyline, GroupsByCurveNumberWhereverTheLinesLie) {
  TJGdata jg = LinesOfCurves({3, 0, 1, 3, -1, 1, 5, -100, 3});
  EntAllp(jg, kKeep);
  EXPECT_EQ(Output(jg), (Lines{"0 0 2 0", "0 0 5 0", "ci 0 0 1",    // not curve lines
                               "pl", "0 0 3 0", "0 0 6 0", "#",      // curve 1
                               "pl", "0 0 1 0", "0 0 4 0", "0 0 8 0", "#",  // curve 3
                               "pl", "0 0 7 0", "#"}));              // curve 5, one line
}

TEST(Polyline, EveryCurveNumberUpToTheHighestPollsEsc) {
  // The largest Integer as the highest curve number: the second pass still ends
  // after polling for it (a 32-bit loop counter would run past it).
  const struct {
    int32_t highest;
    // One poll at index position 0 plus one for each curve number up to the highest, whether or
    // not a line has it. The sum for INT32_MAX needs 64 bits.
    int64_t polls;
  } kCases[] = {{5, 1 + 5}, {INT32_MAX, 1 + int64_t{INT32_MAX}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.highest);
    EscKey esc(0);
    TJGdata jg = LinesOfCurves({c.highest, 1});
    EntAllp(jg, kKeep);
    EXPECT_EQ(Output(jg), (Lines{"pl", "0 0 2 0", "#", "pl", "0 0 1 0", "#"}));
    EXPECT_EQ(g_polls, c.polls);
  }
}

// The replay with polylines exactly as its definition reads: one walk of the
// index per curve number and a forward search for each line's successor.
void ReferenceLine(TJGdata& jg, int32_t i, int32_t pos, int32_t& crv, const Overrides& o) {
  // crv is the curve number of the open group, 0 when none is open, and is handed from call to
  // call. The entry after pos decides whether the group stays open, so pos need not be the line's
  // own position.
  const TJwwEntLine& e = jg.EntLine[i];
  jg.S_LGrp(o[0] >= 0 && o[0] <= 15 ? o[0] : e.att.LGrp);
  jg.S_Lay(o[1] >= 0 && o[1] <= 15 ? o[1] : e.att.Lay);
  jg.S_Col(o[2] != -1 ? o[2] : e.att.Col, 0);
  jg.S_Ltp(o[3] != -1 ? o[3] : e.att.Ltp, 0);
  jg.S_Wid(o[4] != -1 ? o[4] : e.att.Wid);
  // The group opens after the line's layer, colour, line type and width but before its attribute,
  // an order that shows in the output.
  if (e.CrvNo > 0 && e.CrvNo != crv) {
    jg.S_PLineStart();
    crv = e.CrvNo;
  }
  jg.S_Attr(e.att.Attr);
  jg.S_Line(e.x1, e.y1, e.x2, e.y2);
  // In the second pass pos + 1 is the next line of the same curve. A pos of EntN + 1 fails the
  // bound, so the curve's last line closes its group.
  const bool open = pos + 1 <= jg.EntN - 1 && jg.EntNo[pos + 1].yn == kEntLine && crv > 0 &&
                    jg.EntLine[jg.EntNo[pos + 1].no].CrvNo == crv;
  if (!open && crv > 0) {
    jg.S_PLineEnd();
    crv = 0;
  }
}

void ReferenceCircle(TJGdata& jg, int32_t i, const Overrides& o) {
  const TJwwEntCircle& e = jg.EntCirc[i];
  jg.S_LGrp(o[0] >= 0 && o[0] <= 15 ? o[0] : e.att.LGrp);
  jg.S_Lay(o[1] >= 0 && o[1] <= 15 ? o[1] : e.att.Lay);
  jg.S_Col(o[2] != -1 ? o[2] : e.att.Col, 0);
  jg.S_Ltp(o[3] != -1 ? o[3] : e.att.Ltp, 0);
  jg.S_Wid(o[4] != -1 ? o[4] : e.att.Wid);
  jg.S_Attr(e.att.Attr);
  jg.S_Circle(e.cx, e.cy, e.cr);
}

void ReferenceEntAllp(TJGdata& jg, const Overrides& o) {
  if (jg.Zusun) jg.SendMem(u"bz");
  bool cancelled = false;
  int32_t crv = 0;
  int32_t highest = 0;
  for (int32_t p = 0; p < jg.EntN; ++p) {
    if (p % 100 == 0 && EscPressed()) {
      cancelled = true;
      break;
    }
    const TJwwEntNo e = jg.EntNo[p];
    if (e.yn == kEntLine) {
      const int32_t c = jg.EntLine[e.no].CrvNo;
      if (c > 0) {
        // Curve lines are put off to the second pass; the first only notes how far that pass must
        // count.
        highest = std::max(highest, c);
      } else {
        ReferenceLine(jg, e.no, p, crv, o);
      }
    } else if (e.yn == kEntCirc) {
      ReferenceCircle(jg, e.no, o);
    }
  }
  if (!cancelled && highest > 0) {
    for (int32_t j = 1; j <= highest; ++j) {
      if (EscPressed()) {
        cancelled = true;
        break;
      }
      crv = 0;
      for (int32_t p = 0; p < jg.EntN; ++p) {
        if (jg.EntNo[p].yn != kEntLine || jg.EntLine[jg.EntNo[p].no].CrvNo != j) continue;
        // Stands for "no further line of this curve" and is past any index position, even after
        // adding 1.
        int32_t pos = jg.EntN + 1;
        for (int32_t q = p + 1; q < jg.EntN; ++q) {
          if (jg.EntNo[q].yn == kEntLine && jg.EntLine[jg.EntNo[q].no].CrvNo == j) {
            pos = q - 1;
            break;
          }
        }
        ReferenceLine(jg, jg.EntNo[p].no, pos, crv, o);
      }
    }
  }
  // Must come before the closing layer lines: they are the only output that survives a cancelled
  // replay.
  if (cancelled) jg.StopJwwGaibu();
  jg.S_LGrp(jg.CurLGrp);
  jg.S_Lay(jg.CurLay);
}

TEST(Polyline, MatchesTheLiteralDefinitionOnRandomIndexes) {
  std::mt19937 rng(20240611);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Curve numbers beyond 16 bits in some rounds, drawn from a few values so
  // that curves still share lines.
  const int32_t wideCurves[] = {1, 2, 255, 256, 65535, 65536, 65537, 70000, 131072};
  for (int round = 0; round < 320; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const bool wide = round % 16 == 0;
    TJGdata jg;
    jg.WidF = pick(0, 1) == 1;
    jg.Zusun = pick(0, 3) == 0;
    jg.CurLGrp = pick(0, 2);
    jg.CurLay = pick(0, 2);
    const int highest = pick(1, 12);
    // The reference walks the whole index for every number up to the highest. With 131072 and 60
    // entries that is already about 7.9 million steps, so wide rounds stay short.
    const int n = wide ? pick(0, 60) : pick(0, 350);
    for (int k = 0; k < n; ++k) {
      jg.A_LGrp(pick(0, 2));
      jg.A_Lay(pick(0, 2));
      jg.A_Col(pick(1, 3), 0);
      jg.A_Wid(pick(0, 1));
      jg.A_Attr(pick(0, 4) == 0 ? 1 : 0);
      if (pick(0, 5) == 0) {
        jg.A_Circle(k, 0, 1);
        continue;
      }
      // Touching and separate lines, now and then a degenerate one.
      const double x = pick(0, 9) == 0 ? 0.0 : k;
      jg.A_Line(0, 0, x + 1, pick(0, 1));
      TJwwEntLine& line = jg.EntLine[jg.EntLineN - 1];
      // Edits the stored record, so the line starts and ends at (0, 0) whatever A_Line was given.
      if (pick(0, 20) == 0) line.x2 = line.y2 = 0;
      line.CrvNo = wide ? wideCurves[pick(0, 8)] : pick(-1, highest);
    }
    // Layer values from -1 to 16 reach one step past the valid range on either side, so random
    // rounds test keeping as well as overriding.
    const Overrides o = pick(0, 1) == 0 ? kKeep
                                        : Overrides{pick(-1, 16), pick(-1, 16), pick(-1, 4),
                                                    pick(-1, 2), pick(-1, 3), -1, -1, 0};
    // With at most 350 entities the first pass polls up to four times, so 1 to 12 can hit either
    // pass, or come too late to cancel anything.
    const int pressAt = pick(0, 2) == 0 ? pick(1, 12) : 0;
    jg.S_Init();
    TJGdata reference = jg;
    int64_t referencePolls = 0;
    {
      // The inner scope ends this key before the next is made, and its count is saved because the
      // next constructor resets it.
      EscKey esc(pressAt);
      ReferenceEntAllp(reference, o);
      referencePolls = g_polls;
    }
    EscKey esc(pressAt);
    EntAllp(jg, o);
    EXPECT_EQ(Output(jg), Output(reference));
    EXPECT_EQ(g_polls, referencePolls);
    // Equal output is not enough: the state left behind decides which attribute lines later calls
    // suppress.
    EXPECT_EQ(A::w_Col(jg), A::w_Col(reference));
    EXPECT_EQ(A::w_FlgLay(jg), A::w_FlgLay(reference));
  }
}

// ---- Cancelling with Esc -----------------------------------------------------------

TJGdata ManyLines(int n) {
  TJGdata jg;
  for (int k = 0; k < n; ++k) jg.A_Line(0, 0, 1, k);
  jg.S_Init();
  return jg;
}

TEST(Esc, PolledBeforeEveryHundredthEntity) {
  TJGdata jg = ManyLines(250);
  EscKey esc(0, &jg);
  EntAll(jg, kKeep);
  // Entity 0 writes four attribute lines and itself, every later one only itself.
  EXPECT_EQ(g_bufferAtPoll, (std::vector<int32_t>{0, 104, 204}));
  // The closing lg0 and ly0 are already in force and add nothing to the count.
  EXPECT_EQ(jg.t_MemN, 250 + 4);
}

TEST(Esc, HeldAtTheStartEmptiesEverythingBeforeTheReplay) {
  for (bool polyline : {false, true}) {
    SCOPED_TRACE(polyline ? "S_EntAllp" : "S_EntAll");
    TJGdata jg = ManyLines(3);
    jg.Zusun = true;
    // Queued before the replay, yet discarded with the bz line when Esc is found. The closing
    // layer lines still appear, because nothing has set a layer since S_Init.
    jg.SendMem(u"h#before");
    EscKey esc(1);
    polyline ? EntAllp(jg, kKeep) : EntAll(jg, kKeep);
    EXPECT_EQ(Output(jg), (Lines{"lg0", "ly0"}));
    EXPECT_EQ(g_polls, 1);
  }
}

TEST(Esc, CancelledReplayWithSuppressedLayersSavesHq) {
  TJGdata jg = ManyLines(3);
  // Puts layer group 0 and layer 0 in force, so the closing lines are suppressed and the cancelled
  // replay leaves an entirely empty buffer. Saving that must give "hq".
  jg.S_LGrp(0);
  jg.S_Lay(0);
  EscKey esc(1);
  EntAll(jg, kKeep);
  EXPECT_EQ(jg.t_MemN, 0);
  const std::filesystem::path file =
      std::filesystem::path(testing::TempDir()) / "replay_esc_hq.txt";
  ASSERT_TRUE(jg.SaveTempFile(file.u16string()));
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  in.close();  // Windows deletes no file that is open
  EXPECT_EQ(bytes, "hq\r\n");
  std::filesystem::remove(file);
}

TEST(Esc, CancelAtALaterPointOfTheFirstPass) {
  for (bool polyline : {false, true}) {
    SCOPED_TRACE(polyline ? "S_EntAllp" : "S_EntAll");
    TJGdata jg = ManyLines(250);
    jg.EntLine[0].CrvNo = 1;  // would need a second pass
    EscKey esc(2);
    polyline ? EntAllp(jg, kKeep) : EntAll(jg, kKeep);
    EXPECT_EQ(g_polls, 2);  // positions 0 and 100, no second pass
    // The closing layer lines repeat what the discarded lines set.
    EXPECT_EQ(Output(jg), Lines{});
  }
}

TEST(Esc, CancelInTheSecondPassStopsAtThatCurveNumber) {
  TJGdata jg = LinesOfCurves({5, -100, 1});
  // Differs from the layer 0 that LinesOfCurves leaves in force, so one closing line shows. The
  // circle and the finished group of curve 1 are discarded.
  jg.CurLay = 3;
  EscKey esc(4);  // position 0, curves 1 and 2, then curve 3
  EntAllp(jg, kKeep);
  EXPECT_EQ(g_polls, 4);
  EXPECT_EQ(Output(jg), Lines{"ly3"});
}

// ---- Running out of memory ----------------------------------------------------------

// Every allocation of a replay is refused in turn: the replay returns, keeps
// what it had queued, and the answer then cannot be written until the buffer
// is emptied; the replay that ran out of nothing matches one in plenty.
TEST(OutOfMemory, ReplayDropsTheRestAndLosesTheAnswer) {
  TJGdata model = LinesOfCurves({3, 0, 1, 3, -100, 1, 2, 2});
  const std::u16string kLong(300, u'x');  // longer than the writer's first room
  model.A_Text(0, 0, 0, 1, 0, kLong);
  model.A_Dim(0, 0, 1, 0, 0, 1, 1, 0, u"");
  model.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
  const auto accept = [](std::string_view) { return true; };
  for (const auto replay : {EntAll, EntAllp}) {
    TJGdata plenty = model;
    replay(plenty, kKeep);
    const Lines full = Output(plenty);
    // Has no upper bound: it ends with the first replay that needs no more than the allowed number
    // of allocations.
    for (long allowed = 0;; ++allowed) {
      // Copied before refusing starts, so that only the replay itself can run out.
      TJGdata jg = model;
      failing_allocation::RefuseAfter(allowed);
      replay(jg, kKeep);
      // Must come before any check, since Output and the test library allocate too.
      failing_allocation::Disarm();
      if (!failing_allocation::Refused()) {
        EXPECT_EQ(Output(jg), full);
        EXPECT_TRUE(jg.WriteAnswer(accept));
        break;
      }
      ASSERT_LE(jg.t_MemN, static_cast<int32_t>(full.size())) << allowed;
      ASSERT_FALSE(jg.WriteAnswer(accept)) << allowed;
      // Emptying the buffer also clears the failure, so the same object can replay and write its
      // answer again.
      jg.StopJwwGaibu();
      replay(jg, kKeep);
      ASSERT_TRUE(jg.WriteAnswer(accept)) << allowed;
    }
  }
}

}  // namespace
