// The drawing model: initial values, release, and the entity index.
#include "JwwGaibu.h"

namespace {

// Swapping with an empty temporary hands the storage back at once; clear() would empty the vector
// but keep its capacity.
template <typename T>
void Release(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

}  // namespace

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

// Serves both a new object and one being reset after a failed read, so it must set the counts to
// zero as well as empty the arrays.
void TJGdata::DataInit() {
  MojiCode = false;
  Jikukaku = 0.0;
  ZumenFile.clear();
  LGrpScale.fill(1.0);
  ZumenXsize = 1189.0;
  ZumenYsize = 841.0;
  Mojisyu = DefaultTextSizes();
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;
  CurLGrp = 0;
  CurLay = 0;
  CurCol = 1;
  CurLtp = 1;
  CurWid = 0;
  CurMjs = 1;
  CurMjsW = 2.0;
  CurMjsH = 2.0;
  CurMjsD = 0.0;
  CurMjsC = 1;
  CurFont.clear();
  LGrpStat.fill(0);
  for (auto& name : LGrpName) name.clear();
  LayStat.fill(0);
  for (auto& name : LayName) name.clear();
  IPoints.fill(TJwwIndPoint{});
  IPointN = 0;
  WidF = false;

  // The writer's remembered attributes and force flags start as S_Init leaves
  // them; the reader's running state besides them starts empty.
  S_Init();
  w_IPNo = 0;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;

  EntSunLine = TJwwEntLine{TJwwEntAttr{0, 0, 0, 1, 1, 0, 0}, 0, 0.0, 0.0, 1.0, 0.0};

  EntN = 0;
  EntLineN = EntCircN = EntArcN = EntTextN = EntPntN = EntMarkN = EntDimN = EntBlkN = 0;
  EntSld2N = EntSld3N = EntSld4N = EntSldCN = EntSldEN = EntSldON = EntSldGN = 0;
  t_MemN = 0;
  t_PLineN = 0;
  aCol = 0;
  aSCol = 0;
  DataFree();
}

// Leaves the counts as they are: after this call alone EntN could still count entries that are
// gone, which is why DataInit zeroes them too.
void TJGdata::DataFree() {
  Release(EntNo);
  Release(EntLine);
  Release(EntCirc);
  Release(EntArc);
  Release(EntText);
  Release(EntPnt);
  Release(EntMark);
  Release(EntDim);
  Release(EntBlk);
  Release(EntSld2);
  Release(EntSld3);
  Release(EntSld4);
  Release(EntSldC);
  Release(EntSldE);
  Release(EntSldO);
  Release(EntSldG);
  t_Mem = TJwwTextArray();
  Release(t_PLine);
}

// EntN, not the length of EntNo, tells how many entries are in use: with EntN at 0 the first call
// fills entry 0 and leaves EntN at 1. Growing comes first, so running out of memory there leaves
// the count unchanged.
void TJGdata::AddEntNo(int32_t yn, int32_t no) {
  GrowForAppend(EntNo, EntN);
  EntN = EntN + 1;
  EntNo[static_cast<std::size_t>(EntN) - 1] = TJwwEntNo{yn, no};
}

void TJGdata::SetEntAttr(TJwwEntAttr& att) {
  att.IPNo = w_IPNo;
  att.LGrp = w_LGrp;
  att.Lay = w_Lay;
  att.Col = w_Col;
  att.Ltp = w_Ltp;
  att.Wid = w_Wid;
  att.Attr = w_Attr;
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, TJwwEntAttr a2) { a1 = a2; }
