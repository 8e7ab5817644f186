// Test access to TJGdata's private state: the writer's remembered attributes,
// the force flags, and the private helpers.
#pragma once

#include <string_view>

#include "JwwGaibu.h"

// Static accessors that reach TJGdata's private members, which compiles only while TJGdata names
// this struct as a friend. The field accessors hand out references, so a test can set a remembered
// attribute or force flag as well as read it, and the reference is good as long as the TJGdata
// lives.
struct TJGdataTestAccess {
// Expands to a static function with the field's own name. The type must be the declared one: a
// non-const reference does not bind to a field of another type, so a mismatch stops the build.
#define PELNO_FIELD(type, name) \
  static type& name(TJGdata& jg) { return jg.name; }
  PELNO_FIELD(bool, w_FlgLGrp)
  PELNO_FIELD(bool, w_FlgLay)
  PELNO_FIELD(bool, w_FlgCol)
  PELNO_FIELD(bool, w_FlgLtp)
  PELNO_FIELD(bool, w_FlgWid)
  PELNO_FIELD(bool, w_FlgMjs)
  PELNO_FIELD(bool, w_FlgMbs)
  PELNO_FIELD(bool, w_FlgFont)
  PELNO_FIELD(bool, w_FlgPCol)
  PELNO_FIELD(bool, w_FlgSCol)
  PELNO_FIELD(int32_t, w_IPNo)
  PELNO_FIELD(int32_t, w_LGrp)
  PELNO_FIELD(int32_t, w_Lay)
  PELNO_FIELD(int32_t, w_Col)
  PELNO_FIELD(int32_t, w_Ltp)
  PELNO_FIELD(int32_t, w_Wid)
  PELNO_FIELD(int32_t, w_Mjs)
  PELNO_FIELD(double, w_MjsW)
  PELNO_FIELD(double, w_MjsH)
  PELNO_FIELD(double, w_MjsD)
  PELNO_FIELD(int32_t, w_MjsC)
  PELNO_FIELD(int32_t, w_Mbs)
  PELNO_FIELD(std::u16string, w_Font)
  PELNO_FIELD(int32_t, w_Attr)
  PELNO_FIELD(int32_t, w_CrvNo)
  PELNO_FIELD(bool, w_CrvFl)
  PELNO_FIELD(bool, w_DimFl)
  PELNO_FIELD(int32_t, w_PtCol)
  PELNO_FIELD(int32_t, w_SlCol)
#undef PELNO_FIELD

  static void ParseLine(TJGdata& jg, std::u16string_view s) { jg.ParseLine(s); }
  static int32_t ConvCol(TJGdata& jg, int32_t col) { return jg.ConvCol(col); }
  static int32_t ConvLtp(TJGdata& jg, int32_t ltp) { return jg.ConvLtp(ltp); }
  static int32_t ColToRGB(TJGdata& jg, int32_t col) { return jg.ColToRGB(col); }
  static void AddEntNo(TJGdata& jg, int32_t yn, int32_t no) { jg.AddEntNo(yn, no); }
  static void SetEntAttr(TJGdata& jg, TJwwEntAttr& att) { jg.SetEntAttr(att); }
};
