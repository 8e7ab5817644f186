// The output buffer, the writer's start state, the comment and area lines, the
// attribute commands with their suppression of repeats, and the conversions
// from the settings dialog's list positions to the host's numbers.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "JwwGaibu.h"
#include "MyFunc.h"
#include "command_line.h"
#include "host_limits.h"

namespace {

// "<ＭＳ ゴシック>": full-width M and S, one half-width blank, katakana. A constant
// without a constructor, so that a TJGdata built during static start-up of
// another file finds it ready.
constexpr std::u16string_view kDefaultFont = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

// key followed by a layer group or layer number (0 to 15) as its one
// upper-case hexadecimal digit.
TJwwLineBuilder& HexLine(TJwwLineBuilder&& line, std::string_view key, int32_t layer) {
  return command_line::Concat(std::move(line), key, std::string_view(&"0123456789ABCDEF"[layer & 0xF], 1));
}

// a + b wrapping around in 32-bit two's complement.
int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

void TJGdata::SendMem(const std::u16string& s) { SendLine(Line().Add(s)); }

void TJGdata::SendMem(std::u16string&& s) { SendMem(static_cast<const std::u16string&>(s)); }

void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  t_MemLost = false;
  t_Mem = TJwwTextArray();
}

void TJGdata::S_Init() {
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_LGrp = 0;
  w_Lay = 0;
  w_Col = 1;
  w_Ltp = 1;
  w_Wid = 0;
  w_Mjs = 1;
  w_MjsW = 2.0;
  w_MjsH = 2.0;
  w_MjsD = 0.0;
  w_MjsC = 1;
  w_Mbs = 0;
  try {
    w_Font = kDefaultFont;
  } catch (const std::bad_alloc&) {
    // The font stays as it was; its force flag has the next font line written.
  }
  w_PtCol = 1;
  w_SlCol = 0;
}

void TJGdata::S_Comment(const std::u16string& s) { SendLine(command_line::Concat(Line(), "h#", s)); }

void TJGdata::S_Area() {
  if (!AllFinite(AreaX1, AreaY1, AreaX2, AreaY2)) return;
  SendLine(command_line::Numbers(Line(), "hn ", AreaX1, AreaY1, AreaX2, AreaY2));
}

// A layer group or layer outside 0 to 15 would not be one digit: the host would
// read another one. Such a value writes nothing and changes nothing.
void TJGdata::S_LGrp(int32_t lgrp) {
  if (!IsLayerNumber(lgrp)) return;
  if (LGrpWritten(lgrp)) return;
  SendLine(HexLine(Line(), "lg", lgrp));
  w_LGrp = lgrp;
  w_FlgLGrp = false;
  w_FlgLay = true;  // a new group needs its layer line again
}

void TJGdata::S_Lay(int32_t lay) {
  if (!IsLayerNumber(lay)) return;
  if (LayWritten(lay)) return;
  SendLine(HexLine(Line(), "ly", lay));
  w_Lay = lay;
  w_FlgLay = false;
}

void TJGdata::S_Col(int32_t col, int32_t mode) {
  if (mode == 1) col = ConvCol(col);
  if (ColWritten(col)) return;
  SendLine(command_line::Concat(Line(), "lc", col));
  w_Col = col;
  w_FlgCol = false;
  w_FlgSCol = false;
}

void TJGdata::S_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) ltp = ConvLtp(ltp);
  if (LtpWritten(ltp)) return;
  SendLine(command_line::Concat(Line(), "lt", ltp));
  w_Ltp = ltp;
  w_FlgLtp = false;
}

void TJGdata::S_Wid(int32_t wid) {
  if (!WidF) return;
  wid = HostWidth(wid);
  if (!w_FlgWid && wid == w_Wid) return;
  SendLine(command_line::Concat(Line(), "lw", wid));
  w_Wid = wid;
  w_FlgWid = false;
}

void TJGdata::S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  if (mode == 1) col = ConvCol(col);
  HostTextSize(mjs, mw, mh, md, col);
  if (mjs == 0 && !AllFinite(mw, mh, md)) return;  // a free size the host cannot read
  const bool freeSizeChanged =
      mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC);
  if (!w_FlgMjs && mjs == w_Mjs && !freeSizeChanged) return;
  if (mjs != 0) {
    SendLine(command_line::Concat(Line(), "cn", mjs));
  } else {
    SendLine(command_line::Numbers(Line(), "cn0 ", mw, mh, md, static_cast<double>(col)));
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
  }
  w_Mjs = mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(int32_t mbs) {
  if (!IsBasePointCode(mbs)) mbs = 0;
  if (!w_FlgMbs && mbs == w_Mbs) return;
  SendLine(command_line::Concat(Line(), "cc", mbs));
  w_Mbs = mbs;
  w_FlgMbs = false;
}

void TJGdata::S_Font(const std::u16string& fnt) {
  const std::u16string& font = HostFont(fnt);
  if (!w_FlgFont && font == w_Font) return;
  SendLine(command_line::Concat(Line(), "cn\"$", font));
  try {
    w_Font = font;
  } catch (const std::bad_alloc&) {
    return;  // not remembered: the next font line is written again
  }
  w_FlgFont = false;
}

void TJGdata::S_PCol(int32_t col, int32_t mode) {
  if (mode == 1) col = ConvCol(col);
  if (!w_FlgPCol && col == w_PtCol) return;
  SendLine(command_line::Concat(Line(), "pn", col));
  w_PtCol = col;
  w_FlgPCol = false;
}

void TJGdata::S_SCol(int32_t col) {
  if (!IsRGBValue(col)) col = 0;
  if (!w_FlgCol && w_Col == 10 && !w_FlgSCol && col == w_SlCol) return;
  SendLine(command_line::Concat(Line(), "lc10 ", col));
  w_SlCol = col;
  w_FlgSCol = false;
  w_Col = 10;
  w_FlgCol = false;
}

void TJGdata::S_SColRGB(int32_t r, int32_t g, int32_t b) {
  const int32_t value = RGBValue(r, g, b);
  if (!w_FlgSCol && value == w_SlCol) return;
  SendLine(command_line::Concat(Line(), "lc10 ", value));
  w_SlCol = value;
  w_FlgSCol = false;
}

void TJGdata::S_Attr(int32_t att) {
  if (att & 1) SendLine(Line().Add("z1"));
  if (att & 2) SendLine(Line().Add("z2"));
  if (att & 4) SendLine(Line().Add("z3"));
  if ((att & 8) && !(att & 16)) SendLine(Line().Add("z4"));
  if (att & 16) SendLine(Line().Add("z5"));
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  S_Attr((at1 ? 1 : 0) | (at2 ? 2 : 0) | (at3 ? 4 : 0) | (at4 ? 8 : 0) | (at5 ? 16 : 0));
}

void TJGdata::S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}

int32_t TJGdata::ConvCol(int32_t col) {
  if (col <= 0) return CurCol;
  if (col <= 9) return col;
  return WrappingAdd(col, 91);  // position 10, the first SXF colour, is host colour 101
}

int32_t TJGdata::HostWidth(int32_t wid) const {
  if (wid == -1) wid = CurWid;
  return (wid < 0 || wid > kMaxWidth) ? 0 : wid;
}

const std::u16string& TJGdata::HostFont(const std::u16string& fnt) const {
  return (fnt.empty() || fnt == u"<>") ? CurFont : fnt;
}

void TJGdata::HostTextSize(int32_t& mjs, double& mw, double& mh, double& md, int32_t& col) const {
  if (IsTextSizeNumber(mjs)) return;
  mjs = CurMjs;
  if (mjs != 0) return;
  mw = CurMjsW;
  mh = CurMjsH;
  md = CurMjsD;
  col = CurMjsC;
}

int32_t TJGdata::ConvLtp(int32_t ltp) {
  if (ltp <= 0) return CurLtp;
  if (ltp <= 9) return ltp;
  if (ltp <= 18) return ltp + 1;  // random and double-length types, 11 to 19
  return WrappingAdd(ltp, 12);    // position 19, the first SXF type, is host type 31
}
