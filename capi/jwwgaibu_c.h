/* jwwgaibu_c: the exchange library for callers in C and every language that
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
 *     char path[MAX_PATH];   (the executable's folder, e.g. from
 *                             GetModuleFileName, followed by JWC_TEMP.TXT)
 *     jg_data* jg = jg_new();
 *     jg_OpenTempFile(jg, path);
 *     jg_S_Init(jg);
 *     jg_S_EntAll(jg, -1, -1, 5, -1, -1, -1, -1, -1);
 *     jg_SaveTempFile(jg, path);
 *     jg_free(jg);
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
 * is exported under its plain name; the read hook is called as cdecl too. */
#ifndef JWWGAIBU_C_H
#define JWWGAIBU_C_H

#include <stddef.h>

#if defined(_WIN32)
#define JG_CALL __cdecl
#if defined(JWWGAIBU_C_BUILD)
#define JG_API __declspec(dllexport)
#else
#define JG_API __declspec(dllimport)
#endif
#else
#define JG_CALL
#if defined(JWWGAIBU_C_BUILD)
#define JG_API __attribute__((visibility("default")))
#else
#define JG_API
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct jg_data jg_data;

/* ---- Records ------------------------------------------------------------- */

/* Entity kinds of the index, as jg_EntNo gives them: JG_ENT_LINE for a record
 * of jg_EntLine, and so on. */
enum {
  JG_ENT_LINE = 1,
  JG_ENT_CIRC = 2,
  JG_ENT_ARC = 3,
  JG_ENT_TEXT = 4,
  JG_ENT_PNT = 5,
  JG_ENT_MARK = 6,
  JG_ENT_DIM = 7,
  JG_ENT_BLK = 8,
  JG_ENT_SLD2 = 9,
  JG_ENT_SLD3 = 10,
  JG_ENT_SLD4 = 11,
  JG_ENT_SLDC = 12, /* circular solid "sc" */
  JG_ENT_SLDE = 13, /* circular solid "se" */
  JG_ENT_SLDO = 14, /* ring solid "so" */
  JG_ENT_SLDG = 15  /* ring solid "sg" */
};

/* Attributes common to all entities. */
typedef struct jg_attr {
  int IPNo; /* indicated-point number from a preceding "hhp", 0 none */
  int LGrp; /* layer group 0 to 15 */
  int Lay;  /* layer 0 to 15 */
  int Col;  /* host colour number */
  int Ltp;  /* host line type number */
  int Wid;  /* host line width */
  int Attr; /* bits 0..4 from "z1".."z5" */
} jg_attr;

typedef struct jg_line {
  jg_attr att;
  int CrvNo; /* curve group number, 0 for none */
  double x1, y1, x2, y2;
} jg_line;

typedef struct jg_circle {
  jg_attr att;
  double cx, cy, cr;
} jg_circle;

typedef struct jg_arc {
  jg_attr att;
  double cx, cy, cr;
  double sa, ea; /* start and end angle */
  double he;     /* flattening ratio, 1 for a circular arc */
  double ka;     /* tilt angle */
} jg_arc;

typedef struct jg_text {
  jg_attr att;
  int no;             /* text kind 0 to 9 */
  int cc;             /* base-point code 0 to 8 */
  int cn;             /* text size number: 1..10 an entry of the size table, else free */
  double mw, mh, md;  /* character width, height, spacing */
  double x1, y1;      /* start point */
  double x2, y2;      /* direction vector */
  const char* fo;     /* font name */
  const char* st;     /* the string */
} jg_text;

typedef struct jg_point {
  jg_attr att;
  double px, py;
} jg_point;

typedef struct jg_mark {
  jg_attr att;
  double px, py;
  double bai; /* scale factor */
  double ang; /* angle */
  int cod;    /* mark code */
} jg_mark;

typedef struct jg_dim {
  jg_attr att;
  jg_line lin; /* the dimension line */
  jg_text txt; /* the dimension text */
} jg_dim;

typedef struct jg_block {
  jg_attr att;
  double px, py;   /* insertion point */
  const char* nam; /* block name */
} jg_block;

typedef struct jg_solid2 {
  jg_attr att;
  int Color; /* RGB value r + 256 g + 65536 b */
  double x1, y1, x2, y2;
} jg_solid2;

typedef struct jg_solid3 {
  jg_attr att;
  int Color;
  double x1, y1, x2, y2, x3, y3;
} jg_solid3;

typedef struct jg_solid4 {
  jg_attr att;
  int Color;
  double x1, y1, x2, y2, x3, y3, x4, y4;
} jg_solid4;

/* Circular solid ("sc", "se"). */
typedef struct jg_solidc {
  jg_attr att;
  int Color;
  double cx, cy, cr;
  double he; /* flattening ratio */
  double ka; /* tilt angle */
  double sa; /* start angle */
  double da; /* angle span */
  int fl;    /* the solid's code */
} jg_solidc;

/* Ring solid ("so", "sg"). */
typedef struct jg_solidd {
  jg_attr att;
  int Color;
  double cx, cy, cr;
  double he, ka, sa, da;
  double ri; /* inner radius */
} jg_solidd;

/* One indicated point. */
typedef struct jg_indpoint {
  int flg; /* 1 when the host supplied this point */
  double x, y;
  int sta; /* suffix code of its record: 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch" */
} jg_indpoint;

/* One entry of the text-size table. */
typedef struct jg_textsize {
  double MjsW, MjsH, MjsD; /* width, height, spacing */
  int MjsC;                /* colour number */
} jg_textsize;

/* The host's current values. */
typedef struct jg_current {
  int LGrp, Lay, Col, Ltp, Wid;
  int Mjs;
  double MjsW, MjsH, MjsD;
  int MjsC;
  const char* Font;
} jg_current;

/* ---- Life cycle ---------------------------------------------------------- */

/* A new object with every field at its initial value; NULL when out of memory. */
JG_API jg_data* JG_CALL jg_new(void);
/* Releases the object; NULL and unknown handles are ignored. */
JG_API void JG_CALL jg_free(jg_data* jg);
/* The library's version, "major.minor.patch". */
JG_API const char* JG_CALL jg_version(void);
/* Gives every field its initial value again. */
JG_API void JG_CALL jg_DataInit(jg_data* jg);

/* ---- Reading ------------------------------------------------------------- */

/* Reads the host's exchange file into the model: 1 when read, 0 otherwise
 * (errno says why; EISDIR for a folder). */
JG_API int JG_CALL jg_OpenTempFile(jg_data* jg, const char* path);
/* Reads an exchange file's bytes from memory, as jg_OpenTempFile reads a file. */
JG_API int JG_CALL jg_OpenTempData(jg_data* jg, const void* bytes, size_t n);

/* Called while reading for each line that the reader ignored or took only in
 * part: context as given, the line's 1-based number, a short English reason.
 * NULL tells nothing. The hook uses the C calling convention (cdecl on 32-bit
 * Windows), as every function here does: a C# delegate for it is declared
 * [UnmanagedFunctionPointer(CallingConvention.Cdecl)]. */
typedef void (JG_CALL *jg_read_hook)(void* context, int line, const char* reason);
JG_API void JG_CALL jg_SetReadHook(jg_data* jg, jg_read_hook hook, void* context);

/* ---- Writing ------------------------------------------------------------- */

/* Writes the output buffer as the host's answer: 1 when written; on failure no
 * file of that name remains (the host must find no half-written answer). */
JG_API int JG_CALL jg_SaveTempFile(jg_data* jg, const char* path);
/* The same bytes for any other file: on failure an existing file stays whole. */
JG_API int JG_CALL jg_SaveAnswerFile(jg_data* jg, const char* path);

/* What the last answer written had to replace, its encoding lacking the
 * characters (each one "?" in the ANSI code page, a lone surrogate U+FFFD in
 * UTF-8), and what the last read could not decode (each byte sequence read as
 * U+FFFD): the count is returned, the first one's Unicode code point (U+FFFD
 * for a read) and the 1-based line it stands in (the answer's line, or the
 * file's) are stored where first and line point, where they are not NULL.
 * The bytes written and read stay as the rules make them. */
JG_API long long JG_CALL jg_AnswerReplacements(jg_data* jg, unsigned int* first, long long* line);
JG_API long long JG_CALL jg_ReadReplacements(jg_data* jg, unsigned int* first, long long* line);

/* ---- Output buffer and attribute commands ---------------------------------- */

JG_API void JG_CALL jg_SendMem(jg_data* jg, const char* line);
JG_API void JG_CALL jg_StopJwwGaibu(jg_data* jg);
JG_API void JG_CALL jg_S_Init(jg_data* jg);
JG_API void JG_CALL jg_S_Comment(jg_data* jg, const char* s);
JG_API void JG_CALL jg_S_Area(jg_data* jg);
JG_API void JG_CALL jg_S_LGrp(jg_data* jg, int lgrp);
JG_API void JG_CALL jg_S_Lay(jg_data* jg, int lay);
/* mode 1: col is a position in the colour list, converted; otherwise a colour number. */
JG_API void JG_CALL jg_S_Col(jg_data* jg, int col, int mode);
/* mode 1: ltp is a position in the line-type list, converted. */
JG_API void JG_CALL jg_S_Ltp(jg_data* jg, int ltp, int mode);
/* -1: the host's current width. */
JG_API void JG_CALL jg_S_Wid(jg_data* jg, int wid);
JG_API void JG_CALL jg_S_Mjs(jg_data* jg, int mjs, double mw, double mh, double md, int col, int mode);
JG_API void JG_CALL jg_S_Mbs(jg_data* jg, int mbs);
JG_API void JG_CALL jg_S_Font(jg_data* jg, const char* fnt);
JG_API void JG_CALL jg_S_PCol(jg_data* jg, int col, int mode);
JG_API void JG_CALL jg_S_SCol(jg_data* jg, int col);
JG_API void JG_CALL jg_S_SColRGB(jg_data* jg, int r, int g, int b);
/* The attribute bits of the next entity (bit 0 "z1" .. bit 4 "z5"). */
JG_API void JG_CALL jg_S_Attr(jg_data* jg, int att);
/* The same as five flags, each non-zero for on. */
JG_API void JG_CALL jg_S_Attr5(jg_data* jg, int at1, int at2, int at3, int at4, int at5);

/* ---- Entity commands ----------------------------------------------------- */

JG_API void JG_CALL jg_S_Line(jg_data* jg, double x1, double y1, double x2, double y2);
JG_API void JG_CALL jg_S_PLineStart(jg_data* jg);
JG_API void JG_CALL jg_S_PLineEnd(jg_data* jg);
JG_API void JG_CALL jg_S_PLineSet(jg_data* jg, double px1, double py1, double px2, double py2);
JG_API void JG_CALL jg_S_PLine(jg_data* jg);
JG_API void JG_CALL jg_S_PLineReset(jg_data* jg);
JG_API void JG_CALL jg_S_Ten(jg_data* jg, double x, double y);
JG_API void JG_CALL jg_S_Mark(jg_data* jg, double x, double y, double bai, double ang, int cod);
JG_API void JG_CALL jg_S_Circle(jg_data* jg, double x, double y, double r);
JG_API void JG_CALL jg_S_Arc(jg_data* jg, double x, double y, double r, double sa, double ea, double h,
                             double ka);
JG_API void JG_CALL jg_S_Text(jg_data* jg, int no, double x1, double y1, double x2, double y2,
                              const char* m);
JG_API void JG_CALL jg_S_Dim(jg_data* jg, double lx1, double ly1, double lx2, double ly2, double tx1,
                             double ty1, double tx2, double ty2, const char* m);
JG_API void JG_CALL jg_S_Solid2(jg_data* jg, double x1, double y1, double x2, double y2);
JG_API void JG_CALL jg_S_Solid3(jg_data* jg, double x1, double y1, double x2, double y2, double x3,
                                double y3);
JG_API void JG_CALL jg_S_Solid4(jg_data* jg, double x1, double y1, double x2, double y2, double x3,
                                double y3, double x4, double y4);
JG_API void JG_CALL jg_S_SolidC(jg_data* jg, double x, double y, double r, double h, double ka,
                                double sa, double da, int cod);
JG_API void JG_CALL jg_S_SolidD(jg_data* jg, double x, double y, double r, double h, double ka,
                                double sa, double da, int cod);
JG_API void JG_CALL jg_S_SolidO(jg_data* jg, double x, double y, double r, double h, double ka,
                                double sa, double da, double ri);
JG_API void JG_CALL jg_S_SolidG(jg_data* jg, double x, double y, double r, double h, double ka,
                                double sa, double da, double ri);

/* ---- Attribute setters and entity builders --------------------------------- */

JG_API void JG_CALL jg_A_LGrp(jg_data* jg, int lgrp);
JG_API void JG_CALL jg_A_Lay(jg_data* jg, int lay);
JG_API void JG_CALL jg_A_Col(jg_data* jg, int col, int mode);
JG_API void JG_CALL jg_A_Ltp(jg_data* jg, int ltp, int mode);
JG_API void JG_CALL jg_A_Wid(jg_data* jg, int wid);
JG_API void JG_CALL jg_A_Mjs(jg_data* jg, int mjs, double mw, double mh, double md, int col, int mode);
JG_API void JG_CALL jg_A_Mbs(jg_data* jg, int mbs);
JG_API void JG_CALL jg_A_Font(jg_data* jg, const char* fnt);
JG_API void JG_CALL jg_A_PCol(jg_data* jg, int col, int mode);
JG_API void JG_CALL jg_A_SCol(jg_data* jg, int col);
JG_API void JG_CALL jg_A_SColRGB(jg_data* jg, int r, int g, int b);
JG_API void JG_CALL jg_A_Attr(jg_data* jg, int att);

JG_API void JG_CALL jg_A_Line(jg_data* jg, double x1, double y1, double x2, double y2);
JG_API void JG_CALL jg_A_Ten(jg_data* jg, double x, double y);
JG_API void JG_CALL jg_A_Mark(jg_data* jg, double x, double y, double bai, double ang, int cod);
JG_API void JG_CALL jg_A_Circle(jg_data* jg, double x, double y, double r);
JG_API void JG_CALL jg_A_Arc(jg_data* jg, double x, double y, double r, double sa, double ea, double h,
                             double ka);
JG_API void JG_CALL jg_A_Text(jg_data* jg, int no, double x1, double y1, double x2, double y2,
                              const char* m);
JG_API void JG_CALL jg_A_Dim(jg_data* jg, double lx1, double ly1, double lx2, double ly2, double tx1,
                             double ty1, double tx2, double ty2, const char* m);
JG_API void JG_CALL jg_A_Solid2(jg_data* jg, double x1, double y1, double x2, double y2);
JG_API void JG_CALL jg_A_Solid3(jg_data* jg, double x1, double y1, double x2, double y2, double x3,
                                double y3);
JG_API void JG_CALL jg_A_Solid4(jg_data* jg, double x1, double y1, double x2, double y2, double x3,
                                double y3, double x4, double y4);
JG_API void JG_CALL jg_A_SolidC(jg_data* jg, double x, double y, double r, double h, double ka,
                                double sa, double da, int cod);
JG_API void JG_CALL jg_A_SolidD(jg_data* jg, double x, double y, double r, double h, double ka,
                                double sa, double da, int cod);
JG_API void JG_CALL jg_A_SolidO(jg_data* jg, double x, double y, double r, double h, double ka,
                                double sa, double da, double ri);
JG_API void JG_CALL jg_A_SolidG(jg_data* jg, double x, double y, double r, double h, double ka,
                                double sa, double da, double ri);

/* ---- Replay -------------------------------------------------------------- */

/* Sends every stored entity but block inserts back as commands, with the
 * overrides a1 layer group, a2 layer (outside 0..15 keeps), a3 colour, a4 line
 * type, a5 width, a6 text colour, a7 base-point code (-1 keeps), a8 the solids'
 * RGB value when a3 is 10. */
JG_API void JG_CALL jg_S_EntAll(jg_data* jg, int a1, int a2, int a3, int a4, int a5, int a6, int a7,
                                int a8);
/* As jg_S_EntAll, the lines of each curve sent as one polyline group after
 * everything else. */
JG_API void JG_CALL jg_S_EntAllp(jg_data* jg, int a1, int a2, int a3, int a4, int a5, int a6, int a7,
                                 int a8);

/* ---- Transforms ---------------------------------------------------------- */

/* Move, turn (degrees counter-clockwise about a point), scale (a positive
 * factor about a point) or mirror (about the line through two points that do
 * not coincide) every stored entity in place, as TJGdata::MoveAll, RotateAll,
 * ScaleAll and MirrorAll do; the indicated points stay. Each returns how many
 * entities were left as they were because their result would not be finite
 * (all of them for a factor or a line that cannot be used), -1 for a handle
 * that is not live. */
JG_API int JG_CALL jg_MoveAll(jg_data* jg, double dx, double dy);
JG_API int JG_CALL jg_RotateAll(jg_data* jg, double cx, double cy, double degrees);
JG_API int JG_CALL jg_ScaleAll(jg_data* jg, double cx, double cy, double factor);
JG_API int JG_CALL jg_MirrorAll(jg_data* jg, double x1, double y1, double x2, double y2);

/* ---- The model ----------------------------------------------------------- */

/* Entries of the entity index, and entry i (0-based) as its kind and its
 * position in that kind's array; both 0 when i is out of range. */
JG_API int JG_CALL jg_EntN(const jg_data* jg);
JG_API void JG_CALL jg_EntNo(const jg_data* jg, int i, int* kind, int* no);
/* Entities of one kind (JG_ENT_LINE .. JG_ENT_SLDG). */
JG_API int JG_CALL jg_EntKindN(const jg_data* jg, int kind);

/* Record no of each kind into *out: 1 when there is one, 0 otherwise (and
 * *out is left alone). */
JG_API int JG_CALL jg_EntLine(const jg_data* jg, int no, jg_line* out);
JG_API int JG_CALL jg_EntCirc(const jg_data* jg, int no, jg_circle* out);
JG_API int JG_CALL jg_EntArc(const jg_data* jg, int no, jg_arc* out);
JG_API int JG_CALL jg_EntText(const jg_data* jg, int no, jg_text* out);
JG_API int JG_CALL jg_EntPnt(const jg_data* jg, int no, jg_point* out);
JG_API int JG_CALL jg_EntMark(const jg_data* jg, int no, jg_mark* out);
JG_API int JG_CALL jg_EntDim(const jg_data* jg, int no, jg_dim* out);
JG_API int JG_CALL jg_EntBlk(const jg_data* jg, int no, jg_block* out);
JG_API int JG_CALL jg_EntSld2(const jg_data* jg, int no, jg_solid2* out);
JG_API int JG_CALL jg_EntSld3(const jg_data* jg, int no, jg_solid3* out);
JG_API int JG_CALL jg_EntSld4(const jg_data* jg, int no, jg_solid4* out);
JG_API int JG_CALL jg_EntSldC(const jg_data* jg, int no, jg_solidc* out);
JG_API int JG_CALL jg_EntSldE(const jg_data* jg, int no, jg_solidc* out);
JG_API int JG_CALL jg_EntSldO(const jg_data* jg, int no, jg_solidd* out);
JG_API int JG_CALL jg_EntSldG(const jg_data* jg, int no, jg_solidd* out);

/* Records first .. first + count - 1 of one kind (JG_ENT_LINE .. JG_ENT_SLDG)
 * copied in one call into out, an array of that kind's record type (jg_line
 * for JG_ENT_LINE, jg_solidc for JG_ENT_SLDC and JG_ENT_SLDE, ...); size is
 * sizeof one record, checked against the kind's. Their text pointers are NULL:
 * jg_RecordTexts gives the texts. Returns the records copied (fewer at the
 * array's end; 0 for a size that does not fit the kind). */
JG_API int JG_CALL jg_Records(const jg_data* jg, int kind, int first, int count, void* out, size_t size);
/* The texts of the same records, each as UTF-8 ended by a zero byte, in
 * record order: a text's font, then its string (a dimension's text likewise),
 * a block insert's name; other kinds have none. Writes them into out when
 * size holds them all, and returns how many bytes they take either way. */
JG_API size_t JG_CALL jg_RecordTexts(const jg_data* jg, int kind, int first, int count, char* out, size_t size);

/* ---- The drawing context ------------------------------------------------- */

/* 1 when the file was read as UTF-8 (the answer is then UTF-8). */
JG_API int JG_CALL jg_MojiCode(const jg_data* jg);
/* The axis angle in degrees ("hk"). */
JG_API double JG_CALL jg_Jikukaku(const jg_data* jg);
/* The host's drawing file ("file="). */
JG_API const char* JG_CALL jg_ZumenFile(const jg_data* jg);
/* The sheet size ("hzs"), in millimetres. */
JG_API double JG_CALL jg_ZumenXsize(const jg_data* jg);
JG_API double JG_CALL jg_ZumenYsize(const jg_data* jg);
/* 1 when the file held a "bz" record. */
JG_API int JG_CALL jg_Zusun(const jg_data* jg);
/* 1 when the file carried an "lw" record. */
JG_API int JG_CALL jg_WidF(const jg_data* jg);
/* The area of the host's "hn" record. */
JG_API void JG_CALL jg_Area(const jg_data* jg, double* x1, double* y1, double* x2, double* y2);
/* The host's current values; 0 for a bad handle. */
JG_API int JG_CALL jg_Cur(const jg_data* jg, jg_current* out);
/* The "hrgb" value of colour i (1 to 356), 0 outside. */
JG_API int JG_CALL jg_RGB(const jg_data* jg, int i);
/* aCol and aSCol: the RGB values of the colours the setters last chose. */
JG_API int JG_CALL jg_aCol(const jg_data* jg);
JG_API int JG_CALL jg_aSCol(const jg_data* jg);

/* Layer group g (0 to 15): its scale, state and name. */
JG_API double JG_CALL jg_LGrpScale(const jg_data* jg, int g);
JG_API int JG_CALL jg_LGrpStat(const jg_data* jg, int g);
JG_API const char* JG_CALL jg_LGrpName(const jg_data* jg, int g);
/* Layer l (0 to 15) of group g: its state and name. */
JG_API int JG_CALL jg_LayStat(const jg_data* jg, int g, int l);
JG_API const char* JG_CALL jg_LayName(const jg_data* jg, int g, int l);

/* Entry i (1 to 10) of the text-size table: 1 when in range. */
JG_API int JG_CALL jg_Mojisyu(const jg_data* jg, int i, jg_textsize* out);
/* Indicated point i (1 to 99): 1 when in range; and the count of accepted
 * indicated-point records. */
JG_API int JG_CALL jg_IPoint(const jg_data* jg, int i, jg_indpoint* out);
JG_API int JG_CALL jg_IPointN(const jg_data* jg);

/* ---- The output buffer --------------------------------------------------- */

/* Command lines queued for the host, and line i (0-based), "" outside. */
JG_API int JG_CALL jg_t_MemN(const jg_data* jg);
JG_API const char* JG_CALL jg_t_Mem(const jg_data* jg, int i);

#ifdef __cplusplus
}
#endif

#endif
