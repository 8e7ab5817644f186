/** \file
 * jwwgaibu_c: the exchange library for callers in C and every language that
 * can call C functions.
 *
 * Callers: C, C++, C#, VB.NET, Python, Pascal and 64-bit VBA (x64 has one
 * calling convention) can use the DLL; 32-bit VB6 and 32-bit VBA cannot, as
 * their Declare needs stdcall, which the DLL does not export.
 *
 * A jg_data is one drawing exchange object: the model read from the host's
 * exchange file, the writer's remembered attributes and the queue of command
 * lines going back to the host. Functions are named jg_ and the library's own
 * operation name; the handle comes first. Texts going in and coming out are
 * UTF-8. A file's path is the system's own: its bytes as they are on POSIX
 * (a name in code page 932 too), UTF-8 on Windows.
 *
 * Units, as the host's exchange file carries them: coordinates, lengths, radii
 * and text sizes in the drawing's units (millimetres for the sheet size);
 * angles in degrees, counter-clockwise; a flattening ratio is an ellipse's
 * second axis over its first (1 for a circle). Two points coincide when both
 * coordinates differ by less than 1e-10. Colours are the host's numbers (1 to
 * 9, 10 for an RGB value r + 256 g + 65536 b, 101 to 356 for SXF colours 1 to
 * 256), line types the host's (1 to 9, 11 to 15 random, 16 to 19
 * double-length, 31 to 62 SXF), widths 0 to 30000. A mode argument of 1
 * converts a position in the settings dialog's list into the host's number.
 *
 * Typical use, by a tool the host starts from its own folder, where the host
 * writes the exchange file beside the tool's executable (not in the current
 * folder, which the host does not set):
 * \code
 *     jg_data* jg = jg_new();
 *     char path[4096];   (copied: a text returned lasts until the next call)
 *     snprintf(path, sizeof path, "%s", jg_BesideExecutable(jg, "JWC_TEMP.TXT"));
 *     jg_OpenTempFile(jg, path);
 *     jg_S_Init(jg);
 *     jg_S_EntAll(jg, -1, -1, 5, -1, -1, -1, -1, -1);
 *     jg_SaveTempFile(jg, path);
 *     jg_free(jg);
 * \endcode
 *
 * Call jg_S_Init after reading and before the first command: without it an
 * attribute command that names the host's current value writes nothing, and
 * the host draws in its own colour, line type and width. A second read adds
 * to the model (jg_DataInit starts afresh); block inserts are read but never
 * written, so a replay leaves them out. The answer is UTF-8 with a mark for a
 * file read with the UTF-8 mark, and the ANSI code page otherwise (a UTF-16
 * file's answer too); jg_AnswerReplacements counts what that code page lacks.
 *
 * No function crashes on a null handle, a handle that jg_new did not give (or
 * that jg_free already released), or an index out of range: it does nothing
 * and returns 0 or an empty result. Every text returned, the texts inside a
 * record filled in (jg_text's st and fo, a layer name, a font) included,
 * stays valid only until the next call on the same handle: copy what you
 * keep. One handle is used by one thread at a time; separate
 * handles may be used on separate threads.
 *
 * On 32-bit Windows every function uses the C calling convention (cdecl) and
 * is exported under its plain name; the read hook is called as cdecl too.
 *
 * Each function follows the operation of TJGdata that has its name (jg_S_Col
 * that of TJGdata::S_Col, jg_EntLine the array TJGdata::EntLine); the rules in
 * full are given there. */
#ifndef JWWGAIBU_C_H
#define JWWGAIBU_C_H

#include <stddef.h>

#if defined(_WIN32)
/// The calling convention of every function and of the read hook: cdecl.
#define JG_CALL __cdecl
#if defined(JWWGAIBU_C_BUILD)
/// Marks a function the DLL exports (while the library itself is built).
#define JG_API __declspec(dllexport)
#else
/// Marks a function the DLL exports (for its callers: imported).
#define JG_API __declspec(dllimport)
#endif
#else
/// The calling convention of every function and of the read hook: the
/// platform's C convention.
#define JG_CALL
#if defined(JWWGAIBU_C_BUILD)
/// Marks a function the shared library exports (while the library itself is
/// built).
#define JG_API __attribute__((visibility("default")))
#else
/// Marks a function the shared library exports (nothing for its callers).
#define JG_API
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/// The handle of one drawing exchange object (a TJGdata): made by jg_new,
/// released by jg_free, and passed first to every other function.
typedef struct jg_data jg_data;

/// \name Records
/// @{

/// Entity kinds of the index, as jg_EntNo gives them: JG_ENT_LINE for a record
/// of jg_EntLine, and so on.
enum {
  JG_ENT_LINE = 1,  ///< a line, jg_line (jg_EntLine)
  JG_ENT_CIRC = 2,  ///< a circle, jg_circle (jg_EntCirc)
  JG_ENT_ARC = 3,   ///< an arc, jg_arc (jg_EntArc)
  JG_ENT_TEXT = 4,  ///< a text, jg_text (jg_EntText)
  JG_ENT_PNT = 5,   ///< a point, jg_point (jg_EntPnt)
  JG_ENT_MARK = 6,  ///< a mark, jg_mark (jg_EntMark)
  JG_ENT_DIM = 7,   ///< a dimension, jg_dim (jg_EntDim)
  JG_ENT_BLK = 8,   ///< a block insert, jg_block (jg_EntBlk): read, never written
  JG_ENT_SLD2 = 9,  ///< a solid of two corners, jg_solid2 (jg_EntSld2)
  JG_ENT_SLD3 = 10, ///< a solid of three corners, jg_solid3 (jg_EntSld3)
  JG_ENT_SLD4 = 11, ///< a solid of four corners, jg_solid4 (jg_EntSld4)
  JG_ENT_SLDC = 12, ///< circular solid "sc"
  JG_ENT_SLDE = 13, ///< circular solid "se"
  JG_ENT_SLDO = 14, ///< ring solid "so"
  JG_ENT_SLDG = 15  ///< ring solid "sg"
};

/// Attributes common to all entities.
typedef struct jg_attr {
  int IPNo; ///< indicated-point number from a preceding "hhp", 0 none
  int LGrp; ///< layer group 0 to 15
  int Lay;  ///< layer 0 to 15
  int Col;  ///< host colour number
  int Ltp;  ///< host line type number
  int Wid;  ///< host line width
  int Attr; ///< bits 0..4 from "z1".."z5"
} jg_attr;

/// A line (JG_ENT_LINE).
typedef struct jg_line {
  jg_attr att; ///< the common attributes
  int CrvNo; ///< curve group number, 0 for none
  /// @{
  double x1, y1, x2, y2; ///< start and end point
  /// @}
} jg_line;

/// A circle (JG_ENT_CIRC).
typedef struct jg_circle {
  jg_attr att; ///< the common attributes
  /// @{
  double cx, cy, cr; ///< centre and radius
  /// @}
} jg_circle;

/// An arc, circular or elliptical (JG_ENT_ARC).
typedef struct jg_arc {
  jg_attr att; ///< the common attributes
  /// @{
  double cx, cy, cr; ///< centre and radius
  /// @}
  /// @{
  double sa, ea; ///< start and end angle
  /// @}
  double he;     ///< flattening ratio, 1 for a circular arc
  double ka;     ///< tilt angle
} jg_arc;

/// A text (JG_ENT_TEXT); also the text of a dimension.
typedef struct jg_text {
  jg_attr att;        ///< the common attributes
  int no;             ///< text kind 0 to 9
  int cc;             ///< base-point code 0 to 8
  int cn;             ///< text size number: 1..10 an entry of the size table, else free
  /// @{
  double mw, mh, md;  ///< character width, height, spacing
  /// @}
  /// @{
  double x1, y1;      ///< start point
  /// @}
  /// @{
  double x2, y2;      ///< direction vector
  /// @}
  const char* fo;     ///< font name
  const char* st;     ///< the string
} jg_text;

/// A point (JG_ENT_PNT).
typedef struct jg_point {
  jg_attr att; ///< the common attributes
  /// @{
  double px, py; ///< the point
  /// @}
} jg_point;

/// A mark (JG_ENT_MARK).
typedef struct jg_mark {
  jg_attr att; ///< the common attributes
  /// @{
  double px, py; ///< the point
  /// @}
  double bai; ///< scale factor
  double ang; ///< angle
  int cod;    ///< mark code
} jg_mark;

/// A dimension (JG_ENT_DIM): its line and its text.
typedef struct jg_dim {
  jg_attr att; ///< the common attributes
  jg_line lin; ///< the dimension line
  jg_text txt; ///< the dimension text
} jg_dim;

/// A block insert (JG_ENT_BLK).
typedef struct jg_block {
  jg_attr att;     ///< the common attributes
  /// @{
  double px, py;   ///< insertion point
  /// @}
  const char* nam; ///< block name
} jg_block;

/// A solid of two corners (JG_ENT_SLD2).
typedef struct jg_solid2 {
  jg_attr att; ///< the common attributes
  int Color; ///< RGB value r + 256 g + 65536 b
  /// @{
  double x1, y1, x2, y2; ///< the corners in order
  /// @}
} jg_solid2;

/// A solid of three corners (JG_ENT_SLD3).
typedef struct jg_solid3 {
  jg_attr att; ///< the common attributes
  int Color; ///< RGB value r + 256 g + 65536 b
  /// @{
  double x1, y1, x2, y2, x3, y3; ///< the corners in order
  /// @}
} jg_solid3;

/// A solid of four corners (JG_ENT_SLD4).
typedef struct jg_solid4 {
  jg_attr att; ///< the common attributes
  int Color; ///< RGB value r + 256 g + 65536 b
  /// @{
  double x1, y1, x2, y2, x3, y3, x4, y4; ///< the corners in order
  /// @}
} jg_solid4;

/// Circular solid ("sc", "se").
typedef struct jg_solidc {
  jg_attr att; ///< the common attributes
  int Color; ///< RGB value r + 256 g + 65536 b
  /// @{
  double cx, cy, cr; ///< centre and radius
  /// @}
  double he; ///< flattening ratio
  double ka; ///< tilt angle
  double sa; ///< start angle
  double da; ///< angle span
  int fl;    ///< the solid's code
} jg_solidc;

/// Ring solid ("so", "sg").
typedef struct jg_solidd {
  jg_attr att; ///< the common attributes
  int Color; ///< RGB value r + 256 g + 65536 b
  /// @{
  double cx, cy, cr; ///< centre and outer radius
  /// @}
  /// @{
  double he, ka, sa, da; ///< flattening ratio, tilt angle, start angle and angle span
  /// @}
  double ri; ///< inner radius
} jg_solidd;

/// One indicated point.
typedef struct jg_indpoint {
  int flg; ///< 1 when the host supplied this point
  /// @{
  double x, y; ///< the point
  /// @}
  int sta; ///< suffix code of its record: 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch"
} jg_indpoint;

/// One entry of the text-size table.
typedef struct jg_textsize {
  /// @{
  double MjsW, MjsH, MjsD; ///< width, height, spacing
  /// @}
  int MjsC;                ///< colour number
} jg_textsize;

/// The host's current values.
typedef struct jg_current {
  /// @{
  int LGrp, Lay, Col, Ltp, Wid; ///< layer group, layer, colour, line type and line width
  /// @}
  int Mjs; ///< text size number: 1 to 10 an entry of the size table, else free
  /// @{
  double MjsW, MjsH, MjsD; ///< text width, height and spacing
  /// @}
  int MjsC; ///< text colour number
  const char* Font; ///< font name, "" when the host sent none
} jg_current;

/// @}

/// \name Life cycle
/// @{

/// A new object with every field at its initial value; NULL when out of memory.
JG_API jg_data* JG_CALL jg_new(void);
/// Releases the object; NULL and unknown handles are ignored.
JG_API void JG_CALL jg_free(jg_data* jg);
/// The library's version, "major.minor.patch".
JG_API const char* JG_CALL jg_version(void);
/// Gives every field its initial value again (TJGdata::DataInit).
JG_API void JG_CALL jg_DataInit(jg_data* jg);
/// The path of the file called name in the running program's folder, where
/// the host writes its exchange file for a tool it starts and reads the answer
/// (it does not set the current folder): jg_BesideExecutable(jg, "JWC_TEMP.TXT").
/// A path as the file functions take it (the system's bytes on POSIX, UTF-8 on
/// Windows), valid until the next call on the handle; "" when the system
/// cannot tell the program's path, and for a dead handle (BesideExecutable).
JG_API const char* JG_CALL jg_BesideExecutable(jg_data* jg, const char* name);

/// @}

/// \name Reading
/// @{

/// Reads the host's exchange file into the model: 1 when read, 0 otherwise
/// (errno says why; EISDIR for a folder). See TJGdata::OpenTempFile.
JG_API int JG_CALL jg_OpenTempFile(jg_data* jg, const char* path);
/// Reads an exchange file's bytes from memory, as jg_OpenTempFile reads a file.
/// The n bytes at bytes are the file's; 1 when read, 0 otherwise (see
/// TJGdata::OpenTempData).
JG_API int JG_CALL jg_OpenTempData(jg_data* jg, const void* bytes, size_t n);

/// Called while reading for each line that the reader ignored or took only in
/// part: context as given, the line's 1-based number, a short English reason.
/// NULL tells nothing. The hook uses the C calling convention (cdecl on 32-bit
/// Windows), as every function here does: a C# delegate for it is declared
/// [UnmanagedFunctionPointer(CallingConvention.Cdecl)].
typedef void (JG_CALL *jg_read_hook)(void* context, int line, const char* reason);
/// Sets the hook that the reads to come call, with context as its first
/// argument; NULL removes it (TJGdata::SetReadHook).
JG_API void JG_CALL jg_SetReadHook(jg_data* jg, jg_read_hook hook, void* context);

/// @}

/// \name Writing
/// @{

/// Writes the output buffer as the host's answer: 1 when written; on failure no
/// file of that name remains (the host must find no half-written answer).
/// Returns 0 on failure; see TJGdata::SaveTempFile.
JG_API int JG_CALL jg_SaveTempFile(jg_data* jg, const char* path);
/// The same bytes for any other file: on failure an existing file stays whole.
/// Returns 1 when written, 0 otherwise (errno says why); see
/// TJGdata::SaveAnswerFile.
JG_API int JG_CALL jg_SaveAnswerFile(jg_data* jg, const char* path);

/// What the last answer written had to replace, its encoding lacking the
/// characters (each one "?" in the ANSI code page, a lone surrogate U+FFFD in
/// UTF-8), and what the last read could not decode (each byte sequence read as
/// U+FFFD): the count is returned, the first one's Unicode code point (U+FFFD
/// for a read) and the 1-based line it stands in (the answer's line, or the
/// file's) are stored where first and line point, where they are not NULL.
/// The bytes written and read stay as the rules make them.
///
/// jg_AnswerReplacements tells of the answer (TJGdata::AnswerReplacements).
JG_API long long JG_CALL jg_AnswerReplacements(jg_data* jg, unsigned int* first, long long* line);
/// What the last read could not decode, told as jg_AnswerReplacements tells of
/// the answer (TJGdata::ReadReplacements).
JG_API long long JG_CALL jg_ReadReplacements(jg_data* jg, unsigned int* first, long long* line);

/// Why the last of jg_OpenTempFile, jg_OpenTempData, jg_SaveTempFile and
/// jg_SaveAnswerFile on this handle failed: the system's error number (ENOENT,
/// EACCES, ENOMEM …), or 0 when it succeeded or none has run. Where text is
/// not NULL, *text is the system's description of it in UTF-8 ("" for 0),
/// valid until the next call on the handle. Unlike errno, it is the same on
/// every system and for every caller, whatever C run-time library the caller
/// has (on Windows a program's errno is not the DLL's). A dead handle gives
/// EINVAL.
JG_API int JG_CALL jg_LastError(jg_data* jg, const char** text);

/// @}

/// \name Output buffer and attribute commands
/// Each queues its command lines in the output buffer; none returns a value.
/// @{

/// Appends line to the output buffer unchanged (TJGdata::SendMem).
JG_API void JG_CALL jg_SendMem(jg_data* jg, const char* line);
/// Empties the output buffer; the remembered attributes stay
/// (TJGdata::StopJwwGaibu).
JG_API void JG_CALL jg_StopJwwGaibu(jg_data* jg);
/// Resets the writer's remembered attributes, so that the first command of
/// each attribute is written: call it after reading and before the first
/// command (TJGdata::S_Init).
JG_API void JG_CALL jg_S_Init(jg_data* jg);
/// A comment line, "h#" and s (TJGdata::S_Comment).
JG_API void JG_CALL jg_S_Comment(jg_data* jg, const char* s);
/// "hn" with the area of the host's "hn" record (TJGdata::S_Area).
JG_API void JG_CALL jg_S_Area(jg_data* jg);
/// The layer group lgrp, 0 to 15; any other writes nothing (TJGdata::S_LGrp).
JG_API void JG_CALL jg_S_LGrp(jg_data* jg, int lgrp);
/// The layer lay, 0 to 15; any other writes nothing (TJGdata::S_Lay).
JG_API void JG_CALL jg_S_Lay(jg_data* jg, int lay);
/// The line colour (TJGdata::S_Col).
/// mode 1: col is a position in the colour list, converted; otherwise a colour number.
JG_API void JG_CALL jg_S_Col(jg_data* jg, int col, int mode);
/// The line type (TJGdata::S_Ltp).
/// mode 1: ltp is a position in the line-type list, converted.
JG_API void JG_CALL jg_S_Ltp(jg_data* jg, int ltp, int mode);
/// The line width wid, 0 to 30000, when the host's file carried widths
/// (TJGdata::S_Wid).
/// -1: the host's current width.
JG_API void JG_CALL jg_S_Wid(jg_data* jg, int wid);
/// The text size: mjs 1 to 10 an entry of the host's size table, 0 the free
/// size of width mw, height mh, spacing md and colour col (mode as for
/// jg_S_Col), any other the host's current size (TJGdata::S_Mjs).
JG_API void JG_CALL jg_S_Mjs(jg_data* jg, int mjs, double mw, double mh, double md, int col, int mode);
/// The text base-point code mbs, 0 to 8 (TJGdata::S_Mbs).
JG_API void JG_CALL jg_S_Mbs(jg_data* jg, int mbs);
/// The font fnt; an empty name means the host's current font (TJGdata::S_Font).
JG_API void JG_CALL jg_S_Font(jg_data* jg, const char* fnt);
/// The colour of points and marks; mode as for jg_S_Col (TJGdata::S_PCol).
JG_API void JG_CALL jg_S_PCol(jg_data* jg, int col, int mode);
/// The solid colour as the RGB value col; the line colour becomes 10
/// (TJGdata::S_SCol).
JG_API void JG_CALL jg_S_SCol(jg_data* jg, int col);
/// The solid colour from its components r, g and b; the line colour stays
/// (TJGdata::S_SColRGB).
JG_API void JG_CALL jg_S_SColRGB(jg_data* jg, int r, int g, int b);
/// The attribute bits of the next entity (bit 0 "z1" .. bit 4 "z5").
/// See TJGdata::S_Attr.
JG_API void JG_CALL jg_S_Attr(jg_data* jg, int att);
/// The same as five flags, each non-zero for on.
JG_API void JG_CALL jg_S_Attr5(jg_data* jg, int at1, int at2, int at3, int at4, int at5);

/// @}

/// \name Entity commands
/// Each queues one entity's command lines; degenerate geometry, or a
/// coordinate, size or angle that is not finite, writes nothing.
/// @{

/// A line from (x1, y1) to (x2, y2) (TJGdata::S_Line).
JG_API void JG_CALL jg_S_Line(jg_data* jg, double x1, double y1, double x2, double y2);
/// "pl", which opens a polyline group (TJGdata::S_PLineStart).
JG_API void JG_CALL jg_S_PLineStart(jg_data* jg);
/// "#", which closes a polyline group (TJGdata::S_PLineEnd).
JG_API void JG_CALL jg_S_PLineEnd(jg_data* jg);
/// Adds the segment from (px1, py1) to (px2, py2) to the polyline buffer
/// (TJGdata::S_PLineSet).
JG_API void JG_CALL jg_S_PLineSet(jg_data* jg, double px1, double py1, double px2, double py2);
/// Sends the polyline buffer: one bare line, or "pl", its lines and "#"
/// (TJGdata::S_PLine).
JG_API void JG_CALL jg_S_PLine(jg_data* jg);
/// Empties the polyline buffer (TJGdata::S_PLineReset).
JG_API void JG_CALL jg_S_PLineReset(jg_data* jg);
/// A point at (x, y) (TJGdata::S_Ten).
JG_API void JG_CALL jg_S_Ten(jg_data* jg, double x, double y);
/// A mark at (x, y): scale factor bai, angle ang, mark code cod
/// (TJGdata::S_Mark).
JG_API void JG_CALL jg_S_Mark(jg_data* jg, double x, double y, double bai, double ang, int cod);
/// A circle: centre (x, y), radius r (TJGdata::S_Circle).
JG_API void JG_CALL jg_S_Circle(jg_data* jg, double x, double y, double r);
/// An arc: centre (x, y), radius r, start and end angles sa and ea,
/// flattening ratio h, tilt angle ka (TJGdata::S_Arc).
JG_API void JG_CALL jg_S_Arc(jg_data* jg, double x, double y, double r, double sa, double ea, double h,
                             double ka);
/// The text m of kind no (0 to 9): start point (x1, y1), direction (x2, y2)
/// (TJGdata::S_Text).
JG_API void JG_CALL jg_S_Text(jg_data* jg, int no, double x1, double y1, double x2, double y2,
                              const char* m);
/// A dimension: its line from (lx1, ly1) to (lx2, ly2) and its text m (blank:
/// the line's length) at (tx1, ty1) along (tx2, ty2) (TJGdata::S_Dim).
JG_API void JG_CALL jg_S_Dim(jg_data* jg, double lx1, double ly1, double lx2, double ly2, double tx1,
                             double ty1, double tx2, double ty2, const char* m);
/// A solid of two corners, in order (TJGdata::S_Solid2).
JG_API void JG_CALL jg_S_Solid2(jg_data* jg, double x1, double y1, double x2, double y2);
/// A solid of three corners, in order (TJGdata::S_Solid3).
JG_API void JG_CALL jg_S_Solid3(jg_data* jg, double x1, double y1, double x2, double y2, double x3,
                                double y3);
/// A solid of four corners, in order (TJGdata::S_Solid4).
JG_API void JG_CALL jg_S_Solid4(jg_data* jg, double x1, double y1, double x2, double y2, double x3,
                                double y3, double x4, double y4);
/// A circular solid "sc": centre (x, y), radius r, flattening ratio h, tilt
/// angle ka, start angle sa, angle span da and the host's code cod
/// (TJGdata::S_SolidC).
JG_API void JG_CALL jg_S_SolidC(jg_data* jg, double x, double y, double r, double h, double ka,
                                double sa, double da, int cod);
/// A circular solid "se", as jg_S_SolidC (TJGdata::S_SolidD).
JG_API void JG_CALL jg_S_SolidD(jg_data* jg, double x, double y, double r, double h, double ka,
                                double sa, double da, int cod);
/// A ring solid "so": as jg_S_SolidC, with the inner radius ri instead of a
/// code (TJGdata::S_SolidO).
JG_API void JG_CALL jg_S_SolidO(jg_data* jg, double x, double y, double r, double h, double ka,
                                double sa, double da, double ri);
/// A ring solid "sg", as jg_S_SolidO (TJGdata::S_SolidG).
JG_API void JG_CALL jg_S_SolidG(jg_data* jg, double x, double y, double r, double h, double ka,
                                double sa, double da, double ri);

/// @}

/// \name Attribute setters and entity builders
/// The setters change the remembered attributes without output; the builders
/// store an entity in the model with them (degenerate geometry, or a value
/// that is not finite, stores nothing). None returns a value.
/// @{

/// The layer group, 0 to 15; any other keeps the previous one (TJGdata::A_LGrp).
JG_API void JG_CALL jg_A_LGrp(jg_data* jg, int lgrp);
/// The layer, 0 to 15; any other keeps the previous one (TJGdata::A_Lay).
JG_API void JG_CALL jg_A_Lay(jg_data* jg, int lay);
/// The line colour, mode as for jg_S_Col (TJGdata::A_Col).
JG_API void JG_CALL jg_A_Col(jg_data* jg, int col, int mode);
/// The line type, mode as for jg_S_Ltp (TJGdata::A_Ltp).
JG_API void JG_CALL jg_A_Ltp(jg_data* jg, int ltp, int mode);
/// The line width; -1 the host's (TJGdata::A_Wid).
JG_API void JG_CALL jg_A_Wid(jg_data* jg, int wid);
/// The text size, as jg_S_Mjs takes it (TJGdata::A_Mjs).
JG_API void JG_CALL jg_A_Mjs(jg_data* jg, int mjs, double mw, double mh, double md, int col, int mode);
/// The text base-point code, 0 to 8 (TJGdata::A_Mbs).
JG_API void JG_CALL jg_A_Mbs(jg_data* jg, int mbs);
/// The font; an empty name means the host's current font (TJGdata::A_Font).
JG_API void JG_CALL jg_A_Font(jg_data* jg, const char* fnt);
/// The colour of points and marks, mode as for jg_S_Col (TJGdata::A_PCol).
JG_API void JG_CALL jg_A_PCol(jg_data* jg, int col, int mode);
/// The solid colour as an RGB value (TJGdata::A_SCol).
JG_API void JG_CALL jg_A_SCol(jg_data* jg, int col);
/// The solid colour from its components r, g and b (TJGdata::A_SColRGB).
JG_API void JG_CALL jg_A_SColRGB(jg_data* jg, int r, int g, int b);
/// The attribute bits 0 to 4 ("z1" to "z5") of every entity built afterwards
/// (TJGdata::A_Attr).
JG_API void JG_CALL jg_A_Attr(jg_data* jg, int att);

/// Stores a line from (x1, y1) to (x2, y2) (TJGdata::A_Line).
JG_API void JG_CALL jg_A_Line(jg_data* jg, double x1, double y1, double x2, double y2);
/// Stores a point at (x, y) (TJGdata::A_Ten).
JG_API void JG_CALL jg_A_Ten(jg_data* jg, double x, double y);
/// Stores a mark, as jg_S_Mark takes it (TJGdata::A_Mark).
JG_API void JG_CALL jg_A_Mark(jg_data* jg, double x, double y, double bai, double ang, int cod);
/// Stores a circle, as jg_S_Circle takes it (TJGdata::A_Circle).
JG_API void JG_CALL jg_A_Circle(jg_data* jg, double x, double y, double r);
/// Stores an arc, as jg_S_Arc takes it (TJGdata::A_Arc).
JG_API void JG_CALL jg_A_Arc(jg_data* jg, double x, double y, double r, double sa, double ea, double h,
                             double ka);
/// Stores a text, as jg_S_Text takes it (TJGdata::A_Text).
JG_API void JG_CALL jg_A_Text(jg_data* jg, int no, double x1, double y1, double x2, double y2,
                              const char* m);
/// Stores a dimension, as jg_S_Dim takes it (TJGdata::A_Dim).
JG_API void JG_CALL jg_A_Dim(jg_data* jg, double lx1, double ly1, double lx2, double ly2, double tx1,
                             double ty1, double tx2, double ty2, const char* m);
/// Stores a solid of two corners (TJGdata::A_Solid2).
JG_API void JG_CALL jg_A_Solid2(jg_data* jg, double x1, double y1, double x2, double y2);
/// Stores a solid of three corners (TJGdata::A_Solid3).
JG_API void JG_CALL jg_A_Solid3(jg_data* jg, double x1, double y1, double x2, double y2, double x3,
                                double y3);
/// Stores a solid of four corners (TJGdata::A_Solid4).
JG_API void JG_CALL jg_A_Solid4(jg_data* jg, double x1, double y1, double x2, double y2, double x3,
                                double y3, double x4, double y4);
/// Stores a circular solid "sc", as jg_S_SolidC takes it (TJGdata::A_SolidC).
JG_API void JG_CALL jg_A_SolidC(jg_data* jg, double x, double y, double r, double h, double ka,
                                double sa, double da, int cod);
/// Stores a circular solid "se", as jg_S_SolidD takes it (TJGdata::A_SolidD).
JG_API void JG_CALL jg_A_SolidD(jg_data* jg, double x, double y, double r, double h, double ka,
                                double sa, double da, int cod);
/// Stores a ring solid "so", as jg_S_SolidO takes it (TJGdata::A_SolidO).
JG_API void JG_CALL jg_A_SolidO(jg_data* jg, double x, double y, double r, double h, double ka,
                                double sa, double da, double ri);
/// Stores a ring solid "sg", as jg_S_SolidG takes it (TJGdata::A_SolidG).
JG_API void JG_CALL jg_A_SolidG(jg_data* jg, double x, double y, double r, double h, double ka,
                                double sa, double da, double ri);

/// @}

/// \name Replay
/// @{

/// Sends every stored entity but block inserts back as commands, with the
/// overrides a1 layer group, a2 layer (outside 0..15 keeps), a3 colour, a4 line
/// type, a5 width, a6 text colour, a7 base-point code (-1 keeps), a8 the solids'
/// RGB value when a3 is 10. See TJGdata::S_EntAll.
JG_API void JG_CALL jg_S_EntAll(jg_data* jg, int a1, int a2, int a3, int a4, int a5, int a6, int a7,
                                int a8);
/// As jg_S_EntAll, the lines of each curve sent as one polyline group after
/// everything else. See TJGdata::S_EntAllp.
JG_API void JG_CALL jg_S_EntAllp(jg_data* jg, int a1, int a2, int a3, int a4, int a5, int a6, int a7,
                                 int a8);

/// @}

/// \name Transforms
/// Move, turn (degrees counter-clockwise about a point), scale (a positive
/// factor about a point) or mirror (about the line through two points that do
/// not coincide) every stored entity in place, as TJGdata::MoveAll, RotateAll,
/// ScaleAll and MirrorAll do; the indicated points stay. Each returns how many
/// entities were left as they were because their result would not be finite
/// (all of them for a factor or a line that cannot be used), -1 for a handle
/// that is not live.
/// @{

/// Moves every entity by (dx, dy) (TJGdata::MoveAll).
JG_API int JG_CALL jg_MoveAll(jg_data* jg, double dx, double dy);
/// Turns every entity by degrees counter-clockwise about (cx, cy)
/// (TJGdata::RotateAll).
JG_API int JG_CALL jg_RotateAll(jg_data* jg, double cx, double cy, double degrees);
/// Scales every entity by factor about (cx, cy) (TJGdata::ScaleAll).
JG_API int JG_CALL jg_ScaleAll(jg_data* jg, double cx, double cy, double factor);
/// Mirrors every entity about the line through (x1, y1) and (x2, y2)
/// (TJGdata::MirrorAll).
JG_API int JG_CALL jg_MirrorAll(jg_data* jg, double x1, double y1, double x2, double y2);

/// @}

/// \name The model
/// @{

/// Entries of the entity index, and entry i (0-based) as its kind and its
/// position in that kind's array; both 0 when i is out of range.
///
/// jg_EntN returns the number of entries (TJGdata::EntN).
JG_API int JG_CALL jg_EntN(const jg_data* jg);
/// Entry i of the entity index: its kind (JG_ENT_LINE .. JG_ENT_SLDG) into
/// *kind and its position in that kind's array into *no, as jg_EntN tells
/// (TJGdata::EntNo).
JG_API void JG_CALL jg_EntNo(const jg_data* jg, int i, int* kind, int* no);
/// Entities of one kind (JG_ENT_LINE .. JG_ENT_SLDG).
/// Returns their number, 0 for any other kind.
JG_API int JG_CALL jg_EntKindN(const jg_data* jg, int kind);

/// Record no of each kind into *out: 1 when there is one, 0 otherwise (and
/// *out is left alone).
///
/// jg_EntLine copies line no, 0 to jg_EntKindN(jg, JG_ENT_LINE) - 1
/// (TJGdata::EntLine).
JG_API int JG_CALL jg_EntLine(const jg_data* jg, int no, jg_line* out);
/// Circle no into *out, as jg_EntLine (TJGdata::EntCirc).
JG_API int JG_CALL jg_EntCirc(const jg_data* jg, int no, jg_circle* out);
/// Arc no into *out, as jg_EntLine (TJGdata::EntArc).
JG_API int JG_CALL jg_EntArc(const jg_data* jg, int no, jg_arc* out);
/// Text no into *out, as jg_EntLine (TJGdata::EntText).
JG_API int JG_CALL jg_EntText(const jg_data* jg, int no, jg_text* out);
/// Point no into *out, as jg_EntLine (TJGdata::EntPnt).
JG_API int JG_CALL jg_EntPnt(const jg_data* jg, int no, jg_point* out);
/// Mark no into *out, as jg_EntLine (TJGdata::EntMark).
JG_API int JG_CALL jg_EntMark(const jg_data* jg, int no, jg_mark* out);
/// Dimension no into *out, as jg_EntLine (TJGdata::EntDim).
JG_API int JG_CALL jg_EntDim(const jg_data* jg, int no, jg_dim* out);
/// Block insert no into *out, as jg_EntLine (TJGdata::EntBlk).
JG_API int JG_CALL jg_EntBlk(const jg_data* jg, int no, jg_block* out);
/// Solid of two corners no into *out, as jg_EntLine (TJGdata::EntSld2).
JG_API int JG_CALL jg_EntSld2(const jg_data* jg, int no, jg_solid2* out);
/// Solid of three corners no into *out, as jg_EntLine (TJGdata::EntSld3).
JG_API int JG_CALL jg_EntSld3(const jg_data* jg, int no, jg_solid3* out);
/// Solid of four corners no into *out, as jg_EntLine (TJGdata::EntSld4).
JG_API int JG_CALL jg_EntSld4(const jg_data* jg, int no, jg_solid4* out);
/// Circular solid "sc" no into *out, as jg_EntLine (TJGdata::EntSldC).
JG_API int JG_CALL jg_EntSldC(const jg_data* jg, int no, jg_solidc* out);
/// Circular solid "se" no into *out, as jg_EntLine (TJGdata::EntSldE).
JG_API int JG_CALL jg_EntSldE(const jg_data* jg, int no, jg_solidc* out);
/// Ring solid "so" no into *out, as jg_EntLine (TJGdata::EntSldO).
JG_API int JG_CALL jg_EntSldO(const jg_data* jg, int no, jg_solidd* out);
/// Ring solid "sg" no into *out, as jg_EntLine (TJGdata::EntSldG).
JG_API int JG_CALL jg_EntSldG(const jg_data* jg, int no, jg_solidd* out);

/// Records first .. first + count - 1 of one kind (JG_ENT_LINE .. JG_ENT_SLDG)
/// copied in one call into out, an array of that kind's record type (jg_line
/// for JG_ENT_LINE, jg_solidc for JG_ENT_SLDC and JG_ENT_SLDE, ...); size is
/// sizeof one record, checked against the kind's. Their text pointers are NULL:
/// jg_RecordTexts gives the texts. Returns the records copied (fewer at the
/// array's end; 0 for a size that does not fit the kind).
JG_API int JG_CALL jg_Records(const jg_data* jg, int kind, int first, int count, void* out, size_t size);
/// The texts of the same records, each as UTF-8 ended by a zero byte, in
/// record order: a text's font, then its string (a dimension's text likewise),
/// a block insert's name; other kinds have none. Writes them into out when
/// size holds them all, and returns how many bytes they take either way.
JG_API size_t JG_CALL jg_RecordTexts(const jg_data* jg, int kind, int first, int count, char* out, size_t size);

/// @}

/// \name The drawing context
/// Each reads a field of the model (TJGdata::MojiCode and the others of the
/// same names); 0 or "" for a handle that is not live.
/// @{

/// 1 when the file was read as UTF-8 (the answer is then UTF-8).
JG_API int JG_CALL jg_MojiCode(const jg_data* jg);
/// The axis angle in degrees ("hk").
JG_API double JG_CALL jg_Jikukaku(const jg_data* jg);
/// The host's drawing file ("file=").
JG_API const char* JG_CALL jg_ZumenFile(const jg_data* jg);
/// The sheet size ("hzs"), in millimetres.
/// jg_ZumenXsize returns its width.
JG_API double JG_CALL jg_ZumenXsize(const jg_data* jg);
/// The sheet's height, in millimetres, as jg_ZumenXsize.
JG_API double JG_CALL jg_ZumenYsize(const jg_data* jg);
/// 1 when the file held a "bz" record.
JG_API int JG_CALL jg_Zusun(const jg_data* jg);
/// 1 when the file carried an "lw" record.
JG_API int JG_CALL jg_WidF(const jg_data* jg);
/// The area of the host's "hn" record.
/// Its corners (TJGdata::AreaX1 .. AreaY2) are stored where x1, y1, x2 and y2
/// point.
JG_API void JG_CALL jg_Area(const jg_data* jg, double* x1, double* y1, double* x2, double* y2);
/// The host's current values; 0 for a bad handle.
/// Fills *out and returns 1 otherwise (0 too when out is NULL).
JG_API int JG_CALL jg_Cur(const jg_data* jg, jg_current* out);
/// The "hrgb" value of colour i (1 to 356), 0 outside.
JG_API int JG_CALL jg_RGB(const jg_data* jg, int i);
/// aCol and aSCol: the RGB values of the colours the setters last chose.
/// jg_aCol returns that of the colour jg_A_Col, jg_A_Mjs or jg_A_PCol chose.
JG_API int JG_CALL jg_aCol(const jg_data* jg);
/// The RGB value of the solid colour jg_A_SCol or jg_A_SColRGB last chose.
JG_API int JG_CALL jg_aSCol(const jg_data* jg);

/// Layer group g (0 to 15): its scale, state and name.
/// jg_LGrpScale returns its scale ("hs").
JG_API double JG_CALL jg_LGrpScale(const jg_data* jg, int g);
/// The state of layer group g, from its "lg" record.
JG_API int JG_CALL jg_LGrpStat(const jg_data* jg, int g);
/// The name of layer group g ("lgn").
JG_API const char* JG_CALL jg_LGrpName(const jg_data* jg, int g);
/// Layer l (0 to 15) of group g: its state and name.
/// jg_LayStat returns its state, from its "ly" record.
JG_API int JG_CALL jg_LayStat(const jg_data* jg, int g, int l);
/// The name of layer l of group g ("lyn").
JG_API const char* JG_CALL jg_LayName(const jg_data* jg, int g, int l);

/// Entry i (1 to 10) of the text-size table: 1 when in range.
/// The entry is stored in *out.
JG_API int JG_CALL jg_Mojisyu(const jg_data* jg, int i, jg_textsize* out);
/// Indicated point i (1 to 99): 1 when in range; and the count of accepted
/// indicated-point records.
///
/// jg_IPoint stores point i in *out (TJGdata::IPoints).
JG_API int JG_CALL jg_IPoint(const jg_data* jg, int i, jg_indpoint* out);
/// The number of indicated-point records accepted (TJGdata::IPointN).
JG_API int JG_CALL jg_IPointN(const jg_data* jg);

/// @}

/// \name The output buffer
/// @{

/// Command lines queued for the host, and line i (0-based), "" outside.
///
/// jg_t_MemN returns their number (TJGdata::t_MemN).
JG_API int JG_CALL jg_t_MemN(const jg_data* jg);
/// Line i of the output buffer, 0 to jg_t_MemN - 1, "" outside
/// (TJGdata::t_Mem).
JG_API const char* JG_CALL jg_t_Mem(const jg_data* jg, int i);

/// @}

#ifdef __cplusplus
}
#endif

#endif
