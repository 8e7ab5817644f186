/*
 * Checks which lines TJGdata queues for the host when attributes are set, by running commands on a
 * fresh object and comparing its buffer with the expected lines. For a remembered attribute, a
 * line is written when the value differs from the stored one or when a force flag raised by S_Init
 * is still up; the value is then stored. The calls in a case therefore build on one another and
 * their order matters. Later tests cover the conversion of list positions to host numbers, the
 * growth and release of the buffer, refused allocations, and what S_Init resets or leaves alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "FailingAllocation.h"
#include "JGTestAccess.h"
#include "JwwGaibu.h"
#include "NotFinite.h"
#include "WriterOutput.h"

namespace {

using Access = TJGdataTestAccess;

// The ends of the 32-bit range serve as out-of-range input and show where a conversion wraps
// around.
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

using CommandCase = BufferCase;

class AttributeCommandTest : public testing::TestWithParam<CommandCase> {};

// S_Init runs before the commands, so a case starts from known defaults, such as layer 0 and line
// colour 1, with the force flags up. A suppressed line shows up only as an entry absent from the
// expected list.
TEST_P(AttributeCommandTest, WritesExpectedLines) {
  TJGdata jg;
  jg.S_Init();
  GetParam().run(jg);
  EXPECT_EQ(BufferLines(jg), GetParam().expected);
}

const auto CaseName = BufferCaseName;

// Host values the reader would have captured.
void HostValues(TJGdata& jg) {
  // Colour, line type, width and font all differ from the defaults of S_Init, so a 7, a 4 or
  // <Host> in the output can be told from a default.
  jg.CurCol = 7;
  jg.CurLtp = 4;
  jg.CurWid = 7;
  jg.CurFont = u"<Host>";
}

INSTANTIATE_TEST_SUITE_P(
    Layers, AttributeCommandTest,
    testing::Values(
        CommandCase{"GroupForcedOnceAfterInit", [](TJGdata& jg) { jg.S_LGrp(0); jg.S_LGrp(0); }, {u"lg0"}},
        CommandCase{"HexDigits",
                    [](TJGdata& jg) {
                      // Layer groups and layers are written as one upper-case hexadecimal digit:
                      // 10 gives lgA, 15 gives lgF and 11 gives lyB.
                      jg.S_LGrp(10);
                      jg.S_LGrp(15);
                      jg.S_Lay(11);
                      jg.S_Lay(0);
                    },
                    {u"lgA", u"lgF", u"lyB", u"ly0"}},
        // More than one digit would name another layer to the host.
        CommandCase{"OutsideZeroToFifteenWritesAndRemembersNothing",
                    [](TJGdata& jg) {
                      jg.S_LGrp(-1);
                      jg.S_Lay(kIntMin);
                      jg.S_LGrp(3);
                      jg.S_Lay(2);
                      // These values would look valid if only their low four bits were used: 255
                      // would become F, and 16 or -16 would become 0. The final calls with 3 and 2
                      // write nothing, which proves that the refused values did not replace the
                      // remembered ones.
                      jg.S_LGrp(16);
                      jg.S_LGrp(255);
                      jg.S_Lay(-16);
                      jg.S_Lay(16);
                      jg.S_LGrp(3);
                      jg.S_Lay(2);
                    },
                    {u"lg3", u"ly2"}},
        CommandCase{"RepeatsSuppressed",
                    [](TJGdata& jg) {
                      jg.S_LGrp(3);
                      jg.S_Lay(2);
                      jg.S_LGrp(3);
                      jg.S_Lay(2);
                      jg.S_Lay(5);
                    },
                    {u"lg3", u"ly2", u"ly5"}},
        CommandCase{"NewGroupForcesLayer",
                    [](TJGdata& jg) {
                      jg.S_LGrp(3);
                      jg.S_Lay(2);
                      // A new group makes the next layer line necessary even though the layer is
                      // still 2. The force lasts for one line, so the last S_Lay(2) is suppressed.
                      jg.S_LGrp(4);
                      jg.S_Lay(2);
                      jg.S_Lay(2);
                    },
                    {u"lg3", u"ly2", u"lg4", u"ly2"}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    ColourAndType, AttributeCommandTest,
    testing::Values(
        CommandCase{"ColourRepeatSuppressed", [](TJGdata& jg) { jg.S_Col(5, 0); jg.S_Col(5, 0); }, {u"lc5"}},
        CommandCase{"ColourForcedEvenAtDefault", [](TJGdata& jg) { jg.S_Col(1, 0); jg.S_Col(1, 0); }, {u"lc1"}},
        CommandCase{"ColourModeOneConverts",
                    [](TJGdata& jg) {
                      // Mode 1 reads the number as a list position: 0 means the host's colour 7,
                      // 10 becomes 101 and 265 becomes 356. Modes 0 and 2 pass the number on as it
                      // stands, hence lc10 and lc0.
                      HostValues(jg);
                      jg.S_Col(0, 1);
                      jg.S_Col(10, 1);
                      jg.S_Col(265, 1);
                      jg.S_Col(10, 0);
                      jg.S_Col(0, 2);
                    },
                    {u"lc7", u"lc101", u"lc356", u"lc10", u"lc0"}},
        CommandCase{"ConvertedColourComparedAfterConversion",
                    [](TJGdata& jg) {
                      // The remembered value is the converted one. Position -4 gives 7, so a plain
                      // 7 is a repeat, and position 10 gives 101, which repeats the plain 101
                      // before it.
                      HostValues(jg);
                      jg.S_Col(-4, 1);
                      jg.S_Col(7, 0);
                      jg.S_Col(101, 0);
                      jg.S_Col(10, 1);
                    },
                    {u"lc7", u"lc101"}},
        CommandCase{"LineTypeModeOneConverts",
                    [](TJGdata& jg) {
                      // Positions 12 and 18 move up by one, 19 jumps to 31, and -3 takes the
                      // host's type 4. In mode 0 the number 19 stays 19, which differs from the
                      // remembered 4 and is written once.
                      HostValues(jg);
                      jg.S_Ltp(12, 1);
                      jg.S_Ltp(18, 1);
                      jg.S_Ltp(19, 1);
                      jg.S_Ltp(-3, 1);
                      jg.S_Ltp(19, 0);
                      jg.S_Ltp(19, 0);
                    },
                    {u"lt13", u"lt19", u"lt31", u"lt4", u"lt19"}},
        CommandCase{"PointColour",
                    [](TJGdata& jg) {
                      // Point colour has its own pn line and remembered value but follows the same
                      // conversion as line colour: position 10 gives 101 and 0 gives the host's 7.
                      HostValues(jg);
                      jg.S_PCol(1, 0);
                      jg.S_PCol(1, 0);
                      jg.S_PCol(10, 1);
                      jg.S_PCol(0, 1);
                    },
                    {u"pn1", u"pn101", u"pn7"}}),
    CaseName);

// Width lines depend on WidF: while it is false, S_Wid writes nothing, even on the first call
// after S_Init.
INSTANTIATE_TEST_SUITE_P(
    Width, AttributeCommandTest,
    testing::Values(
        CommandCase{"NothingWithoutWidthRecord", [](TJGdata& jg) { jg.S_Wid(5); jg.S_Wid(-1); }, {}},
        CommandCase{"HostWidthAndRange",
                    [](TJGdata& jg) {
                      HostValues(jg);
                      jg.WidF = true;
                      // Only -1 asks for the host's width. Other values outside 0 to 30000 become
                      // 0, and the 5 in between makes the second lw0 a change instead of a repeat.
                      jg.S_Wid(-1);
                      jg.S_Wid(30000);
                      jg.S_Wid(30001);
                      jg.S_Wid(5);
                      jg.S_Wid(-2);
                    },
                    {u"lw7", u"lw30000", u"lw0", u"lw5", u"lw0"}},
        CommandCase{"ForcedOnceThenSuppressed",
                    [](TJGdata& jg) {
                      jg.WidF = true;
                      jg.S_Wid(0);
                      jg.S_Wid(0);
                      // 30001 is turned into 0 before the comparison, so it counts as a repeat of
                      // the zero already sent.
                      jg.S_Wid(30001);
                    },
                    {u"lw0"}},
        CommandCase{"HostWidthOutOfRangeBecomesZero",
                    [](TJGdata& jg) {
                      jg.WidF = true;
                      // The host's own width goes through the same range check, so 40000 becomes
                      // 0. The line still appears because the width is forced after S_Init.
                      jg.CurWid = 40000;
                      jg.S_Wid(-1);
                    },
                    {u"lw0"}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    TextSize, AttributeCommandTest,
    testing::Values(
        CommandCase{"FreeSizeForcedThenCompared",
                    [](TJGdata& jg) {
                      // S_Init remembers size number 1 with 2, 2, 0 and colour 1, so this call
                      // differs from the defaults in the size number alone. After it, a change in
                      // any one of the measures or the colour rewrites the whole line.
                      jg.S_Mjs(0, 2.0, 2.0, 0.0, 1, 0);
                      jg.S_Mjs(0, 2.0, 2.0, 0.0, 1, 0);
                      jg.S_Mjs(0, 2.0, 2.0, 0.0, 2, 0);
                      jg.S_Mjs(0, 2.5, 2.0, 0.0, 2, 0);
                      jg.S_Mjs(0, 2.5, 2.0, -0.25, 2, 0);
                    },
                    {u"cn0 2 2 0 1", u"cn0 2 2 0 2", u"cn0 2.5 2 0 2", u"cn0 2.5 2 -0.25 2"}},
        CommandCase{"DoublesComparedExactly",
                    [](TJGdata& jg) {
                      jg.S_Mjs(0, 2.0, 2.0, 0.0, 1, 0);
                      // The next double above 2 still prints as 2, so the same text appears twice.
                      // The comparison uses the stored doubles and not the formatted line.
                      jg.S_Mjs(0, std::nextafter(2.0, 3.0), 2.0, 0.0, 1, 0);
                    },
                    {u"cn0 2 2 0 1", u"cn0 2 2 0 1"}},
        CommandCase{"SizeNumberChangeRewritesFreeSize",
                    [](TJGdata& jg) {
                      jg.S_Mjs(0, 2.5, 3.0, 0.5, 2, 0);
                      // A numbered size ignores the measures and colour passed with it, so the
                      // following call with other values is a repeat. Returning to size 0 writes
                      // the full line again, although its measures match the earlier free size.
                      jg.S_Mjs(3, 9.0, 9.0, 9.0, 9, 0);
                      jg.S_Mjs(3, 1.0, 1.0, 1.0, 1, 0);
                      jg.S_Mjs(0, 2.5, 3.0, 0.5, 2, 0);
                    },
                    {u"cn0 2.5 3 0.5 2", u"cn3", u"cn0 2.5 3 0.5 2"}},
        CommandCase{"NumberedSizeForcedAfterInit", [](TJGdata& jg) { jg.S_Mjs(1, 0, 0, 0, 0, 0); jg.S_Mjs(1, 0, 0, 0, 0, 0); }, {u"cn1"}},
        CommandCase{"OutOfRangeTakesHostFreeSize",
                    [](TJGdata& jg) {
                      // Size number 11 is out of range, so the host's number, measures and colour
                      // replace everything passed in, including the 9.0 values and colour 10.
                      jg.CurMjs = 0;
                      jg.CurMjsW = 1.5;
                      jg.CurMjsH = 2.5;
                      jg.CurMjsD = 0.25;
                      jg.CurMjsC = 4;
                      jg.S_Mjs(11, 9.0, 9.0, 9.0, 10, 1);
                    },
                    {u"cn0 1.5 2.5 0.25 4"}},
        CommandCase{"OutOfRangeTakesHostNumber",
                    [](TJGdata& jg) {
                      jg.CurMjs = 5;
                      // The host's number 5 is what gets remembered in place of -1, which makes
                      // the explicit 5 that follows a repeat.
                      jg.S_Mjs(-1, 9.0, 9.0, 9.0, 9, 0);
                      jg.S_Mjs(5, 1.0, 1.0, 1.0, 1, 0);
                    },
                    {u"cn5"}},
        CommandCase{"ColourConvertedInModeOne",
                    [](TJGdata& jg) {
                      // Colour 10 becomes 101 before the comparison, so the plain 101 in the next
                      // call is suppressed. Outside mode 1 even -5 is passed through.
                      jg.S_Mjs(0, 2.0, 2.0, 0.0, 10, 1);
                      jg.S_Mjs(0, 2.0, 2.0, 0.0, 101, 0);
                      jg.S_Mjs(0, 2.0, 2.0, 0.0, -5, 0);
                    },
                    {u"cn0 2 2 0 101", u"cn0 2 2 0 -5"}},
        CommandCase{"FreeSizeNotFiniteWritesAndRemembersNothing",
                    [](TJGdata& jg) {
                      // One measure that is not finite is enough to drop the free-size line,
                      // whichever of the three it is. The numbered size at the end does not use
                      // its measures, so NaN there does no harm.
                      jg.S_Mjs(0, kNaN, 2.0, 0.0, 1, 0);
                      jg.S_Mjs(0, 2.0, kInf, 0.0, 1, 0);
                      jg.S_Mjs(0, 2.0, 2.0, -kInf, 1, 0);
                      jg.S_Mjs(0, 2.0, 2.0, 0.0, 1, 0);
                      jg.S_Mjs(3, kNaN, kNaN, kNaN, 1, 0);
                    },
                    {u"cn0 2 2 0 1", u"cn3"}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    BasePointAndFont, AttributeCommandTest,
    testing::Values(
        CommandCase{"BasePointRange",
                    [](TJGdata& jg) {
                      // Base points outside 0 to 8 become 0. The 9 is therefore remembered as 0,
                      // and the explicit 0 after it writes nothing.
                      jg.S_Mbs(9);
                      jg.S_Mbs(0);
                      jg.S_Mbs(8);
                      jg.S_Mbs(-1);
                    },
                    {u"cc0", u"cc8", u"cc0"}},
        CommandCase{"FontForcedAtDefaultThenSuppressed",
                    [](TJGdata& jg) {
                      // The default font is already the remembered one, so only the force flag
                      // brings out this first line.
                      jg.S_Font(kDefaultFont);
                      jg.S_Font(kDefaultFont);
                    },
                    {u"cn\"$" + kDefaultFont}},
        CommandCase{"EmptyOrAnglesMeanHostFont",
                    [](TJGdata& jg) {
                      HostValues(jg);
                      // All three spellings resolve to CurFont before the comparison, so they
                      // produce a single line.
                      jg.S_Font(u"");
                      jg.S_Font(u"<>");
                      jg.S_Font(u"<Host>");
                    },
                    {u"cn\"$<Host>"}},
        CommandCase{"FontComparedCaseSensitively",
                    [](TJGdata& jg) {
                      jg.S_Font(u"<abc>");
                      jg.S_Font(u"<ABC>");
                      jg.S_Font(u"<ABC>");
                    },
                    {u"cn\"$<abc>", u"cn\"$<ABC>"}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    SolidColour, AttributeCommandTest,
    testing::Values(
        CommandCase{"OutOfRangeValuesBecomeZero",
                    [](TJGdata& jg) {
                      // The highest colour is 16777215, which is 2 to the power 24 minus 1. Values
                      // beyond either end become 0, and the 5 between them makes the second zero
                      // visible as a change.
                      jg.S_SCol(16777216);
                      jg.S_SCol(5);
                      jg.S_SCol(-1);
                      jg.S_SCol(16777215);
                    },
                    {u"lc10 0", u"lc10 5", u"lc10 0", u"lc10 16777215"}},
        CommandCase{"RepeatSuppressed", [](TJGdata& jg) { jg.S_SCol(100); jg.S_SCol(100); }, {u"lc10 100"}},
        CommandCase{"LineColourBetweenForcesBoth",
                    [](TJGdata& jg) {
                      // A solid colour shares the lc line with the line colour, and S_SCol
                      // remembers line colour 10. Switching between solid 0 and line colour 5 must
                      // therefore write a line each time, even though neither value changes.
                      jg.S_SCol(0);
                      jg.S_Col(5, 0);
                      jg.S_SCol(0);
                      jg.S_Col(5, 0);
                    },
                    {u"lc10 0", u"lc5", u"lc10 0", u"lc5"}},
        CommandCase{"SetsLineColourTen", [](TJGdata& jg) { jg.S_SCol(100); jg.S_Col(10, 0); }, {u"lc10 100"}},
        CommandCase{"ComponentsPacked",
                    [](TJGdata& jg) {
                      // Red is the lowest byte, then green, then blue: 1, 2, 3 gives 1 + 2 * 256 +
                      // 3 * 65536 = 197121. A component outside 0 to 255 counts as 0 by itself, so
                      // 1, -2, 3 keeps red and blue and gives 196609.
                      jg.S_SColRGB(255, 0, 0);
                      jg.S_SColRGB(0, 0, 255);
                      jg.S_SColRGB(300, 0, 0);
                      jg.S_SColRGB(1, 2, 3);
                      jg.S_SColRGB(1, -2, 3);
                    },
                    {u"lc10 255", u"lc10 16711680", u"lc10 0", u"lc10 197121", u"lc10 196609"}},
        CommandCase{"ComponentsLeaveLineColourAlone",
                    [](TJGdata& jg) {
                      jg.S_Col(5, 0);
                      // In contrast to S_SCol, this call leaves the remembered line colour at 5,
                      // so the S_Col(5, 0) after it is a repeat.
                      jg.S_SColRGB(1, 0, 0);
                      jg.S_Col(5, 0);
                      jg.S_SColRGB(1, 0, 0);
                    },
                    {u"lc5", u"lc10 1"}},
        CommandCase{"LineColourClearsSolidForce",
                    [](TJGdata& jg) {
                      // S_Col takes down the solid force flag, so S_SColRGB with black matches the
                      // remembered 0 and writes nothing. S_SCol(0) still writes, because the
                      // remembered line colour is 3 and not 10.
                      jg.S_Col(3, 0);
                      jg.S_SColRGB(0, 0, 0);
                      jg.S_SCol(0);
                    },
                    {u"lc3", u"lc10 0"}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    PlainLinesAndAttributes, AttributeCommandTest,
    testing::Values(
        CommandCase{"AttributeBits",
                    [](TJGdata& jg) {
                      // Bits 1, 2 and 4 give z1, z2 and z3. Bit 16 gives z5 and wins over bit 8,
                      // which gives z4, so 24 writes only z5. Neither 0 nor 32 holds a known bit,
                      // and both write nothing.
                      jg.S_Attr(24);
                      jg.S_Attr(8);
                      jg.S_Attr(0);
                      jg.S_Attr(32);
                      jg.S_Attr(31);
                    },
                    {u"z5", u"z4", u"z1", u"z2", u"z3", u"z5"}},
        CommandCase{"AttributesNeverSuppressed", [](TJGdata& jg) { jg.S_Attr(1); jg.S_Attr(1); }, {u"z1", u"z1"}},
        CommandCase{"AttributeBooleans",
                    [](TJGdata& jg) {
                      // The five flags stand for z1 to z5 in order, and the fifth again hides the
                      // fourth.
                      jg.S_Attr(false, false, false, true, true);
                      jg.S_Attr(true, false, true, true, false);
                    },
                    {u"z5", u"z1", u"z3", u"z4"}},
        CommandCase{"AttributeIntegers",
                    [](TJGdata& jg) { jg.S_Attr(int32_t{0}, int32_t{2}, int32_t{0}, int32_t{-1}, int32_t{0}); },
                    {u"z2", u"z4"}},
        CommandCase{"CommentAndSendMem",
                    [](TJGdata& jg) {
                      jg.S_Comment(u"note 1");
                      jg.S_Comment(u"");
                      // SendMem queues its text as it stands, and an empty text still takes up a
                      // line.
                      jg.SendMem(u"");
                      jg.SendMem(std::u16string(u"any text"));
                    },
                    {u"h#note 1", u"h#", u"", u"any text"}},
        CommandCase{"AreaDefaultAndValues",
                    [](TJGdata& jg) {
                      jg.S_Area();
                      jg.AreaX1 = -1.5;
                      jg.AreaY1 = 2.0;
                      // The value is chosen for the number format: a large exponent comes out as
                      // 1.5E20, with a capital E and no plus sign.
                      jg.AreaX2 = 1.5e20;
                      jg.AreaY2 = 0.001;
                      jg.S_Area();
                    },
                    {u"hn 0 0 0 0", u"hn -1.5 2 1.5E20 0.001"}},
        CommandCase{"AreaNotFiniteWritesNothing",
                    [](TJGdata& jg) {
                      jg.AreaX2 = kInf;
                      jg.S_Area();
                      // The first corner is made finite again so that the NaN alone has to stop
                      // the second call.
                      jg.AreaX2 = 1;
                      jg.AreaY1 = kNaN;
                      jg.S_Area();
                    },
                    {}}),
    CaseName);

// Shared by the colour and line type suites; position is the list number passed in and expected
// the host number that must come back.
struct ConversionCase {
  int32_t position;
  int32_t expected;
};

class ConvColTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConvColTest, MapsListPositionToHostColour) {
  TJGdata jg;
  // Positions below 1 must return this value, and no positive position in the table maps to 7.
  jg.CurCol = 7;
  EXPECT_EQ(Access::ConvCol(jg, GetParam().position), GetParam().expected);
}

// Positions 1 to 9 stay as they are and higher ones gain 91, so 10 gives 101. There is no upper
// limit: 266 gives 357, and the largest int wraps around to the smallest plus 90.
INSTANTIATE_TEST_SUITE_P(Cases, ConvColTest,
                         testing::Values(ConversionCase{0, 7}, ConversionCase{-5, 7}, ConversionCase{kIntMin, 7},
                                         ConversionCase{1, 1}, ConversionCase{9, 9}, ConversionCase{10, 101},
                                         ConversionCase{265, 356}, ConversionCase{266, 357},
                                         ConversionCase{kIntMax, kIntMin + 90}));

class ConvLtpTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConvLtpTest, MapsListPositionToHostLineType) {
  TJGdata jg;
  jg.CurLtp = 4;
  EXPECT_EQ(Access::ConvLtp(jg, GetParam().position), GetParam().expected);
}

// Positions 1 to 9 stay, 10 to 18 gain 1, and from 19 on they gain 12, so 18 gives 19 but 19 gives
// 31. The largest int wraps to the smallest plus 11.
INSTANTIATE_TEST_SUITE_P(Cases, ConvLtpTest,
                         testing::Values(ConversionCase{0, 4}, ConversionCase{-3, 4}, ConversionCase{1, 1},
                                         ConversionCase{9, 9}, ConversionCase{10, 11}, ConversionCase{14, 15},
                                         ConversionCase{15, 16}, ConversionCase{18, 19}, ConversionCase{19, 31},
                                         ConversionCase{50, 62}, ConversionCase{51, 63},
                                         ConversionCase{kIntMax, kIntMin + 11}));

TEST(OutputBuffer, GrowsInBlocksOfThousand) {
  TJGdata jg;
  for (int k = 0; k < 1000; ++k) jg.SendMem(u"x");
  // t_MemN counts the queued lines, while the size of t_Mem is the room set aside. Exactly 1000
  // lines fill the first block, and the next line brings in a second.
  EXPECT_EQ(jg.t_MemN, 1000);
  EXPECT_EQ(jg.t_Mem.size(), 1000u);
  jg.SendMem(u"last");
  EXPECT_EQ(jg.t_MemN, 1001);
  EXPECT_EQ(jg.t_Mem.size(), 2000u);
  EXPECT_EQ(jg.t_Mem[1000], u"last");
}

// A line that cannot be queued is dropped, and an answer without it is never
// written: the first line of an empty buffer, and a line too long for the
// storage left.
TEST(OutputBuffer, LineThatMemoryCannotHoldFailsTheAnswer) {
  // With nothing queued, the buffer has no block yet and needs one. With five lines queued the
  // block exists, and it is the long text itself that needs memory.
  const struct {
    int queued;
    std::size_t length;
  } kCases[] = {{0, 10}, {5, 300000}};
  for (const auto& c : kCases) {
    TJGdata jg;
    for (int k = 0; k < c.queued; ++k) jg.SendMem(u"1 2 3 4");
    // Built before refusals begin, so that only allocations made inside SendMem can fail.
    const std::u16string line(c.length, u'x');
    failing_allocation::RefuseAfter(0);
    jg.SendMem(line);
    // Refusals end before the checks, because the test framework may allocate memory too.
    failing_allocation::Disarm();
    EXPECT_TRUE(failing_allocation::Refused()) << c.queued;
    EXPECT_EQ(jg.t_MemN, c.queued);
    EXPECT_FALSE(jg.WriteAnswer([](std::string_view) { return true; })) << c.queued;
    // Stopping also clears the mark of a lost line, so the same object can then produce a complete
    // answer.
    jg.StopJwwGaibu();
    jg.SendMem(u"lc5");
    EXPECT_TRUE(jg.WriteAnswer([](std::string_view) { return true; })) << c.queued;
  }
}

TEST(AttributeCommands, RunningOutOfMemoryLosesTheAnswer) {
  const std::u16string kLong(300, u'x');  // longer than the first room of a line
  const std::u16string kFont = u"<" + kLong + u">";
  const std::function<void(TJGdata&)> kCommands[] = {
      [&kLong](TJGdata& g) { g.S_Comment(kLong); },
      [&kFont](TJGdata& g) { g.S_Font(kFont); },
      [](TJGdata& g) {
        g.S_LGrp(3);
        g.S_Col(5, 0);
        g.S_Mjs(0, 1.5, 2.5, 0.5, 3, 0);
        g.S_Attr(31);
      },
  };
  for (const auto& commands : kCommands) ExpectCompleteOrLost(commands);
}

// A font whose name memory cannot hold is sent but not remembered: the next
// font line is written again.
TEST(AttributeCommands, FontThatMemoryCannotRememberIsSentAgain) {
  const std::u16string font = u"<" + std::u16string(300, u'x') + u">";
  // Each round lets one more allocation succeed, moving the refusal step by step through S_Font
  // until it hits the copy that is to be remembered.
  for (long allowed = 0;; ++allowed) {
    TJGdata jg;
    jg.S_Init();
    failing_allocation::RefuseAfter(allowed);
    jg.S_Font(font);
    failing_allocation::Disarm();
    if (!failing_allocation::Refused()) break;
    // Other than one queued line means that the line itself was lost, and a matching w_Font means
    // that the copy succeeded. Neither is the wanted state, so the search goes on.
    if (jg.t_MemN != 1 || Access::w_Font(jg) == font) continue;  // not the refusal looked for
    jg.S_Font(font);
    EXPECT_EQ(BufferLines(jg), (Lines{u"cn\"$" + font, u"cn\"$" + font}));
    return;
  }
  // Reached when a round finishes without any refusal. Failing here keeps the test from passing
  // without having checked anything.
  ADD_FAILURE() << "no refusal fell on the remembering";
}

TEST(OutputBuffer, StopReleasesBufferButKeepsRememberedValues) {
  TJGdata jg;
  jg.S_Init();
  jg.S_Col(5, 0);
  jg.StopJwwGaibu();
  EXPECT_EQ(jg.t_MemN, 0);
  // A capacity of zero shows that the storage was given back and not merely emptied.
  EXPECT_EQ(jg.t_Mem.capacity(), 0u);
  // Colour 5 is still remembered after the stop, so this writes nothing; only the change to 6
  // starts a new block.
  jg.S_Col(5, 0);
  EXPECT_EQ(jg.t_MemN, 0);
  jg.S_Col(6, 0);
  EXPECT_EQ(BufferLines(jg), Lines{u"lc6"});
  EXPECT_EQ(jg.t_Mem.size(), 1000u);
}

TEST(SInit, RestoresDefaultsAndFlagsOnly) {
  TJGdata jg;
  // Width commands have no effect while WidF is false, so it is set before S_Wid(7). The values
  // that follow differ from the defaults, so a field that S_Init missed would show.
  jg.WidF = true;
  jg.S_LGrp(3);
  jg.S_Lay(4);
  jg.S_Col(5, 0);
  jg.S_Ltp(6, 0);
  jg.S_Wid(7);
  jg.S_Mjs(0, 1.0, 1.5, 0.5, 3, 0);
  jg.S_Mbs(2);
  jg.S_Font(u"<abc>");
  jg.S_PCol(8, 0);
  jg.S_SColRGB(1, 2, 3);
  // These are set directly, with values that a reset to zero or false would change.
  Access::w_IPNo(jg) = 4;
  Access::w_Attr(jg) = 9;
  Access::w_CrvNo(jg) = 2;
  Access::w_CrvFl(jg) = true;
  Access::w_DimFl(jg) = true;
  jg.S_PLineSet(0, 0, 1, 1);
  // S_Init must neither queue a line nor drop one, so the count is taken just before it.
  const int32_t sent = jg.t_MemN;

  jg.S_Init();

  for (bool flag : {Access::w_FlgLGrp(jg), Access::w_FlgLay(jg), Access::w_FlgCol(jg), Access::w_FlgLtp(jg),
                    Access::w_FlgWid(jg), Access::w_FlgMjs(jg), Access::w_FlgMbs(jg), Access::w_FlgFont(jg),
                    Access::w_FlgPCol(jg), Access::w_FlgSCol(jg)}) {
    EXPECT_TRUE(flag);
  }
  EXPECT_EQ(Access::w_LGrp(jg), 0);
  EXPECT_EQ(Access::w_Lay(jg), 0);
  EXPECT_EQ(Access::w_Col(jg), 1);
  EXPECT_EQ(Access::w_Ltp(jg), 1);
  EXPECT_EQ(Access::w_Wid(jg), 0);
  EXPECT_EQ(Access::w_Mjs(jg), 1);
  EXPECT_EQ(Access::w_MjsW(jg), 2.0);
  EXPECT_EQ(Access::w_MjsH(jg), 2.0);
  EXPECT_EQ(Access::w_MjsD(jg), 0.0);
  EXPECT_EQ(Access::w_MjsC(jg), 1);
  EXPECT_EQ(Access::w_Mbs(jg), 0);
  EXPECT_EQ(Access::w_Font(jg), kDefaultFont);
  EXPECT_EQ(Access::w_PtCol(jg), 1);
  EXPECT_EQ(Access::w_SlCol(jg), 0);
  // Left alone: the entity attribute state and both buffers.
  EXPECT_EQ(Access::w_IPNo(jg), 4);
  EXPECT_EQ(Access::w_Attr(jg), 9);
  EXPECT_EQ(Access::w_CrvNo(jg), 2);
  EXPECT_TRUE(Access::w_CrvFl(jg));
  EXPECT_TRUE(Access::w_DimFl(jg));
  EXPECT_EQ(jg.t_MemN, sent);
  EXPECT_EQ(jg.t_PLineN, 1);
}

TEST(RememberedState, ValueStoredWithoutLineIsCompared) {
  TJGdata jg;
  jg.S_Init();
  jg.S_Col(5, 0);
  Access::w_Col(jg) = 6;  // as an entity builder stores it, without a line
  // The stored 6 makes this a repeat although no lc6 was ever sent. The following 5 then differs
  // from the stored value and is written again, even though the last line in the buffer is already
  // lc5.
  jg.S_Col(6, 0);
  jg.S_Col(5, 0);
  EXPECT_EQ(BufferLines(jg), (Lines{u"lc5", u"lc5"}));
}

}  // namespace
