// The S_ commands, the A_ setters and builders, and the replay, each passed
// straight to the handle's object; the commands for the answer (SendMem, the
// S_ commands and the replay) through Send.
#include "handle.h"

using jgc::Get;
using jgc::Run;
using jgc::Send;
using jgc::Text;

extern "C" {

// The conversion by Text sits inside the lambda, so running out of memory there is caught by Send
// and marks the answer lost. Done outside, the exception would leave a C entry point. A NULL line
// becomes the empty text and still reaches SendMem.
void jg_SendMem(jg_data* jg, const char* line) {
  Send(jg, [&](TJGdata& d) { d.SendMem(Text(line)); });
}
// Run is enough here: the call adds nothing to the answer, so a failure in it must not mark the
// answer lost.
void jg_StopJwwGaibu(jg_data* jg) {
  Run(jg, [](TJGdata& d) { d.StopJwwGaibu(); });
}
void jg_S_Init(jg_data* jg) {
  Send(jg, [](TJGdata& d) { d.S_Init(); });
}
void jg_S_Comment(jg_data* jg, const char* s) {
  Send(jg, [&](TJGdata& d) { d.S_Comment(Text(s)); });
}
void jg_S_Area(jg_data* jg) {
  Send(jg, [](TJGdata& d) { d.S_Area(); });
}
void jg_S_LGrp(jg_data* jg, int lgrp) {
  Send(jg, [&](TJGdata& d) { d.S_LGrp(lgrp); });
}
void jg_S_Lay(jg_data* jg, int lay) {
  Send(jg, [&](TJGdata& d) { d.S_Lay(lay); });
}
// The mode goes through unread; converting a list position into a colour number is left to the
// object, so this layer holds no colour table.
void jg_S_Col(jg_data* jg, int col, int mode) {
  Send(jg, [&](TJGdata& d) { d.S_Col(col, mode); });
}
void jg_S_Ltp(jg_data* jg, int ltp, int mode) {
  Send(jg, [&](TJGdata& d) { d.S_Ltp(ltp, mode); });
}
void jg_S_Wid(jg_data* jg, int wid) {
  Send(jg, [&](TJGdata& d) { d.S_Wid(wid); });
}
// The three doubles and the two trailing ints are passed by position, and a swap of neighbours
// would still compile. Keep the order width, height, spacing, then colour and mode.
void jg_S_Mjs(jg_data* jg, int mjs, double mw, double mh, double md, int col, int mode) {
  Send(jg, [&](TJGdata& d) { d.S_Mjs(mjs, mw, mh, md, col, mode); });
}
void jg_S_Mbs(jg_data* jg, int mbs) {
  Send(jg, [&](TJGdata& d) { d.S_Mbs(mbs); });
}
// NULL arrives as an empty name, which stands for the host's current font, so a C caller may pass
// either.
void jg_S_Font(jg_data* jg, const char* fnt) {
  Send(jg, [&](TJGdata& d) { d.S_Font(Text(fnt)); });
}
void jg_S_PCol(jg_data* jg, int col, int mode) {
  Send(jg, [&](TJGdata& d) { d.S_PCol(col, mode); });
}
void jg_S_SCol(jg_data* jg, int col) {
  Send(jg, [&](TJGdata& d) { d.S_SCol(col); });
}
void jg_S_SColRGB(jg_data* jg, int r, int g, int b) {
  Send(jg, [&](TJGdata& d) { d.S_SColRGB(r, g, b); });
}
// C has no overloading, so the one-argument and the five-argument call of S_Attr need two exported
// names. Bits 0 and 2 set give att = 1 + 4 = 5, which asks for the same as jg_S_Attr5 with 1, 0,
// 1, 0, 0.
void jg_S_Attr(jg_data* jg, int att) {
  Send(jg, [&](TJGdata& d) { d.S_Attr(static_cast<int32_t>(att)); });
}
void jg_S_Attr5(jg_data* jg, int at1, int at2, int at3, int at4, int at5) {
  Send(jg, [&](TJGdata& d) {
    d.S_Attr(static_cast<int32_t>(at1), static_cast<int32_t>(at2), static_cast<int32_t>(at3),
             static_cast<int32_t>(at4), static_cast<int32_t>(at5));
  });
}

void jg_S_Line(jg_data* jg, double x1, double y1, double x2, double y2) {
  Send(jg, [&](TJGdata& d) { d.S_Line(x1, y1, x2, y2); });
}
// This and jg_S_PLineEnd write the group's marks directly, and the caller sends the lines between
// them. The other way is to collect segments with jg_S_PLineSet and let jg_S_PLine write marks and
// lines together.
void jg_S_PLineStart(jg_data* jg) {
  Send(jg, [](TJGdata& d) { d.S_PLineStart(); });
}
void jg_S_PLineEnd(jg_data* jg) {
  Send(jg, [](TJGdata& d) { d.S_PLineEnd(); });
}
// A segment goes into the polyline buffer, not yet into the answer. Send is still the right guard:
// a segment dropped for lack of memory would leave the polyline sent later with a gap, so the
// answer must count as lost.
void jg_S_PLineSet(jg_data* jg, double px1, double py1, double px2, double py2) {
  Send(jg, [&](TJGdata& d) { d.S_PLineSet(px1, py1, px2, py2); });
}
void jg_S_PLine(jg_data* jg) {
  Send(jg, [](TJGdata& d) { d.S_PLine(); });
}
void jg_S_PLineReset(jg_data* jg) {
  Send(jg, [](TJGdata& d) { d.S_PLineReset(); });
}
void jg_S_Ten(jg_data* jg, double x, double y) {
  Send(jg, [&](TJGdata& d) { d.S_Ten(x, y); });
}
void jg_S_Mark(jg_data* jg, double x, double y, double bai, double ang, int cod) {
  Send(jg, [&](TJGdata& d) { d.S_Mark(x, y, bai, ang, cod); });
}
void jg_S_Circle(jg_data* jg, double x, double y, double r) {
  Send(jg, [&](TJGdata& d) { d.S_Circle(x, y, r); });
}
// Angles come before the flattening ratio and tilt here, while the circular and ring solids take
// ratio and tilt first. All are doubles, so the compiler accepts a mix-up. The second angle is an
// end, not a span: from 30 to 90 degrees is sa = 30, ea = 90 here, but sa = 30, da = 60 for a
// solid.
void jg_S_Arc(jg_data* jg, double x, double y, double r, double sa, double ea, double h, double ka) {
  Send(jg, [&](TJGdata& d) { d.S_Arc(x, y, r, sa, ea, h, ka); });
}
// The second pair of coordinates is a direction vector, not an end point, so moving a text changes
// only x1 and y1.
void jg_S_Text(jg_data* jg, int no, double x1, double y1, double x2, double y2, const char* m) {
  Send(jg, [&](TJGdata& d) { d.S_Text(no, x1, y1, x2, y2, Text(m)); });
}
// A NULL m becomes the empty text, and a blank text asks for the line's length, so a caller need
// not format the number itself.
void jg_S_Dim(jg_data* jg, double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
              double tx2, double ty2, const char* m) {
  Send(jg, [&](TJGdata& d) { d.S_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, Text(m)); });
}
void jg_S_Solid2(jg_data* jg, double x1, double y1, double x2, double y2) {
  Send(jg, [&](TJGdata& d) { d.S_Solid2(x1, y1, x2, y2); });
}
void jg_S_Solid3(jg_data* jg, double x1, double y1, double x2, double y2, double x3, double y3) {
  Send(jg, [&](TJGdata& d) { d.S_Solid3(x1, y1, x2, y2, x3, y3); });
}
void jg_S_Solid4(jg_data* jg, double x1, double y1, double x2, double y2, double x3, double y3,
                 double x4, double y4) {
  Send(jg, [&](TJGdata& d) { d.S_Solid4(x1, y1, x2, y2, x3, y3, x4, y4); });
}
void jg_S_SolidC(jg_data* jg, double x, double y, double r, double h, double ka, double sa, double da,
                 int cod) {
  Send(jg, [&](TJGdata& d) { d.S_SolidC(x, y, r, h, ka, sa, da, cod); });
}
void jg_S_SolidD(jg_data* jg, double x, double y, double r, double h, double ka, double sa, double da,
                 int cod) {
  Send(jg, [&](TJGdata& d) { d.S_SolidD(x, y, r, h, ka, sa, da, cod); });
}
// The last argument is a double radius where the circular solids take an int code. An int converts
// silently, so a code passed here by mistake would be taken as an inner radius.
void jg_S_SolidO(jg_data* jg, double x, double y, double r, double h, double ka, double sa, double da,
                 double ri) {
  Send(jg, [&](TJGdata& d) { d.S_SolidO(x, y, r, h, ka, sa, da, ri); });
}
void jg_S_SolidG(jg_data* jg, double x, double y, double r, double h, double ka, double sa, double da,
                 double ri) {
  Send(jg, [&](TJGdata& d) { d.S_SolidG(x, y, r, h, ka, sa, da, ri); });
}

// The setters and builders from here on use Run, because they queue no command lines: a failure
// leaves the answer's lost mark alone. As they return nothing, the caller gets no sign of it.
void jg_A_LGrp(jg_data* jg, int lgrp) {
  Run(jg, [&](TJGdata& d) { d.A_LGrp(lgrp); });
}
void jg_A_Lay(jg_data* jg, int lay) {
  Run(jg, [&](TJGdata& d) { d.A_Lay(lay); });
}
void jg_A_Col(jg_data* jg, int col, int mode) {
  Run(jg, [&](TJGdata& d) { d.A_Col(col, mode); });
}
void jg_A_Ltp(jg_data* jg, int ltp, int mode) {
  Run(jg, [&](TJGdata& d) { d.A_Ltp(ltp, mode); });
}
void jg_A_Wid(jg_data* jg, int wid) {
  Run(jg, [&](TJGdata& d) { d.A_Wid(wid); });
}
void jg_A_Mjs(jg_data* jg, int mjs, double mw, double mh, double md, int col, int mode) {
  Run(jg, [&](TJGdata& d) { d.A_Mjs(mjs, mw, mh, md, col, mode); });
}
void jg_A_Mbs(jg_data* jg, int mbs) {
  Run(jg, [&](TJGdata& d) { d.A_Mbs(mbs); });
}
// If the conversion of the name throws, A_Font is not reached and the remembered font stays as it
// was.
void jg_A_Font(jg_data* jg, const char* fnt) {
  Run(jg, [&](TJGdata& d) { d.A_Font(Text(fnt)); });
}
void jg_A_PCol(jg_data* jg, int col, int mode) {
  Run(jg, [&](TJGdata& d) { d.A_PCol(col, mode); });
}
void jg_A_SCol(jg_data* jg, int col) {
  Run(jg, [&](TJGdata& d) { d.A_SCol(col); });
}
void jg_A_SColRGB(jg_data* jg, int r, int g, int b) {
  Run(jg, [&](TJGdata& d) { d.A_SColRGB(r, g, b); });
}
void jg_A_Attr(jg_data* jg, int att) {
  Run(jg, [&](TJGdata& d) { d.A_Attr(att); });
}

// A built entity lands in the model only. It reaches the host when a replay such as jg_S_EntAll
// sends the model, so build first and replay afterwards.
void jg_A_Line(jg_data* jg, double x1, double y1, double x2, double y2) {
  Run(jg, [&](TJGdata& d) { d.A_Line(x1, y1, x2, y2); });
}
void jg_A_Ten(jg_data* jg, double x, double y) {
  Run(jg, [&](TJGdata& d) { d.A_Ten(x, y); });
}
void jg_A_Mark(jg_data* jg, double x, double y, double bai, double ang, int cod) {
  Run(jg, [&](TJGdata& d) { d.A_Mark(x, y, bai, ang, cod); });
}
void jg_A_Circle(jg_data* jg, double x, double y, double r) {
  Run(jg, [&](TJGdata& d) { d.A_Circle(x, y, r); });
}
void jg_A_Arc(jg_data* jg, double x, double y, double r, double sa, double ea, double h, double ka) {
  Run(jg, [&](TJGdata& d) { d.A_Arc(x, y, r, sa, ea, h, ka); });
}
// The text is converted before A_Text is entered, so running out of memory there stores no entity
// at all.
void jg_A_Text(jg_data* jg, int no, double x1, double y1, double x2, double y2, const char* m) {
  Run(jg, [&](TJGdata& d) { d.A_Text(no, x1, y1, x2, y2, Text(m)); });
}
void jg_A_Dim(jg_data* jg, double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
              double tx2, double ty2, const char* m) {
  Run(jg, [&](TJGdata& d) { d.A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, Text(m)); });
}
void jg_A_Solid2(jg_data* jg, double x1, double y1, double x2, double y2) {
  Run(jg, [&](TJGdata& d) { d.A_Solid2(x1, y1, x2, y2); });
}
void jg_A_Solid3(jg_data* jg, double x1, double y1, double x2, double y2, double x3, double y3) {
  Run(jg, [&](TJGdata& d) { d.A_Solid3(x1, y1, x2, y2, x3, y3); });
}
void jg_A_Solid4(jg_data* jg, double x1, double y1, double x2, double y2, double x3, double y3,
                 double x4, double y4) {
  Run(jg, [&](TJGdata& d) { d.A_Solid4(x1, y1, x2, y2, x3, y3, x4, y4); });
}
void jg_A_SolidC(jg_data* jg, double x, double y, double r, double h, double ka, double sa, double da,
                 int cod) {
  Run(jg, [&](TJGdata& d) { d.A_SolidC(x, y, r, h, ka, sa, da, cod); });
}
void jg_A_SolidD(jg_data* jg, double x, double y, double r, double h, double ka, double sa, double da,
                 int cod) {
  Run(jg, [&](TJGdata& d) { d.A_SolidD(x, y, r, h, ka, sa, da, cod); });
}
void jg_A_SolidO(jg_data* jg, double x, double y, double r, double h, double ka, double sa, double da,
                 double ri) {
  Run(jg, [&](TJGdata& d) { d.A_SolidO(x, y, r, h, ka, sa, da, ri); });
}
void jg_A_SolidG(jg_data* jg, double x, double y, double r, double h, double ka, double sa, double da,
                 double ri) {
  Run(jg, [&](TJGdata& d) { d.A_SolidG(x, y, r, h, ka, sa, da, ri); });
}

// Send matters most here, as one call can queue many lines: if memory runs out midway, the lines
// already queued stay but the answer is marked lost. To change only the colour to 3, pass -1, -1,
// 3, -1, -1, -1, -1, 0; the last value counts only when the colour is 10.
void jg_S_EntAll(jg_data* jg, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
  Send(jg, [&](TJGdata& d) { d.S_EntAll(a1, a2, a3, a4, a5, a6, a7, a8); });
}
void jg_S_EntAllp(jg_data* jg, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
  Send(jg, [&](TJGdata& d) { d.S_EntAllp(a1, a2, a3, a4, a5, a6, a7, a8); });
}

// The fallback -1 cannot be mistaken for a count: 0 means every entity was moved, 2 that two were
// left as they were. It also comes back when the operation throws. The transforms change the
// model, not lines already queued, so call them before the replay.
int jg_MoveAll(jg_data* jg, double dx, double dy) {
  return Get(jg, -1, [&](TJGdata& d) { return d.MoveAll(dx, dy); });
}
int jg_RotateAll(jg_data* jg, double cx, double cy, double degrees) {
  return Get(jg, -1, [&](TJGdata& d) { return d.RotateAll(cx, cy, degrees); });
}
int jg_ScaleAll(jg_data* jg, double cx, double cy, double factor) {
  return Get(jg, -1, [&](TJGdata& d) { return d.ScaleAll(cx, cy, factor); });
}
// The two points only fix the mirror line, so any two distinct points on it describe the same
// reflection; coinciding points give no line, and all entities stay as they are.
int jg_MirrorAll(jg_data* jg, double x1, double y1, double x2, double y2) {
  return Get(jg, -1, [&](TJGdata& d) { return d.MirrorAll(x1, y1, x2, y2); });
}

}  // extern "C"
