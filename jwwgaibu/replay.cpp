// Entity replay: sends the stored entities back to the host as commands, with
// overrides, optionally grouping the lines of each curve into one polyline, and
// lets the user cancel with the Esc key.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <new>
#include <vector>

#include "JwwGaibu.h"
#include "command_line.h"
#include "MyFunc.h"
#include "host_limits.h"

namespace {

// -1 keeps the stored value; every other override is passed on.
int32_t Pick(int32_t value, int32_t stored) { return value != -1 ? value : stored; }

// An overridden text colour sends the text as a free size with its stored sizes.
void SendTextSize(TJGdata& jg, const TJwwEntText& t, int32_t tcol) {
  // Only tcol equal to -1 keeps the stored pair of text kind t.cn and colour. With tcol 3, a text
  // of kind 5 goes out as kind 0 in colour 3, so its size comes from mw, mh and md alone.
  if (tcol == -1) {
    jg.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  } else {
    jg.S_Mjs(0, t.mw, t.mh, t.md, tcol, 0);
  }
}

// Colour 10 stands for an RGB value: the solid's own, or scol when overridden.
void SendSolidColour(TJGdata& jg, const TJwwEntAttr& att, int32_t solidColour, int32_t col,
                     int32_t scol) {
  // scol counts only when col is 10. With col -1 and scol 255, a solid whose stored colour is 10
  // still goes out in its own solidColour, and with col 3 both RGB values are ignored.
  if (col == -1) {
    if (att.Col == 10) {
      jg.S_SCol(solidColour);
    } else {
      jg.S_Col(att.Col, 0);
    }
  } else if (col == 10) {
    jg.S_SCol(scol);
  } else {
    jg.S_Col(col, 0);
  }
}

// No range check is made: i must be a valid index of the array, as a negative one turns into a
// huge unsigned number. The reference returned holds only while the array does not grow.
template <typename Rec>
const Rec& At(const std::vector<Rec>& array, int32_t i) {
  return array[static_cast<std::size_t>(i)];
}

// One line of a curve, by its curve number and its position in the entity index.
struct CurveLine {
  int32_t crv;
  // A position in EntNo, not in EntLine; the line itself is found through the no of that entry.
  int32_t pos;
};

// Stable sort by curve number (all positive): at most two counting passes of
// up to 16 bits each, so the cost is linear in the number of lines.
void SortByCurve(std::vector<CurveLine>& lines, int32_t highest) {
  // highest must be at least every crv in lines, or upper bits would go unsorted. A highest of 5
  // needs 3 bits, so one pass over 8 counters; 70000 needs 17 bits, so a width of 9 and passes at
  // shifts 0 and 9; 2147483647 needs 31 bits, so a width of 16 and shifts 0 and 16.
  const int bits = std::bit_width(static_cast<uint32_t>(highest));
  const int width = bits <= 16 ? bits : (bits + 1) / 2;
  const uint32_t mask = (uint32_t{1} << width) - 1;
  std::vector<CurveLine> sorted(lines.size());
  std::vector<std::size_t> start(std::size_t{1} << width);
  for (int shift = 0; shift < bits; shift += width) {
    std::fill(start.begin(), start.end(), 0);
    for (const CurveLine& l : lines)
      ++start[(static_cast<uint32_t>(l.crv) >> shift) & mask];
    // Turns the counts into the first free place of each digit: counts 2, 0, 3 become 0, 2, 2.
    std::size_t sum = 0;
    for (std::size_t& s : start) {
      const std::size_t n = s;
      s = sum;
      sum += n;
    }
    // Reading in the present order and filling each digit's places upward keeps equal digits in
    // order. The second pass relies on this to keep the work of the first, and S_EntAllp to get
    // the lines of a curve in index order.
    for (const CurveLine& l : lines)
      sorted[start[(static_cast<uint32_t>(l.crv) >> shift) & mask]++] = l;
    lines.swap(sorted);
  }
}

}  // namespace

// ---- Re-senders -------------------------------------------------------------------

// Most entities keep the attributes of the one before: the commands are asked
// only for a value they would write.
void TJGdata::SendLayers(const TJwwEntAttr& att, int32_t lgrp, int32_t lay) {
  // Here an override is dropped whenever IsLayerNumber rejects it, not just when it is -1 as with
  // Pick.
  const int32_t group = IsLayerNumber(lgrp) ? lgrp : att.LGrp;
  if (!LGrpWritten(group)) S_LGrp(group);
  const int32_t layer = IsLayerNumber(lay) ? lay : att.Lay;
  if (!LayWritten(layer)) S_Lay(layer);
}

void TJGdata::SendLineAttributes(const TJwwEntAttr& att, int32_t col, int32_t ltp, int32_t wid) {
  const int32_t colour = Pick(col, att.Col);
  if (!ColWritten(colour)) S_Col(colour, 0);
  const int32_t type = Pick(ltp, att.Ltp);
  if (!LtpWritten(type)) S_Ltp(type, 0);
  S_Wid(Pick(wid, att.Wid));
}

// S_Line takes coordinates only, so layer, colour, type, width and attribute must all be sent
// before it. The other senders keep the same order.
void TJGdata::SendEntLine(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp,
                          int32_t wid) {
  const TJwwEntLine& e = At(EntLine, i);
  SendLayers(e.att, lgrp, lay);
  SendLineAttributes(e.att, col, ltp, wid);
  S_Attr(e.att.Attr);
  S_Line(e.x1, e.y1, e.x2, e.y2);
}

// crv is the caller's record of the open group: 0 when none is open, otherwise its curve number.
// The group is opened before the line is sent and closed after it, unless the entry at pos + 1 is
// a line of the same curve; pos serves only for that look ahead.
void TJGdata::SendEntLinep(int32_t i, int32_t pos, int32_t& crv, int32_t lgrp, int32_t lay,
                           int32_t col, int32_t ltp, int32_t wid) {
  const TJwwEntLine& e = At(EntLine, i);
  SendLayers(e.att, lgrp, lay);
  SendLineAttributes(e.att, col, ltp, wid);
  if (e.CrvNo > 0 && e.CrvNo != crv) {
    S_PLineStart();
    crv = e.CrvNo;
  }
  S_Attr(e.att.Attr);
  S_Line(e.x1, e.y1, e.x2, e.y2);
  // 64-bit, so that adding 1 cannot overflow. A pos of EntN gives EntN + 1, which lies outside the
  // index and so ends the group.
  const int64_t next = static_cast<int64_t>(pos) + 1;
  // The order of the tests matters: the range comes before EntNo is read, and the kind before no
  // is used as an index into EntLine, since no counts within the array of its own kind.
  const bool continues = next >= 0 && next <= EntN - 1 &&
                         EntNo[static_cast<std::size_t>(next)].yn == kEntLine && crv > 0 &&
                         At(EntLine, EntNo[static_cast<std::size_t>(next)].no).CrvNo == crv;
  if (!continues && crv > 0) {
    S_PLineEnd();
    crv = 0;
  }
}

void TJGdata::SendEntCircle(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp,
                            int32_t wid) {
  const TJwwEntCircle& e = At(EntCirc, i);
  SendLayers(e.att, lgrp, lay);
  SendLineAttributes(e.att, col, ltp, wid);
  S_Attr(e.att.Attr);
  S_Circle(e.cx, e.cy, e.cr);
}

void TJGdata::SendEntArc(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp,
                         int32_t wid) {
  const TJwwEntArc& e = At(EntArc, i);
  SendLayers(e.att, lgrp, lay);
  SendLineAttributes(e.att, col, ltp, wid);
  S_Attr(e.att.Attr);
  S_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka);
}

// Points and marks take their colour through S_PCol rather than S_Col, and have no line type to
// override.
void TJGdata::SendEntTen(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t wid) {
  const TJwwEntPnt& e = At(EntPnt, i);
  SendLayers(e.att, lgrp, lay);
  S_PCol(Pick(col, e.att.Col), 0);
  S_Wid(Pick(wid, e.att.Wid));
  S_Attr(e.att.Attr);
  S_Ten(e.px, e.py);
}

void TJGdata::SendEntMark(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t wid) {
  const TJwwEntMark& e = At(EntMark, i);
  SendLayers(e.att, lgrp, lay);
  S_PCol(Pick(col, e.att.Col), 0);
  S_Wid(Pick(wid, e.att.Wid));
  S_Attr(e.att.Attr);
  S_Mark(e.px, e.py, e.bai, e.ang, e.cod);
}

void TJGdata::SendEntText(int32_t i, int32_t lgrp, int32_t lay, int32_t tcol, int32_t mbs) {
  const TJwwEntText& e = At(EntText, i);
  SendLayers(e.att, lgrp, lay);
  SendTextSize(*this, e, tcol);
  S_Mbs(Pick(mbs, e.cc));
  S_Font(e.fo);
  S_Attr(e.att.Attr);
  S_Text(e.no, e.x1, e.y1, e.x2, e.y2, e.st);
}

// A dimension holds three sets of attributes: its own give the layers and the S_Attr value, those
// of lin the line's colour, type and width, and those of txt the text's size and colour.
void TJGdata::SendEntDim(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp,
                         int32_t wid, int32_t tcol, int32_t mbs) {
  const TJwwEntDim& e = At(EntDim, i);
  SendLayers(e.att, lgrp, lay);
  SendLineAttributes(e.lin.att, col, ltp, wid);
  SendTextSize(*this, e.txt, tcol);
  S_Mbs(Pick(mbs, e.txt.cc));
  S_Font(e.txt.fo);
  S_Attr(e.att.Attr);
  S_Dim(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2, e.txt.x1, e.txt.y1, e.txt.x2, e.txt.y2, e.txt.st);
}

// Of the solids, just this one and SendEntSolidD send a width.
void TJGdata::SendEntSolid2(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol,
                            int32_t wid) {
  const TJwwEntSld2& e = At(EntSld2, i);
  SendLayers(e.att, lgrp, lay);
  SendSolidColour(*this, e.att, e.Color, col, scol);
  S_Wid(Pick(wid, e.att.Wid));
  S_Attr(e.att.Attr);
  S_Solid2(e.x1, e.y1, e.x2, e.y2);
}

void TJGdata::SendEntSolid3(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol) {
  const TJwwEntSld3& e = At(EntSld3, i);
  SendLayers(e.att, lgrp, lay);
  SendSolidColour(*this, e.att, e.Color, col, scol);
  S_Attr(e.att.Attr);
  S_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
}

void TJGdata::SendEntSolid4(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol) {
  const TJwwEntSld4& e = At(EntSld4, i);
  SendLayers(e.att, lgrp, lay);
  SendSolidColour(*this, e.att, e.Color, col, scol);
  S_Attr(e.att.Attr);
  S_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
}

void TJGdata::SendEntSolidC(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol) {
  const TJwwEntSldC& e = At(EntSldC, i);
  SendLayers(e.att, lgrp, lay);
  SendSolidColour(*this, e.att, e.Color, col, scol);
  S_Attr(e.att.Attr);
  S_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

// Shares its record type with SendEntSolidC but reads EntSldE, so an index from kEntSldE must not
// be used with EntSldC.
void TJGdata::SendEntSolidD(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol,
                            int32_t wid) {
  const TJwwEntSldC& e = At(EntSldE, i);
  SendLayers(e.att, lgrp, lay);
  SendSolidColour(*this, e.att, e.Color, col, scol);
  S_Wid(Pick(wid, e.att.Wid));
  S_Attr(e.att.Attr);
  S_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

// This record and that of SendEntSolidG carry ri where the two circular senders above pass fl.
void TJGdata::SendEntSolidO(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol) {
  const TJwwEntSldD& e = At(EntSldO, i);
  SendLayers(e.att, lgrp, lay);
  SendSolidColour(*this, e.att, e.Color, col, scol);
  S_Attr(e.att.Attr);
  S_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

void TJGdata::SendEntSolidG(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol) {
  const TJwwEntSldD& e = At(EntSldG, i);
  SendLayers(e.att, lgrp, lay);
  SendSolidColour(*this, e.att, e.Color, col, scol);
  S_Attr(e.att.Attr);
  S_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

// ---- Replay -----------------------------------------------------------------------

void TJGdata::SendIndexEntry(TJwwEntNo entry, int32_t a1, int32_t a2, int32_t a3, int32_t a4,
                             int32_t a5, int32_t a6, int32_t a7, int32_t a8) {
  // The overrides are a1 layer group, a2 layer, a3 colour, a4 line type, a5 width, a6 text colour,
  // a7 the S_Mbs value and a8 the solids' RGB value. Each kind gets those it can use, so a3 does
  // not recolour a text, and a8 comes before a5 where a sender takes both.
  switch (entry.yn) {
    case kEntLine: SendEntLine(entry.no, a1, a2, a3, a4, a5); break;
    case kEntCirc: SendEntCircle(entry.no, a1, a2, a3, a4, a5); break;
    case kEntArc: SendEntArc(entry.no, a1, a2, a3, a4, a5); break;
    case kEntText: SendEntText(entry.no, a1, a2, a6, a7); break;
    case kEntPnt: SendEntTen(entry.no, a1, a2, a3, a5); break;
    case kEntMark: SendEntMark(entry.no, a1, a2, a3, a5); break;
    case kEntDim: SendEntDim(entry.no, a1, a2, a3, a4, a5, a6, a7); break;
    case kEntSld2: SendEntSolid2(entry.no, a1, a2, a3, a8, a5); break;
    case kEntSld3: SendEntSolid3(entry.no, a1, a2, a3, a8); break;
    case kEntSld4: SendEntSolid4(entry.no, a1, a2, a3, a8); break;
    case kEntSldC: SendEntSolidC(entry.no, a1, a2, a3, a8); break;
    case kEntSldE: SendEntSolidD(entry.no, a1, a2, a3, a8, a5); break;
    case kEntSldO: SendEntSolidO(entry.no, a1, a2, a3, a8); break;
    case kEntSldG: SendEntSolidG(entry.no, a1, a2, a3, a8); break;
    default: break;  // block inserts (8) and unknown kinds are not replayed
  }
}

// Running out of memory part way drops the rest of a replay and marks the
// answer lost: SaveTempFile then fails, and the host finds no partial answer.
void TJGdata::S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                       int32_t a7, int32_t a8) {
  try {
    if (Zusun) SendLine(Line().Add("bz"));
    for (int32_t p = 0; p < EntN; ++p) {
      // The key is looked at before entries 0, 100, 200 and so on, so Esc held at the start sends
      // no entity at all.
      if (p % 100 == 0 && EscPressed()) {
        StopJwwGaibu();
        break;
      }
      SendIndexEntry(EntNo[static_cast<std::size_t>(p)], a1, a2, a3, a4, a5, a6, a7, a8);
    }
    // Reached after a cancel too: SendLayers may have sent other layers, so the current group and
    // layer are sent again.
    S_LGrp(CurLGrp);
    S_Lay(CurLay);
  } catch (const std::bad_alloc&) {
    t_MemLost = true;
  }
}

void TJGdata::S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                        int32_t a7, int32_t a8) {
  // Works in two passes: the first sends everything but curve lines in index order, the second
  // sends the curves by rising number. With a line of curve 2, a circle, a line of curve 1 and
  // another line of curve 2, the circle goes first, then curve 1, then both lines of curve 2 as
  // one group.
  try {
    if (Zusun) SendLine(Line().Add("bz"));
    bool cancelled = false;
    int32_t highest = 0;
    std::vector<CurveLine> curveLines;
    for (int32_t p = 0; p < EntN; ++p) {
      if (p % 100 == 0 && EscPressed()) {
        cancelled = true;
        break;
      }
      const TJwwEntNo entry = EntNo[static_cast<std::size_t>(p)];
      if (entry.yn != kEntLine) {
        SendIndexEntry(entry, a1, a2, a3, a4, a5, a6, a7, a8);
        continue;
      }
      const int32_t crvNo = At(EntLine, entry.no).CrvNo;
      if (crvNo > 0) {
        if (crvNo > highest) highest = crvNo;
        curveLines.push_back(CurveLine{crvNo, p});
      } else {
        int32_t open = 0;  // a plain line opens no group
        SendEntLinep(entry.no, p, open, a1, a2, a3, a4, a5);
      }
    }
    if (!cancelled && highest > 0) {
      // Each curve's lines in index order; a line passes the position before the
      // next line of its curve, the last one a position beyond the index.
      SortByCurve(curveLines, highest);
      // k moves only forward through the sorted lines, so a number without lines costs just one
      // turn of the loop below.
      std::size_t k = 0;
      // 64-bit, so that a highest curve number of 2147483647 ends the loop.
      for (int64_t j = 1; j <= highest; ++j) {
        // Esc is tested between curves and not inside one, so a cancel never leaves a group open.
        if (EscPressed()) {
          cancelled = true;
          break;
        }
        int32_t open = 0;
        for (; k < curveLines.size() && curveLines[k].crv == j; ++k) {
          const bool more = k + 1 < curveLines.size() && curveLines[k + 1].crv == j;
          // For lines of one curve at positions 3 and 7, the first passes 6, so that SendEntLinep
          // looks at 7 and keeps the group open. Its own position 3 would make it look at 4 and
          // close the group too early.
          const int32_t pos = more ? curveLines[k + 1].pos - 1 : EntN;
          SendEntLinep(EntNo[static_cast<std::size_t>(curveLines[k].pos)].no, pos, open, a1, a2, a3,
                       a4, a5);
        }
      }
    }
    if (cancelled) StopJwwGaibu();
    S_LGrp(CurLGrp);
    S_Lay(CurLay);
  } catch (const std::bad_alloc&) {
    t_MemLost = true;
  }
}
