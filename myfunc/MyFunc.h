/// \file
/// MyFunc: stateless helpers shared by every part of the program.
///
/// Texts are UTF-16 code units; every length and position counts code units and
/// every position is 0-based. Nothing here throws: bad text gives 0, a failed
/// file operation gives false.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

/// @name Numbers from text
/// @{

/// The whole text as one 32-bit integer: leading U+0020 blanks, an optional sign,
/// decimal digits or a hexadecimal number after "$", "x" or "0x" (either case).
/// Anything else, or a value outside the signed 32-bit range, gives 0.
int32_t StrToIntSafe(std::u16string_view s);

/// The whole text as one decimal number ("." only, optional exponent), correctly
/// rounded to double. Anything else, or a value that overflows a double, gives 0.
double StrToFloatSafe(std::u16string_view s);

/// The same readings of a text given as its bytes, one character per byte, as
/// a field of ASCII bytes is read without widening it first. Every character a
/// number may hold is ASCII: a byte of 0x80 or above makes the text no number.
int32_t StrToIntSafe(std::string_view ascii);
/// StrToFloatSafe's reading of a text given as its bytes (see
/// StrToIntSafe(std::string_view)).
double StrToFloatSafe(std::string_view ascii);
/// StrToFloatSafe(ascii) of a text inside a larger buffer, the readableBefore
/// bytes before which may be read too: the common plain decimals are then read
/// sixteen bytes at a time.
double StrToFloatSafe(std::string_view ascii, std::size_t readableBefore);
/// The text, given as its bytes, is wholly a decimal number as StrToFloatSafe
/// reads one, also one that it reads as 0 ("0", "-0.0", "0e5", "1e999").
bool IsFloatStr(std::string_view ascii);

/// @}

/// @name Numbers to text
/// @{

/// Plain decimal, "-" for negative values.
std::u16string IntStr(int32_t v);

/// The room IntStrTo needs at out, in units.
inline constexpr std::size_t kIntStrMax = 12;
/// IntStr's text written at out, which has room for kIntStrMax units; returns
/// the end of what was written.
char16_t* IntStrTo(char16_t* out, int32_t v);
/// The same text written as bytes, one per unit.
char* IntStrTo(char* out, int32_t v);

/// General format with at most 15 significant digits, "." as separator; fixed
/// notation for decimal exponents -3 to 15, otherwise d.dddE±n without "+".
/// Zero (also -0) gives "0"; infinities and NaN give "INF", "-INF", "NAN".
std::u16string FloatStr(double v);

/// The room FloatStrTo needs at out, in units.
inline constexpr std::size_t kFloatStrMax = 32;
/// FloatStr's text written at out, which has room for kFloatStrMax units (the
/// text is at most 22 long; the units after it may be overwritten); returns the
/// end of the text. Allocates nothing.
char16_t* FloatStrTo(char16_t* out, double v);
/// The same text written as bytes, one per unit.
char* FloatStrTo(char* out, double v);

/// @}

/// @name Geometry (extended precision inside, doubles outside)
/// @{

/// Cosine and sine of an angle in degrees, exact at the quarter turns (so that
/// four quarter turns give a point back and arcs between them end on round
/// numbers), the full-precision radian factor elsewhere.
double CosDegrees(double degrees);
/// The sine of an angle in degrees, exact at the quarter turns as CosDegrees.
double SinDegrees(double degrees);

/// Turns (px, py) about (cx, cy) by angle degrees, counter-clockwise, with the
/// radian factor 3.14159265358979 / 180.
void RotatePoint(double& rx, double& ry, double px, double py, double cx, double cy, double angle);

/// Distance between two points.
double PointDistance(double x1, double y1, double x2, double y2);

/// Both coordinate differences at most 1e-10 (inclusive); NaN gives false.
bool SamePoint(double x1, double y1, double x2, double y2);

/// The geometric tolerance of the entity commands and builders, held in extended
/// precision so that a value of exactly the double nearest 1e-10 exceeds it.
inline constexpr long double kTolerance = 1e-10L;

/// Two points coincide for the entity commands: both differences strictly below 1e-10.
bool PointsCoincide(double x1, double y1, double x2, double y2);

/// A single value counts as zero: |v| <= 1e-10.
bool NearZero(double v);

/// A radius counts as zero: r <= 1e-10 (a negative radius too).
bool RadiusNotPositive(double r);

/// A ring (radius r, flattening ratio h, inner radius ri) that cannot be drawn:
/// a radius or inner radius that counts as zero, an inner radius not smaller
/// than the radius by more than 1e-10, or a ratio that counts as zero.
bool RingDegenerate(double r, double h, double ri);

/// Every value is a finite number: no infinity and no NaN. Geometry that is not
/// finite is degenerate, as the host would read its text as another number.
template <typename... Values>
inline bool AllFinite(Values... v) {
  return (std::isfinite(v) && ...);
}

/// The length of a dimension line as its default text: the distance rounded to
/// the nearest multiple of 1e-10 (halves upward), written with FloatStr; an empty
/// text when the distance is beyond the largest double.
std::u16string DimensionLengthText(double x1, double y1, double x2, double y2);

/// @}

/// @name Texts
/// @{

/// Number of code units.
int32_t TextLen(std::u16string_view s);

/// The one code unit at pos; an empty text when pos lies outside the text.
std::u16string CharAt(std::u16string_view s, int32_t pos);

/// Position of the first occurrence of sub in text; -1 when absent or either is empty.
int32_t FindText(std::u16string_view sub, std::u16string_view text);

/// The text from start to its end (start <= 0: the whole text).
std::u16string MidFrom(std::u16string_view s, int32_t start);

/// At most count units from start (a negative start counts as 0).
std::u16string MidCount(std::u16string_view s, int32_t start, int32_t count);

/// The text without U+3000, U+0020 and control characters (below U+0020).
std::u16string RemoveSpaces(std::u16string_view s);
/// True when RemoveSpaces(s) would be empty.
bool AllSpaces(std::u16string_view s);

/// True for one character in U+0020..U+007E or U+FF61..U+FF9F.
bool IsHankaku(std::u16string_view ch);

/// First unit: 1 high surrogate, 2 low surrogate, 0 otherwise (also for an empty text).
int32_t SurrogateKind(std::u16string_view s);

/// @}

/// @name Files, keyboard, colour
/// @{

/// A file (not a folder) of that name exists; links count by their target.
bool FileExistsSafe(const std::u16string& fn);

/// Deletes the file; false on any failure or for an empty name.
bool DeleteFileSafe(const std::u16string& fn);

/// The file called name in the running program's folder: where the host
/// writes its exchange file for a tool it starts, and reads the answer (it
/// does not set the current folder), as in BesideExecutable(u"JWC_TEMP.TXT").
/// The folder as the system names it (its bytes on POSIX); an empty path when
/// the system cannot tell the program's own path, or memory runs out.
std::filesystem::path BesideExecutable(const std::filesystem::path& name);

/// The Esc key is held down at this moment.
bool EscPressed();

/// A probe of the Esc key: true while it is held down.
using EscProbe = bool (*)();
/// Replaces the key probe behind EscPressed (tests); nullptr restores the real
/// keyboard. Returns the probe that was in force.
EscProbe SetEscProbe(EscProbe probe);

/// r + g * 256 + b * 65536, unmasked.
int32_t MakeRGB(int32_t r, int32_t g, int32_t b);

/// @}
